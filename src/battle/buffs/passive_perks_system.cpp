#include "battle/buffs/buff_systems.h"
#include "battle/buffs/consumables_data.h"
#include "battle/movement/move_data.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "engine/random.h"
#include "gamedata/perks/buff_settings.h"

namespace battle {
namespace {

/// One perk of one player, at its level.
class PassivePerk {
public:
    /// The accumulators are the system's: every mob adds to them.
    PassivePerk(const SelectedBuff& buff, float& healthValueAccum, float& armorValueAccum, EntityWorld& world,
                MobData& mob, PlayerData& player)
        : _settings(buff.Type.TypedInfo<BuffSettings>()),
          _level(buff.Level),
          _healthValueAccum(healthValueAccum),
          _armorValueAccum(armorValueAccum),
          _world(world),
          _mob(mob),
          _player(player),
          _consumables(world.GetComponentData<ConsumablesData>(mob.Player)) {}

    void InvokePerk(PassivePerksSystem::EInvokePerkState stage) {
        if (!_settings) return;
        switch (stage) {
            case PassivePerksSystem::EInvokePerkState::OnPlayerReady: return OnPlayerReady();
            case PassivePerksSystem::EInvokePerkState::OnMobSpawn: return OnMobSpawn();
            case PassivePerksSystem::EInvokePerkState::Process: return Process();
        }
    }

private:
    template <class Settings>
    auto Value() const {
        return dynamic_cast<const Settings&>(*_settings).GetSettings(_level);
    }
    uint8_t Percent() const { return Value<PercentPerkSettings>(); }

    void OnPlayerReady() {
        StatsAccum& stats = _player.Stats;
        switch (_settings->Kind) {
            case BuffKind::Pass_HealthBoost: stats.AddPercent(MobStatType::Health, Percent()); break;
            case BuffKind::Pass_Endurance: stats.AddPercent(MobStatType::ActivePerkCooldown, -Percent()); break;
            case BuffKind::Pass_Reflexes: stats.AddPercent(MobStatType::MoveCooldown, -Percent()); break;
            case BuffKind::Pass_ReloadBoost: stats.AddPercent(MobStatType::ReloadTime, -Percent()); break;
            case BuffKind::Pass_UraniumBullets:
                stats.BaseStats.PiercingBulletDamage = Value<ImproveConsumablePerkSettings>();
                break;
            case BuffKind::Pass_Evade: stats.BaseStats.MoveDamageEvade = Percent(); break;
            case BuffKind::Pass_FraudDeath:
                stats.BaseStats.DeathAvoidChance = Value<FraudDeathPerkSettings>().ActivateChance;
                break;
            default: return ImproveConsumables();
        }
        _mob.Stats.UpdateStats(stats);
        // Maximum health, not maximum hit points: the boost fills health and leaves no armour.
        if (_settings->Kind == BuffKind::Pass_HealthBoost) _mob.SetHitPoints(_mob.Stats.MaxHealth());
    }

    void ImproveConsumables() {
        switch (_settings->Kind) {
            case BuffKind::Pass_Stimulator:
                _consumables.MedikitValue = MathUtils::ClampByte((100 + Value<ImproveConsumablePerkSettings>()) *
                                                                 _consumables.MedikitValue / 100);
                break;
            // The extra units raise the life's limit. Dealt as a count under the old limit, less the units that every
            // life brings, they could never raise the stock, and a perk smaller than those units took some away.
            case BuffKind::Pass_AddMedkits:
                _consumables.MedikitCountForLife += Value<MoreConsumablesPerkSettings>();
                break;
            case BuffKind::Pass_TacticalPockets:
                _consumables.CoverPiercingCountForLife += Value<MoreConsumablesPerkSettings>();
                break;
            default: break;
        }
    }

    // The first life's stock was dealt out before its limit rose.
    void OnMobSpawn() {
        const Consumables& carried = _player.Consumables;
        if (_settings->Kind == BuffKind::Pass_AddMedkits) _consumables.SetMedkitCount(carried.MediKitCount);
        if (_settings->Kind == BuffKind::Pass_TacticalPockets)
            _consumables.SetCoverPiercingCount(carried.CoverPiercingCount);
    }

    void Process() {
        switch (_settings->Kind) {
            case BuffKind::Pass_Adaptation:
                if (_mob.IsMakeKill()) _mob.RestoreHealth(Percent() * _mob.Stats.MaxHealth() / 100);
                break;
            case BuffKind::Pass_StunShot:
                if (_mob.IsMakeDamage() && !_mob.IsMakeKill()) TryStun();
                break;
            case BuffKind::Pass_FraudDeath:
                if (_mob.IsDeathAvoid()) RiseAgain();
                break;
            case BuffKind::Pass_HPRegen:
                _mob.IncreaseHitPoints(Regenerate(_healthValueAccum, _mob.Stats.MaxHealth()));
                break;
            case BuffKind::Pass_ArmorRegen:
                _mob.SetArmor(_mob.Armor() + Regenerate(_armorValueAccum, _mob.Stats.MaxArmor()));
                break;
            default: break;
        }
    }

    void TryStun() {
        const auto stun = Value<StunShotPerkSettings>();
        auto* victim = _world.TryGetComponent<MoveData>(EntitiesWorld::GetMobFromId(_mob.LastHittedRoomId));
        if (victim && Random::Value() < stun.ActivateChance / 100.0f) victim->MoveCooldownTimer += stun.StunTime;
    }

    void RiseAgain() {
        _mob.SetHitPoints(std::max(1, Value<FraudDeathPerkSettings>().HealthLeft * _mob.Stats.MaxHealth() / 100));
        Debug::Log("{0} - {1} - Restored {2} hp by Fraud death", "PassivePerksSystem", "ProcessPerks", _mob.Health());
    }

    /// The whole points that are due in this tick; the perk's percent is that of `maximum` in a minute. All mobs add to
    /// the one accumulator, and each whole point goes to the mob that makes it whole.
    uint16_t Regenerate(float& points, uint16_t maximum) const {
        constexpr float kMinute = 60;
        points += Percent() / 100.0f * maximum / kMinute * _world.DeltaTime();
        const auto whole = Truncate<uint16_t>(points);
        points -= whole;
        return whole;
    }

    const BuffSettings* _settings;
    BuffLevel _level;
    float& _healthValueAccum;
    float& _armorValueAccum;
    EntityWorld& _world;
    MobData& _mob;
    PlayerData& _player;
    ConsumablesData& _consumables;
};

}  // namespace

void PassivePerksSystem::OnUpdateProfiled() {
    World().ForEach<MobData>(_foreach);
}

void PassivePerksSystem::ProcessMob(MobData& mob) {
    auto* player = World().TryGetComponent<PlayerData>(mob.Player);
    if (!player || (!player->IsRealGamer() && !player->IsLocal())) return;
    const auto invokeAll = [&](EInvokePerkState stage) {
        for (const SelectedBuff buff : player->CharacterBuffs().GetEnumerator()) {
            PassivePerk(buff, _healthValueAccum, _armorValueAccum, World(), mob, *player).InvokePerk(stage);
        }
    };

    if (!player->IsPerksInited()) {
        player->SetIsPerksInited(true);
        invokeAll(EInvokePerkState::OnPlayerReady);
    }
    if (!mob.IsPerksInited()) {
        mob.SetIsPerksInited(true);
        invokeAll(EInvokePerkState::OnMobSpawn);
    }
    if (!player->IsLocal()) invokeAll(EInvokePerkState::Process);  // a client learns the effects from snapshots
}

}  // namespace battle
