#pragma once

#include "gamedata/matches/events_info.h"
#include "lobby_service/matches/score_item.h"
#include "lobby_ui/events/reward_line.h"
#include "ui/binding/collection.h"
#include "ui/windows/ui_window.h"

namespace gamedata {
class MatchGroupInfo;
}
namespace ui {
class BindableDataStore;
}

namespace lobby_ui {

class MatchSettingViewModel;

/// The events that are running or about to, as tiles.
class AllEventsWindow final : public SimpleOpenUIWindow<AllEventsWindow> {
public:
    static void Describe(TypeBuilder<AllEventsWindow>& type);

    Collection Events();
    /// Only one that is running opens.
    static void OpenEvent(const EventInfo& event);

private:
    void SetupTile(BindableDataStore& tile, const EventInfo& event);

    std::array<EventInfo, 2> _placeholders;
};

/// One event: its matches, its reward line and the player's place on its board.
class MatchGroupViewModelWindow final : public UIWindow {
public:
    /// The group, and the date from which its hours are counted.
    using Data = std::pair<EntityType, UnixDateTimeUtc>;

    static void Describe(TypeBuilder<MatchGroupViewModelWindow>& type);

    bool IsStartMissionLocked() const;
    std::string EventTimeLeft() const;
    float RewardLineProgress() const;

    Task<> StartMatch();
    void OpenBoards();
    void OpenBoardsLegacy();

    void Show(bool fromHistory) override;
    void MakeBindReadyAndRebindAll() override;

private:
    Collection Matches();
    void Select(MatchSettingViewModel& card);
    EventRewardLine Line() const;
    Task<> ClaimLineReward(int index);
    Task<> RebindProgressAfterLayout();
    Task<> LoadBoardPosition();
    ScoreGroup MyLeague() const { return _myScoreGroup ? *_myScoreGroup : ScoreGroup(); }

    Handle<MatchSettingViewModel> _selectedMatchViewModel;
    Handle<Object> _rewardLineContainer;
    ObjectTemplate _rewardLineItemPrefab;  // a BindableDataStore
    float _rewardLineProgressOffset = 0;
    bool _showBoardPosition = false;

    const MatchGroupInfo* _group = nullptr;
    UnixDateTimeUtc _openDate;
    Handle<MatchSettingViewModel> _selectedMatch;
    int _rewardLineScore = 0;  // taken as the window shows
    ScoreItem _myScoreItem;
    const ScoreGroup* _myScoreGroup = nullptr;
    bool _isPaying = false;
};

}  // namespace lobby_ui
