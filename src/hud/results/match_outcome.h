#pragma once

#include "gamedata/records/battle_results.h"
#include "hud/layer.h"
#include "lobby_service/matches/battle_rewards.h"
#include "lobby_service/matches/match_data.h"
#include "ui/windows/ui_window.h"

namespace hud {

/// How a match went for the local player: the data of the windows that follow it.
struct MatchOutcome {
    /// Bytes that are too few are logged, and count as no rewards.
    static BattleRewards ReadRewards(const Bytes& bytes);

    EntityType MatchId() const;
    bool IsPve() const;
    bool IsArena() const { return MatchId().IsSubCategory(EMatchGroup::Arena); }
    bool IsTutorial() const { return MatchId().IsSubCategory(EMatchGroup::Onboarding); }
    bool IsWin() const { return Results.WinState == EWinState::Win; }
    /// Whole percent.
    int Accuracy() const;
    const std::vector<SimpleReward>& Goals() const;
    /// Only a win meets a goal.
    bool IsGoalMet(int index) const;
    /// Whether this battle's figures pass the goal, whatever the outcome: a multiplayer battle pays for that.
    bool IsGoalReached(int index) const;

    const MatchInfo* Match = nullptr;
    MatchData Progress;
    BattleResults Results;
    BattleRewards Rewards;
};

/// Whether the server has done with the local player.
bool IsBattleDone();
/// Leaves a battle that is done, and otherwise only the window.
void CloseBattle(UIWindow& window);
/// Only a battle that is done.
void RestartBattle();
void OpenEpisodeOf(const MatchInfo& match, const UIWindow& from, EOpenType openType);
/// Ends when the player has seen that a borrowed weapon has run out, if one has.
Task<> ShowEndedTempWeapon(Handle<UIWindow> from, TempWeapon ended);

/// What a window that changes the game's speed puts back. Never less than full speed: a kill's slow motion, still
/// running when the window opened, is ended by the HUD meanwhile, and putting it back would leave the game slowed.
float TimeScaleToRestore();

}  // namespace hud
