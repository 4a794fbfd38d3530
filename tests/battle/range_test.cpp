/*
 * Builds a small shooting range as a scene in text, starts a server world on it and gives tests
 * the means to seat fighters, queue hits and advance time. The constructor has to put the scene
 * and the map loader in place before the world starts, and then opens session 1. Join fills in a
 * player's record and leaves the mob to SpawnMob. Tick runs one round: forget old events, raise
 * queued strikes, step, advance play time, clear input. Firing and waiting are built on Tick.
 */
#include "battle/range_test.h"

#include "battle/bots/bot_sight.h"
#include "battle/buffs/consumables_data.h"
#include "battle/mobs/use_class_data.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "gamedata/design_data.h"

namespace battle {
namespace {

std::string Way(std::string_view from, std::string_view to, std::string_view more = "") {
    return Format("<Object><WaySegment _point1='#{0}' _point2='#{1}' {2}/></Object>", from, to, more);
}

/// The group's own node stands three metres behind its first point.
std::string GroupAt(int number, float z, std::vector<float> xs, std::string_view settings = "", bool isJoined = true) {
    // xs must hold at least one position, as the first places the group's node. Points are
    // relative to that node: group 1 has it at (-4, 0, -3), so its second point, at offset (4, 0,
    // 3), lands on (0, 0, 0).
    std::string xml = Format("<Object id='g{0}' name='G{0}' position='{1} 0 {2}'><ShootPointGroup Number='{0}'/>",
                             number, xs[0], z - 3);
    for (size_t i = 0; i < xs.size(); ++i) {
        const std::string id = Format("p{0}_{1}", number, i);
        xml += Format("<Object id='{0}' name='{0}' position='{1} 0 3' rotation='0 {2} 0'><ShootPoint {3}/></Object>",
                      id, xs[i] - xs[0], z > 0 ? 180 : 0, settings);
        if (isJoined) xml += Way(id, Format("g{0}", number));
    }
    return xml + "</Object>";
}

std::string RangeScene() {
    // The floor box is 1 high and centred at y = -0.5, so its top lies at y = 0, where the mobs
    // stand.
    return "<Scene><Object name='Map'>"
           "<Map _linesRoot='#lines' _windDirection1='.' _windDirection2='.' _windDirection3='.' _windDirection4='.'/>"
           "<Object position='0 -0.5 25'><BoxCollider size='100 1 100'/></Object>"
           "<Object id='door' name='Door' position='10 0 -6'><WayPoint/></Object>" +
           Way("g1", "door", "_visibility='Hidden'") + Way("door", "g2", "_visibility='Hidden'") +
           "<Object id='lines'><Object><ShootingLine LineEnum='R00'/>" + GroupAt(1, 0, {-4, 0, 4, 8}) +
           GroupAt(2, 0, {20}, "_type='CoverLow'") + GroupAt(3, 0, {30}, "_excludeFromTeamlessMode='true'", false) +
           "</Object><Object><ShootingLine LineEnum='B00'/>" + GroupAt(31, 50, {-4, 0, 4}) +
           "</Object></Object></Object></Scene>";
}

ConsumablesData FullStock() {
    const auto& packs = GDInfo::Current().Consumables();
    return {5,
            2,
            packs.Present(packs.AmmoPackInBattle).Consumable.RequiredInfo<AmmoConsumableSettings>(),
            5,
            2,
            packs.Present(packs.MedkitPackInBattle).Consumable.RequiredInfo<DefenceRestoreConsumable>(),
            0,
            5,
            2,
            packs.Present(packs.DronesPackInBattle).Consumable.RequiredInfo<DroneConsumableSettings>()};
}

}  // namespace

RangeTest::RangeTest() {
    Assets::Put("test/range.xml", RangeScene());
    GameWorld::ReplacedMapLoader() = []() -> Task<> {
        Scenes::Load("test/range");
        co_return;
    };
    EntityWorld& world = *StartWorld(kTeamMatch, "range").ServerEntityManager().World();
    // Clearing events, input and dead mobs is left to ForgetLastTick, Tick and RemoveMob. A name
    // that matches no system is passed over silently, so a renamed system would keep running.
    for (const auto* rules :
         {"GameModeGroup", "Async_SendGroup", "CleanUpSystem", "CleanUpInputSystem", "GM_RemoveDeadMobs"}) {
        if (ComponentSystem* system = world.FindSystem(rules)) system->SetEnabled(false);
    }
    OpenSession(1);
}

GameModeData& RangeTest::OpenSession(uint16_t id, EntityType match) {
    EntitiesWorld::CreateSession(Server(),
                                 GameModeData({match, 0, EMapAppearance::Day}, id, true, id, 1, 1, {}, {}, Vec3()));
    GameModeData& session = *EntitiesWorld::TryGetGameSession(id);
    session.Score.Reset(id);
    session.SetState(GameMode::EState::GameLoop);
    return session;
}

Fighter RangeTest::Join(ShootPointId point, const Kit& kit) {
    BattleCharacterData loadout;
    loadout.EquipedWeapon = WeaponItem(kit.Weapon, true);
    loadout.SetCharacterBuffs(AllBuffs(kit.Perks));
    // Groups above 30 are on the far line: group 31 gives team 1, groups 1 to 3 give team 0.
    const uint8_t team = point.Group().Id() > 30;
    // The free id is looked up before the player is created, and later access goes through it, so
    // CreatePlayer has to hand out the same seat.
    const Fighter fighter{EntitiesWorld::FindFreeId(kit.Session)};
    const Entity entity = EntitiesWorld::CreatePlayer(Server(), kit.Session, [&](PlayerId id) {
        return PlayerData(id.Raw(), id, team, "Tester", kHealth, 0, 0, {}, loadout, {5, 5, 5}, 1);
    });

    PlayerData& player = fighter.Player();
    player.Init(entity);
    player.MatchId = EntitiesWorld::GetGameSession(kit.Session).MatchId();
    // The base stats must be set before SpawnMob, which derives the mob's stats and hit points
    // from them.
    player.Stats.BaseStats.Health = kHealth;
    player.Stats.BaseStats.Armor = kArmor;
    player.Stats.BaseStats.Damage = kDamage;
    fighter.OfPlayer<ConsumablesData>() = FullStock();
    SpawnMob(fighter, point);
    return fighter;
}

void RangeTest::SpawnMob(const Fighter& fighter, ShootPointId point) {
    PlayerData& player = fighter.Player();
    const Entity entity = EntitiesWorld::CreateMob(Server(), fighter.Id);
    // The reference is to the stored component, which this assignment overwrites whole. Called
    // again for a seat whose mob was removed, it gives a fresh mob at full hit points.
    MobData& mob = fighter.Mob() = MobData(fighter.Id, EntitiesWorld::GetPlayerFromId(fighter.Id), EntityType::Hero,
                                           player.Stats.GetUpgradedStats(), player.CurrentWeapon(), false, true);
    mob.Position = Map::Current().GetShootPoint(point)->Position();
    mob.BodyAngle = Map::Current().GetShootPoint(point)->YRotation();
    mob.TeamId = player.TeamId;
    mob.SetHitPoints(mob.Stats.MaxHitPoints());
    fighter.Move() = MoveData(point);
    fighter.OfMob<UseClassData>().Kind = UseClassKind::ShootHit;
    player.LastShootPoint = point;
    Map::Current().Physics().AddMob(fighter.Id, entity, Server(), std::string(player.Name()));
}

void RangeTest::ForgetLastTick() {
    Server().DestroyEntity(Server().CreateEntityQuery<EventTag>());
    Server().World()->ForEach<MobData, MoveData>([](MobData& mob, const MoveData& move) {
        mob.ResetCombatEvents();
        Map::Current().Museum().StoreMob(mob, move,
                                         EntitiesWorld::GetGameSession(mob.Id().SessionId()).PlayTimeSynced());
    });
}

void RangeTest::Tick(int ticks) {
    for (; ticks > 0; --ticks) {
        ForgetLastTick();
        // Strikes are raised after the sweep, so it cannot take them. The exchange empties the
        // queue, so of several ticks just the first applies them.
        for (const HitComponent& hit : std::exchange(_strikes, {})) EntitiesWorld::Raise(Server(), hit);
        Step();
        Server().World()->ForEach<GameModeData>([](GameModeData& session) { session.UpdatePlayTime(kTick); });
        // Orders last one tick: in Tick(4) only the first step sees them.
        Server().World()->ForEach<InputData>([](InputData& input) { input = {}; });
    }
}

bool RangeTest::TickUntil(const std::function<bool()>& done, double seconds) {
    // The condition is tested before the first tick and once more on return, so one that counts
    // sees the final state twice.
    for (; seconds > 0 && !done(); seconds -= kTick) Tick();
    return done();
}

Vec3 RangeTest::PlaceOf(const Fighter& target, EBodyPart part) {
    return BotSight::AimPoint(target.Id, part);
}

void RangeTest::Fire(const Fighter& shooter, Vec3 at) {
    shooter.Input().SetUseState(true);
    shooter.Input().FireDirection = at - shooter.Mob().GetFireOrigin();
    Tick();
}

void RangeTest::Shoot(const Fighter& shooter, Vec3 at) {
    Fire(shooter, at);
    // This waits for all projectiles in the world, not only the shooter's. A failed ASSERT leaves
    // just this function, and the calling test goes on.
    ASSERT_TRUE(
        TickUntil([&] { return All<ProjectileData>().empty() && !shooter.OfMob<UseClassData>().HasActiveAction(); }));
}

void RangeTest::Strike(MobId source, Entity target, uint16_t damage, EBodyPart part) {
    _strikes.emplace_back(source, target, damage).BodyParts = part;
}

}  // namespace battle
