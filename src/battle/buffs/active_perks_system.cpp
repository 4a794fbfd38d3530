/*
 * Applies the effects of players' active perks once per update and moves the perks through their
 * phases. With a mob present, a requested perk is started first, then the shared cooldown runs,
 * then each busy slot applies its current phase before its state machine advances. Effects land on
 * the player's stats or on the mob, and hold breath must undo exactly what it added. Without a mob
 * the perks are broken off instead.
 */
#include "battle/buffs/active_perks_data.h"
#include "battle/buffs/buff_systems.h"
#include "battle/mobs/input_data.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/perks/perks_section.h"

namespace battle {
namespace {

constexpr int kApply = 1;
constexpr int kUndo = -1;

void ChangeShake(PlayerData& player, int characterMult, int weaponMult) {
    // Multiples become percent: -1 adds -100. The percentages add up, so each kApply needs one
    // kUndo with the same figures, or the change stays with the player.
    player.Stats.AddPercent(MobStatType::CharacterShake, static_cast<int16_t>(characterMult * 100));
    player.Stats.AddPercent(MobStatType::WeaponShake, static_cast<int16_t>(weaponMult * 100));
}

void HoldBreath(const ActivePerkData& perk, PlayerData& player, int sign) {
    ChangeShake(player, sign * perk.GetHoldBreathMult(), sign * perk.GetHoldBreathWeaponMult());
}

void CatchBreath(const ActivePerkData& perk, PlayerData& player, int sign) {
    ChangeShake(player, sign * perk.GetHoldBreathRollbackMult(), sign * perk.GetHoldBreathWeaponRollbackMult());
}

/// The shake is a stat of the player and would outlast the mob, so the phases whose change has not yet been undone in
/// the next frame (Finish, Cooldowning) are undone here too.
void TerminateHoldBreathLogic(const ActivePerkData& perk, PlayerData& player) {
    if (perk.Buff == BuffState::Active || perk.Buff == BuffState::Finish) HoldBreath(perk, player, kUndo);
    if (perk.Buff == BuffState::RollBack || perk.Buff == BuffState::Cooldowning) CatchBreath(perk, player, kUndo);
}

void HoldBreathLogic(const ActivePerkData& perk, MobData& mob, PlayerData& player) {
    switch (perk.Buff.State) {
        case BuffState::Start: HoldBreath(perk, player, kApply); break;
        case BuffState::Finish:
            // With multiples of -1 for holding and 1 for the rollback, this step takes the added
            // shake from -100 to 0 and on to 100 percent.
            HoldBreath(perk, player, kUndo);
            CatchBreath(perk, player, kApply);
            break;
        case BuffState::Cooldowning: CatchBreath(perk, player, kUndo); break;
        default: return;
    }
    // Phases that leave the shake alone have returned above, so the mob takes over the player's
    // stats only after a change.
    mob.Stats.UpdateStats(player.Stats);
}

void ApplyPhase(ActivePerkData& perk, MobData& mob, PlayerData& player) {
    // Noted before the switch, because the call to Finish below can change the phase.
    const bool starts = perk.Buff == BuffState::Start;
    switch (perk.Kind) {
        case BuffKind::Active_HoldBreath: HoldBreathLogic(perk, mob, player); break;
        case BuffKind::Active_DeadlyShot:
            if (starts) mob.Stats.SetKillerShotPerkMult(perk.GetKillerShotDamageMult());
            if (mob.IsMakeShot()) perk.Buff.Finish();
            break;
        case BuffKind::Active_Concentration:
            if (perk.Buff == BuffState::Finish) mob.AutoSeekCover();
            break;
        case BuffKind::Active_Chameleon:
            if (starts || perk.Buff == BuffState::Finish) mob.SetIsInvisible(starts);
            break;
        default: break;
    }

    if (starts) {
        mob.Stats.SetActivePerk(perk.Kind);
        player.CollectQuestsEvent_MiscAction(EntitiesWorld::GetGameSession(player.Id.SessionId()),
                                             EMiscActionProps::Use_Perk, 1, perk.Kind);
    } else if (perk.Buff == BuffState::Finish) {
        mob.Stats.SetActivePerk(BuffKind::None);
    }
}

void ProcessPerk(ActivePerksData& perks, ActivePerkData& perk, MobData& mob, PlayerData& player) {
    ApplyPhase(perk, mob, player);

    const bool isRushed =
        mob.Stats.ActivePerk() == BuffKind::Active_BattleRage && perk.Kind == BuffKind::Active_HoldBreath;
    float multiplier = isRushed ? TemporaryBuffStateMachine::kBattleRageMultiplier : 1;
    // The rush counts twice during the cooldown: a multiplier of 2 and a cooldown factor of 1.5
    // give 2 * 2 * 1.5 = 6, against 1.5 without the rush.
    if (perk.Buff == BuffState::Cooldown) multiplier *= multiplier * mob.Stats.ActivePerkCooldownMult();
    TemporaryBuffStateMachine::Process(perk.Buff, multiplier);

    // Tested after Process, so the shared cooldown starts in the very update that brings the perk
    // to Cooldowning. RunGlobalCooldown has already run by then, so progress begins with the next
    // update.
    if (perk.Buff == BuffState::Cooldowning) {
        perks.IsOnGlobalCooldown = true;
        perks.GlobalCooldownProgress = 0;
    }
}

void StartRequestedPerk(ActivePerksData& perks, const InputData& input) {
    // At most one perk is requested per update; when several inputs are set, the lowest number
    // wins.
    if (input.UsePerk1()) {
        perks.StartPerk1();
    } else if (input.UsePerk2()) {
        perks.StartPerk2();
    } else if (input.UsePerk3()) {
        perks.StartPerk3();
    }
}

void RunGlobalCooldown(ActivePerksData& perks, const MobData& mob) {
    if (!perks.IsOnGlobalCooldown) return;
    const float duration = GDInfo::Current().Perks().ActiveBuffsCommonCooldown * mob.Stats.ActivePerkCooldownMult();
    // A base of 10 and a factor of 0.5 make 5 seconds, so an update of 0.1 seconds adds 0.02. A
    // duration of 0 ends the cooldown at once, without a division by zero.
    perks.GlobalCooldownProgress =
        duration > 0 ? Clamp01(perks.GlobalCooldownProgress + Time::UnscaledDelta() / duration) : 1;
    perks.IsOnGlobalCooldown = perks.GlobalCooldownProgress < 1;
}

}  // namespace

void ActivePerksSystem::OnUpdateProfiled() {
    World().ForEach<ActivePerksData, PlayerData>([this](ActivePerksData& perks, PlayerData& player) {
        if (!player.IsLocal() && !player.IsRealGamer()) return;
        const Entity mobEntity = EntitiesWorld::GetMobFromId(player.Id);
        auto* mob = World().TryGetComponent<MobData>(mobEntity);
        if (!mob) {
            // This must come before ForceTerminatePerks, which ends the phase that decides what to
            // undo. AssignPerk puts hold breath in the first slot only, so no other is checked.
            if (perks.Perk1.Kind == BuffKind::Active_HoldBreath) TerminateHoldBreathLogic(perks.Perk1, player);
            perks.ForceTerminatePerks();
            return;
        }

        // Starting before the loop below lets the perk's Start phase take effect in the same
        // update as the request.
        if (const auto* input = World().TryGetComponent<InputData>(mobEntity)) StartRequestedPerk(perks, *input);
        RunGlobalCooldown(perks, *mob);
        for (ActivePerkData* perk : perks.Slots()) {
            if (perk->Kind != BuffKind::None && perk->Buff != BuffState::Ready) ProcessPerk(perks, *perk, *mob, player);
        }
    });
}

}  // namespace battle
