/*
 * Supplies the match card with its texts, goals, lock reason and button state, and runs the
 * download of the map's bundles. Setup picks the variant of the match, MakeBindReadyAndRebindAll
 * refreshes the download size and the goal rows, and Update then polls the button. The download
 * records are shared between cards and keyed by map and appearance, so cards of the same map see
 * one size, one progress and one task. A tap on the load button passes the connection checks
 * before it starts DownloadMap on that record.
 */
#include "lobby_ui/match_cards/match_card.h"

#include "engine/platform/device.h"
#include "engine/text/strings.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/shell/fast_battle.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "ui/panels/items_panel.h"

namespace lobby_ui {
namespace {

// Rows are given a goal's index and not its reward, because the index also finds the goal's
// counter in the profile. Three rewards give 0, 1, 2.
std::vector<uint8_t> GoalIndexes(const MatchInfo& match) {
    std::vector<uint8_t> indexes;
    while (indexes.size() < match.Rewards().GetRewards().size())
        indexes.push_back(static_cast<uint8_t>(indexes.size()));
    return indexes;
}

uint8_t DoneCount(const MatchInfo& match, uint8_t goal) {
    // The counters are looked up by the match's type, with the goal's index as the counter's
    // index.
    return Game::ProfileCache().Matches()[match.Type()].GetCounter(goal);
}

std::string GoalDescription(const MatchInfo& match, uint8_t goal) {
    const SimpleReward& reward = match.Rewards().GetRewards().at(goal);
    const std::string task =
        Game::LocalizerFunc(EBattleConditionExt::GetLocalisationKey(reward.ScoreType, match.Type()));
    // A target of 1 goes without its number: a target of 5 reads "task: 5", a target of 1 just
    // "task".
    return reward.TargetScore == 1 ? task : Format("{0}: {1}", task, reward.TargetScore);
}

/// A goal as a flag of the card: its reward widget's values on one line, whether it has paid yet, and whether it is
/// a mission's main goal.
void SetupFlag(BindableDataStore& widget, const MatchInfo& match, uint8_t index) {
    // Must run first: it writes the description with its line breaks, and the next line replaces
    // that with the one-line text.
    MatchSettingViewModel::SetupSimpleReward(widget, match, index);
    widget.SetValue("Description", Replace(GoalDescription(match, index), "\n", " "));
    // The colour changes with the first payment, not the last: at 1 of 3 the flag is already 1
    // while IsDone is still false.
    widget.SetValue("Color", DoneCount(match, index) != 0 ? 1 : 0);
    if (widget.HasKey("IsMainGoal")) widget.SetValue("IsMainGoal", index == 0 && IsPve(match.Type()));
}

/// The record lasts as long as the run, and owns this task.
Task<> DownloadMap(BundlesDownloadingData& download, std::vector<std::string> assets) {
    co_await NextFrame();  // storing the task resets the progress
    // The list is the coroutine's own copy, so it is still valid after the wait above, when the
    // caller's temporary is gone.
    co_await BundleManager::DownloadDependencies(assets, download.ChangedProgressStore());
    // The size is measured anew after the download. The task is spawned and not awaited, so the
    // rebind below does not wait for its result.
    SpawnGlobal(download.UpdateNeedDownloadSizeByAddressableNames(assets));
    // The lobby may have closed, or have no window open, by the time a download ends.
    const MetaGameView* lobby = GameView::Meta();
    if (lobby && lobby->CurrentWindow()) lobby->CurrentWindow()->WindowRebindAll();
}

bool IsReachable(ENetworkReachability way) {
    return Device::Current().Reachability == way;
}

}  // namespace

Collection GoalRows(const MatchInfo& match) {
    // The filler holds the match by reference, so the match must live for as long as rows can be
    // filled.
    return Collection::Of<BindableDataStore>(
        GoalIndexes(match), [&match](BindableDataStore& row, uint8_t index) { SetupFlag(row, match, index); });
}

// The strings are the keys by which the values are bound, and RebindProperty uses them too. Their
// spelling, as in "Intencity" or "IsLock", has to stay in step on both sides.
void MatchSettingViewModel::Describe(TypeBuilder<MatchSettingViewModel>& type) {
    type.Base<MatchCardBase>()
        .Field("_conditionalRewardsContainer", &MatchSettingViewModel::_conditionalRewardsContainer)
        .Field("_conditionalRewardsPrefab", &MatchSettingViewModel::_conditionalRewardsPrefab)
        .Bindable("Title", &MatchSettingViewModel::Title)
        .Bindable("Description", &MatchSettingViewModel::Description)
        .Bindable("MatchIndex", &MatchSettingViewModel::MatchIndex)
        .Bindable("MatchSerialNumber", &MatchSettingViewModel::MatchSerialNumber)
        .Bindable("MatchGroup", &MatchSettingViewModel::MatchGroup)
        .Bindable("DifficultyState", &MatchSettingViewModel::DifficultyState)
        .Bindable("Intencity", &MatchSettingViewModel::Intencity)
        .Bindable("IntencityEnum", &MatchSettingViewModel::IntencityEnum)
        .Bindable("IntencityIcon", &MatchSettingViewModel::IntencityIcon)
        .Bindable("IntensityKey", &MatchSettingViewModel::IntensityKey)
        .Bindable("ShowIntensity", [](const MatchSettingViewModel&) { return true; })
        .Bindable("ShootingLine", &MatchSettingViewModel::ShootingLine)
        .Bindable("IsLastStand", &MatchSettingViewModel::IsLastStand)
        .Bindable("LocationImage", &MatchSettingViewModel::LocationImage)
        .Bindable("RecommendedAnyColorState", &MatchSettingViewModel::RecommendedAnyColorState)
        .Bindable("Flags", &MatchSettingViewModel::Flags)
        .Bindable("StarsReceived", &MatchSettingViewModel::StarsReceived)
        .Bindable("IsStarNReceived", &MatchSettingViewModel::IsStarNReceived)
        .Bindable("IsAllDone", &MatchSettingViewModel::IsAllDone)
        .Bindable("ShowConditionRewards", &MatchSettingViewModel::ShowConditionRewards)
        .Bindable("NextResetTime", &MatchSettingViewModel::NextResetTime)
        .Bindable("LockedBy", &MatchSettingViewModel::LockedBy)
        .Bindable("IsLock", &MatchSettingViewModel::IsLocked)
        .Bindable("LockedByValue", &MatchSettingViewModel::LockedByValue)
        .Bindable("LockedTier", &MatchSettingViewModel::LockedTier)
        .Bindable("DayOfWeek", &MatchSettingViewModel::DayOfWeek)
        .Bindable("EnterCost", &MatchSettingViewModel::EnterCost)
        .Bindable("EnterAble", &MatchSettingViewModel::EnterAble)
        .Bindable("Button", &MatchSettingViewModel::Button)
        .Bindable("ContentSize", &MatchSettingViewModel::ContentSize)
        .Bindable("PercentComplete", &MatchSettingViewModel::PercentComplete)
        .Bindable("LoadedSize", &MatchSettingViewModel::LoadedSize)
        .Bindable("IsLoading", &MatchSettingViewModel::IsLoading)
        .Callable("OnPlayButtonClick", &MatchSettingViewModel::OnPlayButtonClick)
        .Callable("OnLoadButtonClick", &MatchSettingViewModel::OnLoadButtonClick)
        .Callable("OnCustomButtonClick", &MatchSettingViewModel::OnCustomButtonClick);
}

MatchSettingViewModel::ProcessWide& MatchSettingViewModel::Shared() {
    return Service<ProcessWide>();
}

void MatchSettingViewModel::SetupSimpleReward(BindableDataStore& widget, const MatchInfo& match, uint8_t goal) {
    const SimpleReward& reward = match.Rewards().GetRewards().at(goal);
    const uint8_t done = DoneCount(match, goal);
    widget.SetValue("Description", GoalDescription(match, goal));
    widget.SetValue("Numbers", Format("{0}/{1}", done, reward.MaxDoneCount));
    // With 2 payments of 3 the row reads "2/3" and is not done; it is done from 3 on.
    widget.SetValue("IsDone", done >= reward.MaxDoneCount);
    widget.SetValue("Reward", reward.Reward.Pack());
}

void MatchSettingViewModel::Setup(EntityType matchId) {
    // The variant is chosen here, from the player's level at this moment; a later change of level
    // needs another Setup.
    Setup(matchId, VariantForLevel(matchId.RequiredInfo<MatchInfo>(), PlayerLevel()));
}

void MatchSettingViewModel::MakeBindReadyAndRebindAll() {
    // Without a match there is nothing to bind: the bound properties look up their data by this
    // id.
    if (MatchId().IsNone()) return;
    // The size is asked for only while nothing downloads; DownloadMap asks for it again itself
    // when it ends.
    if (!IsLoading())
        SpawnGlobal(MapBundlesDownloadingData().UpdateNeedDownloadSizeByAddressableNames(MapAddressableNames()));
    MatchCardBase::MakeBindReadyAndRebindAll();
    // The container is optional, so a card without one simply has no reward rows.
    if (_conditionalRewardsContainer) {
        AnItemsPanel::RefillItems<BindableDataStore>(
            _conditionalRewardsContainer, _conditionalRewardsPrefab, GoalIndexes(Match()),
            [this](BindableDataStore& row, uint8_t index) { SetupSimpleReward(row, Match(), index); });
    }
    Debug::LogWarning("[MatchSettingViewModel] - MakeBindReadyAndRebindAll: {0}", MatchId());
}

void MatchSettingViewModel::Update() {
    if (!ReadyForBind()) return;
    // The progress is bound again only during a download, as it does not move otherwise.
    if (IsLoading()) RebindProperty("PercentComplete");
    // No event tells the card of downloads or reachability: the button's state is read again every frame.
    RebindProperty("Button");
}

std::string MatchSettingViewModel::Title() const {
    return Game::LocalizerFunc(MatchId().LocalizeNameKey());
}

std::string MatchSettingViewModel::Description() const {
    return Game::LocalizerFunc(MatchId().LocalizeDescriptionKey());
}

int MatchSettingViewModel::MapIndex() const {
    constexpr int kMapsOfTheHub = 3;
    // Folds the map's element number into 0 to 2: element 7 gives 1.
    return Match().MapId().Element() % kMapsOfTheHub;
}

int MatchSettingViewModel::DifficultyState() const {
    // The mode's distance from DeathMatch, which itself gives 0; the order of EGameMode therefore
    // decides the value.
    return static_cast<int>(MatchSettings().Mode()) - static_cast<int>(EGameMode::DeathMatch);
}

Sprite MatchSettingViewModel::IntencityIcon() const {
    return UIInfo::Current().GetIntencityIcon(IntencityEnum());
}

std::string MatchSettingViewModel::IntensityKey() const {
    return EnumName(Match().Intencity());
}

MatchSettingViewModel::EShootingLines MatchSettingViewModel::ShootingLine() const {
    if (LineCondition() == EMatchCardCondition::NearShootLine) return EShootingLines::NearShootLine;
    // Any condition other than near or far, none included, counts as both lines.
    return LineCondition() == EMatchCardCondition::FarShootLine ? EShootingLines::FarShootLine
                                                                : EShootingLines::TwoShootingLines;
}

Sprite MatchSettingViewModel::LocationImage() const {
    const AssetRef& picture = IsAltAppearanceMode() ? Match().MatchImageAltRef() : Match().MatchImageRef();
    // A missing alternative picture falls back to the catalogue's, not to the match's usual one.
    return picture.IsNone() ? CataloguePicture() : LoadAssetTypedSync<Sprite>(picture);
}

EMapAppearance MatchSettingViewModel::MapAppearance() const {
    return Game::MatchMakerCache().Environment();
}

std::vector<EMatchCardCondition> MatchSettingViewModel::ConditionsEnumerator() const {
    std::vector conditions{EMatchCardCondition::Mode, EMatchCardCondition::Players};
    const EGameMode mode = MatchSettings().Mode();
    // Both last-stand modes add the lives. Mode and players always come first, and wind, if there
    // is any, last.
    if (mode == EGameMode::DeathMatchLastStand || mode == EGameMode::TeamDeathMatchLastStand)
        conditions.push_back(EMatchCardCondition::LastStandLives);
    if (IsWind()) conditions.push_back(EMatchCardCondition::Wind);
    return conditions;
}

MatchData MatchSettingViewModel::Progress() const {
    return Game::ProfileCache().Matches()[MatchId()];
}

bool MatchSettingViewModel::ShowConditionRewards() const {
    // A locked card shows its condition rewards even with the feature switched off.
    return Game::Info().FeatureToggles().Match_CardConditions || IsLocked();
}

MatchLock MatchSettingViewModel::LockByMatches() const {
    return Match().MatchLocks().empty() ? MatchLock()
                                        : MatchData::IsLockedByMatch(Game::ProfileCache().Matches(), Match());
}

// The first reason that applies is the only one shown, so the order is a ranking. A player below
// the required level who is also offline sees Level, and a day set on the card comes before both.
EMatchLockReason MatchSettingViewModel::LockedBy() const {
    if (DisableLock) return EMatchLockReason::None;
    if (LockByDayOfWeek) return EMatchLockReason::DayOfWeek;
    if (PlayerLevel() < LockedLevel()) return EMatchLockReason::Level;
    if (const MatchLock lock = LockByMatches(); lock.Reason != EMatchLockReason::None) return lock.Reason;
    if (Match().OnlyOnline() && IsOffline()) return EMatchLockReason::OnLine;
    const MatchGroupInfo& group = GroupOf(Match());
    // The item is dereferenced unchecked, so the match has to be listed in its group. Its
    // availability is judged by UTC, not by the device's local time.
    return group.GetItem(MatchId())->IsAvailable(UnixDateTimeUtc()) ? EMatchLockReason::None
                                                                    : EMatchLockReason::DayOfWeek;
}

ETier MatchSettingViewModel::LockedTier() const {
    return ETierExt::FromLevel(static_cast<uint8_t>(LockedLevel()));
}

std::string MatchSettingViewModel::DayOfWeek() const {
    // Indexed by EBattlesDay, so the names must keep that enum's order and number.
    constexpr std::array kNames{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Week End"};
    // Without a day set on the card, the first day of the match's set is named: Tuesday and
    // Thursday give "Tuesday", an empty set "Week End". The argument of value_or is evaluated in
    // either case, so the match must be in its group even when the card has its own day.
    const EBattlesDay day = LockByDayOfWeek.value_or(ToBattlesDay(GroupOf(Match()).GetItem(MatchId())->DaysOfWeek));
    return kNames.at(static_cast<size_t>(day));
}

bool MatchSettingViewModel::EnterAble() const {
    const MatchStore& matches = Game::ProfileCache().Matches();
    // Missions are paid from energy, other matches from tickets; having exactly the cost is
    // enough.
    return (IsPve(MatchGroup()) ? matches.PveEnergy_GetLeft() : matches.PvpTickets_GetLeft()) >= EnterCost();
}

MatchSettingViewModel::ButtonState MatchSettingViewModel::Button() const {
    // Checked before the connection, so a map that is already on the device stays playable
    // offline. It also means that a lock shows on the button only once the map is there; until
    // then the button is about loading.
    if (BundleManager::IsBundlesDownloadedByAssetIds(MapAddressableNames()))
        return IsLocked() ? ButtonState::Locked : ButtonState::CanPlay;
    if (IsReachable(ENetworkReachability::NotReachable)) return ButtonState::NoInternetConnection;
    // A size below 1 is taken as not yet known, and the button waits for the size check that
    // MakeBindReadyAndRebindAll spawned.
    return MapBundlesDownloadingData().FullDownloadSize < 1 ? ButtonState::CalculateLoadSize : ButtonState::NeedLoad;
}

std::vector<std::string> MatchSettingViewModel::MapAddressableNames() const {
    return MapAssetNames(MatchSettings().MapId(), MapAppearance());
}

BundlesDownloadingData& MatchSettingViewModel::MapBundlesDownloadingData() const {
    // The appearance is part of the key because it also decides the asset names: one map in two
    // appearances has two sizes and two downloads. The record lives in the shared state and not in
    // the card, which is why a const method can hand it out for changes.
    return Shared()._mapsDownloadedData[{MatchSettings().MapId(), MapAppearance()}];
}

int MatchSettingViewModel::ContentSize() const {
    // Whole millions of bytes, rounded down: 1,999,999 gives 1 and 900,000 gives 0.
    return static_cast<int>(MapBundlesDownloadingData().FullDownloadSize / 1'000'000);
}

float MatchSettingViewModel::PercentComplete() const {
    return MapBundlesDownloadingData().DownloadProgress();
}

bool MatchSettingViewModel::IsLoading() const {
    return MapBundlesDownloadingData().IsDownloading();
}

void MatchSettingViewModel::OnPlayButtonClick() {
    MetaGameView::Current().StartMatch(MatchId(), false);
}

Task<> MatchSettingViewModel::OnLoadButtonClick() {
    // Each pass reads the connection afresh, since it can change while a popup is open. The loop
    // is left for the download only when online, and over mobile data only with the player's
    // consent.
    for (;;) {
        if (IsReachable(ENetworkReachability::NotReachable))
            co_return MetaGameView::Current().OpenNoInternetConnectionPopup();
        if (!IsReachable(ENetworkReachability::ReachableViaCarrierDataNetwork) ||
            BundleManager::IsCellularDataConfirm())
            break;
        co_await MetaGameView::Current().OpenConfirmUseCellularDataPopup();
        // Joining a local network while the popup was open counts as well as consent. If neither
        // holds, the tap ends here without another popup; otherwise the next pass checks again.
        const bool mayDownload = IsReachable(ENetworkReachability::ReachableViaLocalAreaNetwork) ||
                                 (IsReachable(ENetworkReachability::ReachableViaCarrierDataNetwork) &&
                                  BundleManager::IsCellularDataConfirm());
        if (!mayDownload) co_return;
    }
    // A tap while the map downloads replaced the running download's task with a second one over the same record.
    if (IsLoading()) co_return;
    // The loading test above has to follow the loop, because another tap may have started the
    // download while this one waited on the popup.
    BundlesDownloadingData& download = MapBundlesDownloadingData();
    download.SetDownloadTask(DownloadMap(download, MapAddressableNames()));
}

}  // namespace lobby_ui

namespace lobby_ui {

int MatchSettingViewModel::RecommendedDamagePerSecondValue() {
    const std::optional<WeaponItem> best = GetMaxAvailableWeapon();
    // With no weapon available the recommendation is 0.
    return best ? DamagePerSecondAsSold(*best) : 0;
}

int MatchSettingViewModel::RecommendedDamagePerSecondValueColorState() {
    // Compares the equipped weapon with the best available one and gives the resulting colour
    // state as a plain number.
    return static_cast<int>(
        LoadoutFigure{EquippedWeapon().DamagePerSecond(), RecommendedDamagePerSecondValue()}.ColorState());
}

}  // namespace lobby_ui
