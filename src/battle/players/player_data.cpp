/*
 * Holds what a player brings into a battle and gathers there: stats, money spent and kill counts.
 * The constructor runs Init without an entity, which works out the stats alone; Init with the
 * player's entity works them out again and also hands the active perks to that entity. Purchases
 * raise the spend counters, and kills feed a series that SetKillStreak reads when it counts
 * streaks.
 */
#include "battle/players/player_data.h"

#include "battle/buffs/active_perks_data.h"
#include "battle/world/entities_world.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"

namespace battle {

const PlayerData PlayerData::None;

PlayerData::PlayerData(uint64_t uid, PlayerId id, uint8_t team, std::string_view name, uint16_t health,
                       uint32_t hardMoney, uint32_t softMoney, MobViewSkinData skin,
                       const BattleCharacterData& characterData, gamedata::Consumables consumables, uint8_t level)
    : Id(id),
      Uid(uid),
      TeamId(team),
      Level(level),
      Skin(skin),
      CharacterData(characterData),
      Consumables(consumables),
      StartConsumables(consumables),
      DeathTime(kLongAgo),
      SpawnWaitStartTime(kLongAgo),
      LastInputTime(std::numeric_limits<float>::max()),
      _name(name),
      _hardMoney(hardMoney),
      _softMoney(softMoney) {
    Init(Entity::Null);
    // Set after Init, which begins by clearing Stats.
    Stats.BaseStats.Health = health;
}

void PlayerData::Init(Entity playerEntity) {
    Stats = {};
    // These start at 1 and not at the cleared 0, and before InitStats, which passes the same Stats
    // on to the hero and the weapon.
    Stats.BaseStats.ActivePerkCooldownMult = Stats.BaseStats.CharacterShake = Stats.BaseStats.WeaponShake = 1;
    InitStats();
    SetIsPerksInited(false);
    // Without an entity there is nothing to attach perks to.
    if (playerEntity.IsNull()) return;

    ActivePerksData perks;
    for (const SelectedBuff& buff : CharacterBuffs().ToArray()) {
        const auto* settings = dynamic_cast<const BuffSettings*>(GDInfo::Current().TryGet(buff.Type));
        if (!settings) {
            // An unknown perk is logged and left out, so one bad entry does not cost the player
            // the others. A known buff that is not an active perk is passed over silently.
            Debug::LogError("[{0}] - ReadyToPlay: Perk {1} is not found in settings. Skipped", "PlayerData",
                            EnumName(buff.Kind()));
        } else if (settings->Kind != BuffKind::None && dynamic_cast<const ActivePerkSettings*>(settings)) {
            perks.AddPerk(*settings, buff.Level, false);
        }
    }
    // Written even when no perk was found, so that those of an earlier Init do not remain.
    EntitiesWorld::GetEntityManager(Id.SessionId()).SetComponentData(playerEntity, perks);
}

// The order matters: the bullet bonus is in place before the hero and the weapon update the stats,
// while cooldowns and armor are assigned afterwards and replace whatever those updates put there.
void PlayerData::InitStats() {
    const GDInfo& info = GDInfo::Current();
    const ConsumablesGdInfoSection& consumables = info.Consumables();
    const auto& ammo =
        consumables.Present(consumables.AmmoPackInBattle).Consumable.RequiredInfo<AmmoConsumableSettings>();
    StatsAccum::Base& base = Stats.BaseStats;
    base.PiercingBulletDamage = CharacterData.GetBelt().DamageBonus + ammo.DamagePercent;
    EntityType::Hero.RequiredInfo<TypeInfo>().UpdateStats(Stats);
    CurrentWeapon().UpdateStats(Stats, info.Weapons().ModulesPercents);
    const BattleInfo& rules = info.BattleInfo();
    // Bots and humans wait for different times between moves.
    base.MoveCooldown = IsRealGamer() ? rules.HumanMovementCooldown : rules.BotMovementCooldown;
    base.CoverCooldown = rules.CoverCooldown;
    base.Armor = CharacterData.TotalArmorValue();
}

std::string PlayerData::NameString() const {
    return _name.empty() ? GDInfo::Current().ProfileFreshData().DefaultPlayerName : _name.ToString();
}

std::string PlayerData::ToString() const {
    return Format("Player {0}({1})", NameString(), Id);
}

bool PlayerData::CanAfford(const Price& price, std::string_view operation) const {
    // A counter of spent money that wrapped would hand the money back.
    const auto covers = [&](uint32_t left, uint16_t spent) {
        // With 65000 already spent, a price of 600 is refused however much money is left, because
        // the counter has room for just 535 more.
        return price.Amount <= left && price.Amount <= uint32_t{UINT16_MAX} - spent;
    };
    if (price.Currency == ECurrency::MoneyHard) return covers(HardMoneyLeft(), HardMoneySpend);
    if (price.Currency == ECurrency::MoneySoft) return covers(SoftMoneyLeft(), SoftMoneySpend);
    Debug::LogError("[PlayerData] - {0}: resource type {1} not supported in battle", operation,
                    EnumName(price.Currency));
    return false;
}

bool PlayerData::IsCanSpendMoney(const Price& price) const {
    return CanAfford(price, "IsCanSpendMoney");
}

// A refused purchase changes nothing. CanAfford lets two currencies through, so whatever is not
// hard money here is soft money.
bool PlayerData::TrySpendMoney(const Price& price) {
    if (!CanAfford(price, "TrySpendMoney")) return false;
    (price.Currency == ECurrency::MoneyHard ? HardMoneySpend : SoftMoneySpend) += price.Amount;
    return true;
}

void PlayerData::SetCurrentKillSeries(uint8_t series) {
    _currentKillSeries = series;
    // The best series only grows: setting the current one back to 0 leaves it alone.
    MaxKillSeries = std::max(MaxKillSeries, series);
}

void PlayerData::AddKill() {
    ++TotalKills;
    SetCurrentKillSeries(_currentKillSeries + 1);
}

void PlayerData::SetKillTime(float time) {
    // The newest time is at index 0 and the oldest drops off the end: 9, 7, 4 becomes 12, 9, 7
    // after a kill at 12.
    std::shift_right(_lastKillTimesStack.begin(), _lastKillTimesStack.end(), 1);
    _lastKillTimesStack[0] = time;
}

// Matches exact lengths, so a series of 4, or one above 5, has no name of its own.
EKillStreak PlayerData::SeriesName(uint8_t series) {
    switch (series) {
        case 2: return EKillStreak::DoubleKill;
        case 3: return EKillStreak::TripleKill;
        case 5: return EKillStreak::UltraKill;
        default: return EKillStreak::None;
    }
}

void PlayerData::SetKillStreak(EKillStreak killStreak) {
    // Outside a match neither the flag nor a counter changes.
    if (MatchId.IsNone()) return;
    // The flag tells that the streak has happened since the last clear; the counters also count
    // repeats.
    _killStreaks.Set(static_cast<int>(killStreak), true);
    ++TotalKillStreaks;
    switch (killStreak) {
        case EKillStreak::Assist: ++Assist; break;
        case EKillStreak::FinishHim: ++Finish; break;
        case EKillStreak::Kill: ++Kill; break;
        case EKillStreak::ClearKill: ++ClearKill; break;
        case EKillStreak::Liquidation: ++Liquidation; break;
        case EKillStreak::Headshot: ++Headshot; break;
        case EKillStreak::Revenge: ++Revenge; break;
        case EKillStreak::Rescue: ++Rescue; break;
        case EKillStreak::KillSeries:
            ++KillseriesX;
            // Each comparison adds 0 or 1. The kill must already be in the series: at 3 kills
            // KillseriesX and TripleKill go up, at 4 just KillseriesX.
            DoubleKill += SeriesName(_currentKillSeries) == EKillStreak::DoubleKill;
            TripleKill += SeriesName(_currentKillSeries) == EKillStreak::TripleKill;
            UltraKill += SeriesName(_currentKillSeries) == EKillStreak::UltraKill;
            break;
        default: break;
    }
}

bool PlayerData::HasKillStreak(EKillStreak killStreak) const {
    return _killStreaks[static_cast<int>(killStreak)];
}

// Resets the flags and the last damage score; the totals for the battle stay.
void PlayerData::ClearKillStreaks() {
    _killStreaks = {};
    _lastDamageScore = 0;
}

}  // namespace battle
