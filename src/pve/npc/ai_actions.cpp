/*
 * Carries out what an NPC is told to do on the server: attack, go to a shoot point, search, panic,
 * play an animation or hold a state. An action is a coroutine that typically writes a state, a
 * rotation or a move order into the NPC's components and then waits, with a token that can cut the
 * wait short. Component records are fetched again after a wait instead of being held across it.
 * Attacking and searching check that the player is there before they look him up.
 */
#include "pve/npc/ai_actions.h"

#include "battle/hit_boxes/mob_actor.h"
#include "battle/world/entities_world.h"
#include "engine/frame/time.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "modes/session/game_mode_data.h"
#include "pve/npc/mission_server.h"
#include "scene/world/game_world_view.h"

namespace pve {
namespace {

float YawTo(const TransformData& place, Vec3 target) {
    return EulerAngles(LookRotation(Flat(target - place.Position))).y;
}

/// Turns the NPC's body towards the point.
void AimTarget(TransformData& place, Vec3 target) {
    place.BodyRotation = YawTo(place, target);
}

/// Up to a metre beside the target and two below it.
Vec3 MissOf(Vec3 origin, Vec3 target) {
    // Looking along (0, 0, 1) with up at (0, 1, 0), side is (-1, 0, 0) and down is (0, -1, 0).
    // Neither is normalized: both shrink with the cosine of the pitch, so a shot pitched at 60
    // degrees spreads half as far.
    const Vec3 along = Normalized(target - origin), side = Cross(along, kUp), down = Cross(along, side);
    const float aside = Random::Range(-1.0f, 1.0f);
    return target + side * aside + down * Random::Range(0.0f, 2.0f);
}

Task<> WhileMoving(SafeEntityManager manager, Entity npc, CancellationToken token) {
    co_await Wait([=] { return !manager.GetComponentData<NavmeshMoveData>(npc).IsMoving(); }, EPhase::Entities, token);
}

// Cancelling ends the wait but leaves the move order standing; a caller that needs the NPC to halt
// has to stop the move itself, as MoveToShootPointAction does.
Task<> Travel(SafeEntityManager manager, Entity npc, Vec3 destination, NavmeshMoveData::EMoveType gait,
              CancellationToken token) {
    manager.GetComponentData<NavmeshMoveData>(npc).MoveTo(destination, gait);
    co_await WhileMoving(manager, npc, token);
}

}  // namespace

Vec3 AttackPlayerAction::GetMainPlayerTarget() {
    return MissionServer::PlayerHead();
}

void AttackPlayerAction::Describe(TypeBuilder<AttackPlayerAction>& type) {
    type.Field("AlarmTime", &AttackPlayerAction::AlarmTime)
        .With(HeaderAttribute("Alarm settings"))
        .With(UnitsAttribute(UnitKind::sec))
        .Field("Damage", &AttackPlayerAction::Damage)
        .With(HeaderAttribute("Combat settings"), MinAttribute(1))
        .Field("FireRate", &AttackPlayerAction::FireRate)
        .With(UnitsAttribute(UnitKind::Hz), MinAttribute(0.5f))
        .Field("HitChance", &AttackPlayerAction::HitChance)
        .With(RangeAttribute(0, 1))
        .Field("HitChanceInCover", &AttackPlayerAction::HitChanceInCover)
        .With(RangeAttribute(0, 1))
        .Field("ReloadAfterShots", &AttackPlayerAction::ReloadAfterShots)
        .With(MinAttribute(0));
}

Task<> AttackPlayerAction::Execute(SafeEntityManager manager, Entity npc, Handle<NpcView> view,
                                   CancellationToken token) {
    constexpr float kShortestReload = 3, kLongestReload = 5;
    // With the player gone his lookup would fail, and a list that loops back here would log that failure every
    // frame: the action ends as after its last shot, at the pace of the round it would have fired.
    if (!MissionServer::HasPlayer()) {
        co_await Delay(AlarmTime, token);
        co_return;
    }
    AimTarget(manager.GetComponentData<TransformData>(npc), GetMainPlayerTarget());
    NpcData& data = manager.GetComponentData<NpcData>(npc);
    data.SetState(NpcData::EState::Aim);
    const NpcData shooter = data;  // every shot is signed with the record as the alarm found it
    co_await Delay(AlarmTime, token);
    for (int shots = 1; MissionServer::HasPlayer(); ++shots) {
        Shoot(manager, npc, shooter, *view);
        // Counting from 1 puts the long pause after the last round: with ReloadAfterShots at 3 it
        // follows shots 3, 6 and 9. Zero means no reloading, and is tested first because it cannot
        // be a divisor.
        const bool isEmpty = ReloadAfterShots > 0 && shots % ReloadAfterShots == 0;
        co_await Delay(isEmpty ? Random::Range(kShortestReload, kLongestReload) : ShotPause(), token);
    }
}

// Gives the seconds between shots: a rate of 4 gives 0.25, and a rate of 0 falls back to 0.5 and
// gives 2.
float AttackPlayerAction::ShotPause() const {
    constexpr float kSlowestFireRate = 0.5f;  // shots a second, the slowest the editor offers
    // A rate of zero would stop the gun for good after one shot, and a negative one would fire every frame.
    return 1 / (FireRate > 0 ? FireRate : kSlowestFireRate);
}

// Whether the shot is real is rolled before it flies: a real one is aimed exactly at the head, a
// fake one at a point from MissOf. The view needs an NpcWeaponView, which supplies the starting
// point.
void AttackPlayerAction::Shoot(const SafeEntityManager& manager, Entity npc, const NpcData& shooter,
                               const NpcView& view) const {
    constexpr float kTracerJoinsAfter = 10;  // metres
    AimTarget(manager.GetComponentData<TransformData>(npc), GetMainPlayerTarget());
    const Handle<NpcWeaponView> weapon = view.Owner().GetInChildren<NpcWeaponView>();
    const Vec3 origin = weapon->ShootPoint(), head = GetMainPlayerTarget();
    const bool isInTheOpen = MissionServer::PlayerActor().Pose == EShootPointType::Stand;

    GameWorldView& world = *GameWorldView::Current();
    ProjectileSpawnEvent shot(npc, shooter, Damage);
    // With a chance of 0.7, a roll of 0.69 is a real shot and a roll of 0.7 a fake one. Any pose
    // but Stand uses the chance for cover.
    shot.IsFakeShot = Random::Value() >= (isInTheOpen ? HitChance : HitChanceInCover);
    shot.SourceRay = {origin, Normalized((shot.IsFakeShot ? MissOf(origin, head) : head) - origin)};
    shot.LerpDist = kTracerJoinsAfter;
    shot.K_DamageOnZeroSpeed = 1;
    shot.SpawnTime = world.LocalGame().PlayTimeSynced();
    world.Factory.Projectile.Create(manager, EntitiesWorld::GetGameSessionEntity(MissionServer::kSessionId), shot);
}

void MoveToShootPointAction::Describe(TypeBuilder<MoveToShootPointAction>& type) {
    type.Field("MoveType", &MoveToShootPointAction::MoveType)
        .Field("Modifier", &MoveToShootPointAction::Modifier)
        .Field("Destination", &MoveToShootPointAction::Destination)
        .Field("Destinations", &MoveToShootPointAction::Destinations);
}

// Destination joins the draw as one more candidate: three Destinations and a Destination give
// indices 0 to 3. An unset entry in the list can be drawn too and comes back as null, which makes
// Execute skip the action.
ShootPoint* MoveToShootPointAction::GetRandomPoint() const {
    if (Destinations.empty()) return Destination.Get();
    std::vector<Handle<ShootPoint>> points = Destinations;
    if (Destination) points.push_back(Destination);
    return points[Random::Range(0, static_cast<int>(points.size()))].Get();
}

Task<> MoveToShootPointAction::Execute(SafeEntityManager manager, Entity npc, Handle<NpcView> view,
                                       CancellationToken token) {
    const ShootPoint* point = GetRandomPoint();
    if (!point) {
        EngineLog::Error("[MoveToShootPointAction]-[Execute] destination is not defined, npc " + view->Owner().Name() +
                         ", skip action");
        co_return;
    }
    // Keeps its own copies of the handle and the modifier, so it can still run once the view is
    // destroyed, and switches off the same animation that it switched on.
    const auto showModifier = [view, modifier = Modifier](bool shown) {
        if (view && modifier != EMoveModifier::None) view->PlayAnimation(EnumName(modifier), shown);
    };
    manager.GetComponentData<NavmeshMoveData>(npc).MoveTo(point->Position(), MoveType);
    showModifier(true);
    // Runs on arrival, cancellation and failure alike. The move is stopped only on cancellation,
    // and is looked up with the Try form because the NPC may be gone by then.
    const Finally halt([=] {
        auto* move = manager.TryGetComponent<NavmeshMoveData>(npc);
        if (move && token.IsCancelled()) move->Stop();
        showModifier(false);
    });
    co_await WhileMoving(manager, npc, token);
}

void SearchPlayerAction::Describe(TypeBuilder<SearchPlayerAction>& type) {
    type.Field("SearchTime", &SearchPlayerAction::SearchTime)
        .With(HeaderAttribute("Search settings"))
        .With(UnitsAttribute(UnitKind::sec), MinAttribute(0))
        .Field("SearchAngle", &SearchPlayerAction::SearchAngle)
        .With(UnitsAttribute(UnitKind::degrees), MinAttribute(0));
}

Task<> SearchPlayerAction::Execute(SafeEntityManager manager, Entity npc, Handle<NpcView>, CancellationToken token) {
    constexpr float kPause = 1;
    const float finish = Time::Now() + SearchTime;
    // With the player gone his lookup would fail, and a list that loops back here would log that failure every frame:
    // the search ends as its time runs out.
    if (!MissionServer::HasPlayer()) co_return;
    manager.GetComponentData<NpcData>(npc).SetState(NpcData::EState::Aim);
    // Time is checked only after a full turn and its pause, so even a SearchTime of 0 gives one
    // turn. If a round takes 2 seconds, a search of 5 ends after 6.
    do {
        // Each turn is given its frame before it is judged.
        for (bool isTurning = true; isTurning && MissionServer::HasPlayer();) {
            isTurning = Sweep(manager.GetComponentData<TransformData>(npc));
            co_await NextFrame(token);
        }
        co_await Delay(kPause, token);
    } while (Time::Now() <= finish && MissionServer::HasPlayer());
}

// Turns by at most one frame's share, 1.8 degrees for a frame of 0.02 seconds, and returns true
// while there is more turning to do.
bool SearchPlayerAction::Sweep(TransformData& place) const {
    constexpr float kTurnSpeed = 90, kSettled = 1;  // degrees a second; degrees
    const float wanted = GetSearchAngle(place, GetMainPlayerTarget());
    place.BodyRotation = MoveTowardsAngle(place.BodyRotation, wanted, kTurnSpeed * Time::Delta());
    return std::abs(wanted - place.BodyRotation) > kSettled;
}

// With the player at yaw 90 and a SearchAngle of 30, the result lies between 60 and 120, drawn
// anew on each call.
float SearchPlayerAction::GetSearchAngle(const TransformData& place, Vec3 target) const {
    return YawTo(place, target) + Random::Range(-SearchAngle, SearchAngle);
}

void PanicAction::Describe(TypeBuilder<PanicAction>& type) {
    type.Field("DestinationPoints", &PanicAction::DestinationPoints);
}

// Fear is set only once the run is over, and the action then lasts until the NPC is removed or the
// token is cancelled.
Task<> PanicAction::Execute(SafeEntityManager manager, Entity npc, Handle<NpcView> view, CancellationToken token) {
    // Nearest in a straight line from the view, not along a path. With no points the NPC panics
    // where it stands; every listed point has to be set, because its position is read.
    const auto nearest = std::ranges::min_element(DestinationPoints, {}, [&](const Handle<Object>& point) {
        return Distance(point->Position(), view->Owner().Position());
    });
    if (nearest != DestinationPoints.end()) {
        co_await RunTo(manager, npc, (*nearest)->Position(), token);
    }
    manager.GetComponentData<NpcData>(npc).SetState(NpcData::EState::Fear);
    co_await Wait([&] { return !manager.Exists(npc); }, EPhase::Entities, token);
}

// Not a coroutine itself: the arguments are copied into Travel's frame, so its task can be handed
// straight on.
Task<> PanicAction::RunTo(SafeEntityManager serverManager, Entity serverEntity, Vec3 destination,
                          CancellationToken cancellationToken) {
    return Travel(serverManager, serverEntity, destination, NavmeshMoveData::EMoveType::Run, cancellationToken);
}

void PlayAnimationAction::Describe(TypeBuilder<PlayAnimationAction>& type) {
    type.Field("TriggerName", &PlayAnimationAction::TriggerName)
        .Field("PlayTime", &PlayAnimationAction::PlayTime)
        .With(UnitsAttribute(UnitKind::sec), MinAttribute(0));
}

Task<> PlayAnimationAction::Execute(SafeEntityManager, Entity, Handle<NpcView> view, CancellationToken token) {
    return view->PlayAnimation(TriggerName, PlayTime, token);
}

void PlayStateAction::Describe(TypeBuilder<PlayStateAction>& type) {
    type.Field("State", &PlayStateAction::State)
        .Field("PlayTime", &PlayStateAction::PlayTime)
        .With(UnitsAttribute(UnitKind::sec), MinAttribute(0));
}

Task<> PlayStateAction::Execute(SafeEntityManager manager, Entity npc, Handle<NpcView>, CancellationToken token) {
    manager.GetComponentData<NpcData>(npc).SetState(State);
    // Read afresh, so that what the server changed meanwhile stays; an NPC removed meanwhile fails here.
    const auto rest = [=] { manager.GetComponentData<NpcData>(npc).SetState(NpcData::EState::Idle); };
    // A cancelled or failed delay must not leave the NPC in State, so it is put in Idle on both
    // ways out, whatever it was in before. The exception is then passed on for the caller to see.
    try {
        co_await Delay(PlayTime, token);
    } catch (...) {
        rest();
        throw;
    }
    rest();
}

}  // namespace pve
