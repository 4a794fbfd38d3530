#pragma once

// Two other ways to hand a match's rewards over. The end of a match uses neither.

#include "hud/results/ladder_bar.h"
#include "hud/results/match_outcome.h"
#include "lobby_ui/rewards/loot_windows.h"
#include "ui/binding/collection.h"
#include "ui/widgets/custom_scroll_rect.h"

namespace engine {
class TimelinePlayer;
}

namespace hud {

/// A match's loot as a box that opens, with the ways on.
class MatchRewardsWindow final : public lobby_ui::LootBoxRewardsWindow {
public:
    /// The match's design record, the goals' counters, results and rewards, and the loot.
    struct Data {
        MatchOutcome Outcome;
        GainedLoot Loot;
    };

    struct Opener : OpenerBase<MatchRewardsWindow> {
        WindowHandle Open(const Data& data) { return OpenerRoot::Open(data, EOpenType::Open); }
    };

    static void Describe(TypeBuilder<MatchRewardsWindow>& type);

    void Show(bool fromHistory) override;

private:
    MatchOutcome Outcome() const { return {_matchInfo, _matchData, _matchResults, _matchRewards}; }
    GainedLoot ShownLoot() const override { return HistoryData().As<Data>().Loot; }
    /// Null after the last of its group.
    const MatchInfo* NextMatch() const;
    bool ShowNextBattle() const;
    void ExitToHq();
    void PlayNextMatch();
    void OpenPveMatches();

    // The window data, unpacked as the window shows; the loot is the box window's.
    const MatchInfo* _matchInfo = nullptr;
    MatchData _matchData;
    BattleResults _matchResults;
    BattleRewards _matchRewards;
};

/// Fills the experience and glory bars, and then walks through the goals, a dot for each under their carousel. Its
/// data is a MatchOutcome.
class MatchRewardsVrellWindow final : public UIWindow {
public:
    static void Describe(TypeBuilder<MatchRewardsVrellWindow>& type);

    void Show(bool fromHistory) override;
    void Hide(bool toHistory) override;
    bool TryGoBack() override { return false; }

    Collection RewardConditions();
    bool IsOneRewardCondition() const { return CardCount() == 1; }
    bool LeftArrowActive() const { return _selectedVariant > 0; }
    bool RightArrowActive() const { return _selectedVariant < CardCount() - 1; }
    int SelectedVariant() const { return _selectedVariant; }

    // A figure of the battle, written into the text template that the binder gives.
    std::string Kills(const std::string& text) const;
    std::string Deaths(const std::string& text) const;
    std::string BattleScore(const std::string& text) const;
    std::string HeadShots(const std::string& text) const;
    std::string Accuracy(const std::string& text) const;

private:
    int CardCount() const { return _matchInfo ? static_cast<int>(_matchInfo->Rewards().GetRewards().size()) : 0; }
    /// The window data whole again, for the goal and accuracy helpers that the match summary shares.
    MatchOutcome Outcome() const { return {_matchInfo, _oldMatchData, _battleStats, _battleRewards}; }
    void CurrentSelectedConditionChange(int index) { _selectedVariant = index; }
    Task<> AnimateWindow();
    Task<> FillBars();
    void ArrowButton(int value);

    Handle<lobby_ui::RewardsPopup> _rewardsPopup;
    Handle<CustomScrollRect> _scrollConditions;
    Handle<Object> _conditionsIndicatorPanel;
    ObjectTemplate _conditionsIndicatorPrefab;  // a BindableDataStore
    AudioItem _onOpen;

    const MatchInfo* _matchInfo = nullptr;
    MatchData _oldMatchData;  // the goals' done counters before this match
    BattleResults _battleStats;
    BattleRewards _battleRewards;
    int _selectedVariant = 0;
    LadderBar _expPoints, _gloryPoints;
    Handle<TimelinePlayer> _animation;  // the opening clip
    bool _animationInProgress = false;
};

}  // namespace hud
