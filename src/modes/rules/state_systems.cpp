/*
 * Advances the cover and aim of mobs and the movement state of NPCs by one tick. For a mob,
 * OnExecute lowers the cover cooldown, then runs a short-lived Stance, first for cover and then
 * for aim. The input changes only wishes, IsSeekingCover and IsWantsAim; the actual state follows
 * when reload, movement and shoot point allow it. Since cover goes first, it works with the aim
 * state from before this tick's aim step, so a mob that begins to aim leaves cover one tick later.
 */
#include "modes/rules/state_systems.h"

#include "battle/mobs/input_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/mobs/use_class_data.h"
#include "battle/movement/move_data.h"
#include "battle/movement/navmesh_move_data.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "core/entities/entity_extensions.h"
#include "engine/frame/time.h"
#include "gamedata/weapons/weapon_info.h"

namespace modes {
namespace {

/// One server tick of a mob's cover and aim.
class Stance {
public:
    Stance(Entity entity, MobData& mob, const InputData& input)
        : _entity(entity), _mob(mob), _states(mob.States), _input(input) {}

    void ProcessCoverState(const MoveData& move, float delta) {
        if (_input.ToggleCover() && _mob.CoverCooldownTimer <= 0) _states.SetIsSeekingCover(!_states.IsSeekingCover());
        bool wantsCover = _states.IsSeekingCover();
        // The mob is to leave cover in the middle of a reload. With a swappable magazine only the
        // local wish is overridden: IsSeekingCover stays false, so the mob leaves cover once the
        // reload is over. Other reloads are cut off and cover ends in this tick.
        if (IsReloading() && _states.IsInCover() && !wantsCover) {
            wantsCover = Weapon().IsSwappableMagazin;  // a magazine is changed to the end
            if (!wantsCover) StopWeaponReload();
        }

        const bool inCover = wantsCover && !_states.IsAim() && _states.MobState() != Mob::EState::Run &&
                             ShootPointETypeExtensions::HasCover(move.TargetType());
        // Counters and quest events belong to the change, so they must not run on each tick spent
        // in cover.
        if (inCover != _states.IsInCover()) SetInCover(inCover);
        if (inCover) Player().CoverJoinTime += delta;
    }

    void ProcessAimState() {
        if (_input.InAim()) _states.SetIsWantsAim(true);
        // Tested last, so leaving the aim wins if both inputs come in one tick.
        if (_input.OutAim()) _states.SetIsWantsAim(false);
        if (_states.IsWantsAim() && IsReloading() && !_states.IsAim() && !Weapon().IsSwappableMagazin)
            StopWeaponReload();

        const bool aims = _states.IsWantsAim() && !IsReloading() && _states.MobState() == Mob::EState::Idle;
        if (aims == _states.IsAim()) return;
        // Otherwise the old wish would take the mob back into cover as soon as it stops aiming.
        if (aims) _states.SetIsSeekingCover(false);
        _states.Internal_SetIsAim(aims);
        ByteExtensions::SafeIncrease(Player().AimUsed, 1);
    }

private:
    bool IsReloading() const { return _states.UseState() == Mob::EUseState::Reload; }
    const ShootTypeInfo& Weapon() const { return _mob.GetItemInHand.Type().RequiredInfo<ShootTypeInfo>(); }
    PlayerData& Player() const { return GetComponent<PlayerData>(_mob.Player); }

    void SetInCover(bool inCover) {
        _states.Internal_SetIsInCover(inCover, _mob);
        PlayerData& player = Player();
        const GameModeData& session = EntitiesWorld::GetGameSession(_mob.Id().SessionId());
        ByteExtensions::SafeIncrease(player.CoverJoin, 1);
        // Cover regained without a toggle in this tick, for example after a run, raises no
        // Flags_CoverEntered event.
        if (inCover && _input.ToggleCover()) {
            player.CollectQuestsEvent_MiscAction(session, EMiscActionProps::Flags_CoverEntered, 0);
        }
        player.CollectQuestsEvent_Reset(session, EBattleScoreReset::EnterCover);
    }

    void StopWeaponReload() {
        auto& use = GetComponent<UseClassData>(_entity);
        use.Clear();
        if (Weapon().IsBolt()) {  // the bolt must still be closed
            use.SetHasActiveAction(true);
            // On the unscaled clock that the use classes read: stamped on the world's time, it would end early or late.
            use.UseClassActionDoneTime = Time::UnscaledNow();
            // ReloadTime counts thousandths: 2500 gives a countdown of 2.5.
            use.ActionCountdown = _mob.Stats.ReloadTime() / 1000.0f;
        }
        _states.SetUseState(Mob::EUseState::None);
    }

    Entity _entity;
    MobData& _mob;
    MobStates& _states;
    const InputData& _input;
};

}  // namespace

void GM_UpdateMobStateSystem::OnUpdateProfiled() {
    World().ForEach<MobData, MoveData, InputData>(
        [this](Entity entity, MobData& mob, const MoveData& move, const InputData& input) {
            OnExecute(entity, mob, move, input);
        });
}

void GM_UpdateMobStateSystem::OnExecute(Entity mobEntity, MobData& mob, const MoveData& move,
                                        const InputData& input) const {
    const float delta = World().DeltaTime();
    const bool concentrates = mob.Stats.ActivePerk() == BuffKind::Active_Concentration;
    // Lowered before the stance runs, so a toggle counts in the same tick that the timer reaches
    // 0: 0.01 left minus a delta of 0.02 is cut to 0. With Active_Concentration the timer follows
    // unscaled time and isn't stretched when the world runs slower.
    mob.CoverCooldownTimer = std::max(0.0f, mob.CoverCooldownTimer - (concentrates ? Time::UnscaledDelta() : delta));
    if (mob.Id().IsClientId()) return;

    Stance stance(mobEntity, mob, input);
    stance.ProcessCoverState(move, delta);
    stance.ProcessAimState();
}

void GM_UpdateNpcStateSystem::OnUpdateProfiled() {
    World().ForEach<NpcData, NavmeshMoveData>(&OnExecute);
}

void GM_UpdateNpcStateSystem::OnExecute(NpcData& npc, const NavmeshMoveData& move) {
    using enum NpcData::EState;
    // Other states are left as they are, so movement can't overwrite them.
    if (npc.State() != Idle && npc.State() != Walk && npc.State() != Run) return;
    const auto gait = move.MoveType == NavmeshMoveData::EMoveType::Run ? Run : Walk;
    npc.SetState(move.IsMoving() ? gait : Idle);
}

}  // namespace modes
