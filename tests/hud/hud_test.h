/*
 * Puts a running battle behind a HUD test: the options are set on construction, EnterQuietBattle
 * starts the match and brings it to rest, and Strike then changes it through the server's world.
 * The accessors look their object up at each call, so they need a battle that has been entered.
 */
#pragma once

#include "battle/movement/move_data.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "hud/screen/hud.h"
#include "hud/screen/local_battle.h"
#include "hud/screen/player_ui.h"
#include "support/engine/player_hands.h"
#include "support/views/battle_scene.h"

namespace hud {

/// An offline battle that is played through its screens.
class HudTest : public BattleScene {
public:
    HudTest() {
        FrameSeconds = kFrame;
        UsesHud = true;
        Supplies.MediKitCount = Supplies.DroneCount = Supplies.CoverPiercingCount = 2;
        Money = 500;
    }

    /// Everybody has arrived, and from now on the bots stand still.
    void EnterQuietBattle(EntityType match = kTeamMatch) {
        Enter(match);
        Server().World()->FindSystem("Bot_Logic")->SetEnabled(false);
        StepSeconds(8);
        // A failed fatal assertion leaves only this method; the calling test runs on.
        ASSERT_TRUE(StepUntil([] { return Move().MoveCooldownTimer <= 0; }));
    }

    static SafeEntityManager Server() { return World().ServerEntityManager(); }
    static Hud& Screen() { return Player().PlayerUI()->Hud(); }
    static MoveData& Move() { return GetComponent<MoveData>(Player().Pawn()); }
    static MobData& Enemy() { return GetComponent<MobData>(Enemies().at(0)->Entity()); }

    /// Has the server apply a hit in the chest.
    void Strike(const MobData& victim, const MobData& shooter, float damage) {
        // The hit is raised in the server's world, so both mobs are first exchanged for their
        // server counterparts.
        HitComponent hit(OnServer(shooter).Id(), EntitiesWorld::GetMobFromId(OnServer(victim).Id()), damage);
        hit.BodyParts = EBodyPart::Chest;
        hit.Item = Weapon.AsItem();
        hit.Point = victim.GetHeadPosition();
        hit.Dir = Normalized(victim.Position - shooter.Position);
        EntitiesWorld::Raise(Server(), hit);
        // A few frames for the hit to take effect before the caller looks at the screens.
        Step(4);
    }

    static constexpr float kDeadly = 5000;
};

}  // namespace hud
