#pragma once

#include "gamedata/matches/game_mode.h"
#include "lobby_ui/progression/player_progression.h"
#include "ui/binding/collection.h"
#include "ui/windows/ui_window.h"

namespace engine {
class CanvasGroup;
}
namespace ui {
class BindableDataStore;
}

namespace lobby_ui {

class GlobalMapWindow_LevelTab;
class GlobalMapWindow_MatchTab;
class GlobalMapWindow_RankTab;

/// The maps of the challenges beside the player's two ladders. A map shows its matches; a level or rank what it opens.
/// With `_autoOpenLevelProgress` it opens on the first level instead, with the hero beside it.
class GlobalMapWindow final : public SimpleOpenUIWindow<GlobalMapWindow> {
public:
    enum class ETab : uint8_t { None, Map, Level, Rank };

    /// The preference that keeps the chosen map across runs; kNoMap for none.
    static constexpr std::string_view kSelectedMapKey = "GLOBAL_MAP_SELECTED_MAP_INDEX";
    static constexpr int kNoMap = 255;

    /// What every global map keeps for the rest of the run.
    struct ProcessWide {
        uint8_t _selectedTab = 0;  // an ETab
        uint8_t _selectedProgressionLevel = 0;
        uint8_t _selectedProgressionRank = 0;
    };

    static void Describe(TypeBuilder<GlobalMapWindow>& type);
    static ProcessWide& Shared();

    /// The saved map, or kNoMap; a map without challenges is never chosen.
    static int SelectedMapIndex();
    static ETab SelectedTab();

    bool IsSelectedMap(int index) const { return index == SelectedMapIndex(); }
    float MapContractsProgress(int index) const;

    /// Ignores a map without challenges.
    void SelectMap(int index);
    void SelectLevelProgression(int level);
    void SelectRankProgression(int rank);

    Collection PlayerProgressionLevels();
    Collection PlayerProgressionRanks();

    void MakeBindReadyAndRebindAll() override;
    void Show(bool fromHistory) override;
    void Hide(bool toHistory) override;
    void Update() override;

private:
    static void DescribeShortcuts(TypeBuilder<GlobalMapWindow>& type);
    void SetupProgressionLevel(BindableDataStore& item, uint8_t level);
    void SetupProgressionRank(BindableDataStore& item, uint8_t rank);
    void CrossfadeTo(EMapAppearance appearance);

    Handle<GlobalMapWindow_MatchTab> _matchTab;
    Handle<GlobalMapWindow_LevelTab> _levelTab;
    Handle<GlobalMapWindow_RankTab> _rankTab;
    Handle<CanvasGroup> _dayMap;
    Handle<CanvasGroup> _nightMapMap;
    bool _autoOpenLevelProgress = false;

    UnlockTable _unlockedItemsPerLevel;
    UnlockTable _unlockedItemsPerRank;
    EMapAppearance _unlockedRememberedAppearance = EMapAppearance::Day;
    std::optional<EMapAppearance> _shownAppearance;  // none until the first picture check of a showing
};

}  // namespace lobby_ui
