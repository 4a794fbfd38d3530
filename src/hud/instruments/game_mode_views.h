#pragma once

#include "gamedata/matches/game_mode.h"
#include "hud/layer.h"
#include "modes/session/game_mode.h"
#include "ui/binding/bindable_behaviour.h"

namespace hud {

class DroneMarksManager;

/// Base of the panels that show how the match stands. One that does not serve the match's mode hides itself for good.
class GameModeView : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<GameModeView>& type);

    void Awake() override;
    void Update() override;

protected:
    virtual bool IsApplicableForGameMode(EGameMode mode) const = 0;
    /// Each frame until the match is done.
    virtual void Refresh() = 0;

private:
    Handle<Object> _mainHud;  // shown with it
    bool _matchFinishEntered = false;
};

/// Base of the panels with the player's score and place.
class ScoreModeView : public GameModeView {
public:
    static void Describe(TypeBuilder<ScoreModeView>& type);

    /// The share of the score that wins; 0 in a match without one.
    static float FactorOf(int score);

protected:
    void Refresh() override;

private:
    int _myScore = 0;
    int _myRank = 0;
};

/// Each against all.
class DeathMatchView final : public ScoreModeView {
    bool IsApplicableForGameMode(EGameMode mode) const override;
};

/// A mission, or target practice.
class PveMatchView final : public ScoreModeView {
    bool IsApplicableForGameMode(EGameMode mode) const override;
};

/// Team against team. A duel has a panel of its own, for one player is no team of allies.
class TeamDeathMatchView final : public ScoreModeView {
public:
    static void Describe(TypeBuilder<TeamDeathMatchView>& type);

    static int AllyTeamScore();
    static int EnemyTeamScore();

private:
    bool IsApplicableForGameMode(EGameMode mode) const override;
    void Refresh() override;
};

/// Lives and living enemies. Late in the match it has every enemy marked.
class DeathMatchLastStandView final : public GameModeView {
public:
    static void Describe(TypeBuilder<DeathMatchLastStandView>& type);

private:
    bool IsApplicableForGameMode(EGameMode mode) const override;
    void Refresh() override;
    void Count();

    int _myLives = 0;
    int _livingEnemiesCount = 0;
    Handle<DroneMarksManager> _droneMarksManagerCache;
    bool _isUpdated = false;  // counted once
};

}  // namespace hud
