#pragma once

#include "battle/players/player_data.h"
#include "core/entities/safe_entity_manager.h"
#include "gamedata/progression/nick_name_generator.h"
#include "modes/layer.h"

namespace gamedata {
class BattleMatchSetting;
class MatchInfo;
class ShootTypeInfo;
}  // namespace gamedata

namespace modes {

class GameModeData;

/// Makes the seats of a session. Every seat begins as a made-up player, whom a human may then replace.
class BotSeats {
public:
    using Weapons = std::vector<const ShootTypeInfo*>;

    /// Adds the session's next seat, and with `spawnBot` a bot that plays it. Throws when all sixteen are taken.
    static Entity SpawnPlayer(GameModeData& session, const SafeEntityManager& manager, bool isEasyBot, bool spawnBot,
                              NickNameGenerator::NameSet& reservedNames);
    /// The last seats of a match with easy bots are theirs, whoever plays them after a rebalance.
    static bool IsEasySeat(const BattleMatchSetting& setting, int seat);
    /// Scales an easy bot's health, armour and damage by the match's power for easy bots.
    static void Weaken(PlayerData& player, const BattleMatchSetting& setting);
    static PlayerData CreateBotPlayer(PlayerId id, uint8_t teamId, int level, std::string_view name, WeaponItem weapon,
                                      Consumables consumables, MobViewSkinData skin);

    /// Gives the bots the levels at which both teams add up to the stronger human side, and tells `rebuilt` of each
    /// seat as soon as it has its new record, so that a failure part-way leaves no changed seat untold.
    static void RebalanceBots(GameModeData& session, const SafeEntityManager& manager,
                              const std::function<void(Entity seat)>& rebuilt);

    /// The rifles that players around that level carry; never empty.
    static Weapons PrepareWeaponsList(uint8_t avgLevel);
    static WeaponItem GenerateWeapon(int playerLevel, const Weapons& allWeapons, const MatchInfo& matchInfo);
    static int16_t GetWeaponDamagePercent(int level);
    /// Of the rifle with no upgrade, and with its best body.
    static std::pair<uint16_t, uint16_t> GetDamageRange(const ShootTypeInfo& weaponInfo);
};

}  // namespace modes
