/*
 * Runs the lobby's home screen: it binds the player's profile and the game's settings to widgets
 * and opens the other windows. Describe registers the window's own members, then three helpers add
 * the player's figures, the section locks and the links. Show sets up the camera, the hero and the
 * weapon card, and asks for a nickname if there is none; Hide puts the hero and the camera away.
 * In between, Update refreshes the bindings in each frame. Values are read from the profile cache
 * and game info when asked for, so the window stores little beyond its handles.
 */
#include "lobby_ui/hub/hq_window.h"

#include "core/game/state_manager.h"
#include "engine/text/format.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/feedback/activate_promocode_popup.h"
#include "lobby_ui/identity/rename_popup_view.h"
#include "lobby_ui/match_cards/match_card_base.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/shell/window_header.h"
#include "lobby_ui/shop/offer_rows.h"
#include "lobby_ui/shop/shop_group.h"
#include "lobby_ui/weapons/weapon_view_model.h"
#include "lobby_ui/widgets/hero_3d_model.h"
#include "lobby_ui/widgets/look_around.h"

namespace lobby_ui {
namespace {

using HubType = TypeBuilder<HQWindow>;

// Looked up at each call instead of being kept: the links are registered once with the type, but
// must act on the lobby view that is current when they are pressed.
MetaGameView& Lobby() {
    return MetaGameView::Current();
}

const PlayerProfile& Player() {
    return Game::ProfileCache();
}

const MatchesGdInfoSection& AllMatches() {
    return Game::Info().Matches();
}

// These bindings ignore the window and read the profile cache at each rebind, so a new balance
// shows up without a notification. Hit points are armour plus health: 50 and 100 give 150.
void DescribePlayer(HubType& type) {
    type.Bindable("Level", [](const HQWindow&) { return PlayerLevel(); })
        .Bindable("Xp", [](const HQWindow&) { return Player().Stats().Xp(); })
        .Bindable("Rating", [](const HQWindow&) { return Player().Stats().InternalGlory; })
        .Bindable("SofMoney", [](const HQWindow&) { return Player().Resources().SoftMoney(); })
        .Bindable("HardMoney", [](const HQWindow&) { return Player().Resources().HardMoney(); })
        .Bindable("Character_Health", [](const HQWindow&) { return Player().Stats().Health(); })
        .Bindable("Character_Armor", [](const HQWindow&) { return PlayerArmor(); })
        .Bindable("Character_HitPoints", [](const HQWindow&) { return PlayerArmor() + Player().Stats().Health(); })
        .Bindable("TotalLootboxSlots", [](const HQWindow&) { return Player().Loot().TotalBoxesCount(); })
        .Bindable("UnopenedLootboxCount", [](const HQWindow&) { return Player().Loot().UnopenedBoxesCount(); })
        .Bindable("HaveFriendRequests", [](const HQWindow&) { return Player().Friends().HaveRequests(); })
        .Bindable("FriendRequestsCount", [](const HQWindow&) { return Player().Friends().RequestsCount(); });
}

// The level is a template argument, so the lambdas need no capture to know which field to read. A
// section opens on reaching its level: with a lock level of 5, a player at level 4 finds it locked
// and one at level 5 does not.
template <uint8_t UILevelLocks::* level>
void DescribeLock(HubType& type, std::string_view isLocked, std::string_view opensAt) {
    type.Bindable(isLocked, [](const HQWindow&) { return PlayerLevel() < Game::Info().UILevelLocks().*level; })
        .Bindable(opensAt, [](const HQWindow&) { return Game::Info().UILevelLocks().*level; });
}

// The binding names can't be built from a section's name, since they follow no single pattern:
// compare Lock_Perks_Level, Lock_ArsenalLevel and ArenaLockLevel.
void DescribeSections(HubType& type) {
    DescribeLock<&UILevelLocks::MainWindow_Customization>(type, "Lock_Customization", "Lock_Customization_Level");
    DescribeLock<&UILevelLocks::MainWindow_Perks>(type, "Lock_Perks", "Lock_Perks_Level");
    DescribeLock<&UILevelLocks::MainWindow_Arsenal>(type, "Lock_Arsenal", "Lock_ArsenalLevel");
    DescribeLock<&UILevelLocks::MainWindow_GlobalMap>(type, "Lock_GlobalMap", "Lock_GlobalMap_Level");
    DescribeLock<&UILevelLocks::MainWindow_Arena>(type, "IsArenaLocked", "ArenaLockLevel");
    // Contracts bind just their level here. Their lock depends on the quests as well, so
    // HQWindow::Lock_Contracts works it out.
    type.Bindable("Lock_ContractsLevel",
                  [](const HQWindow&) { return Game::Info().UILevelLocks().MainWindow_Contracts; })
        .Bindable("OfflineMode", [](const HQWindow&) { return IsOffline(); })
        .Bindable("IsAnyPromoActive", [](const HQWindow&) { return Game::Info().PromocodeInfos().IsAnyActive(); })
        .Bindable("EventVisible", [](const HQWindow&) { return Game::Info().Events().AnyVisible(); })
        .Bindable("EventActive", [](const HQWindow&) { return Game::Info().Events().AnyActive(); })
        .Bindable("Icon", [](const HQWindow&) { return Sprite(); });
    for (const char* name : {"SingleAgent", "ShowWearConsumables", "Lobby_2_0", "Character_SkinsEnabled",
                             "EventsAvailable", "ShopOpened"}) {
        type.Bindable(name, [](const HQWindow&) { return true; });
    }
    for (const char* name : {"FirstLaunch", "Lock_ProfileButton"})
        type.Bindable(name, [](const HQWindow&) { return false; });
}

// Holds the links whose target is fixed. Those that must first choose what to open, GoFightFast
// and OpenEventsSpecial, are methods registered in HQWindow::Describe.
void DescribeLinks(HubType& type) {
    // Registers one action under several names, so that different buttons can share it. It
    // captures type by reference, which holds because link is not used outside this function.
    const auto link = [&type](std::initializer_list<const char*> names, auto open) {
        for (const char* name : names) type.Callable(name, open);
    };
    link({"OpenArsenal"}, [](HQWindow&) { Lobby().ArsenalWindow().Open(0); });
    link({"OpenEquippedWeapon"}, [](HQWindow&) { Lobby().ArsenalWeaponWindow().Open(); });
    link({"OpenArmorRoom", "OpenWear"}, [](HQWindow&) { Lobby().ArmorWindow().Open(); });
    link({"OpenCustomization"}, [](HQWindow&) { Lobby().SkinsWindow().Open(); });
    link({"OpenPerks"}, [](HQWindow&) { Lobby().PerksWindow().Open(); });
    link({"OpenLootboxes", "OpenFreeLootbox"}, [](HQWindow&) { Lobby().LootWindow().Open(); });
    link({"OpenShop", "OpenBank"}, [](HQWindow&) { Lobby().ShopWindow().Open(EShopGroup::SpecialOffers); });

    link({"OpenDailyTasks"}, [](HQWindow&) { Lobby().TasksWindow().Open(); });
    link({"OpenContracts"}, [](HQWindow&) { Lobby().ContractsWindow().Open(EQuestGroup::Cuba); });
    link({"OpenProfile", "OpenProfileWindow"}, [](HQWindow&) { Lobby().ProfileWindow_v2().Open(0); });
    link({"OpenRanks"}, [](HQWindow&) { Lobby().RanksWindow().Open(); });
    link({"OpenMedals"}, [](HQWindow&) { Lobby().MedalsWindow().Open(); });
    link({"OpenEasterEggs"}, [](HQWindow&) { Lobby().EasterEggsWindow().Open(); });
    link({"OpenLeaderBoards"},
         [](HQWindow&) { Lobby().LeaderboardsWindow().Open(AllMatches().MultiplayerGroup().Leaderboards()); });
    link({"OpenPromoPopup"}, [](HQWindow&) {
        Debug::LogLobby("[ControlCentreWindow] - OpenPromoPopup: ");
        Lobby().ActivatePromocodePopup().Open();
    });
    link({"OpenFriendList"}, [](HQWindow&) { Lobby().FriendListWindow().Open(); });
    link({"ShowDebugAdCoins", "ShowDebugAdTickets"},
         [](HQWindow&) { Lobby().AdsWindow().ShowAd(Game::Ads_MatchSummayCoins); });

    link({"OpenArena"}, [](HQWindow&) { Lobby().BattlesArenaWindow().Open(Player().Stats().Tier()); });
    link({"OpenGlobalMap", "OpenDChallengesMap"}, [](HQWindow&) { Lobby().BattlesChallengeWindow().Open(); });
    link({"OpenProgress", "OpenLevelProgressWindow"}, [](HQWindow&) { Lobby().LevelProgressWindow().Open(); });
    // The same window serves this link and OpenEvents: the group passed in decides which matches
    // it offers.
    link({"OpenMultiplayer", "GoFightLocal"},
         [](HQWindow&) { Lobby().ChooseMatchWindow().Open(&AllMatches().MultiplayerGroup()); });
    link({"OpenEvents"}, [](HQWindow&) { Lobby().ChooseMatchWindow().Open(&AllMatches().ChallengesGroup()); });
    // The lobby holds the matches map's opener, but no screen has a button that calls it: the hub gives it one.
    link({"OpenMatchesMap"}, [](HQWindow&) { Lobby().MatchesMapWindow().Open(); });
    link({"OpenPve"}, [](HQWindow&) { Lobby().PveEpisodesWindow().Open(); });

    link({"QuitGame"}, [](HQWindow&) { Application::Quit(); });
    link({"OpenCampaign", "OpenLevels"}, [](HQWindow&) {});
}

}  // namespace

void HQWindow::Describe(TypeBuilder<HQWindow>& type) {
    type.Base<UIWindow>()
        .Field("_weaponViewModel", &HQWindow::_weaponViewModel)
        .Field("_lobbyLookAround", &HQWindow::_lobbyLookAround)
        .Field("_triggers", &HQWindow::_triggers)
        .Bindable("LootBoxRemainsTime", &HQWindow::LootBoxRemainsTime)
        .Bindable("HaveLootBoxRemainsTime", &HQWindow::HaveLootBoxRemainsTime)
        .Bindable("IsOnboarding", &HQWindow::IsOnboarding)
        .Bindable("IsOnDesktop", &HQWindow::IsOnDesktop)
        .Bindable("Lock_Contracts", &HQWindow::Lock_Contracts)
        .Bindable("ActiveSpecialOffers", &HQWindow::ActiveSpecialOffers)
        .Bindable("FreeOffers", &HQWindow::FreeOffers)
        .Callable("GoFightFast", &HQWindow::GoFightFast)
        .Callable("OpenEventsSpecial", &HQWindow::OpenEventsSpecial);
    DescribePlayer(type);
    DescribeSections(type);
    DescribeLinks(type);
}

void HQWindow::Show(bool fromHistory) {
    // Leaves before the base class's Show, so the window does not open and the battle state is not
    // reset.
    if (!IsGameReady()) return Debug::LogWarning("[HQWindow] - Show. Game is not ready. Doing nothing");
    Game::Network().ResetBattle();
    SetupLookAround();
    // Update does nothing while the bindings are unready. They are rebound further down, once the
    // weapon card has been given its item.
    MakeBindUnready();
    UIWindow::Show(fromHistory);
    if (_weaponViewModel) _weaponViewModel->SetItem(EquippedWeapon(), false, WeaponViewModel::kStoredUseCount);
    WindowRebindAll();
    const bool naming = Player().NickName().empty();
    // Switched on by every show without the popup too: a popup that closed without a confirm left them off for good.
    if (_triggers) _triggers->SetActive(!naming);
    if (!naming) return;
    // The popup calls this back after the player confirms a name. The header, if this object has
    // one, is rebound because it was last bound before the name was set.
    Lobby().RenamePopupView().Open({this, [this] {
                                        if (auto* header = Owner().Get<WindowHeaderViewModel>()) header->RebindAll();
                                        if (_triggers) _triggers->SetActive(true);
                                    }});
}

// Turns the view back to zero only if the camera's anchor differs from the one remembered, so a
// repeated Show with the same anchor does not reset it here. The anchor is stored after the
// comparison; storing it earlier would make the two always equal. _lobbyLookAround is used without
// a null check and must be assigned in the scene.
void HQWindow::SetupLookAround() {
    Object* anchor = Lobby().GetCameraTransformState(MetaGameView::ECameraState::Default);
    if (anchor != _cameraStateTransform.Get()) _lobbyLookAround->ForceResetToZero();
    _cameraStateTransform = anchor;
    Lobby().ShowHero(MetaGameView::ECameraState::Default, *_lobbyLookAround);
}

void HQWindow::Hide(bool toHistory) {
    UIWindow::Hide(toHistory);
    Lobby().HideHero();
    // Drops the angle the player had turned to, so the next Show starts from zero even if the
    // anchor stays the same.
    _lobbyLookAround->ForceResetToZero();
}

void HQWindow::Update() {
    if (!ReadyForBind()) return;
    // Refreshes the bindings except the special offers, which are named here to be left out. This
    // is what keeps the loot box countdown and the player's figures moving.
    RebindAll({"ActiveSpecialOffers"});
    const MobViewSkinData skin = Player().Characters().GetMobViewSkinData();
    Hero3DModel& hero = Lobby().MainHero3DModel();
    // Comparing first means a skin is applied once when it changes, not in each frame. A closed
    // window leaves the hero alone.
    if (IsOpened() && hero.CurrentViewSkin != skin) hero.ApplySkin(skin);
}

// Finds the shortest time left among the occupied timer boxes. With boxes at 2 hours and 30
// minutes it gives "00:30:00"; with one at 0 seconds and one at 2 hours it gives an empty string,
// because the finished box is the minimum.
std::string HQWindow::LootBoxRemainsTime() const {
    constexpr TimeSpan kAsGoodAsReady = TimeSpan::FromMilliseconds(500);
    std::optional<TimeSpan> soonest;
    for (const BoxStore& box : Player().Loot().TimerBoxes) {
        // For the first box value_or supplies its own time, so it is compared with itself and
        // becomes the minimum.
        if (!box.IsNone()) soonest = std::min(box.LeftTime(), soonest.value_or(box.LeftTime()));
    }
    // An empty optional compares less than any value, so this one test covers both no boxes and a
    // box within half a second of opening. Past it, soonest holds a value and can be dereferenced.
    if (!(soonest > kAsGoodAsReady)) return "";
    return Format("{0:00}:{1:00}:{2:00}", soonest->Hours(), soonest->Minutes(), soonest->Seconds());
}

// The feature toggle is tested first: when it is on, onboarding counts as over whatever the player
// has finished.
bool HQWindow::IsOnboarding() const {
    return !Game::Info().FeatureToggles().Match_BypassOnboarding &&
           !Player().Matches().IsGroupMatchesPartialDone(AllMatches().OnBoardingGroup());
}

bool HQWindow::IsOnDesktop() const {
    return Manager().IsOnDesktop();
}

// Either reason is enough to lock: a level below the section's own, or quests not yet enabled for
// this number of matches played and this level.
bool HQWindow::Lock_Contracts() const {
    return PlayerLevel() < Game::Info().UILevelLocks().MainWindow_Contracts ||
           !Game::Info().Quests().CheckQuestsEnable(Player().Stats().MatchPlayed(), PlayerLevel());
}

Collection HQWindow::ActiveSpecialOffers() {
    return SpecialOfferRows(*this);
}

Collection HQWindow::FreeOffers() {
    return FreeBundleRows(*this);
}

// Walks the onboarding matches in their listed order and starts the first that is not completely
// done. If the first of three is done, the second starts; if none is left, nothing happens. The
// argument is ignored.
void HQWindow::GoFightFast(bool) {
    // The loading test keeps a second press from starting another match while the first is still
    // being loaded.
    if (!IsOnboarding() || Game::StateManager().IsLoading()) return;
    for (const MatchInfo* match : AllMatches().OnBoardingGroup().GetMatches()) {
        if (Player().Matches()[match->Type()].IsAllDone(*match)) continue;
        return Lobby().StartMatchDirect(Player().PublicId(), match->Type(), EPrivateMode::Public);
    }
}

// Two or more visible events open the list, a single one opens its own window directly, and with
// none the press does nothing.
void HQWindow::OpenEventsSpecial() {
    const std::vector<const EventInfo*> events = Game::Info().Events().GetAllVisibleEvents();
    if (events.size() > 1) {
        Lobby().AllEventsWindow().Open();
    } else if (!events.empty()) {
        Lobby().PvpEventWindow().Open(std::pair(events.front()->MatchGroup, UnixDateTimeUtc()));
    }
}

}  // namespace lobby_ui
