/*
 * Builds the strip of level cards and the window that holds it. Cards() takes the unlock table by
 * level, makes one card for each entry and groups the cards by tier, and each card's Setup fills
 * the health, box and unlock views before it rebinds. The experience figures don't come from the
 * cards: the window reads them from the shared header model, so both show the same progress. The
 * match and download getters on a card read _battleVariant, _downloadSize and _downloadProgress,
 * which Setup leaves alone.
 */
#include "lobby_ui/progression/level_progress_window.h"

#include "core/bundles/bundle_manager.h"
#include "engine/platform/device.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "lobby_ui/badges/notification_keys.h"
#include "lobby_ui/rewards/reward_view_model.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/lobby_memory.h"
#include "lobby_ui/shell/window_header.h"
#include "net/manager/init_data.h"
#include "ui/binding/data_store.h"

namespace lobby_ui {

void LevelProgressViewModel::Describe(TypeBuilder<LevelProgressViewModel>& type) {
    using Self = LevelProgressViewModel;
    type.Base<APropertyBindableBehaviour>()
        .Field("_health", &Self::_health)
        .Field("_box", &Self::_box)
        .Field("_unlockItemViewModels", &Self::_unlockItemViewModels)
        // Without these no card would say which level it stands for, or whether the player has reached it.
        .Bindable("Level", &Self::Level)
        .Bindable("IsReached", [](const Self& card) { return PlayerLevel() >= card._level; })
        .Bindable("StarsCount", [](const Self&) { return 1; })
        .Bindable("ShowIntensity", [](const Self&) { return true; })
        .Bindable("IsShowOnlineCounter", [](const Self&) { return Game::Network().IsOnline(); })
        .Bindable("DamageValue", [](const Self&) { return EquippedWeapon().Damage(); })
        .Bindable("Zoom", [](const Self&) { return EquippedWeapon().Zoom(); })
        .Bindable("Range", [](const Self&) { return EquippedWeapon().Range(); })
        .Bindable("ArmorValue", [](const Self&) { return PlayerArmor(); })
        .Bindable("DamagePerSecond", [](const Self&) { return DamagePerSecond().Value; })
        .Bindable("RecommendedDamagePerSecond", [](const Self&) { return DamagePerSecond().Recommended; })
        .Bindable("RecommendedDamagePerSecondColorState", [](const Self&) { return DamagePerSecond().ColorState(); })
        .Bindable("GetLocalizedComplexity",
                  [](const Self&, int difficulty) {
                      // The binding hands over a plain int, so a number outside the three
                      // difficulties can arrive here; the lookup answers it with an empty string.
                      return GetLocalizedComplexity(static_cast<EGameDifficulty>(difficulty));
                  })
        .Bindable("BattleVariantNotificationKey",
                  [](const Self& card) { return Boxed(MatchSettingNotificationKey(card._battleVariant)); })
        .Bindable("BattleComplexity", &Self::BattleComplexity)
        .Bindable("DifficultyState", &Self::DifficultyState)
        .Bindable("MapName", &Self::MapName)
        .Bindable("OnlineCount", &Self::OnlineCount)
        .Bindable("ContentSize", &Self::ContentSize)
        .Bindable("LoadedSize", &Self::LoadedSize)
        .Bindable("PrecentComplete", &Self::PrecentComplete)
        .Callable("OnLoadButtonClick", [](Self& card) {
            // The click handler doesn't wait for the download. It keeps the task in the card and
            // leaves its failures to LogErrors.
            card._downloadOperation = card.OnLoadButtonClick();
            card._downloadOperation.LogErrors();
        });
}

std::string LevelProgressViewModel::BattleComplexity() const {
    return Game::LocalizerFunc(GetNameLocalizationKey(_battleVariant.Mode()));
}

// The mode's number counted from 10: mode 10 gives 0 and mode 12 gives 2. The result is a byte, so
// it is meaningful only from mode 10 upwards.
uint8_t LevelProgressViewModel::DifficultyState() const {
    constexpr int kFirstDifficultMode = 10;
    return static_cast<uint8_t>(static_cast<int>(_battleVariant.Mode()) - kFirstDifficultMode);
}

std::string LevelProgressViewModel::MapName() const {
    return Game::LocalizerFunc(_battleVariant.MapId().LocalizeNameKey());
}

std::string LevelProgressViewModel::OnlineCount() const {
    if (IsOffline()) return "-";
    // The card shows a weighted part of the network's total: a weight of 0.25 with 1000 players
    // online gives 250, and the default weight of 0 gives 0.
    return WindowHeaderViewModel::FormatOnlineCount(
        RoundToInt(_fakeOnlineWeight * static_cast<float>(Game::Network().OnlineCount())));
}

int64_t LevelProgressViewModel::ContentSize() const {
    constexpr int64_t kMegabyte = 1'048'576;
    // Integer division rounds toward zero, so 5,767,168 bytes (5.5 MB) give 5 and the unknown size
    // of -1 gives 0. A right shift would turn that -1 into -1 megabyte.
    return _downloadSize / kMegabyte;
}

int64_t LevelProgressViewModel::LoadedSize() const {
    constexpr double kMegabyte = 1'048'576;
    // The product is taken in double and cut to whole megabytes only at the end: a progress of 0.5
    // on 10,485,760 bytes gives 5. An unknown size of -1 still yields 0.
    return static_cast<int64_t>(static_cast<double>(_downloadProgress) * static_cast<double>(_downloadSize) /
                                kMegabyte);
}

int LevelProgressViewModel::PrecentComplete() const {
    // Rounded down, so 0.999 shows 99 and 100 appears only once the progress reaches 1.
    return FloorToInt(_downloadProgress * 100);
}

Task<> LevelProgressViewModel::OnLoadButtonClick() {
    // Both a network and init data are needed before a download starts. Without either, the task
    // ends quietly with the progress unchanged.
    if (Device::Current().Reachability == ENetworkReachability::NotReachable || !InitDataManager::LastInitData())
        co_return;
    const auto* map = _battleVariant.MapId().TypedInfo<MapInfo>();
    if (!map) co_return;
    // Each report overwrites _downloadProgress, from which LoadedSize and PrecentComplete are
    // worked out. The callback rebinds nothing itself; that waits for the end of the download.
    co_await BundleManager::DownloadDependencies({map->MapSceneName()},
                                                 [this](float share) { _downloadProgress = share; });
    // Reached only when the download ends without an exception. It rebinds the whole window, not
    // just this card, and a card outside any window skips it.
    if (auto* window = Owner().GetInParent<UIWindow>()) window->WindowRebindAll();
}

std::string LevelProgressViewModel::GetLocalizedComplexity(EGameDifficulty difficulty) {
    switch (difficulty) {
        case EGameDifficulty::Easy: return Game::LocalizerFunc(std::string(DifficultyModeEasy));
        case EGameDifficulty::Normal: return Game::LocalizerFunc(std::string(DifficultyModeNormal));
        case EGameDifficulty::Hard: return Game::LocalizerFunc(std::string(DifficultyModeHard));
    }
    return {};
}

// Entry i of the result is the place of item i: with two items, item 0 goes to place 3 and item 1
// to place 4. The list is never longer than count, and Setup relies on this when it indexes the
// items by position in the list.
std::vector<size_t> LevelProgressViewModel::UnlockPlaces(size_t count) {
    switch (count) {
        case 0: return {};
        case 1: return {1};
        case 2: return {3, 4};
        case 3: return {0, 1, 2};
        case 4: return {0, 2, 3, 4};
        case 5: return {0, 1, 2, 3, 4};
        default: break;
    }
    // A busy level shows its first five.
    Debug::LogError("[LevelProgressViewModel] - Setup: ");
    return {0, 1, 2, 3, 4};
}

LoadoutFigure LevelProgressViewModel::DamagePerSecond() {
    const std::optional<WeaponItem> best = GetMaxAvailableWeapon(false);
    // With no best weapon the recommended figure becomes 0 and the card still works. Three
    // bindings call this method separately, so one rebind can log the error more than once.
    if (!best) Debug::LogError("max available weapon not found");
    return {EquippedWeapon().DamagePerSecond(), best ? DamagePerSecondAsSold(*best) : 0};
}

void LevelProgressViewModel::Setup(const UnlockTable::value_type& level) {
    const LevelsInfo& levels = Game::Info().Levels();
    _level = level.first;
    // Health is carried in 16 bits.
    _health->Setup(LootItem(EReward::HealthPoints, EntityType::None, static_cast<uint16_t>(levels.GetHealth(_level))));
    // The box depends on the tier, not on the level itself, so all levels of one tier show the
    // same box.
    _box->Setup(levels.GetCommonBox(static_cast<uint8_t>(ETierExt::FromLevel(_level))));
    // All places are hidden first because a card may be set up again for another level. Going from
    // three items to one would otherwise leave places 0 and 2 showing the old items.
    for (const Handle<UnlockItemViewModel>& place : _unlockItemViewModels) {
        if (place) place->Owner().SetActive(false);
    }
    const std::vector<size_t> places = UnlockPlaces(level.second.size());
    // The loop runs over the places, not the items, so a level with seven items fills five places
    // and never reads the last two.
    for (size_t item = 0; item < places.size(); ++item) {
        // A scene with fewer places, or with an empty handle in one, loses just that item; the
        // others are still placed.
        if (places[item] >= _unlockItemViewModels.size() || !_unlockItemViewModels[places[item]]) continue;
        UnlockItemViewModel& card = *_unlockItemViewModels[places[item]];
        card.Owner().SetActive(true);
        card.Setup(level.second[item]);
    }
    // Comes last, so that the bound getters read the new _level.
    MakeBindReadyAndRebindAll();
}

void LevelProgressWindow::Describe(TypeBuilder<LevelProgressWindow>& type) {
    using Self = LevelProgressWindow;
    // The percentage goes out twice, bare and inside a localized phrase, both from the same whole
    // number. "Open" passes no match group, so a window opened from the scene has none as its
    // history data.
    type.Base<CardStripWindow>()
        .Bindable("Experience", [](const Self&) { return Experience(); })
        .Bindable("LevelProgressPercent", [](const Self&) { return std::to_string(LevelProgressPercent()); })
        .Bindable(
            "LevelProgressPercentWithText",
            [](const Self&) { return Format(Game::LocalizerFunc("Progress/LevelProgress"), LevelProgressPercent()); })
        .Bindable("SliderLevelProgress", [](const Self&) { return SliderLevelProgress(); })
        .Callable("Open", [](Self& window) { window.Open(nullptr); });
}

WindowHandle LevelProgressWindow::Open(const MatchGroupInfo* matchGroup) {
    return OpenWith(matchGroup, EOpenType::Open);
}

// Within the level, as the header counts it: the total over what remains of the level read past the level's end.
std::string LevelProgressWindow::Experience() {
    return Format(Game::LocalizerFunc("Progress/Experience"), WindowHeaderViewModel::PlayerXpText());
}

// Within the level, as the header's bar counts: the total over what remains of the level ran past 100 %.
int LevelProgressWindow::LevelProgressPercent() {
    // Truncated, not rounded: a share of 0.999 shows 99, so 100 means that the level is really
    // full.
    return Truncate(WindowHeaderViewModel::PlayerXpDeltaNorm() * 100);
}

bool& LevelProgressWindow::ScrollToEvent() {
    // The flag lives in the LobbyMemory service, not in this window. It is returned by reference,
    // so what the caller writes is kept there after the window is gone.
    return Service<LobbyMemory>().LevelProgressStrip._scrollToEvent;
}

Collection LevelProgressWindow::Cards() {
    // A level that opens nothing has no entry in this table and therefore gets no card.
    const UnlockTable levels = PlayerProgressionWindow::CollectUnlockedItemsPerLevels();
    using Entry = UnlockTable::value_type;
    const auto tierOf = [](const Entry& level) { return ETierExt::FromLevel(level.first); };
    // The table is a map in ascending level order, so the levels of one tier stand side by side
    // and each tier forms a single run of cards.
    return Collection::Of<LevelProgressViewModel>(
               levels, [](LevelProgressViewModel& card, const Entry& level) { card.Setup(level); })
        .GroupedBy<Entry, BindableDataStore>(tierOf, [this, tierOf](BindableDataStore& header, const Entry& first) {
            // The title is made from the first level of the group; any other level in it would
            // give the same tier.
            const std::string title =
                Format(Game::LocalizerFunc("Progress/Tier"), ETierExt::ToNiceString(tierOf(first)));
            header.SetValue("Name", "Tier");
            header.SetValue("Title", title);  // what the shared header shows
            constexpr int kTierIcon = 1;
            AddGroupButton(header, title, kTierIcon);
        });
}

}  // namespace lobby_ui
