#pragma once

#include "engine/canvas/graphics/sprite.h"
#include "gamedata/economy/loot_item.h"
#include "lobby_ui/missions/episode_progress.h"
#include "ui/binding/collection.h"

namespace engine {
class RectTransform;
}
namespace ui {
class BindableDataStore;
class CustomScrollRect;
}  // namespace ui

namespace lobby_ui {

class MatchSettingViewModel;

/// The missions of one episode: a row inside the episodes window, or a path with its rewards as a window of its own.
class PveMatchesWindow final : public UIWindow {
public:
    enum class EPlayButtonState : int32_t { Nothing, NextBattle, Replay };

    struct Data {
        bool operator==(const Data&) const = default;

        const MatchGroupInfo* Episode = nullptr;
        int SelectedIndex = -1;
    };

    static void Describe(TypeBuilder<PveMatchesWindow>& type);

    /// The index is that of the mission just played or up next; -1 for none.
    void Setup(const MatchGroupInfo& group, int firstSelectedMatchIndex, bool animate);
    void InitView(const MatchGroupInfo& group, int firstSelectedMatchIndex, bool fromHistory);
    void SelectMatch(const MatchInfo& mi);
    void ScrollTo(int index);

    bool IsCoreGame() const;
    bool ShowNextBattle() const;
    EPlayButtonState PlayButtonState() const;
    Sprite LocationImage() const;

    Task<> GoToBattleAsync();
    Task<> CollectReward(BindableDataStore& store);
    void ExitToHq();
    /// Over a finished battle's summary: leaves the battle for the lobby, and says whether it did.
    static bool LeaveFinishedBattle();
    void OpenWeapon();

    void Show(bool fromHistory) override;
    void MakeBindReadyAndRebindAll() override;
    void Awake() override;

private:
    static void DescribeScrollShortcuts(TypeBuilder<PveMatchesWindow>& type);
    /// What a line or a reward of the path shows.
    enum class EPathState : int32_t { Closed, Open, Taken };

    static bool IsOnTheRight(int index) { return (index + 1) / 2 % 2 == 1; }
    static Vec2 PathPosition(int index);

    bool IsRow() const { return _version == 1; }
    Collection MatchesCollection();
    Collection GetMatchesCollection(Object* go);
    Collection MissionsOf(const MatchGroupInfo& episode);
    void SetupMatch(BindableDataStore& widget, const MatchInfo& mi, int index);
    /// The mission after the one given at set-up; null when there is none or it is locked.
    const MatchInfo* OpenNextMission() const;
    Task<> PlayOpeningScroll();

    void PlaceInRow(Object& card, int count, int index);
    // The path
    void PlaceOnPath(const MatchSettingViewModel& card, int index);
    void AddBigReward(const MatchSettingViewModel& card, int index, bool reached);
    void AddLine(Vec2 centre, float length, float degrees, EPathState state, std::string name);
    void AddLineBetween(Vec2 from, Vec2 to, EPathState state, std::string name);
    Object& AddReward(Vec2 position, int index, LootItem reward, EPathState state, std::string name);

    Handle<MatchSettingViewModel> _battleVariantViewModel;
    Handle<MatchSettingViewModel> _battleVariantViewModel2;
    ObjectTemplate _linePrefab;
    ObjectTemplate _rewardPrefab;
    Handle<Object> _linesContainer;
    Handle<CustomScrollRect> _scroll;
    uint8_t _version = 1;  // 1 for the row

    const MatchGroupInfo* _group = nullptr;
    const MatchInfo* _selectedMatch = nullptr;
    int _firstSelectedMatchIndex = -1;
    bool _firstEnter = false;
    bool _animate = false;
    bool _isStartBattleInProgress = false;
    Handle<RectTransform> _lastMatchWidget;  // the card placed last in this fill of the path
    Task<> _openingScroll;
};

}  // namespace lobby_ui
