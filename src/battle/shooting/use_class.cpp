/*
 * Carries a gun in a mob's hand through its cycle of firing, working the bolt and reloading. The
 * handlers keep no state of their own: the step reached is in the mob's UseState, the cartridges
 * are in the low byte of the item's value, and ShootNumber drives the spread. Each returns the
 * length of the action it began, and ActionDone picks the next step when that time is over. Client
 * and server run the same code, and the mob's id tells them apart where they must differ.
 */
#include "battle/shooting/use_class.h"

#include "battle/map/surface.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "battle/world/game_world.h"
#include "engine/physics/physics.h"
#include "engine/random.h"
#include "framework/log/debug.h"
#include "gamedata/matches/match_info.h"
#include "gamedata/weapons/weapon_info.h"
#include "modes/session/game_mode_data.h"

namespace battle {
namespace {

constexpr float kDeviationDistance = 10;  // metres at which a deviation is measured, in millimetres
constexpr float kDegreesPerDeviation = 0.005728813f;
constexpr float kNearDistance = 10;  // metres over which a tracer joins its bullet

const ShootTypeInfo& WeaponOf(const MobData& mob) {
    return mob.GetItemInHand.Type().RequiredInfo<ShootTypeInfo>();
}

uint8_t Cartridges(const MobData& mob) {
    return mob.GetItemInHand.ValueByteLo();
}

/// The server is a frame quicker, so that it is ready by the time a client that has waited in full acts again.
UseClass::ActionTime Lasting(const MobData& mob, uint16_t milliseconds) {
    // With a frame of 20 ms, 1000 ms last 980 on the server. The floor of 1 ms matters because a
    // length of 0 means that no action has begun.
    if (mob.Id().IsClientId()) return {milliseconds};
    return {Truncate<uint16_t>(std::max(milliseconds - Time::Delta() * 1000, 1.0f))};
}

/// A pause in the fire lets the spread narrow again.
void RecoverFromDispersion(MobData& mob, const UseClassData& use, const ShootTypeInfo& weapon) {
    constexpr float kKeptAfterAPause = 0.6f;
    // Counts the whole fade times since the last action ended; less than one changes nothing. With
    // 10 shots, a cup of 8 and one fade time, 8 * 0.6 is cut to 4, and 3 remain.
    const int faded = Truncate((Time::UnscaledNow() - use.UseClassActionDoneTime) * 1000 / weapon.DispersionFadeTime);
    if (faded < 1) return;
    const int kept = Truncate(std::min<int>(mob.Stats.ShootNumber, weapon.DispersionShootCup) * kKeptAfterAPause);
    mob.Stats.ShootNumber = std::max(0, kept - faded);
}

/// Settles where the bullet goes. What the shooter's side has fixed already holds.
void AimShot(ProjectileSpawnEvent& shot, const MobData& mob, InputData& input, const ShootTypeInfo& weapon) {
    shot.Deviation = ShootUseClass::GetDispersionDeviation(mob, weapon.Dispersion);
    if (mob.States.IsAim()) {
        shot.Deviation +=
            mob.Stats.GetCreatureShake(Time::UnscaledNow(), true) + mob.Stats.GetWeaponShake(Time::UnscaledNow());
    }
    shot.SourceRay = {mob.GetFireOrigin(), mob.HeadForward()};
    ShootUseClass::ApplyDeviation(shot.SourceRay, mob.Up(), shot.Deviation);
    // A zero direction means that none is fixed yet; the one worked out here then goes into the
    // input. Otherwise the fixed one replaces the deviated ray.
    if (const Vec3 fixed = Normalized(input.FireDirection); fixed != Vec3()) {
        shot.SourceRay.Direction = fixed;
    } else {
        input.FireDirection = shot.SourceRay.Direction;
    }
    // Hit boxes are masked out, so characters do not shorten the distance. A wall at 4 metres
    // gives 4.
    const auto near = Physics::Raycast(shot.SourceRay, kNearDistance, ~BattleLayers::kHitBoxesMask);
    shot.LerpDist = near ? near->Distance : kNearDistance;
}

void Fire(const SafeEntityManager& manager, Entity mobEntity, const MobData& mob, InputData& input,
          const PlayerData* owner) {
    const ShootTypeInfo& weapon = WeaponOf(mob);
    const Entity sessionEntity = EntitiesWorld::GetGameSessionEntity(mob.Id().SessionId());
    const auto& session = manager.GetComponentData<GameModeData>(sessionEntity);

    ProjectileSpawnEvent shot(mobEntity, mob);
    AimShot(shot, mob, input, weapon);
    shot.ShootNumber = static_cast<uint8_t>(mob.Stats.ShootNumber);
    shot.K_DamageOnZeroSpeed = weapon.K_DamageOnZeroSpeed;
    // A sail of 0 takes the wind's hold off the bullet in matches without ballistics.
    shot.KWindSail = session.MatchId().RequiredInfo<MatchInfo>().EnableBallistic() ? weapon.K_WindSail : 0;
    shot.Wind = session.CurrentWind();
    shot.IsBot = mob.IsBot();
    shot.IsFakeShot = input.FakeShot();
    // A bot that has taken a mob over finds the last time of its human in the input.
    const bool hasClientTime = input.ClientTime > 0 && !(owner && owner->HasBot());
    shot.SpawnTime = hasClientTime ? input.ClientTime : session.PlayTimeSynced();

    Debug::LogCombat("[ShootUseClass] spawn bullet from {0}", mob.Id());
    Game::World()->Factory.Projectile.Create(manager, sessionEntity, shot);
}

// Each axis draws its own spread. With no spread, a recoil of 100 along y lowers HeadAngle by
// about 0.57 degrees.
void KickByRecoil(MobData& mob) {
    const float spread = mob.Stats.RecoilDeviation();
    mob.BodyAngle += (mob.Stats.Recoil().x + Random::Range(-spread, spread)) * kDegreesPerDeviation;
    mob.HeadAngle -= (mob.Stats.Recoil().y + Random::Range(-spread, spread)) * kDegreesPerDeviation;
}

}  // namespace

UseClass::ActionTime UseClass::ActionDone(MobData& mob, InputData& /*input*/) const {
    mob.States.SetUseState(Mob::EUseState::None);
    return NoAction;
}

// The screen ray starts elsewhere than the weapon, so the direction is taken from the fire origin
// to the point that the screen ray meets.
Ray UseClass::GetCreatureFireRay(const MobData& mob, std::optional<Ray> screenRay, float maxDistance) {
    const Vec3 origin = mob.GetFireOrigin();
    return {origin, screenRay ? Normalized(Raycast(*screenRay, maxDistance).Point - origin) : mob.HeadForward()};
}

UseClass::RaycastHit UseClass::Raycast(const Ray& ray, float maxDistance) {
    constexpr float kVeryFar = 100'500;
    const auto hit = Physics::Raycast(ray, maxDistance);
    // On a miss the point lies far beyond maxDistance, and the normal faces back along the ray.
    return hit ? RaycastHit{true, hit->Normal, hit->Point} : RaycastHit{false, -ray.Direction, ray.At(kVeryFar)};
}

UseClass::ActionTime ShootUseClass::Init(MobData& mob) const {
    mob.Stats.Ammo = EntityType::None;
    return {WeaponOf(mob).TakeOutTime};
}

UseClass::ActionTime ShootUseClass::TryStartAction(const SafeEntityManager& manager, Entity mobEntity, MobData& mob,
                                                   UseClassData& use, InputData& input) const {
    mob.States.SetUseState(Mob::EUseState::Use);
    if (Cartridges(mob) == 0) return StartReloadAction(mob, input);

    // Has to come before Fire, which reads ShootNumber for the spread. The cartridge can be taken
    // without wrapping below zero, as an empty magazine has returned above.
    RecoverFromDispersion(mob, use, WeaponOf(mob));
    mob.GetItemInHand.SetValueByteLo(Cartridges(mob) - 1);
    mob.IncrementTick();
    auto* owner = manager.TryGetComponent<PlayerData>(mob.Player);
    Fire(manager, mobEntity, mob, input, owner);

    // Raised after the shot, so it widens only the next one.
    ++mob.Stats.ShootNumber;
    mob.SetIsMakeShot(true);
    if (owner) {
        ++owner->TotalShoots;
        if (mob.Stats.BulletType() == EBullet::Bullet) ++owner->Ammo;
    }
    if (!mob.IsBot()) KickByRecoil(mob);
    return Lasting(mob, mob.Stats.UseTime());
}

// A reload that ends while the mob is not idle adds no cartridge and just frees the hand. After
// the last round of a bolt rifle the order is Use, BoltAction, Reload, as the bolt is tested
// before the empty magazine.
UseClass::ActionTime ShootUseClass::ActionDone(MobData& mob, InputData& input) const {
    const Mob::EUseState state = mob.States.UseState();
    if (state == Mob::EUseState::Reload && mob.States.MobState() == Mob::EState::Idle)
        return FinishReloadStep(mob, input);
    if (state == Mob::EUseState::Use && WeaponOf(mob).IsBolt()) return StartBoltAction(mob);
    const bool hasFired = state == Mob::EUseState::Use || state == Mob::EUseState::BoltAction;
    if (hasFired && Cartridges(mob) == 0) return StartReloadAction(mob, input);
    return UseClass::ActionDone(mob, input);
}

// Only the server adds cartridges; a client learns of them from its snapshots.
UseClass::ActionTime ShootUseClass::FinishReloadStep(MobData& mob, InputData& input) const {
    const ShootTypeInfo& weapon = WeaponOf(mob);
    const uint8_t capacity = mob.Stats.MagazineCap();
    // A swappable magazine fills in one step. Otherwise each step adds one: from 3 of 5, two steps
    // are needed, each begun anew by StartReloadAction below.
    if (mob.Id().IsServerId()) {
        mob.GetItemInHand.SetValueByteLo(weapon.IsSwappableMagazin ? capacity
                                                                   : std::min<int>(Cartridges(mob) + 1, capacity));
    }
    mob.IncrementTick();
    if (weapon.IsSwappableMagazin) return UseClass::ActionDone(mob, input);
    if (Cartridges(mob) < capacity) return StartReloadAction(mob, input);
    return weapon.IsBolt() ? StartBoltAction(mob) : UseClass::ActionDone(mob, input);
}

UseClass::ActionTime ShootUseClass::Idle(MobData& mob, InputData& input) const {
    // The server follows the player's request, the client the server's word. An empty magazine
    // asks by itself on both, but StartReloadAction still holds the client back.
    const bool wantsReload = mob.Id().IsServerId() ? input.Reload() : input.ServerReloading();
    return wantsReload || Cartridges(mob) == 0 ? StartReloadAction(mob, input) : NoAction;
}

UseClass::ActionTime ShootUseClass::StartReloadAction(MobData& mob, const InputData& input) {
    const bool mayReload = mob.Id().IsServerId() || input.ServerReloading();
    // This also ends a reload under way, when the magazine is full or the server has stopped it,
    // by freeing the hand for the next shot.
    if (!mayReload || Cartridges(mob) >= mob.Stats.MagazineCap()) {
        if (mob.States.UseState() == Mob::EUseState::Reload) mob.States.SetUseState(Mob::EUseState::None);
        return NoAction;
    }
    if (mob.States.MobState() != Mob::EState::Idle) return NoAction;

    mob.States.SetUseState(Mob::EUseState::Reload);
    mob.Stats.ShootNumber = 0;
    mob.SetIsReloading(true);
    mob.AutoSeekCover();
    if (PlayerData* owner = EntitiesWorld::TryGetPlayerData(mob.Id())) {
        owner->CollectQuestsEvent_Reset(EntitiesWorld::GetGameSession(mob.Id().SessionId()), EBattleScoreReset::Reload);
    }
    return Lasting(mob, mob.Stats.ReloadTime());
}

UseClass::ActionTime ShootUseClass::StartBoltAction(MobData& mob) {
    mob.States.SetUseState(Mob::EUseState::BoltAction);
    return Lasting(mob, mob.Stats.BoltTime());
}

// The radius is drawn evenly, not the area, so shots gather towards the centre. Only humans who
// are not aiming get the extra factor.
Vec2 ShootUseClass::GetDispersionDeviation(const MobData& mob, const AnimationCurve& curve) {
    float radius = Random::Range(0.0f, curve.Evaluate(mob.Stats.ShootNumber));
    if (!mob.States.IsAim() && !mob.IsBot()) radius *= WeaponOf(mob).K_NotInAimDispersion;
    const float angle = Random::Range(0.0f, 2 * kPi);
    return radius * Vec2(std::sin(angle), std::cos(angle));
}

// Adds the offset, turned from millimetres to metres, at 10 metres along the ray: a deviation of
// 50 moves the end by 0.05 and turns the ray by about 0.29 degrees. The up vector must not lie
// along the ray, or there is no sideways direction.
void ShootUseClass::ApplyDeviation(Ray& ray, Vec3 up, Vec2 deviation) {
    const Vec3 right = Normalized(Cross(-ray.Direction, up));
    const Vec3 above = Normalized(Cross(ray.Direction, right));
    ray.Direction =
        Normalized(ray.Direction * kDeviationDistance + (right * deviation.x + above * deviation.y) / 1000.0f);
}

}  // namespace battle
