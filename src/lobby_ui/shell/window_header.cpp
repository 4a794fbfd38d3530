/*
 * Supplies the bar above the lobby's windows with its values and carries out its buttons. The
 * values are computed from the profile, the game data and the network state each time they are
 * read, so a profile sync just has to rebind them. Progress in level and in rank goes through one
 * small struct that yields both the bar's share and its text. The buttons look for the lobby among
 * the header's parents and do nothing when it is not there, which lets the same header sit in
 * other menus. The shop, goals and contracts buttons share one routine that keeps the window
 * history short.
 */
#include "lobby_ui/shell/window_header.h"

#include "engine/platform/device.h"
#include "engine/text/strings.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"

namespace lobby_ui {
namespace {

/// The way from one threshold to the next. Its span is 0 past the last threshold of the table.
struct StepProgress {
    // A span of 0 gives a full bar and avoids a division by zero. With 200 gained over a span of
    // 500 the share is 0.4.
    float Share() const { return Span > 0 ? static_cast<float>(Gained) / static_cast<float>(Span) : 1; }
    // At the top the numbers give way to a localized word in lower case, because there is no next
    // threshold to count towards.
    std::string Text() const {
        return Maxed ? ToLower(Game::LocalizerFunc("Common/Actions/Maxed")) : Format("{0}/{1}", Gained, Span);
    }

    // Points collected since the current threshold, not the total.
    int64_t Gained;
    int64_t Span;
    bool Maxed;  // at the last level or rank
};

const StatsStore& HeaderStats() {
    return Game::ProfileCache().Stats();
}

// Both numbers are measured from the start of the current level. With thresholds at 1000 and 1500
// and 1200 points of experience, the player has gained 200 of 500.
StepProgress LevelProgress() {
    const LevelsInfo& levels = Game::Info().Levels();
    const int64_t start = levels.GetExperience(PlayerLevel());
    return {HeaderStats().Xp() - start, levels.GetExperience(PlayerLevel() + 1) - start,
            PlayerLevel() >= LevelsInfo::LevelsCount};
}

// Works like LevelProgress, with glory measured against the rank thresholds.
StepProgress RankProgress() {
    const RanksInfo& ranks = Game::Info().Ranks();
    const int64_t start = ranks.GetRankPoints(HeaderStats().Rank());
    // Maxed at the last rank of the table, 13: ranks count from 0, so a rank of 14 is never reached, and the top
    // rank would read as its points over a span of 0.
    return {HeaderStats().Glory() - start, ranks.GetRankPoints(HeaderStats().Rank() + 1) - start,
            HeaderStats().Rank() >= RanksInfo::RanksCount - 1};
}

/// The shop, the goals and the contracts take each other's place in the history instead of piling up.
void SwitchTo(MetaGameView& lobby, OpenerRoot& window, Boxed data) {
    // A window that is open already is left as it is, so the data passed for it is not used.
    if (window.IsNull() || window.IsOpened()) return;
    // When the wanted window is the previous one, going back reaches it without putting it into
    // the history a second time.
    if (window.IsPrevWindow()) return void(lobby.Back());
    // From the lobby's hub the goals are opened on top. If the player then goes from the goals to
    // the shop, the shop replaces them.
    const bool replaces =
        lobby.ShopWindow().IsOpened() || lobby.TasksWindow().IsOpened() || lobby.ContractsWindow().IsOpened();
    window.Open(std::move(data), replaces ? EOpenType::Replace : EOpenType::Open);
}

}  // namespace

// The strings are the names by which bindings find these members, and RebindProperty uses them as
// well. Renaming a method in C++ leaves its string unchanged, while changing a string has to be
// matched wherever that name is used. The entries with a lambda give fixed values that do not
// depend on the header's state.
void WindowHeaderViewModel::Describe(TypeBuilder<WindowHeaderViewModel>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_header", &WindowHeaderViewModel::_header)
        .Field("_sequencer", &WindowHeaderViewModel::_sequencer)
        .Bindable("Header", &WindowHeaderViewModel::Header)
        .Bindable("ShowWindowHeader", &WindowHeaderViewModel::ShowWindowHeader)
        .Bindable("PlayerName", &WindowHeaderViewModel::PlayerName)
        .Bindable("PlayerIcon", &WindowHeaderViewModel::PlayerIcon)
        .Bindable("PlayerTierIcon", &WindowHeaderViewModel::PlayerTierIcon)
        .Bindable("Level", &WindowHeaderViewModel::Level)
        .Bindable("XpDeltaNorm", &WindowHeaderViewModel::XpDeltaNorm)
        .Bindable("XpText", &WindowHeaderViewModel::XpText)
        .Bindable("Rank", &WindowHeaderViewModel::Rank)
        .Bindable("RankName", &WindowHeaderViewModel::RankName)
        .Bindable("RankIcon", &WindowHeaderViewModel::RankIcon)
        .Bindable("RankPointsDeltaNorm", &WindowHeaderViewModel::RankPointsDeltaNorm)
        .Bindable("RankPointsText", &WindowHeaderViewModel::RankPointsText)
        .Bindable("FirstLaunch", &WindowHeaderViewModel::FirstLaunch)
        .Bindable("HaveRank", &WindowHeaderViewModel::HaveRank)
        .Bindable("SoftMoney", &WindowHeaderViewModel::SoftMoney)
        .Bindable("HardMoney", &WindowHeaderViewModel::HardMoney)
        .Bindable("HasUnclaimedQuests", &WindowHeaderViewModel::HasUnclaimedQuests)
        .Bindable("HasUnclaimedGoals", &WindowHeaderViewModel::HasUnclaimedGoals)
        .Bindable("UnclaimedGoalsCount", &WindowHeaderViewModel::UnclaimedGoalsCount)
        .Bindable("IsOnDesktop", &WindowHeaderViewModel::IsOnDesktop)
        .Bindable("IsInBattle", &WindowHeaderViewModel::IsInBattle)
        .Bindable("OfflineMode", &WindowHeaderViewModel::OfflineMode)
        .Bindable("MaintenanceMode", &WindowHeaderViewModel::MaintenanceMode)
        .Bindable("ConnectionStatus", &WindowHeaderViewModel::ConnectionStatus)
        .Bindable("TotalOnlineCount", &WindowHeaderViewModel::TotalOnlineCount)
        .Bindable("Status_VersionPid", &WindowHeaderViewModel::Status_VersionPid)
        .Bindable("Status_Online", &WindowHeaderViewModel::Status_Online)
        .Bindable("Product", [](const WindowHeaderViewModel&) { return 1; })
        .Bindable("CdnChangeMode", [](const WindowHeaderViewModel&) { return false; })
        .Bindable("IsDevBuild", [](const WindowHeaderViewModel&) { return false; })
        .Bindable("HaveTutor", [](const WindowHeaderViewModel&) { return false; })
        .Bindable("Lobby_2_0", [](const WindowHeaderViewModel&) { return true; })
        .Bindable("Lobby_HeaderType", [](const WindowHeaderViewModel&) { return 1; })
        .Callable("GoBack", &WindowHeaderViewModel::GoBack)
        .Callable("OpenCheats", &WindowHeaderViewModel::OpenCheats)
        .Callable("OpenSettings", &WindowHeaderViewModel::OpenSettings)
        .Callable("OpenBank", &WindowHeaderViewModel::OpenBank)
        .Callable("OpenShop", &WindowHeaderViewModel::OpenShop)
        .Callable("OpenLeagueAndRanks", &WindowHeaderViewModel::OpenLeagueAndRanks)
        .Callable("OpenProfileWindow", &WindowHeaderViewModel::OpenProfileWindow)
        .Callable("OpenTasks", &WindowHeaderViewModel::OpenTasks)
        .Callable("OpenContracts", &WindowHeaderViewModel::OpenContracts)
        .Callable("ResetTutor", &WindowHeaderViewModel::ResetTutor);
}

// Negative counts read as 0, and counts up to 999 are written in full. Then 1,000 reads 1.0K and
// 9,949 reads 9.9K. From 9,950 on the decimal is dropped, so that 12,345 reads 12K, and a million
// or more stays at 999K.
std::string WindowHeaderViewModel::FormatOnlineCount(int onlineCount) {
    constexpr int kLastPlain = 999, kLastWithDecimal = 9'949, kLastInThousands = 999'999;
    if (onlineCount <= kLastPlain) return Format("{0}", std::max(0, onlineCount));
    if (onlineCount > kLastInThousands) return "999K";
    return Format(onlineCount <= kLastWithDecimal ? "{0:N1}K" : "{0:N0}K", static_cast<float>(onlineCount) / 1000);
}

void WindowHeaderViewModel::Awake() {
    // Before the game is ready there is no profile to show, so the header marks its bindings as
    // unready and does not subscribe.
    if (!IsGameReady()) return MakeBindUnready();
    Game::ProfileDistributor().OnSyncProfile.Connect(this, [this](EProfileClientApiMessage) { RebindAll(); });
}

void WindowHeaderViewModel::SetHeader(std::string header) {
    // The text has to be stored before the rebind, since the binding reads it back through Header.
    _header = std::move(header);
    RebindProperty("Header");
}

std::string WindowHeaderViewModel::Header() const {
    // A header of "Shop" is looked up as "WindowHeader/Shop". A text without a translation is
    // shown as it was given, so callers may pass either a key or a finished title.
    std::optional<std::string> localized = Game::LocalizerTryGetFunc("WindowHeader/" + _header);
    if (!localized) return _header;
    _localizedHeader = std::move(*localized);
    return _localizedHeader;
}

std::string WindowHeaderViewModel::PlayerName() const {
    return Game::ProfileCache().NickName();
}

Sprite WindowHeaderViewModel::PlayerIcon() const {
    return UIInfo::Current().GetPlayerIcon(Game::ProfileCache().Info().ProfileIconIndex);
}

Sprite WindowHeaderViewModel::PlayerTierIcon() const {
    return UIInfo::Current().GetTierIcon(HeaderStats().Tier());
}

int WindowHeaderViewModel::Level() const {
    return PlayerLevel();
}

// Static, like PlayerXpText: the share comes from the profile alone, so it can be had without a
// header.
float WindowHeaderViewModel::PlayerXpDeltaNorm() {
    return LevelProgress().Share();
}

std::string WindowHeaderViewModel::PlayerXpText() {
    return LevelProgress().Text();
}

float WindowHeaderViewModel::XpDeltaNorm() const {
    return PlayerXpDeltaNorm();
}

std::string WindowHeaderViewModel::XpText() const {
    return PlayerXpText();
}

int WindowHeaderViewModel::Rank() const {
    return HeaderStats().Rank();
}

std::string WindowHeaderViewModel::RankName() const {
    return Game::LocalizerFunc(Game::Info().Ranks().GetRankName(Rank()));
}

Sprite WindowHeaderViewModel::RankIcon() const {
    return UIInfo::Current().GetRankIcon(Rank());
}

float WindowHeaderViewModel::RankPointsDeltaNorm() const {
    return RankProgress().Share();
}

std::string WindowHeaderViewModel::RankPointsText() const {
    return RankProgress().Text();
}

// Judged by matches and not by launches: it stays true over restarts until the first match is
// counted.
bool WindowHeaderViewModel::FirstLaunch() const {
    return HeaderStats().MatchPlayed() == 0;
}

int WindowHeaderViewModel::SoftMoney() const {
    return static_cast<int>(Game::ProfileCache().Resources().SoftMoney());
}

int WindowHeaderViewModel::HardMoney() const {
    return static_cast<int>(Game::ProfileCache().Resources().HardMoney());
}

// Stops at the first finished contract in any group, as the badge needs a yes or no and not a
// number.
bool WindowHeaderViewModel::HasUnclaimedQuests() const {
    for (EQuestGroup group : QuestsStore::kGroups) {
        for (const QuestData& contract : Game::ProfileCache().Quests()[group].Items) {
            if (contract.IsDoneWaitClaim()) return true;
        }
    }
    return false;
}

// Goes by slot: a slot's index is the numeric value of the condition it tracks, and the first goal
// in the list with that condition sets the target.
int WindowHeaderViewModel::UnclaimedGoalsCount() const {
    const auto& goals = Game::Info().Quests().GoalList();
    int count = 0;
    for (int index = 0; index < QuestsStore::kGoalSlots; ++index) {
        const auto goal = std::find_if(goals.begin(), goals.end(), [&](const LockedTask& each) {
            return static_cast<int>(each.Condition) == index;
        });
        const uint8_t progress = Game::ProfileCache().Quests().GailyGoalsProgress[index];
        // Adds 1 when all the checks hold. The end check comes first, so a slot without a goal is
        // not dereferenced. A target of 0 is left out, because a progress of 0 would already meet
        // it. The claimed mark shares the field with the progress and is ruled out before the
        // comparison. With a target of 3, a progress of 3 counts and 2 does not.
        count += goal != goals.end() && goal->Count > 0 && progress != QuestsStore::kClaimed && progress >= goal->Count;
    }
    return count;
}

bool WindowHeaderViewModel::IsOnDesktop() const {
    return CommonUIManager::Above(Owner()).IsOnDesktop();
}

// A battle is on for as long as a game world exists.
bool WindowHeaderViewModel::IsInBattle() const {
    return Game::World() != nullptr;
}

bool WindowHeaderViewModel::OfflineMode() const {
    return IsOffline();
}

bool WindowHeaderViewModel::MaintenanceMode() const {
    return Game::Network().IsMaintenanceMode();
}

// The first condition that holds wins, so the order is a ranking. A needed update hides everything
// else, and a known cause, such as no network or maintenance, is named before the plain offline
// state.
WindowHeaderViewModel::EConnectionStatus WindowHeaderViewModel::ConnectionStatus() const {
    if (Game::Network().IsNeedClientUpdateMode()) return EConnectionStatus::NeedUpdate;
    if (Device::Current().Reachability == ENetworkReachability::NotReachable) return EConnectionStatus::NoInternet;
    if (MaintenanceMode()) return EConnectionStatus::Maintenance;
    return IsOffline() ? EConnectionStatus::Offline : EConnectionStatus::Online;
}

std::string WindowHeaderViewModel::TotalOnlineCount() const {
    return FormatOnlineCount(Game::Network().OnlineCount());
}

std::string WindowHeaderViewModel::Status_VersionPid() const {
    return Game::BuildInfo().InfoString + "  " + Game::ProfileCache().PublicId();
}

std::string WindowHeaderViewModel::Status_Online() const {
    return Game::Network().StateInfo();
}

UIManager* WindowHeaderViewModel::Manager() const {
    // Looked up on first use and then kept. If no manager is found, the next call searches again.
    if (!_manager) _manager = Owner().GetInParent<UIManager>();
    return _manager.Get();
}

// Null when the header's manager is not the lobby or there is none. The methods below that open
// lobby windows check for this first.
MetaGameView* WindowHeaderViewModel::Lobby() const {
    return dynamic_cast<MetaGameView*>(Manager());
}

void WindowHeaderViewModel::GoBack() {
    // Does not go through Lobby, so the back button also works under managers other than the
    // lobby.
    CommonUIManager::Above(Owner()).Back();
}

void WindowHeaderViewModel::OpenCheats() {
    // The manager of the header's own window: in a battle menu the battle's own, beside the player's screens.
    auto* owner = Owner().GetInParent<ICheatsWindowOwner>();
    if (!owner) return;
    auto& cheats = owner->CheatsWindow();
    // The owner may have no cheats window, so it is tested for null before it is asked whether it
    // is open.
    if (!cheats.IsNull() && !cheats.IsOpened()) cheats.Open();
}

void WindowHeaderViewModel::ResetTutor() {
    // The sequencer is an optional field of the layout; without one the call has no effect.
    if (_sequencer) _sequencer->ResetTutor();
}

void WindowHeaderViewModel::OpenSettings() {
    // Goes through the lobby's own method instead of opening the window directly, because that
    // method adds the scope and HUD editors.
    if (Lobby() && !Lobby()->Settings().IsOpened()) Lobby()->OpenSettings();
}

void WindowHeaderViewModel::OpenLeagueAndRanks() {
    if (Lobby() && !Lobby()->RanksWindow().IsOpened()) Lobby()->RanksWindow().Open();
}

void WindowHeaderViewModel::OpenProfileWindow() {
    if (Lobby() && !Lobby()->ProfileWindow_v2().IsOpened()) Lobby()->ProfileWindow_v2().Open(0);
}

void WindowHeaderViewModel::OpenShop(EShopGroup shopGroup) {
    // The group travels as the window's opening data. It takes effect when the shop is opened
    // anew, not when it is open already or reached by going back.
    if (Lobby()) SwitchTo(*Lobby(), Lobby()->ShopWindow(), shopGroup);
}

void WindowHeaderViewModel::OpenTasks() {
    if (Lobby()) SwitchTo(*Lobby(), Lobby()->TasksWindow(), {});
}

void WindowHeaderViewModel::OpenContracts() {
    // Asks for all groups at once, so the window is not narrowed to one group of contracts.
    if (Lobby()) SwitchTo(*Lobby(), Lobby()->ContractsWindow(), QuestsStore::kAllGroups);
}

}  // namespace lobby_ui
