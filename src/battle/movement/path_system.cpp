/*
 * Carries entities along cached paths, one step of the path after another. An order goes from the
 * input through TrySwitchPosition to MoveData::MoveTo, which stores the path and resets the
 * progress; each later frame reads that MoveData and lets a Walker bring position and heading
 * forward. Mobs go through StepMob, with cooldown, start delay and states, and other moving
 * entities through the shorter StepPlainEntity. A move ends in Walker::Arrive, which clears the
 * moving flag, and StepMob takes no new order before that.
 */
#include "battle/movement/path_system.h"

#include "battle/map/map.h"
#include "battle/mobs/input_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/mobs/use_class_data.h"
#include "battle/movement/move_data.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "battle/world/game_world.h"
#include "core/entities/entity_extensions.h"
#include "framework/log/debug.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/settings/battle_info.h"

namespace battle {
namespace {

// Seconds that a mob stays on its point after the order, for its view to get up or turn.
constexpr float kStartDelay = 0.1f;
constexpr float kStartDelayFromCover = 0.67f;
constexpr float kBattleRageCooldownRate = 100;

float WalkingSpeed() {
    return GDInfo::Current().BattleInfo().Speed;
}

float YawOf(Vec3 direction) {
    return EulerAngles(LookRotation(direction)).y;
}

/// Carries a position and a heading along the path of a move.
struct Walker {
    /// Returns the shoot point once it has arrived there.
    Handle<ShootPoint> Advance(float distance) const {
        // Hidden steps cost no walking time: the run is passed within this call and the distance
        // goes unused.
        if (Step().Segment->IsHidden()) {
            PassHiddenSteps();
        } else {
            // The call also carries SegmentLerp forward; the test for the end of the step below
            // depends on it.
            const Vec3 next =
                Step().Segment->GetSegmentPointAtConstantSpeed(Move.SegmentLerp, distance, Step().Reversed);
            if (next != Position) Yaw = YawOf(next - Position);  // a zero direction has no yaw: the heading stays
            Position = next;
        }
        Move.SetIsVisible(!Step().Segment->IsHidden());

        if (Move.SegmentLerp < 1) return nullptr;
        if (Move.SegmentIndex == LastIndex()) return Arrive();
        TurnToNextStep();
        return nullptr;
    }

    const PathSegment& Step(int ahead = 0) const {
        return PathCache::GetPathSegment(Move.PathIndex, Move.SegmentIndex + ahead);
    }
    int LastIndex() const { return PathCache::GetPathSegmentsCount(Move.PathIndex) - 1; }

    // Jumps to the end of a run of hidden steps but stops short of the path's last step. With
    // steps 0 to 4 and 1 to 3 hidden, it goes from 1 to 3, and Advance then turns to 4. Were 4
    // hidden too, the next call would pass it and arrive.
    void PassHiddenSteps() const {
        while (Move.SegmentIndex + 1 < LastIndex() && Step(1).Segment->IsHidden()) ++Move.SegmentIndex;
        Move.SegmentLerp = 1;
        Position = Step().Segment->GetSegmentPoint(1, Step().Reversed);
    }

    void TurnToNextStep() const {
        Move.SegmentLerp = 0;
        ++Move.SegmentIndex;
        if (Step().Segment->IsHidden()) return;
        const auto curve = Step().Segment->GetCurve(Step().Reversed);
        // A zero tangent gives no direction, so the straight line between the curve's ends sets
        // the heading instead.
        Yaw = YawOf(curve.Tangent1 != Vec3() ? curve.Tangent1 : curve.Point2 - curve.Point1);
    }

    // Takes the exact pose of the shoot point, not the end of the curve. The mob is shown again
    // here because the last step may have been a hidden one.
    Handle<ShootPoint> Arrive() const {
        Move.SegmentLerp = 1;
        Move.SetIsVisible(true);
        Move.SetIsMoving(false);
        const auto point = PathCache::GetShootPoint(Step());
        Position = point->Position();
        Yaw = point->YRotation();
        return point;
    }

    // References: the const methods above write straight into the entity's own data.
    MoveData& Move;
    Vec3& Position;
    float& Yaw;
};

// Unlike a mob, such an entity walks at the speed in its own MoveData, by the world's delta time,
// and sets off without a delay.
void StepPlainEntity(Entity entity, MoveData& move, TransformData& transform, float delta) {
    if (!move.IsMoving()) return;
    move.MoveTime += delta;
    const auto point = Walker{move, transform.Position, transform.BodyRotation}.Advance(delta * move.Speed);
    if (!point) return;
    move.SegmentLerp = 0;
    move.SegmentIndex = 0;
    Debug::LogMove("[{0}] - {1}: Target {2} finished movement at {3}", "Movement_PathSystem", "OnExecute",
                   CurrentEntityManager().GetName(entity), *point);
}

}  // namespace

MoveData::MoveData(battle::ShootPointId spawnPoint) : MoveData(spawnPoint, WalkingSpeed()) {}

void MoveData::MoveTo(Entity entity, battle::ShootPointId destination, float moveCooldown, bool isMoveFromCover) {
    const std::string name = CurrentEntityManager().GetName(entity);
    Debug::LogMove("[{0}] - {1}: Moving from {2} to {3}, mob {4}", "MoveData", "MoveTo", ShootPointId, destination,
                   name);
    // During a move ShootPointId is already the destination, so repeating the same order changes
    // nothing.
    if (destination == ShootPointId) return;

    const ShootPoint& from = *Map::Current().GetShootPoint(ShootPointId);
    const ShootPoint& to = *Map::Current().GetShootPoint(destination);
    const uint16_t path = PathCache::GetPath(from, to);
    if (path == PathCache::ErrorPath) {
        // A move under way keeps its path: the step would otherwise look the missing path up in the cache.
        if (!IsMoving()) PathIndex = path;
        Debug::LogError(Modules::Movement, "[{0}] - {1}. Path not found for {2} from {3} to {4}", "MoveData", "MoveTo",
                        name, from, to);
        return;
    }

    PathIndex = path;
    // The destination becomes the mob's point at once, so others find it taken before the mob gets
    // there. The point it leaves is kept for the occupancy check and for SetOff.
    PrevShootPointId = std::exchange(ShootPointId, destination);
    MoveCooldownTimer = moveCooldown;
    SegmentLerp = 0;
    SegmentIndex = 0;
    // Zero marks a move that has not begun: StepMob calls SetOff on seeing it.
    MoveTime = 0;
    SetTargetType(to.Type());
    SetIsMoving(true);
    SetIsStartMoveFromCover(isMoveFromCover);
    if (auto* player = TryGetComponent<PlayerData>(EntitiesWorld::GetPlayerFromMob(entity))) {
        player->LastShootPoint = destination;
    }
}

void Movement_PathSystem::TrySwitchPosition(Entity entity, const MobData& mob, const InputData& input, MoveData& move) {
    if (mob.Id().IsClientId()) return;
    const auto map = Game::World()->Map();
    if (!map) return Debug::LogError("[PlayerController] - FakeSwitchPosition: Settings is null");
    if (move.MoveCooldownTimer > 0) return;

    const uint16_t session = mob.Id().SessionId();
    ShootPointId destination;
    if (input.GoLeft()) {
        destination = GetFreePointLeft(move.ShootPointId, session, mob.TeamId);
    } else if (input.GoRight()) {
        destination = GetFreePointRight(move.ShootPointId, session, mob.TeamId);
    } else if (map->HasShootGroup(input.GoToGroupPoint)) {  // the number is whatever a client has sent
        destination = GetFreePointInGroup(input.GoToGroupPoint, session, mob.TeamId);
    }
    // An unknown group or a side with no free point leaves the destination undefined: no move
    // starts and no cooldown is spent.
    if (!destination.IsUndefined()) move.MoveTo(entity, destination, mob.Stats.MoveCooldown(), mob.States.IsInCover());
}

void Movement_PathSystem::OnUpdateProfiled() {
    static const Archetype mobs = ArchetypeOf<MobData>();
    World().ForEach<MobData, InputData, MoveData, UseClassData>(
        [this](Entity entity, MobData& mob, InputData& input, MoveData& move, UseClassData& use) {
            StepMob(entity, mob, input, move, use);
        });
    // Mobs are excluded here, or one that also has TransformData would be stepped twice in a
    // frame.
    World().ForEach<TransformData, MoveData>(
        [this](Entity entity, TransformData& transform, MoveData& move) {
            StepPlainEntity(entity, move, transform, World().DeltaTime());
        },
        mobs);
}

void Movement_PathSystem::StepMob(Entity entity, MobData& mob, const InputData& input, MoveData& move,
                                  UseClassData& use) {
    if (mob.States.MobState() == Mob::EState::Dead) return;
    const bool wantsToMove = input.GoLeft() || input.GoRight() || !input.GoToGroupPoint.IsUndefined();
    // The test for exactly zero works because the countdown below is clamped at 0.
    if (wantsToMove && !move.IsMoving() && move.MoveCooldownTimer == 0) TrySwitchPosition(entity, mob, input, move);

    const float delta = Time::UnscaledDelta();
    // Counted before the return for standing mobs, so the cooldown runs both during a move and
    // after it.
    if (move.MoveCooldownTimer > 0 && mob.Id().IsServerId()) {
        // Under this perk a cooldown of 3 s is over in 0.03 s.
        const float rate = mob.Stats.ActivePerk() == BuffKind::Active_BattleRage ? kBattleRageCooldownRate : 1;
        move.MoveCooldownTimer = std::max(0.0f, move.MoveCooldownTimer - delta * rate);
    }
    if (!move.IsMoving()) return;

    mob.States.SetMobState(Mob::EState::Run);
    // Must come before MoveTime grows, which is what keeps SetOff from running again later in the
    // move.
    if (move.MoveTime == 0) SetOff(mob, move, use);
    move.MoveTime += delta;
    // With frames of 0.05 s, a move from cover waits through 13 frames (0.65 s) and walks from the
    // 14th. The time waited is not made up, as Advance gets this frame's delta alone.
    if (move.MoveTime < (move.IsStartMoveFromCover() ? kStartDelayFromCover : kStartDelay)) return;

    const auto point = Walker{move, mob.Position, mob.BodyAngle}.Advance(delta * WalkingSpeed());
    if (!point) return;
    mob.States.SetMobState(Mob::EState::Idle);
    Debug::LogMove("[{0}] - {1}: Mob {2} finished movement at {3}", "Movement_PathSystem", "OnExecute", mob.Id(),
                   *point);
}

void Movement_PathSystem::SetOff(MobData& mob, const MoveData& move, UseClassData& use) {
    Debug::LogMove("[{0}] - {1}: Start moving mob {2}", "Movement_PathSystem", "OnExecute", mob.Id());
    mob.States.SetUseState(Mob::EUseState::None);
    use.DoneCurrentAction();
    mob.SetIsRushed(true);

    const PathSegment& first = GetPathSegment(move.PathIndex, move.SegmentIndex);
    // From cover the mob first turns its back on the direction its old point faces; otherwise it
    // looks along the first step. ShootPointId would be wrong here, as it already names the
    // destination.
    const Vec3 away = move.IsStartMoveFromCover() ? -Map::Current().GetShootPoint(move.PrevShootPointId)->Forward()
                                                  : first.Segment->GetSegmentPointExitDirection(first.Reversed);
    mob.BodyAngle = SignedAngle(kForward, away, kUp);

    auto* player = World().TryGetComponent<PlayerData>(mob.Player);
    if (!player) return;
    player->CollectQuestsEvent_MiscAction(EntitiesWorld::GetGameSession(mob.Id().SessionId()),
                                          EMiscActionProps::Flags_PosChanged, 0);
    if (!player->HasBot()) mob.AutoSeekCover();
    ++player->Movements;
}

}  // namespace battle
