/*
 * Turns the tick's hit components into lost hit points, death and kill events, hit counters and
 * goal reports. OnUpdateProfiled sends a player's hit on a mob to ProcessMobHit, and a hit on an
 * NPC or from a source without a player to ProcessNpcHit. The handlers change stack copies and
 * store them back after raising their events, so a change made meanwhile to a stored record that
 * has a copy is overwritten. Damage comes first, then death, then the shooter's goals read the
 * finished report.
 */
#include "battle/shooting/mob_hit_system.h"

#include <optional>
#include <type_traits>

#include "battle/mobs/mob_data.h"
#include "battle/mobs/use_class_data.h"
#include "battle/movement/move_data.h"
#include "battle/players/player_data.h"
#include "battle/shooting/kill_scoring.h"
#include "battle/world/entities_world.h"
#include "engine/frame/time.h"
#include "engine/random.h"
#include "framework/log/debug.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/matches/match_info.h"
#include "gamedata/world/mob_info.h"
#include "modes/session/game_mode_data.h"

namespace battle {
namespace {

// A weapon's own head multiplier replaces the common one unless it is 0: with 2.5 on the weapon
// and 2 in the settings, the head counts 2.5. Arms share the factor of the legs.
float BodyPartFactor(EBodyPart part, const HitComponent& hit) {
    const CommonSettings& factors = GDInfo::Current().Mobs().Common();
    switch (part) {
        case EBodyPart::Head: return hit.WeaponHeadDamageMult != 0 ? hit.WeaponHeadDamageMult : factors.K_HeadDamage;
        case EBodyPart::Chest: return factors.K_ChestDamage;
        case EBodyPart::Stomach: return factors.K_StomachDamage;
        case EBodyPart::LLeg:
        case EBodyPart::RLeg:
        case EBodyPart::LArm:
        case EBodyPart::RArm: return factors.K_LegsDamage;
        default: return 1;
    }
}

float Quotient(int part, int whole) {
    return whole == 0 ? 0 : static_cast<float>(part) / static_cast<float>(whole);
}

/// A whole-number quotient: 1 at full, else 0.
uint16_t WholeQuotient(int part, int whole) {
    return whole == 0 ? 0 : part / whole;
}

// The chance is in percent: at 25, a draw below 0.25 avoids the death. The flag is set on the
// caller's copy and lasts because both callers store that copy afterwards.
bool CheatsDeath(MobData& mob) {
    if (Random::Value() >= mob.Stats.DeathAvoidChance() / 100.0f) return false;
    Debug::Log("[Shooting_MobHitSystem] - OnExecute: Fraud death -> {0}", mob.Id());
    mob.SetIsDeathAvoid(true);
    return true;
}

void CountHit(PlayerData& shooter, const HitComponent& hit) {
    ++shooter.TotalHits;
    if (hit.BodyParts == EBodyPart::Head) ++shooter.TotalHeadShots;
}

/// What goals may ask about the hit and its shooter; the caller adds the target.
HitReport ReportOf(const HitComponent& hit, float share, const MobData* source) {
    HitReport report;
    report.Hit = hit;
    // The report keeps whole points only; the kill event carries the share with its fraction.
    report.DamagePercent = Truncate<uint8_t>(share);
    if (source) {
        report.SelfAim = source->States.IsAim();
        report.SourceMobHpPercent = WholeQuotient(source->HitPoints(), source->Stats.MaxHitPoints());
    }
    return report;
}

/// Raises the kill event and, on the host, scores it.
Int16Flags AnnounceKill(const SafeEntityManager& manager, PlayerData& killer, const MobKillEvent& kill) {
    // The event goes out on either side. Without a session, or where this side is not its host,
    // the answer is an empty set of streaks.
    EntitiesWorld::Raise(manager, kill);
    GameModeData* session = EntitiesWorld::TryGetGameSession(killer.Id.SessionId());
    return session && session->IsHost ? DistributeScoresOfKiller(*session, killer, kill) : Int16Flags{};
}

// A hit copies these in and stores them back: they must own no memory, so a copy never allocates.
static_assert(std::is_trivially_destructible_v<PlayerData> && std::is_trivially_destructible_v<GameModeData> &&
              std::is_trivially_destructible_v<MobData> && std::is_trivially_destructible_v<NpcData>);

}  // namespace

HitComponent::HitComponent(MobId source, Entity targetEntity, float damage)
    : Damage(Truncate<uint16_t>(damage)), Source(source), TargetEntity(targetEntity) {}

uint16_t BodyPartsExtensions::GetDamage(EBodyPart part, const HitComponent& hit) {
    return Truncate<uint16_t>(RoundHalfEven(BodyPartFactor(part, hit) * hit.Damage));
}

void Shooting_MobHitSystem::OnUpdateProfiled() {
    World().ForEach<HitComponent>([this](HitComponent& hit) {
        if (hit.TargetEntity.IsNull()) return;
        // A player's hit on an NPC never reaches the mob path, and a player's hit on an entity
        // with neither component is dropped silently.
        if (World().HasComponent<NpcData>(hit.TargetEntity) || !hit.Source.HasPlayer()) {
            ProcessNpcHit(hit);
        } else if (const auto* stored = World().TryGetComponent<MobData>(hit.TargetEntity)) {
            MobData target = *stored;
            ProcessMobHit(hit, target);
        }
    });
}

bool Shooting_MobHitSystem::IsOnlyShown(const HitComponent& hit) const {
    return hit.Source.IsNull() ? EntitiesWorld::IsClientWorld(World()) : hit.Source.IsClientId();
}

// The steps run in a fixed order and only the first one rounds. For example, 40 at a body part
// factor of 2 gives 80, a killer shot of 1.5 makes 120, an evasion of 25 on a moving target leaves
// 90, and a match factor of 0.5 ends at 45.
float Shooting_MobHitSystem::CalculateDamage(const HitComponent& hit, const MobData& target) const {
    const float byBodyPart = BodyPartsExtensions::GetDamage(hit.BodyParts, hit);
    float damage = byBodyPart;

    const MobData* source = EntitiesWorld::TryGetMobData(hit.Source);
    if (hit.Bullet == EBullet::KillerShotBullet && source) {
        damage *= source->Stats.KillerShotPerkMultiplier();
        Debug::Log("[Shooting_MobHitSystem] Mob {0} makes a Killer Shot, damage multiplied by {1}", hit.Source,
                   source->Stats.KillerShotPerkMultiplier());
    }
    const float byKillerShot = damage;

    const auto* move = World().TryGetComponent<MoveData>(hit.TargetEntity);
    if (move && move->IsMoving()) damage -= damage * target.Stats.MoveDamageEvade() / 100;
    const float byMove = damage;

    const float matchFactor =
        EntitiesWorld::GetGameSession(target.Id().SessionId()).MatchId().RequiredInfo<MatchInfo>().KDamageMultiplier();
    // Applied after byMove was taken, so the last figure in the log does not include the match
    // factor.
    damage *= matchFactor;
    // Each step has a figure of its own; numbered afresh in the second half, the line would repeat the first two.
    Debug::Log(
        "[Shooting_MobHitSystem] - CalculateDamage: {0} -> bodyParts -> {1} -> killerShot -> {2} -> kRead -> {3} -> "
        "kHeadHit -> {4} -> move -> {5}",
        hit.Damage, byBodyPart, byKillerShot, matchFactor, BodyPartFactor(hit.BodyParts, hit), byMove);
    return damage;
}

void Shooting_MobHitSystem::ProcessMobHit(HitComponent& hit, MobData& target) {
    const uint16_t sessionId = hit.Source.SessionId();
    GameModeData session = EntitiesWorld::GetGameSession(sessionId);
    if (session.State() != GameMode::EState::GameLoop) return;

    // The players' records and the session are plain values: copies on the stack, stored back through a fresh look-up.
    const PlayerData* storedShooter = EntitiesWorld::TryGetPlayerData(hit.Source);
    const auto* storedOwner = World().TryGetComponent<PlayerData>(target.Player);
    std::optional<PlayerData> shooterCopy;
    if (storedShooter) {
        shooterCopy = *storedShooter;
        CountHit(*shooterCopy, hit);
        shooterCopy->LastDamagedPlayer = target.Player;
        // Stored at once, because the returns below for zero damage, a shown hit or a dead target
        // would otherwise lose the count. The same copy is stored again at the end.
        StoreBack(hit.Source, *shooterCopy);
    }
    PlayerData* shooter = shooterCopy ? &*shooterCopy : nullptr;
    // A player who hits its own mob is one record: a copy of its own would be stored over the other.
    std::optional<PlayerData> ownerCopy;
    if (storedOwner && storedOwner != storedShooter) ownerCopy = *storedOwner;
    // When one player is both owner and shooter, the two pointers share a copy, so the goal reset
    // and the hit add up in a single record.
    PlayerData* owner = storedOwner == nullptr ? nullptr : ownerCopy ? &*ownerCopy : shooter;

    // A mob that hits itself is one record: a copy of its own would store back the hit points it had before the hit.
    const bool isSelfHit = hit.Source == target.Id();
    std::optional<MobData> sourceCopy;
    if (const MobData* stored = EntitiesWorld::TryGetMobData(hit.Source); stored && !isSelfHit) sourceCopy = *stored;
    // In a self hit this points at target, so the flags set through source reach the copy stored
    // for the target.
    MobData* source = isSelfHit ? &target : sourceCopy ? &*sourceCopy : nullptr;

    // Kept before the factors overwrite hit.Damage, for the kill event's quotient: 30 incoming,
    // raised to 60 on a mob with 45 points left, gives 45 / 30 = 1.5.
    const uint16_t incoming = hit.Damage;
    // Written into the component itself, so later readers of the hit see the final damage. A
    // result below 1 becomes 0 and ends the hit.
    hit.Damage = Truncate<uint16_t>(CalculateDamage(hit, target));
    if (hit.Damage == 0) return;
    target.LastHitterRoomId = hit.Source;
    if (IsOnlyShown(hit) || target.HitPoints() == 0) return StoreBack(hit.TargetEntity, target);

    const bool isHeadShot = hit.BodyParts == EBodyPart::Head;
    // Must be taken before the points go down. With 80 damage against 30 points left it is 30,
    // while the hit records get the full 80.
    const uint16_t dealt = std::min(hit.Damage, target.HitPoints());
    target.DecreaseHitPoints(hit.Damage);
    target.HitRecords.Add(hit.Damage, hit.Source);
    target.SetIsGetDamage(true);
    if (isHeadShot) target.SetIsGetHeadshot(true);

    const float share = target.HitRecords.ShareOf(hit.Source);
    HitReport report = ReportOf(hit, share, source);
    report.TargetMobHpPercent = WholeQuotient(target.HitPoints(), target.Stats.MaxHitPoints());
    report.TargetMobState = static_cast<EMobState>(target.States.MobState());
    report.HitTarget = target.Player.IsNull() ? EHitTarget::Mob : EHitTarget::Player;
    report.TargetSkinData = target.Skin;
    if (owner) {
        // The owner's reset comes before the shooter collects the hit; if both are one player, the
        // hit is thus counted after the reset.
        owner->CollectQuestsEvent_Reset(session, EBattleScoreReset::Hit);
        report.TargetLine = owner->LastShootPoint.Group();
    }

    // The order of the tests matters: the chance is drawn only for a hit that takes the last
    // points.
    if (target.HitPoints() == 0 && !CheatsDeath(target)) {
        Kill({target, source, owner, shooter, session}, report,
             {hit.Source, hit.Bullet, hit.Item, target.Id(), hit.BodyParts, share, Quotient(dealt, incoming)});
    }
    if (ownerCopy) StoreBack(target.Player, *ownerCopy);
    if (source) {
        // Nothing else keeps whom a mob hit last, and a stunning shot would then stun nobody.
        source->LastHittedRoomId = target.Id();
        source->SetIsMakeDamage(true);
        if (isHeadShot) source->SetIsMakeHeadshot(true);
    }
    // Has to follow the block above, since in a self hit source is this same copy.
    StoreBack(hit.TargetEntity, target);
    if (sourceCopy) StoreBack(hit.Source, *sourceCopy);
    // Counted after Kill has distributed the scores, so the scoring sees the killer without this
    // kill, while the goals below see it included.
    if (report.IsKill && shooter) shooter->AddKill();
    if (shooter) {
        shooter->CollectQuestsEvent_Hit(session, report);
        StoreBack(hit.Source, *shooter);
    }
    // The session goes back last, since the scoring and the goal calls above were all given this
    // copy.
    if (GameModeData* stored = EntitiesWorld::TryGetGameSession(sessionId)) *stored = session;
}

template <class Component>
void Shooting_MobHitSystem::StoreBack(Entity entity, const Component& copy) {
    // Looked up afresh: the events raised on the way add entities to the store.
    if (auto* stored = World().TryGetComponent<Component>(entity)) *stored = copy;
}

void Shooting_MobHitSystem::StoreBack(MobId id, const PlayerData& copy) {
    if (PlayerData* stored = EntitiesWorld::TryGetPlayerData(id)) *stored = copy;
}

void Shooting_MobHitSystem::StoreBack(MobId id, const MobData& copy) {
    if (MobData* stored = EntitiesWorld::TryGetMobData(id)) *stored = copy;
}

// Completes the report that the caller then passes to the shooter's goals. Without a player record
// for the killer, the death event still goes out, but there is no kill event and no score.
void Shooting_MobHitSystem::Kill(const KillRecords& records, HitReport& report, const MobKillEvent& kill) {
    const HitComponent& hit = report.Hit;
    const MobData& victim = records.Victim;
    Debug::Log("[Shooting_MobHitSystem] - OnExecute: Death -> {0}", victim.Id());
    report.IsKill = true;
    if (auto* use = World().TryGetComponent<UseClassData>(hit.TargetEntity)) use->Clear();
    EntitiesWorld::Raise(EntityManager(),
                         MobDeathEvent{victim.Id(), hit.Source, hit.Item, hit.Point, hit.Dir, hit.BodyParts});

    if (records.Owner) {
        records.Owner->ReadyForSpawn = false;
        records.Owner->CollectQuestsEvent_Reset(records.Session, EBattleScoreReset::Death);
    }
    if (records.Killer) {
        records.Killer->SetKillTime(Time::UnscaledNow());
        EntitiesWorld::Raise(EntityManager(), kill);
        if (records.Session.IsHost)
            report.KillStreaks = DistributeScoresOfKiller(records.Session, *records.Killer, kill);
    }
    // In a self hit Source is the victim, and a mob gets no credit for killing itself.
    if (records.Source && hit.Source != victim.Id()) records.Source->MakeKill(victim.Player);
}

void Shooting_MobHitSystem::AddKillStreakScore(Entity /*player*/, EKillStreak /*killStreak*/, uint16_t /*score*/) {}

void Shooting_MobHitSystem::ProcessNpcHit(HitComponent& hit) {
    // MobData is looked for first, so an entity that has both components takes the hit as a mob.
    if (const auto* mob = World().TryGetComponent<MobData>(hit.TargetEntity)) {
        MobData target = *mob;
        return ProcessHitByNpc(hit, target);
    }
    if (const auto* npc = World().TryGetComponent<NpcData>(hit.TargetEntity)) {
        NpcData target = *npc;
        return ProcessHitOnNpc(hit, target);
    }
    Debug::LogError("[{0}]-[{1}] - unexpected shoot case, source entity {2}, target entity {3}",
                    "Shooting_MobHitSystem", "ProcessNpcHit", EntitiesWorld::GetActorFromId(hit.Source),
                    hit.TargetEntity);
}

// The damage is taken as it comes, without body part, movement or match factors, and nothing goes
// into hit records, scores or goals.
void Shooting_MobHitSystem::ProcessHitByNpc(const HitComponent& hit, MobData& target) {
    target.LastHitterRoomId = hit.Source;
    // A second hit on a mob that has no hit points left would raise a second death for it, or cheat death again.
    if (IsOnlyShown(hit) || target.HitPoints() == 0) return StoreBack(hit.TargetEntity, target);
    target.DecreaseHitPoints(hit.Damage);
    if (target.HitPoints() == 0 && !CheatsDeath(target)) {
        EntitiesWorld::Raise(EntityManager(),
                             MobDeathEvent{target.Id(), hit.Source, {}, hit.Point, hit.Dir, hit.BodyParts});
    }
    StoreBack(hit.TargetEntity, target);
}

// Only the head changes the figure: 30 with an NPC multiplier of 1.5 and a weapon multiplier of 2
// gives 90.
float Shooting_MobHitSystem::CalculateNpcDamage(const HitComponent& hit) const {
    if (hit.BodyParts != EBodyPart::Head) return hit.Damage;
    const float headMult =
        World().GetComponentData<EntityType>(hit.TargetEntity).RequiredInfo<NpcInfo>().HeadDamageMult;
    const float damage = headMult * hit.WeaponHeadDamageMult * hit.Damage;
    Debug::Log(
        "[Shooting_MobHitSystem] - CalculateDamage: base damage {0} * body part mult {1} * weapon head mult {2} = {3}",
        hit.Damage, headMult, hit.WeaponHeadDamageMult, damage);
    return damage;
}

void Shooting_MobHitSystem::ProcessHitOnNpc(HitComponent& hit, NpcData& target) {
    hit.Damage = Truncate<uint16_t>(RoundHalfEven(CalculateNpcDamage(hit)));
    // A client leaves the health to the server's snapshots: the hit's view waits for their drop to show the hit.
    if (IsOnlyShown(hit)) return;
    // A second hit on an NPC that has died in this tick would raise its death again and count a second kill.
    if (target.Health == 0) return;

    // Capped, because the unsigned health would otherwise wrap round: 50 damage on 20 health takes
    // 20.
    const uint16_t dealt = std::min(hit.Damage, target.Health);
    target.Health -= dealt;
    const bool isKill = target.Health == 0;
    if (isKill) {
        target.SetState(NpcData::EState::Dead);
        EntitiesWorld::Raise(EntityManager(), NpcDeathEvent{hit.Source, hit.TargetEntity, hit.BodyParts, hit.Point});
    }
    // Stored before the shooter is looked up, because a hit without a player record returns there
    // and must still hurt the NPC.
    StoreBack(hit.TargetEntity, target);

    const PlayerData* stored = EntitiesWorld::TryGetPlayerData(hit.Source);
    if (!stored) return;
    PlayerData copy = *stored;
    PlayerData* shooter = &copy;
    if (isKill) {
        shooter->SetKillTime(Time::UnscaledNow());
        shooter->AddKill();
    }
    CountHit(*shooter, hit);

    // Missions score by the hit: each one counts as a kill, fatal or not.
    const float share = target.HitRecords.ShareOf(hit.Source);
    HitReport report = ReportOf(hit, share, EntitiesWorld::TryGetMobData(hit.Source));
    report.IsKill = isKill;
    report.TargetMobHpPercent = WholeQuotient(target.Health, target.HealthMax);
    report.TargetMobState = static_cast<EMobState>(target.State());
    report.HitTarget = EHitTarget::Mob;
    // The quotient uses the damage after the head factors: 20 taken of 50 gives 0.4. A hit of 0
    // damage gets this far too, and Quotient then answers 0.
    report.KillStreaks =
        AnnounceKill(EntityManager(), *shooter,
                     {hit.Source, hit.Bullet, hit.Item, target.Id, hit.BodyParts, share, Quotient(dealt, hit.Damage)});
    // Read after the scoring, which works on the stored session directly and not on a copy.
    const GameModeData& session = EntitiesWorld::GetGameSession(hit.Source.SessionId());
    if (session.IsHost) shooter->CollectQuestsEvent_Hit(session, report);
    StoreBack(hit.Source, copy);
}

}  // namespace battle
