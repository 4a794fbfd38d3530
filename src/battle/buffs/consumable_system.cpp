/*
 * Turns each player's input into running buffs once a tick, and carries out what those buffs do to
 * the mob and to the stocks. A request only moves a buff to Start; the Process functions then act
 * on the phase they see, and RunTimers moves the phases on last. With the timers run first, Start
 * would already have become Active and its effects would be missed. Units are charged twice, to
 * this life's stock in ConsumablesData and to the carried stock in PlayerData.
 */
#include "battle/buffs/buff_systems.h"
#include "battle/buffs/consumables_data.h"
#include "battle/mobs/input_data.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "gamedata/gear/consumable_info.h"

namespace battle {
namespace {

constexpr EntityType kDroneConsumable = EntityType::GetConsumableType(10);

void ReportUse(PlayerData& player, EMiscActionProps action, uint16_t value = 1) {
    player.CollectQuestsEvent_MiscAction(EntitiesWorld::GetGameSession(player.Id.SessionId()), action, value);
}

// Runs in each tick in which the player has no mob. The buffs jump to Ready without passing
// Finish, so ProcessDrone does not destroy the drone here; DronesSystem does so once it finds the
// owner's mob gone.
void ResetForNextLife(ConsumablesData& consumables) {
    consumables.CoverPiercingState.ForceFinish(false);
    consumables.MedikitState.ForceFinish(false);
    consumables.DroneState.ForceFinish(false);
    consumables.DefenceValueAccum = 0;  // a medkit cut short would otherwise hold back as much of the next one
}

// At most one request is taken in a tick, in this order. A medkit asked for at full hit points
// costs nothing and falls through to the drone check.
void StartRequestedUse(ConsumablesData& consumables, const InputData& input, const MobData& mob) {
    if (input.UseConsumable1()) {
        consumables.UseCoverPiercing();
    } else if (input.UseConsumable2() && mob.HitPoints() < mob.Stats.MaxHitPoints()) {
        consumables.UseMedikit();
    } else if (input.UseDrone()) {
        consumables.UseDrone();
    }
}

void ProcessMedkit(ConsumablesData& consumables, MobData& mob, PlayerData& player) {
    const TemporaryBuff& buff = consumables.MedikitState;
    const int wholeHeal = consumables.MedikitValue * mob.Stats.MaxHitPoints() / 100;
    if (buff == BuffState::Start) {
        mob.Stats.SetActiveDefenceConsumable(BuffKind::Medkit);
        if (consumables.MedkitCount() == 0) return;
        consumables.SetMedkitCount(consumables.MedkitCount() - 1);
        UInt16Extensions::SafeDecrease(player.Consumables.MediKitCount, 1);
        ReportUse(player, EMiscActionProps::Use_MedKit);
        // Counted once, up front, and capped at what is missing: a heal of 100 at 150 of 200 hit
        // points is reported as 50.
        ReportUse(player, EMiscActionProps::Misc_RestoredHp,
                  std::min(wholeHeal, mob.Stats.MaxHitPoints() - mob.HitPoints()));
    } else if (buff.IsActive() && mob.Id().IsServerId()) {
        // IsActive also covers Finish, in which Progress is still 1 or more, so the last share is
        // paid there before the accumulator is cleared.
        const float total = Clamp01(buff.Progress) * consumables.MedikitValue / 100.0f * mob.Stats.MaxHitPoints();
        if (total > 0) {
            // Only whole points are given and the fraction waits: at a total of 12.7 with 10
            // given, 2 are added and the accumulator becomes 12, so the 0.7 counts again next
            // tick.
            mob.IncreaseHitPoints(Truncate<uint16_t>(total - consumables.DefenceValueAccum));
            consumables.DefenceValueAccum = std::trunc(total);
        }
    }
    if (buff == BuffState::Finish) {
        mob.Stats.SetActiveDefenceConsumable(BuffKind::None);
        consumables.DefenceValueAccum = 0;
    }
}

void ProcessCoverPiercing(ConsumablesData& consumables, MobData& mob, PlayerData& player) {
    TemporaryBuff& buff = consumables.CoverPiercingState;
    if (buff == BuffState::Start) mob.Stats.SetActiveAttackConsumable(BuffKind::ExplosiveAmmo);
    if (buff == BuffState::Active) {
        buff.Progress = 0;
        // Rounds are charged by the shot, not when they are switched on.
        if (mob.IsMakeShot() && consumables.CoverPiercingCount() > 0) {
            consumables.SetCoverPiercingCount(consumables.CoverPiercingCount() - 1);
            UInt16Extensions::SafeDecrease(player.Consumables.CoverPiercingCount, 1);
            ReportUse(player, EMiscActionProps::Use_PiercingBullet);
        }
        // The phase changes at once, so the check below unloads the rounds in the tick of the last
        // shot.
        if (consumables.CoverPiercingCount() == 0) buff.Finish();
    }
    if (buff == BuffState::Finish) mob.Stats.SetActiveAttackConsumable(BuffKind::None);
}

void ProcessDrone(const SafeEntityManager& manager, ConsumablesData& consumables, MobData& mob, PlayerData& player) {
    if (consumables.DroneState == BuffState::Start) {
        // Relies on UseDrone, which starts the buff only with a drone in stock; at 0 the
        // subtraction would wrap.
        consumables.SetDronesCount(consumables.DronesCount() - 1);
        UInt16Extensions::SafeDecrease(player.Consumables.DroneCount, 1);
        ReportUse(player, EMiscActionProps::Use_Drone);
        if (player.Id.IsClientId()) return;
        mob.Drone =
            EntitiesWorld::CreateDrone(manager, player.Id, kDroneConsumable.RequiredInfo<DroneConsumableSettings>());
    } else if (consumables.DroneState == BuffState::Finish) {
        manager.DestroyEntity(std::exchange(mob.Drone, {}));
    }
}

void RunTimers(ConsumablesData& consumables, const MobData& mob) {
    using Machine = TemporaryBuffStateMachine;
    // At 0.05, a phase of 20 seconds takes 1, and this holds for active phases as well as
    // cooldowns.
    const float multiplier = mob.Stats.ActivePerk() == BuffKind::Active_BattleRage ? Machine::kBattleRageMultiplier : 1;
    // The rounds stay loaded until they are switched off or used up. Their first frame only activates them: timed
    // there, rounds with an active time of 0 would be unloaded in the very frame that loaded them.
    if (consumables.CoverPiercingState == BuffState::Start) {
        consumables.CoverPiercingState.Activate();
    } else if (consumables.CoverPiercingState != BuffState::Active) {
        Machine::Process(consumables.CoverPiercingState, multiplier);
    }
    Machine::Process(consumables.MedikitState, multiplier);
    Machine::Process(consumables.DroneState, multiplier);
}

}  // namespace

void ConsumableSystem::OnUpdateProfiled() {
    const SafeEntityManager manager = EntityManager();
    World().ForEach<ConsumablesData, PlayerData>([&](ConsumablesData& consumables, PlayerData& player) {
        const Entity mobEntity = EntitiesWorld::GetMobFromId(player.Id);
        if (mobEntity.IsNull()) return ResetForNextLife(consumables);
        const auto* input = World().TryGetComponent<InputData>(mobEntity);
        if (!input) return;
        auto& mob = World().GetComponentData<MobData>(mobEntity);

        StartRequestedUse(consumables, *input, mob);
        ProcessMedkit(consumables, mob, player);
        ProcessCoverPiercing(consumables, mob, player);
        ProcessDrone(manager, consumables, mob, player);
        RunTimers(consumables, mob);
    });
}

}  // namespace battle
