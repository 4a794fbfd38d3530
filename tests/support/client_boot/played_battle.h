#pragma once

#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "scene/camera/player_controller.h"
#include "support/client_boot/offline_game.h"

namespace boot {

/// The real client's battles, played by keys and mouse alone: the hub's way into a match, and the moves of a player
/// who aims at whoever stands in the open.
class PlayedBattle : public OfflineGame {
protected:
    /// From the hub, by the map of the world, the match's card and the briefing, until the battle has loaded.
    void ChooseInTheHub(EntityType match);
    /// The names that the briefing gave the match, once chosen in the hub.
    struct Names {
        std::string Match, Map, Intensity;
    };
    Names Briefed;
    /// The card of the match among those shown; throws when there is none.
    static Object& CardOf(EntityType match);

    static PlayerController& Player();
    static CameraController& Rig() { return Player().GameCamera(); }
    static MobData& Pawn();
    static MoveData& Move();
    static bool IsAlive();
    static bool CanMove();
    static int Kills();
    /// Ahead of everybody, and, in a team, with the team ahead.
    static bool Leads();
    static bool IsMatchOn();
    static bool IsBackInTheLobby();
    static void RunTheClockDown();
    /// The neck of an enemy who stands in the open.
    static std::optional<Vec3> Target();
    /// True when the reticle is on the point, to that many degrees.
    static bool TurnTowards(Vec3 point, float within = 0.2f);

    /// A frame of play: up from a death, the rifle raised, turned on a target and fired, or on to the next point
    /// when none has shown for a while.
    void PlayAMoment();

private:
    static constexpr float kPatience = 10;  // seconds without a target before it tries the next point

    float _lastSighting = 0;
};

}  // namespace boot
