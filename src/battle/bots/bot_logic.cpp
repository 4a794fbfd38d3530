/*
 * Plays each bot that is not switched off once per update, as a state machine kept in the bot's
 * own AI data. A turn drops a lost target, then lets the current state turn the mob, fill its
 * input or enter another state. The searching and aimed states reach ProcessActions, which looks
 * for an enemy, weighs the actions and performs the winner; the other states lead back towards
 * those two. Changes to the mob go through a private copy stored at the end, while changes to
 * input and bot data take effect at once.
 */
#include "battle/bots/bot_logic.h"

#include "battle/bots/bot_data.h"
#include "battle/bots/bot_sight.h"
#include "battle/buffs/consumables_data.h"
#include "battle/map/map.h"
#include "battle/mobs/input_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/mobs/use_class_data.h"
#include "battle/movement/move_data.h"
#include "battle/movement/point_occupancy.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "engine/random.h"
#include "engine/text/format.h"
#include "gamedata/world/bot_info.h"

namespace battle {
namespace {

/// One tick of one bot that has a living mob.
class BotTurn {
public:
    // The mob is copied, whereas the target is looked up once and may be null. A target chosen
    // during the turn is not seen through _target until the next turn.
    BotTurn(EntityWorld& world, BotData& bot, Entity player, Entity mob)
        : _world(world),
          _bot(bot),
          _ai(bot.AI),
          _info(bot.Info()),
          _playerEntity(player),
          _mobEntity(mob),
          _mob(world.GetComponentData<MobData>(mob)),
          _target(world.TryGetComponent<MobData>(bot.AI.Target())) {}

    void Play() {
        // Only a bot that has or needs a target can lose it: asked of every bot, a searching one, which has none,
        // would be sent back to searching each frame and never look round.
        const bool needsTarget =
            _ai.State() == EState::AimTarget || _ai.State() == EState::Aimed || !_ai.TargetId().IsNull();
        if (needsTarget && (!_target || _target->IsDead() || _target->IsInvisible()))
            return _ai.SetStateTo_SearchTarget();
        // The state works on a copy of the mob, stored back when it is done: a state that fails changes no mob.
        HandleState();
        // The whole component is overwritten, so a state must change _mob and not the stored mob,
        // or its change is lost here.
        if (auto* stored = _world.TryGetComponent<MobData>(_mobEntity)) *stored = _mob;
    }

private:
    using EState = BotData::EState;
    using Action = BotData::Action;
    using ShootStage = BotData::ShootState::ShootStage;

    void HandleState() {
        switch (_ai.State()) {
            case EState::Dead: return _ai.SetStateTo_SearchTarget();
            case EState::SearchTarget: return SearchTarget();
            case EState::AimTarget: return AimTarget();
            case EState::Aimed: return Aimed();
            case EState::Shoot: return Shoot();
            case EState::Run: return Run();
            case EState::Off: return;
        }
        throw std::out_of_range(Format("Unknown bot state {0}", _ai.State()));
    }

    PlayerData& Player() const { return _world.GetComponentData<PlayerData>(_playerEntity); }
    const ConsumablesData& Stock() const { return _world.GetComponentData<ConsumablesData>(_playerEntity); }
    InputData& Input() const { return _world.GetComponentData<InputData>(_mobEntity); }
    float Slowness() const { return 1 - _info.Reaction; }
    bool IsStateOver() const { return _ai.StateEndTime && _now > *_ai.StateEndTime; }
    EBodyPart RandomPart() const { return Random::Value() < _info.HeadshotChance ? EBodyPart::Head : EBodyPart::Chest; }
    /// Pitch and yaw.
    Vec3 AnglesTo(Vec3 point) const { return EulerAngles(LookRotation(point - BotSight::Eye(_mob))); }

    // Searching

    void SearchTarget() {
        constexpr int kFramesBetweenDecisions = 5;
        if (!_ai.StateEndTime) PickLookDirection();
        // Health below the last noted figure means the mob was hurt since then. When the attacker
        // cannot be found the figure stays, so the next turn tries again.
        if (_mob.HitPoints() < _ai.Search.LastMobHealth() && !_mob.IsDead()) LookForAttacker();
        const float speed = Lerp(_info.SearchSpeedMinMax.x, _info.SearchSpeedMinMax.y, _info.Reaction);
        _mob.BodyAngle = MoveTowardsAngle(_mob.BodyAngle, _ai.Search.TargetY(), speed * _world.DeltaTime());

        if (Time::FrameCount() % kFramesBetweenDecisions == 0) ProcessActions(false);
        // ProcessActions may have entered another state, whose end time must survive. Clearing it
        // while still searching makes the next turn pick a new direction.
        if (_ai.State() == EState::SearchTarget && IsStateOver()) _ai.StateEndTime.reset();
    }

    void PickLookDirection() {
        const auto point = Map::Current().GetShootPoint(_world.GetComponentData<MoveData>(_mobEntity).ShootPointId);
        _ai.Search.SetPoint(point->YRotation(), point->MaxLeftAngle(), point->MaxRightAngle());
        _mob.States.SetIsSeekingCover(false);
        // Searching turns only the body, so pitch left over from aiming is levelled here.
        _mob.HeadAngle = 0;
        // From the point's own facing and limits: the kept ones are cut to whole degrees.
        const float aside = Random::Range(-point->MaxLeftAngle(), point->MaxRightAngle());
        _ai.Search.SetTargetY(MathUtils::WrapAngle(point->YRotation() + aside));
        _ai.Search.SetLastMobHealth(_mob.HitPoints());
        _ai.StateEndTime = _now + SearchTime();
    }

    void LookForAttacker() {
        constexpr float kPatience = 3;  // search times
        const MobData* attacker = EntitiesWorld::TryGetMobData(_mob.LastHitterRoomId);
        if (!attacker) return;
        const float yaw = SignedAngle(kForward, Flat(attacker->Position - _mob.Position), kUp);
        // The difference is taken the short way round: a point facing 350 and an attacker at 10
        // give 20, not -340.
        LookAside(DeltaAngle(_ai.Search.PointEulerY(), yaw), kPatience);
    }

    /// Turns that many degrees from the point's kept facing, as far as the point allows, for some search times.
    void LookAside(float angle, float searchTimes) {
        auto& search = _ai.Search;
        // With limits of 40 left and 60 right, an attacker 90 degrees to the right makes the bot
        // look 60 aside.
        search.SetTargetY(MathUtils::WrapAngle(search.PointEulerY() +
                                               Clamp(angle, -search.MaxLeftViewAngle(), search.MaxRightViewAngle())));
        // Noting the present health keeps the same wound from starting this look again next turn.
        search.SetLastMobHealth(_mob.HitPoints());
        _ai.StateEndTime = _now + searchTimes * SearchTime();
    }

    // Quick bots look for less time: with times from 2 to 6 and a Reaction of 0.75, Slowness is
    // 0.25 and the result is 3.
    float SearchTime() const { return Lerp(_info.SearchTimeMinMax.x, _info.SearchTimeMinMax.y, Slowness()); }

    // Aiming

    void AimTarget() {
        // The flag is cleared as it is read, so the counters are noted once per attack sequence
        // and DecideAfterShot can count the shots and hits since.
        if (std::exchange(_ai.Shoot.IsStartAttackSequence, false)) {
            _ai.Shoot.TotalShootsCounter = Player().TotalShoots;
            _ai.Shoot.HitShootsCounter = Player().TotalHits;
        }
        // Play has already left this state if the target is gone, so _target is not null. The
        // point is read anew each tick, so the aim follows a moving enemy.
        const Vec3 goal = AnglesTo(BotSight::AimPoint(_target->Id(), _ai.Aim.TargetPart));
        const float turn = Lerp(_info.AimSpeedMinMax.x, _info.AimSpeedMinMax.y, _info.Reaction) * _world.DeltaTime();
        _mob.BodyAngle = MoveTowardsAngle(_mob.BodyAngle, goal.y, turn);
        _mob.HeadAngle = MoveTowardsAngle(_mob.HeadAngle, goal.x, turn);
        if (Approximately(_mob.BodyAngle, goal.y) && Approximately(_mob.HeadAngle, goal.x)) _ai.SetStateTo_Aimed();
    }

    void Aimed() {
        constexpr float kLeastPause = 0.5f;
        // A Reaction of 0.75 waits 0.75 seconds: 0.25 of slowness and the 0.5 that is added for
        // every bot.
        const float nextDecision = _now + Slowness() + kLeastPause;
        if (!_ai.StateEndTime) _ai.StateEndTime = nextDecision;
        if (!IsStateOver()) return;

        const Entity target = _ai.Target();
        if (_ai.Aim.IsTargetMoved(target)) return _ai.SetStateTo_SearchTarget();
        if (_ai.Aim.IsTargetChangedCoverState(target)) return _ai.SetStateTo_Aim(target, RandomPart());
        // Set before deciding, so that it cannot overwrite the end time of a newly entered state.
        // If the state stays, the bot decides again after this pause.
        _ai.StateEndTime = nextDecision;
        ProcessActions(true);
    }

    // Shooting

    void Shoot() {
        // Prepare lasts for as many ticks as it takes to leave cover and let the cover cooldown
        // run out. PullTrigger then moves the stage to Recoil, so it runs once.
        if (_ai.Shoot.Stage == ShootStage::Prepare) {
            if (_mob.States.IsInCover()) {
                _mob.States.SetIsSeekingCover(false);
            } else if (_mob.CoverCooldownTimer <= 0) {
                // Play lets a shooting bot without a target id through, so the pointer must be
                // checked before PullTrigger reads it.
                if (!_target) return _ai.SetStateTo_SearchTarget();
                PullTrigger();
            }
        }
        if (IsStateOver()) DecideAfterShot();
    }

    void PullTrigger() {
        ChooseAmmunition();
        Vec3 point = BotSight::AimPoint(_target->Id(), _ai.Aim.TargetPart);
        if (!BotSight::AimsExactly(Random::Value(), _info.HitChance)) {
            point = MissedPoint(point);
            Input().SetFakeShot(true);
        }
        const Vec3 angles = AnglesTo(point);
        _mob.HeadAngle = angles.x;
        _mob.BodyAngle = angles.y;
        // Use is not requested against a running target, but the recoil wait is spent all the
        // same. With a Reaction of 0.75 it lasts 2 * 0.25 + 1 = 1.5 seconds.
        Input().SetUseState(_target->States.MobState() != Mob::EState::Run);
        _ai.StateEndTime = _now + 2 * Slowness() + 1;
        _ai.Shoot.Stage = ShootStage::Recoil;
    }

    /// The rounds of a player who has left are not the bot's to spend.
    void ChooseAmmunition() {
        const bool arePiercingRoundsOn = Stock().CoverPiercingState.IsActive();
        const bool isTargetCovered = _target->States.IsInCover();
        const bool shouldSwitch = arePiercingRoundsOn ? !isTargetCovered : isTargetCovered && !Player().IsRealGamer();
        if (shouldSwitch && Random::Value() < _info.Reaction) Input().SetUseConsumable1(true);
    }

    /// Close enough for the target to hear it pass.
    Vec3 MissedPoint(Vec3 point) const {
        constexpr float kNearest = 0.1f;
        constexpr float kBesideHead = 0.2f;
        constexpr float kBesideBody = 0.4f;
        const bool aimsAtChest = _ai.Aim.TargetPart == EBodyPart::Chest;
        if (aimsAtChest) point.y = Random::Range(_target->Position.y, point.y);
        // The cross product with up or down gives a level direction at right angles to the line of
        // sight, to one side or the other.
        const Vec3 aside = Normalized(Cross(point - BotSight::Eye(_mob), Random::Range(0, 2) == 0 ? kUp : -kUp));
        return point + aside * Random::Range(kNearest, aimsAtChest ? kBesideBody : kBesideHead);
    }

    void DecideAfterShot() {
        // If the sequence began at 20 shots and 8 hits and the totals are now 25 and 10, there
        // were 5 shots, 2 hits and so 3 misses. A limit of 3 sends the bot searching.
        const int shots = Player().TotalShoots - _ai.Shoot.TotalShootsCounter;
        const int hits = Player().TotalHits - _ai.Shoot.HitShootsCounter;
        if (!_target || shots - hits >= _bot.GetMissedShootsForChangeTarget()) return _ai.SetStateTo_SearchTarget();
        const EBodyPart part = RandomPart();
        if (part == _ai.Aim.TargetPart) return _ai.SetStateTo_Aimed();
        _ai.SetStateTo_Aim(_ai.Target(), part);
    }

    // Changing position

    void Run() {
        // The end time only marks that the order was given: its passing is not tested here, and
        // the run ends once the mob is idle.
        if (!_ai.StateEndTime) {
            Input().GoToGroupPoint = PointOccupancy::GetFreePoint(_mob.Id().SessionId(), _mob.TeamId).Group();
            _ai.StateEndTime = _now + 1;  // the order is given
        } else if (_mob.States.MobState() == Mob::EState::Idle) {
            _ai.ResetTargetTime();
            _ai.SetStateTo_SearchTarget();
        }
    }

    // Choosing what to do next

    void ProcessActions(bool isShootingAllowed) {
        const Sighting seen = BotSight::GetSeeEnemy(_mob, _info);
        const Action chosen = GetSubState(seen, isShootingAllowed);
        // The choice names an action even when none is ready and all weights are 0, so readiness
        // is asked again. Attack is refused while searching.
        if (_bot.GetAction(chosen).IsReady() && (chosen != Action::Attack || isShootingAllowed)) Perform(chosen, seen);
    }

    /// Weighs every action and gives the one that the bot wants most.
    Action GetSubState(const Sighting& seen, bool isShootingAllowed) {
        Perceive(seen);
        const bool hasMedikit = Stock().IsMedikitAvailable();
        for (const Action action : BotData::kActions) {
            auto& state = _bot.GetAction(action);
            state.Weight = state.IsReady() ? _bot.GetWeight(_info, action, hasMedikit, isShootingAllowed) : 0;
        }
        return _bot.DebugMostImportantAction = _bot.GetMostImportantAction();
    }

    void Perceive(const Sighting& seen) {
        _bot.DebugSeeEnemy = seen.Value;
        _bot.DebugSeeAttacker = seen.Enemy == _mob.LastHitterRoomId ? seen.Value : 0;
        _bot.DebugHpRatio = InverseLerp(0, _mob.Stats.MaxHealth(), _mob.Health());
        _bot.DebugInReload = _mob.States.UseState() == Mob::EUseState::Reload;
        _bot.DebugHasTarget = _target != nullptr;
        _bot.DebugNoTargetTime = _ai.State() == EState::SearchTarget ? _now - _ai.SetTargetTime() : 0;
        _bot.DebugTargetInCover = _target && _target->States.IsInCover();
        _bot.DebugTargetRunTime = _target ? _world.GetComponentData<MoveData>(_ai.Target()).MoveTime : 0;
        if (const auto* use = _world.TryGetComponent<UseClassData>(_mobEntity)) {
            _bot.DebugTimeSinceAttack = _now - use->UseClassActionDoneTime;
        }
    }

    void Perform(Action action, const Sighting& seen) {
        const auto restFor = [&](float seconds) { _bot.GetAction(action).CooldownEndTime = _now + seconds; };
        switch (action) {
            case Action::GotoCover:
                // Returning without a rest leaves the action's cooldown as it was, so a refused
                // try costs no waiting.
                if (_mob.States.IsSeekingCover() || _mob.CoverCooldownTimer > 0) return;
                _mob.AutoSeekCover();
                return restFor(std::max<float>(_mob.Stats.CoverCooldown(), _info.BrainOrDefaults().GotoCover_Cooldown));
            case Action::ChangePosition: _ai.SetStateTo_Run(); return restFor(_mob.Stats.MoveCooldown());
            case Action::UseMedikit: return Input().SetUseConsumable2(true);
            case Action::SetTarget:
                restFor(_info.BrainOrDefaults().SetTarget_Cooldown);
                if (seen.Enemy.IsNull()) return _ai.SetStateTo_SearchTarget();
                return _ai.SetStateTo_Aim(EntitiesWorld::GetMobFromId(seen.Enemy), RandomPart());
            case Action::Idle: return _mob.States.SetIsSeekingCover(false);
            // UseTime is in milliseconds: 1500 rests the attack for 1.5 seconds.
            case Action::Attack: _ai.SetStateTo_Shoot(); return restFor(_mob.Stats.UseTime() / 1000.0f);
        }
    }

    EntityWorld& _world;
    BotData& _bot;
    BotData::AIState& _ai;
    const BotInfo& _info;
    Entity _playerEntity;
    Entity _mobEntity;
    MobData _mob;
    const MobData* _target;
    // Read once per turn, so that deadlines set and tested within it use the same moment.
    float _now = Time::UnscaledNow();
};

}  // namespace

void Bot_Logic::OnUpdateProfiled() {
    World().ForEach<BotData>([this](BotData& bot) {
        const Entity player = EntitiesWorld::GetPlayerFromId(bot.Owner);
        if (bot.AI.State() == BotData::EState::Off || player.IsNull()) return;
        const Entity mob = EntitiesWorld::GetMobFromId(bot.Owner);
        // BotTurn reads the mob's data as it is built, so a bot without a mob is marked dead and
        // skipped. The first turn with a mob again sends it from Dead to searching.
        if (mob.IsNull()) return bot.AI.SetStateTo_Dead();
        BotTurn(World(), bot, player, mob).Play();
    });
}

}  // namespace battle
