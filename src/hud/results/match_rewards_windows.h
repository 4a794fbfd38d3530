#pragma once

// Two other ways to hand a match's rewards over. The end of a match uses neither.

#include "hud/results/ladder_bar.h"
#include "hud/results/match_outcome.h"
#include "lobby_ui/rewards/loot_windows.h"
#include "ui/binding/collection.h"
#include "ui/widgets/custom_scroll_rect.h"

namespace hud {

/// A match's loot as a box that opens, with the ways on.
class MatchRewardsWindow final : public lobby_ui::LootBoxRewardsWindow {
public:
    struct Data {
        MatchOutcome Outcome;
        GainedLoot Loot;
    };

    static void Describe(TypeBuilder<MatchRewardsWindow>& type);

private:
    const MatchOutcome& Outcome() const { return HistoryData().As<Data>().Outcome; }
    GainedLoot ShownLoot() const override { return HistoryData().As<Data>().Loot; }
    /// Null after the last of its group.
    const MatchInfo* NextMatch() const;
    bool ShowNextBattle() const;
    void ExitToHq();
    void PlayNextMatch();
    void OpenPveMatches();
};

/// Fills the experience and glory bars, and then walks through the goals. Its data is a MatchOutcome.
class MatchRewardsVrellWindow final : public UIWindow {
public:
    static void Describe(TypeBuilder<MatchRewardsVrellWindow>& type);

    void Show(bool fromHistory) override;
    bool TryGoBack() override { return false; }

private:
    void FillGoals();
    Task<> AnimateWindow();
    Task<> FillBars();
    void ArrowButton(int direction);

    Handle<lobby_ui::RewardsPopup> _rewardsPopup;
    Handle<CustomScrollRect> _scrollConditions;
    ObjectTemplate _conditionPrefab;
    AudioItem _onOpen;

    MatchOutcome _outcome;
    LadderBar _expPoints, _gloryPoints;
    bool _animationInProgress = false;
};

}  // namespace hud
