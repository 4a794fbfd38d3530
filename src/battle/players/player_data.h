#pragma once

#include "battle/ids/player_id.h"
#include "battle/players/quest_counters.h"
#include "engine/calendar/date_time.h"
#include "engine/platform/guid.h"
#include "framework/containers/fixed_text.h"
#include "framework/containers/struct_buffers.h"
#include "gamedata/matches/game_mode.h"
#include "gamedata/perks/stats_accum.h"
#include "gamedata/records/battle_character_data.h"
#include "gamedata/records/battle_player_data.h"
#include "gamedata/settings/battle_info.h"

namespace gamedata {
class BattleResults;
struct Price;
}  // namespace gamedata

namespace modes {
class GameModeData;
}

namespace battle {

/// Who holds a seat, human or bot, for the whole battle: identity, loadout, money, streaks and goal counters.
/// The player's mob is another entity, which comes and goes.
class PlayerData {
public:
    static constexpr int kConditions = 18;
    static constexpr int kMatchGoals = 8;  // the match's; its group's goals take the counters after them
    static constexpr int kMatchCounters = 2 * kMatchGoals;
    static constexpr size_t kNameBytes = 64;  // held inline, with its length and a closing zero
    static constexpr float kLongAgo = std::numeric_limits<float>::lowest();
    static const PlayerData None;

    PlayerData() = default;
    PlayerData(uint64_t uid, PlayerId id, uint8_t team, std::string_view name, uint16_t health, uint32_t hardMoney,
               uint32_t softMoney, MobViewSkinData skin, const BattleCharacterData& characterData,
               gamedata::Consumables consumables, uint8_t level);

    /// Works the stats out afresh from the loadout and, unless the entity is null, gives it its active perks.
    void Init(Entity playerEntity);
    void InitStats();
    uint16_t Health() const { return Stats.BaseStats.Health; }
    uint16_t Armor() const { return Stats.BaseStats.Armor; }
    WeaponItem CurrentWeapon() const { return CharacterData.EquipedWeapon; }
    const AllBuffs& CharacterBuffs() const { return CharacterData.CharacterBuffs(); }
    auto GetEquipmentBuffs() const { return CharacterData.GetEquipmentBuffs(); }

    std::string_view Name() const { return _name; }
    /// The default name for one who has none.
    std::string NameString() const;
    std::string Nickname() const { return NameString(); }
    std::string ToString() const;
    bool operator==(const PlayerData& other) const { return Uid == other.Uid; }

    bool IsRealGamer() const { return Uid != 0; }
    bool HasBot() const { return !BotEntity.IsNull(); }
    bool IsHumanControlled() const { return IsRealGamer() && !HasBot(); }
    bool IsLocal() const { return _flags[0]; }
    void SetIsLocal(bool value) { _flags.Set(0, value); }
    bool IsConnected() const { return _flags[1]; }
    void SetIsConnected(bool value) { _flags.Set(1, value); }
    bool IsPerksInited() const { return _flags[3]; }
    void SetIsPerksInited(bool value) { _flags.Set(3, value); }
    bool IsFinisher() const { return _flags[4]; }
    void SetIsFinisher(bool value) { _flags.Set(4, value); }
    bool IsMadeQuestCondition() const { return _flags[5]; }
    void SetIsMadeQuestCondition(bool value) { _flags.Set(5, value); }
    bool IsLeaver() const { return _flags[6]; }
    void SetIsLeaver(bool value) { _flags.Set(6, value); }
    bool IsMadeEventCondition() const { return _flags[7]; }
    void SetIsMadeEventCondition(bool value) { _flags.Set(7, value); }

    // Money

    uint32_t HardMoneyLeft() const { return _hardMoney - HardMoneySpend; }
    uint32_t SoftMoneyLeft() const { return _softMoney - SoftMoneySpend; }
    bool IsCanSpendMoney(const Price& price) const;
    bool TrySpendMoney(const Price& price);
    // On the client, from what a snapshot says is left.
    void SetHardMoney(uint32_t netPlayerHardMoney) { HardMoneySpend = _hardMoney - netPlayerHardMoney; }
    void SetSoftMoney(uint32_t netPlayerSoftMoney) { SoftMoneySpend = _softMoney - netPlayerSoftMoney; }

    // Kills

    uint8_t CurrentKillSeries() const { return _currentKillSeries; }
    void SetCurrentKillSeries(uint8_t series);
    void AddKill();
    void SetKillTime(float time);
    void SetKillStreak(EKillStreak killStreak);
    bool HasKillStreak(EKillStreak killStreak) const;
    /// Those earned since they were last sent or shown, one bit for each.
    Int16Flags KillStreaks() const { return _killStreaks; }
    void SetKillStreaks(Int16Flags streaks) { _killStreaks = streaks; }
    uint16_t GetLastDamageScore() const { return _lastDamageScore; }
    void SetLastDamageScore(uint16_t assistScore) { _lastDamageScore = assistScore; }
    /// And the last damage score.
    void ClearKillStreaks();

    // Goals. Nothing counts for a seat that a bot plays, or in a private match.

    void CollectQuestsEvent_Hit(const GameModeData& session, const HitReport& report);
    void CollectQuestsEvent_MiscAction(const GameModeData& session, EMiscActionProps miscAction, uint16_t value,
                                       BuffKind buffKind = BuffKind::None);
    void CollectQuestsEvent_BattleEnd(const GameModeData& session, const BattleResults& results);
    void CollectQuestsEvent_Reset(const GameModeData& session, EBattleScoreReset resetEvent);
    // Whether an event passes one filter of a goal. A filter that uses the score adds to `score`.
    static bool CheckFilterPass_World(const FilterByProp& filter, const GameModeData& session, int& score);
    bool CheckFilterPass_Hit(const FilterByProp& filter, const HitReport& report, int& score) const;
    static bool CheckFilterPass_MiscAction(const FilterByProp& filter, EMiscActionProps miscAction, int& score,
                                           uint16_t value, BuffKind buff);
    static bool CheckFilterPass_BattleEnd(const FilterByProp& filter, const BattleResults& results, int& score);
    // On the client: takes the server's counters, and notes the change of each for the HUD.
    void SyncQuestConditionCounters(const StructArray<uint16_t, kConditions>& counters);
    void SyncMatchConditionCounters(const StructArray<uint16_t, kMatchCounters>& counters);

    PlayerId Id;
    uint64_t Uid = 0;  // 0 for a bot
    uint8_t TeamId = 0;
    uint8_t Level = 0;
    uint8_t Rank = 0;
    MobViewSkinData Skin{};
    BattleCharacterData CharacterData{};
    StatsAccum Stats{};
    Entity BotEntity;

    gamedata::Consumables Consumables{};  // left
    gamedata::Consumables StartConsumables{};
    gamedata::Consumables BuyedConsumables{};
    uint16_t HardMoneySpend = 0;
    uint16_t SoftMoneySpend = 0;

    Vec3 Position;  // of the spawn place
    float YRotation = 0;
    ShootPointId LastShootPoint;
    Entity LastDamagedPlayer;
    float DeathTime = 0;
    bool ReadyForSpawn = false;
    float SpawnWaitStartTime = 0;
    float LastInputTime = 0;

    EntityType MatchId;
    EMapAppearance MatchAppearance = EMapAppearance::Day;
    StructArray<BattleScoreTypeId, kConditions> InterestedConditions;
    StructArray<BattleScoreBox, kConditions> ConditionsCounters;
    StructArray<uint16_t, kConditions> ConditionsCountersDelta;
    StructArray<BattleScoreBox, kMatchCounters> MatchCounters;
    StructArray<uint16_t, kMatchCounters> MatchCountersDelta;

    // For the results and the battle's statistics.
    uint8_t TotalKills = 0, TotalDeaths = 0, MaxKillSeries = 0;
    uint16_t TotalShoots = 0, TotalHits = 0, TotalHeadShots = 0;
    uint16_t Ammo = 0;  // plain bullets fired
    uint8_t TotalKillStreaks = 0;
    uint8_t Kill = 0, Finish = 0, Assist = 0, ClearKill = 0, Liquidation = 0, Headshot = 0, Revenge = 0, Rescue = 0;
    uint8_t KillseriesX = 0, DoubleKill = 0, TripleKill = 0, UltraKill = 0;
    uint8_t Movements = 0, AimUsed = 0, CoverJoin = 0;
    float CoverJoinTime = 0;
    DateTime JoinBattleTime, LeaveBattleTime;

    // For analytics.
    uint8_t AppVersionMajor = 0;
    uint16_t AppVersionMinor = 0, AppVersionBuild = 0;
    Guid InstallId, AdvertisingId, SessionKey, AppKey;
    FixedText<kNameBytes> AppsflyerId;
    uint32_t BattleNumber = 0;  // this one included

private:
    /// The name of a kill series of this length, or `None`.
    static EKillStreak SeriesName(uint8_t series);
    bool PassesKillStreak(uint16_t streak, Int16Flags streaks) const;
    bool CanAfford(const Price& price, std::string_view operation) const;
    bool KilledWithin(int kills, int seconds) const;
    template <class Visit>
    void ForEachGoal(const GameModeData& session, const Visit& visit);

    FixedText<kNameBytes> _name;
    ByteFlags _flags;
    uint32_t _hardMoney = 0;  // brought into the battle
    uint32_t _softMoney = 0;
    Int16Flags _killStreaks;
    uint16_t _lastDamageScore = 0;
    uint8_t _currentKillSeries = 0;
    StructArray6<float> _lastKillTimesStack;  // newest first; 0 where there is none
};

}  // namespace battle
