#include "tools/debug/window_preview.h"

#include <ranges>

#include "core/game/state_manager.h"
#include "core/items/item_storage.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/types/type_builder.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/economy/loot_box_info.h"
#include "gamedata/matches/match_info.h"
#include "gamedata/progression/levels_info.h"
#include "gamedata/runtime/game_core.h"
#include "gamedata/weapons/weapons_section.h"
#include "hud/game_menu/game_menu_window.h"
#include "hud/results/match_rewards_windows.h"
#include "lobby_service/host/game.h"
#include "lobby_ui/hub/hq_window.h"
#include "lobby_ui/rewards/promotion_windows.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/shell/window_header.h"
#include "lobby_ui/shop/shop_item_view_model.h"
#include "lobby_ui/startup/daily_rewards_popup.h"
#include "net/game/game.h"
#include "profile/player/player_profile.h"
#include "tools/scenario/test_scenario_runner.h"
#include "ui/windows/choose_popup_view.h"

namespace tools {
namespace {

constexpr EntityType kSampleMatch{0xC001};  // a team match, which has goals
constexpr EntityType kSampleBox{0xB102};
constexpr size_t kBackpackSlots = 48;
constexpr EntityType kVest{0x3000}, kStarterRifle{0x1101}, kSecondRifle{0x1103};
constexpr float kSecondsForTheHub = 2;  // for its greeting and its first popups

/// The hub is shown and the popups with which it greets a player are closed.
bool IsHubFree() {
    return !Scenes::FindAll<lobby_ui::HQWindow>().empty() && Scenes::FindAll<lobby_ui::DailyRewardsPopup>().empty() &&
           Scenes::FindAll<ChoosePopupView>().empty() && Scenes::FindAll<lobby_ui::SpecialOfferPopup>().empty();
}

/// A won match with a few kills, a first goal met and its reward.
hud::MatchOutcome SampleOutcome() {
    const MatchInfo& match = kSampleMatch.RequiredInfo<MatchInfo>();
    hud::MatchOutcome outcome{.Match = &match, .Progress = Game::ProfileCache().Matches()[kSampleMatch]};
    BattleResults& results = outcome.Results;
    results.MatchId = kSampleMatch.RawUid();
    results.WinState = EWinState::Win;
    results.Kills = 7;
    results.Deaths = 2;
    results.HeadShots = 3;
    results.Shoots = 52;
    results.Hits = 40;
    results.BattleScore = 1350;
    results.Reward.Xp = 420;
    results.Reward.GloryPoints = 12;
    results.Reward.IsOfflineMatch = true;
    for (size_t goal = 0; goal < outcome.Goals().size(); ++goal) results.MatchRewardsScores[goal] = goal == 0 ? 7 : 2;
    outcome.Rewards.Soft = 350;
    outcome.Rewards.Xp = results.Reward.Xp;
    if (!outcome.Goals().empty()) outcome.Rewards.MatchRewards[0].Add(LootItem(EResource::MoneySoft, 200));
    return outcome;
}

/// What a crate of the shop holds.
GainedLoot SampleLoot() {
    GainedLoot loot{.LootBoxType = kSampleBox};
    loot.LootResult.Add(LootItem(EResource::MoneySoft, 600));
    loot.LootResult.Add(LootItem(EResource::MoneyHard, 4));
    loot.LootResult.Add(LootItem(EResource::ConsumableMedKit, 3));
    loot.LootResult.Add(LootItem(EReward::WeaponCard, GDInfo::Current().Weapons().Types().at(1)->Type(), 3));
    return loot;
}

void OpenFromTemplate(std::string_view path, Boxed data) {
    lobby_ui::MetaGameView& lobby = lobby_ui::MetaGameView::Current();
    Object& window = Instantiate(path, &lobby.WindowsContainer(), EActivation::Inactive);
    lobby.Open(window.Require<UIWindow>(), std::move(data));
}

/// As a battle that climbed two levels leaves the player: the shown profile two levels up, the level that the battle
/// began at, and the one reward that the battle pays for its levels: a level's box, whose lines came out of the draw
/// last first.
void OpenSeveralLevelsUp() {
    constexpr int kLevelsClimbed = 2;
    Game::StateManager().LastKnownStatsStore = Game::ProfileCache().Stats();
    const uint32_t xp = Game::Info().Levels().GetExperience(Game::ProfileCache().Stats().Level() + kLevelsClimbed);
    // The local service, which keeps the profile, and the copy that the screens show, which it refreshes.
    lobby_service::Game::LocalHostProfile().StatsMut().SetXp(xp);
    lobby_service::Game::Internal::GetProfileCacheRef().StatsMut().SetXp(xp);
    const LootBoxInfo& box = Game::Info().Levels().GetCommonBox(1).EntityType.RequiredInfo<LootBoxInfo>();
    LootReward reward;
    reward.Lootbox = box.Type();
    if (!box.Loot.empty()) reward.Add(LootItem(box.Loot.back().Resource(), box.Loot.back().Value));
    for (const LootList& list : box.MandatoryLootLists | std::views::reverse) {
        for (const LootItem& line : list.Loot | std::views::reverse) reward.Add(LootItem(line.Resource(), line.Value));
    }
    OpenFromTemplate("ui/rewards/level_up_window", lobby_ui::LevelUpWindow::Data{reward, kSampleMatch});
}

/// A running special offer, as a battle's end may bring one, in the hub's list of offers: the starter kit, for which
/// the profile is shown at level 5 (the one on disk keeps its level).
void AddSpecialOffer() {
    constexpr EntityType kStarterKit{0xB750};
    constexpr int kOffersLevel = 5;
    for (PlayerProfile* profile :
         {&lobby_service::Game::LocalHostProfile(), &lobby_service::Game::Internal::GetProfileCacheRef()}) {
        profile->StatsMut().SetXp(Game::Info().Levels().GetExperience(kOffersLevel));
        profile->LootMut().AddLootBox(*profile, kStarterKit);
    }
    for (lobby_ui::HQWindow* hub : Scenes::FindAll<lobby_ui::HQWindow>()) hub->MakeBindReadyAndRebindAll();
}

}  // namespace

void WindowPreview::Describe(TypeBuilder<WindowPreview>& type) {
    type.Field("Window", &WindowPreview::Window).Callable("Open", &WindowPreview::Open);
}

void WindowPreview::Awake() {
    // Before the boot sets up a fresh profile.
    profile::PlayerProfile::FreshProfilesSkipOnboarding() = true;
}

void WindowPreview::Start() {
    Scenes::KeepAcrossLoads(Owner());  // the hub replaces the scenes
    Spawn(OpenInTheHub());
}

Task<> WindowPreview::OpenInTheHub() {
    while (!IsLobbyLoaded()) co_await DelayUnscaled(kSecondsForTheHub);
    do {
        co_await DelayUnscaled(kSecondsForTheHub);
    } while (!IsHubFree());
    Open();
}

void WindowPreview::Open() const {
    switch (Window) {
        case EPreviewWindow::MatchLoot:
            return OpenFromTemplate("ui/results/match_loot",
                                    hud::MatchRewardsWindow::Data{SampleOutcome(), SampleLoot()});
        case EPreviewWindow::MatchGoals: return OpenFromTemplate("ui/results/match_goals", SampleOutcome());
        case EPreviewWindow::SeveralLevelsUp: return OpenSeveralLevelsUp();
        case EPreviewWindow::Cheats: {
            for (lobby_ui::WindowHeaderViewModel* header : Scenes::FindAll<lobby_ui::WindowHeaderViewModel>()) {
                if (header->Owner().GetInParent<lobby_ui::MetaGameView>()) return header->OpenCheats();
            }
            return;
        }
        case EPreviewWindow::SpecialOffer: return AddSpecialOffer();
        case EPreviewWindow::TierArsenal: {
            const profile::PlayerProfile& profile = Game::ProfileCache();
            lobby_ui::MetaGameView::Current().ArsenalWindowD().Open(
                profile.Arsenal().GetWeaponItem(profile.Characters().EquippedWeaponIndex));
            return;
        }
    }
}

void GameMenuPreview::Describe(TypeBuilder<GameMenuPreview>& type) {
    type.Field("_menu", &GameMenuPreview::_menu);
}

GameMenuPreview::GameMenuPreview() = default;
GameMenuPreview::~GameMenuPreview() = default;

void GameMenuPreview::Awake() {
    if (GameCore::InfoVersion() == 0) {
        _design = std::make_unique<GameCore>();
        _design->Init();
    }
    _backpack = std::make_unique<ItemStorage>(kBackpackSlots);
    for (const Item item : {Item(kStarterRifle, 1), Item(kSecondRifle, 1), Item(kVest, 1)}) _backpack->TryAdd(item);
    _menu->OwnBackpack = *_backpack;
}

}  // namespace tools
