#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/scene/instantiate.h"
#include "lobby_ui/events/reward_line.h"
#include "lobby_ui/match_cards/battles_day.h"
#include "services/analytics/analytics.h"
#include "ui/binding/collection.h"
#include "ui/windows/ui_window.h"

namespace ui {
class BindableDataStore;
class CustomScrollRect;
}  // namespace ui

namespace lobby_ui {

class LeaderboardViewModelLite;
class MatchSettingViewModel;
struct UIMatchData;

/// Lists the matches against other players: a tier of the arena, the challenges of a day, or all on one map.
class BattlesWindow final : public UIWindow {
public:
    enum class EBattlesMode : uint8_t { Arena, Challenge, Location };
    using ELineState = ERewardLineState;

    struct ArenaOpener : OpenerBase<BattlesWindow> {
        WindowHandle Open(ETier tier) { return OpenerBase::Open(tier); }
    };
    struct ChallengeOpener : OpenerBase<BattlesWindow> {
        WindowHandle Open() { return OpenerBase::Open({}); }
    };
    struct LocationOpener : OpenerBase<BattlesWindow> {
        WindowHandle Open(EntityType mapFilter) { return OpenerBase::Open(mapFilter); }
    };

    static void Describe(TypeBuilder<BattlesWindow>& type);
    static ELineState LineState(const RewardLineReward& line, int index, int score, int claimedCount);

    // The list. The scene shows the tier tabs, the day tabs and the board by the mode: no other member tells the modes
    // apart, and without it a tier tab over the challenges retitled the window as an arena that it did not list.
    EBattlesMode Mode() const { return _battlesMode; }
    Collection Variants();
    ETier CurrentTier() const { return _selectedTier; }
    bool IsSelectedTier(ETier tier) const { return tier == _selectedTier; }
    void SelectTier(ETier tier);
    EBattlesDay SelectedDay() const { return _selectedDay; }
    bool IsSelectedDay(EBattlesDay day) const { return day == _selectedDay; }
    void SelectDay(EBattlesDay day);
    engine::DayOfWeek DayOfWeek() const { return DateTime::UtcNow().DayOfWeek(); }
    bool IsSelectedGroup(int indexGroup) const;
    void SetLastSelectedVariant();

    // Each of these takes an object of a card.
    bool IsSelectedMatch(Object& cardPart) const;
    void SelectMatch(Object& cardPart);
    void Challenge_Play(Object& cardPart);

    bool IsSelectedMatchArena() const {
        return !_selectedMatch.IsNone() && _selectedMatch.IsSubCategory(EMatchGroup::Arena);
    }
    void PlayFastBattle();

    // The paid start of an arena match, which waits while the match maker prepares it.
    void Arena_Play(Object& cardPart);
    void Arena_CancelWait();
    bool IsWaitingArenaStart() const { return _arena_StartWaitTime.has_value(); }
    int WaitingArenaSeconds() const;

    // Maps, by index. One without arena matches is locked.
    int MapOnCenterScroll() const;
    bool IsSelectedMap(int indexMap) const;
    bool IsMapLocked(int index) const;
    int MapLockedLevel(int index) const;
    std::string MapOnlineCount(int index) const;

    // The player
    int Tickets() const;
    int TicketsCap() const;
    int Character_Health() const;
    int Character_Armor() const;
    bool IsLeaderboardRewardReady() const;
    /// The board of the tier shown, or of the chosen arena match's tier on a map; null before there is one.
    const LeaderboardReward* ShownBoard() const { return _shownBoard; }
    Collection FreeOffers();

    // The running matches
    bool IsMatchBrowserShow() const { return _isMatchBrowserShow; }
    Collection MatchBrowserItems();
    void OpenMatchesBrowser();
    void CloseMatchesBrowser();

    // Other windows
    void OpenLeaderboard();
    void OpenLeaderboards();
    void OpenSeasonBoard();
    void OpenTierBoard();

    void Show(bool fromHistory) override;
    void Hide(bool toHistory) override;
    void MakeBindReadyAndRebindAll() override;
    void OnDisable() override;

private:
    void ChooseMode();
    void ShowTitle();
    /// Null for a location.
    const MatchGroupInfo* Group() const;
    std::vector<UIMatchData> ListedMatches() const;
    void SetupBattleVariantViewModel(MatchSettingViewModel& card, const UIMatchData& item);
    void SetupGroupHeader(BindableDataStore& header, const UIMatchData& first);
    void OnCardClick(MatchSettingViewModel& card);
    void Select(EntityType match);
    void RefreshBoard();
    void TakeRewardLineScore();
    void RefillRewardLine();
    void CurrentSelectedVariantChange(int newSelected);
    void UpdateAppearence();
    Task<> ClaimLineReward(EntityType group, int index);
    Task<> RefreshMatchBrowser();
    /// `payed`: the entry is paid already, as for a retry.
    Task<> Arena_PlayAsync(EntityType matchId, bool payed);
    void SetArenaWait(std::optional<float> since);
    void OfferTickets();
    Task<> ShowRestoreTicketsAd();
    static void AnalyticsShowAds(Analytics::EAdsState showResult);

    Handle<CustomScrollRect> _scrollVariants;
    Handle<CanvasGroup> _dayMap, _nightMapMap;
    Handle<Object> _gameModesButtonsContainer;
    Handle<LeaderboardViewModelLite> _leaderboardViewModelLite;  // may be absent
    Handle<RowLayout> _rewardLineContainer;                      // may be absent
    ObjectTemplate _rewardLineItemPrefab;
    ObjectTemplate _gameModeButtonPrefab;

    EBattlesMode _battlesMode = EBattlesMode::Arena;
    ETier _selectedTier = ETier::None;
    EBattlesDay _selectedDay = EBattlesDay::Mo, _today = EBattlesDay::Mo;
    EntityType _selectedMap;  // it also filters later lists of challenges
    EntityType _selectedMatch;
    const MatchGroupInfo* _matchGroup = nullptr;  // of the mode; none for a location
    const LeaderboardReward* _shownBoard = nullptr;
    int _rewardLineScore = 0;           // taken as the window shows
    std::vector<int> _groupsItemIndex;  // where each group's first card stands in the scroll view
    int _selectedVariant = 0;
    bool _isMatchBrowserShow = false;
    Task<> _browserRefresh;
    std::optional<float> _arena_StartWaitTime;  // on the unscaled clock
    /// Stops the retry of the newest attempt; none while no attempt waits.
    std::function<void()> _arena_RequestCancelWait;
    bool _isArenaPaying = false;
};

}  // namespace lobby_ui
