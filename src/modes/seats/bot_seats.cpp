/*
 * Fills a session with seats and equips the made-up players in them. SpawnPlayer takes the next
 * seat number from the session's counter, settles team, bot type, level and weapon in turn, stores
 * the record that CreateBotPlayer builds and, if asked, weakens it and attaches a bot. The choices
 * rest on the design data behind Game::Info(). The rebalance uses the same weapon and record
 * functions, so a change to them affects both a bot's first record and its later one.
 */
#include "modes/seats/bot_seats.h"

#include "battle/buffs/consumables_data.h"
#include "battle/world/entities_world.h"
#include "battle/world/game.h"
#include "engine/random.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "modes/session/game_mode_data.h"

namespace modes {
namespace {

constexpr uint16_t kBotMedkits = 99;  // the limit for a life is what counts
constexpr int kBotBaseHealth = 100;
constexpr float kLevelsPerRank = 7.142857f;
constexpr float kDamageStepsPerTier = 14;
constexpr int kOutgrownAfterLevels = 10;  // beyond a rifle's last upgrade

// From _1x2 on, one seat forms team 0 alone and the others are team 1. A seat without a bot in a
// VersusBots match gets team 0, and in a mode without teams the seat number is the team. Otherwise
// the seats alternate: with a TeamRnd of 1, seats 0, 1 and 2 get teams 1, 0 and 1.
uint8_t TeamOfSeat(const GameModeData& session, int seat, bool hasBot) {
    const BattleMatchSetting& setting = session.Settings();
    if (setting.Players() >= EPlayerCount::_1x2) {
        const bool spawnsBlue = session.MatchId().RequiredInfo<MatchInfo>().TeamToSpawnIn() == ETeamSpawnIn::Blue;
        const int loneSeat = spawnsBlue ? 1 : 0;
        return seat == loneSeat ? 0 : 1;
    }
    if (setting.Custom().PlayType == EPlayType::VersusBots && !hasBot) return 0;
    return IsTeamLess(session.Mode()) ? seat : (seat + session.TeamRnd) % 2;
}

// Each type owns a stretch of the numbers below the total, as long as its probability. With
// weights 70 and 30, a draw of 85 misses the first, becomes 15 and hits the second.
const BotInfo& DrawBotType(const std::vector<ProbableBot>& types) {
    int total = 0;
    for (const ProbableBot& type : types) total += type.Probability;
    int draw = Random::Range(0, total);
    for (const ProbableBot& type : types) {
        if (draw < type.Probability) return type.BotType.RequiredInfo<BotInfo>();
        draw -= type.Probability;
    }
    return types.at(0).BotType.RequiredInfo<BotInfo>();
}

ConsumablesData BotConsumables(const BotInfo& bot, Consumables stock) {
    const ConsumablesGdInfoSection& rules = Game::Info().Consumables();
    return {stock.CoverPiercingCount,
            rules.ExplosiveAmmoDefaultCount,
            rules.Present(rules.AmmoPackInBattle).Consumable.RequiredInfo<AmmoConsumableSettings>(),
            stock.MediKitCount,
            bot.MedikitsPerLifeCount,
            rules.Present(rules.MedkitPackInBattle).Consumable.RequiredInfo<DefenceRestoreConsumable>(),
            0,
            0,
            0,
            rules.Present(rules.DronesPackInBattle).Consumable.RequiredInfo<DroneConsumableSettings>()};
}

// Finds the body whose lock the player has reached while the next one's is still ahead. With locks
// 5, 8 and 12, level 9 gives 1, and from 12 on the second test answers with the top level. The
// result 0 also stands for a rifle that is still locked.
uint8_t BodyLevelFor(const ShootTypeInfo& type, int playerLevel) {
    const auto levels = type.BodyLevels();
    if (playerLevel < type.AccessLock()) return 0;
    if (levels.Last().AccessLock <= playerLevel) return type.GetMaxModuleLevel(EWeaponModule::Body) - 1;
    for (int level = 0; level < levels.Length() - 1; ++level) {
        if (levels[level].AccessLock <= playerLevel && playerLevel < levels[level + 1].AccessLock) return level;
    }
    return 0;
}

}  // namespace

Entity BotSeats::SpawnPlayer(GameModeData& session, const SafeEntityManager& manager, bool isEasyBot, bool spawnBot,
                             NickNameGenerator::NameSet& reservedNames) {
    const GDInfo& design = Game::Info();
    const auto& match = session.MatchId().RequiredInfo<MatchInfo>();
    const RangeInt levels = match.GetMatchSettingMinMaxForLevel(session.Level());
    const uint8_t team = TeamOfSeat(session, session.SpawnedPlayersCount++, spawnBot);
    const BotInfo& bot = DrawBotType(session.Settings().GetBotTypes(design, session.Level()));
    const int level = std::max(1, isEasyBot ? levels.Min() : Random::Range(levels.Min(), levels.Max()));
    const WeaponItem weapon = GenerateWeapon(level, PrepareWeaponsList(levels.Average()), match);
    Debug::Log("[BaseGameModeSystem]-[DoStarting]: Generated bot level {0} with {1}", level,
               weapon.Type().RequiredInfo<TypeInfo>().Name());
    const std::string name = design.NickNameGenerator().GenerateRandomName(isEasyBot, reservedNames);
    const MobViewSkinData skin = design.Skins().GenerateRandomSkin(true);
    const Consumables stock{.CoverPiercingCount = bot.CoverPiercingAmmoCount, .MediKitCount = kBotMedkits};

    const Entity seat = EntitiesWorld::CreatePlayer(manager, session.SessionId(), [&](PlayerId id) {
        return CreateBotPlayer(id, team, level, name, weapon, stock, skin);
    });
    manager.AddComponentData(seat, BotConsumables(bot, stock));
    if (spawnBot) {
        auto& player = manager.GetComponentData<PlayerData>(seat);
        if (isEasyBot) Weaken(player, session.Settings());
        const auto& types = design.Bots().Types();
        // The bot type is passed on as its index in the design data's list, found by address,
        // which works because DrawBotType returns a reference and not a copy.
        EntitiesWorld::CreateBot(manager, std::ranges::find(types, &bot) - types.begin(), player);
    }
    return seat;
}

bool BotSeats::IsEasySeat(const BattleMatchSetting& setting, int seat) {
    // EasyBotPercent only switches the rule on here. With a PlayerSeatsCount of 6, seat 5 is a
    // normal seat and 6 the first easy one.
    return setting.GetMatchSetting().EasyBotPercent > 0 && seat >= setting.PlayerSeatsCount();
}

// The percentages are set on a copy and only the resulting base stats are kept, so the player's
// own percentages stay unchanged. Call it once for each fresh record: a second call would start
// from the reduced base and weaken the bot again.
void BotSeats::Weaken(PlayerData& player, const BattleMatchSetting& setting) {
    const float power = setting.GetMatchSetting().EasyBotKPower;
    StatsAccum weaker = player.Stats;
    // A power of 0.5 gives 0.5 * 100 - 100 = -50 percent.
    weaker.Percents.Health = weaker.Percents.Armor = weaker.Percents.Damage = Truncate<int16_t>(power * 100 - 100);
    player.Stats.BaseStats = weaker.GetUpgradedStats();
}

PlayerData BotSeats::CreateBotPlayer(PlayerId id, uint8_t teamId, int level, std::string_view name, WeaponItem weapon,
                                     Consumables consumables, MobViewSkinData skin) {
    const GDInfo& design = Game::Info();
    BattleCharacterData loadout;
    loadout.EquipedWeapon = weapon;
    const int health = kBotBaseHealth + level * design.Levels().HpAddPerLevel();
    PlayerData player(0, id, teamId, name, health, 0, 0, skin, loadout, consumables, level);
    player.SetIsConnected(true);
    player.ReadyForSpawn = true;
    // Level 20 gives 20 / 7.142857 = 2.8, plus 1 is 3.8, cut to rank 3.
    player.Rank = Truncate<uint8_t>(level / kLevelsPerRank + 1);

    StatsAccum::Base& stats = player.Stats.BaseStats;
    const EquipmentInfo* armor = design.Equipment().BotsArmorLevels();
    if (!armor) throw std::runtime_error("The design data has no armour for bots");
    stats.Armor = armor->GetMaxUnlockedUpgradeInfo({.level = level}).Armor;
    const auto [least, most] = GetDamageRange(weapon.Type().RequiredInfo<ShootTypeInfo>());
    // First kept within what the rifle can deal, then under the cap for the level, so the cap
    // wins. A raised damage of 240 with a range of 210 to 230 becomes 230, and a cap of 225 lowers
    // it to 225.
    const float damage = Clamp(stats.Damage * (1 + GetWeaponDamagePercent(level) / 100.0f), least, most);
    stats.Damage = Truncate<uint16_t>(Clamp(damage, 0, design.BotProgression().GetMaxDamage(level)));
    return player;
}

// Interpolates between the two percentages of the level's tier: with 10 and 30, step 7 of 14 gives
// 20.
int16_t BotSeats::GetWeaponDamagePercent(int level) {
    const auto tier = static_cast<uint8_t>(ETierExt::FromLevel(level));
    const Vec2 percents = Game::Info().BotProgression().GetSvdDamagePercentFor(tier);
    return Truncate<int16_t>(
        LerpUnclamped(percents.x, percents.y, ETierExt::GetLevelInTier(level) / kDamageStepsPerTier));
}

std::pair<uint16_t, uint16_t> BotSeats::GetDamageRange(const ShootTypeInfo& weaponInfo) {
    const auto damageAt = [&](uint8_t bodyLevel) {
        WeaponItem weapon(weaponInfo.Type(), false);
        weapon.SetModuleLevel(EWeaponModule::Body, bodyLevel);
        StatsAccum stats;
        weapon.UpdateStats(stats, Game::Info().Weapons().ModulesPercents);
        return stats.BaseStats.Damage;
    };
    return {damageAt(0), damageAt(weaponInfo.GetMaxModuleLevel(EWeaponModule::Body))};
}

BotSeats::Weapons BotSeats::PrepareWeaponsList(uint8_t avgLevel) {
    Weapons offered = Game::Info().Weapons().TypesOf<ShootTypeInfo>();
    std::erase_if(offered, [](const ShootTypeInfo* type) { return type->DontShowInArsenal || type->AccessByRank; });
    if (offered.empty()) throw std::runtime_error("The design data has no rifle for bots");

    Weapons fitting = offered;
    // At an average of 30, a rifle has to unlock by 30 and its last body at 20 or later.
    std::erase_if(fitting, [&](const ShootTypeInfo* type) {
        return type->AccessLock() > avgLevel || type->BodyLevels().Last().AccessLock + kOutgrownAfterLevels < avgLevel;
    });
    if (!fitting.empty()) return fitting;

    // The list can't be empty here, which std::ranges::min requires; of two equally close rifles
    // it returns the first.
    const ShootTypeInfo* closest = std::ranges::min(
        offered, {}, [&](const ShootTypeInfo* type) { return std::abs(type->AccessLock() - avgLevel); });
    Debug::LogWarning("[GM_Session] - PrepareWeaponsList: Filter return 0 for lvl:{0} adding: {1} lvl: {2}", avgLevel,
                      closest->Name, closest->AccessLock());
    return {closest};
}

// A match's predefined weapon comes first and skips the random part. Otherwise the list must hold
// at least one rifle, since the draw indexes it with at().
WeaponItem BotSeats::GenerateWeapon(int playerLevel, const Weapons& allWeapons, const MatchInfo& matchInfo) {
    if (matchInfo.PredefinedWeaponForBots() && !matchInfo.PredefinedWeapon().Type().IsNone()) {
        return matchInfo.PredefinedWeapon();
    }
    const ShootTypeInfo& type = *allWeapons.at(Random::Range(0, static_cast<int>(allWeapons.size())));
    WeaponItem weapon(type.Type(), false);
    const uint8_t body = BodyLevelFor(type, playerLevel);
    weapon.SetModuleLevel(EWeaponModule::Body, body);
    if (body < type.GetMaxModuleLevel(EWeaponModule::Body) - 1) {
        for (const auto module :
             {EWeaponModule::Scope, EWeaponModule::Trigger, EWeaponModule::Barrel, EWeaponModule::Magazine}) {
            weapon.SetModuleLevel(module, Random::Range(0, type.GetMaxModuleLevel(module)));
        }
    }
    return weapon;
}

}  // namespace modes
