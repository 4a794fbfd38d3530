// What analytics hears of a battle's end.

#include "battle/bots/bot_data.h"
#include "battle/world/entities_world.h"
#include "battle/world/game.h"
#include "core/game/state_manager.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "framework/text/string_extensions.h"
#include "gamedata/design_data.h"
#include "modes/results/match_result_manager.h"
#include "modes/results/used_consumables.h"
#include "modes/session/game_mode_data.h"
#include "services/analytics/analytics.h"

namespace modes {
namespace {

using FinishPackage = report::BattleFinishPackage;

// Both battle reports start with this test. The map matters because AnalyticsGetGameMode looks up
// the map's info, which a session without a map cannot give.
bool IsReported(const GameModeData& session) {
    return Analytics::IsEnabled() && !session.MapId().IsNone();
}

// Whole seconds from the session's start, never negative: 90.7 seconds in gives 90, and a player
// who joined 3 seconds before the start gives 0.
int SecondsInto(const GameModeData& session, DateTime time) {
    return std::max(0, Truncate((time - session.StartTime).TotalSeconds()));
}

// Version numbers 2, 14 and 3 give "2.14.3". Unset numbers give "0.0.0", which is not empty, so
// GetApplicationSection does not replace it with its own version.
std::string VersionOf(const PlayerData& player) {
    return Format("{0}.{1}.{2}", player.AppVersionMajor, player.AppVersionMinor, player.AppVersionBuild);
}

std::vector<ProbableBot> BotTypesOf(const GameModeData& session) {
    return session.Settings().GetBotTypes(Game::Info(), session.Level());
}

/// The rewards that are not zero, by name.
std::vector<std::pair<std::string, int32_t>> EarningsOf(const BattleResults& results) {
    std::vector<std::pair<std::string, int32_t>> earned;
    // Tested against zero and not for being positive, because glory can be negative and a loss has
    // to be reported as well. The names go out unchanged both in the resources and in the rewards,
    // so renaming one changes both.
    if (results.Reward.GloryPoints != 0) earned.emplace_back("GloryPoints", results.Reward.GloryPoints);
    if (results.Reward.Xp != 0) earned.emplace_back("Xp", results.Reward.Xp);
    return earned;
}

report::BattleFinish::ResourcesStruct ResourcesOf(const PlayerData& player, const BattleResults& results) {
    report::BattleFinish::ResourcesStruct resources;
    // The pointer to member picks the same kind of item twice: in the player's purchases here, and
    // in UsedConsumables for the amount.
    const auto addIfBought = [&](const char* category, uint16_t Consumables::* kind) {
        // Buying decides whether there is an entry, use decides its amount: a player who bought 3
        // and used 1 is reported with 1.
        if (player.BuyedConsumables.*kind > 0) resources.Spent.push_back({category, {}, UsedConsumables(player, kind)});
    };
    addIfBought("MediKit", &Consumables::MediKitCount);
    addIfBought("CoverPiercing", &Consumables::CoverPiercingCount);
    for (const auto& [name, amount] : EarningsOf(results)) resources.Earned.push_back({name, {}, amount});
    return resources;
}

report::BattleFinish::Weapon WeaponOf(const PlayerData& player) {
    using enum EWeaponModule;
    const WeaponItem weapon = player.CurrentWeapon();
    const auto level = [&](EWeaponModule module) { return weapon.GetModuleLevel(module); };
    // The level of the Body module is reported as the level of the weapon itself; the other five
    // modules are its attachments. Those are filled by position, so their order must stay that of
    // the fields which StatsRowOf reads by name.
    return {.Subcategory = EnumName(weapon.Type().GetSubCategory<ToolKind>()),
            .EntityId = weapon.Type().RawUid(),
            .EntityName = weapon.Type().RequiredInfo<ShootTypeInfo>().Name,
            .Level = level(Body),
            .Attachments = {level(Scope), level(Trigger), level(Barrel), level(Magazine), level(Stock)}};
}

FinishPackage::StatisticsSection StatisticsOf(const PlayerData& player) {
    // The kill streak counters are matched by position alone. Swapping two of them would still
    // compile and would file each under the other's name.
    return {.Used = {.Medkits = UsedConsumables(player, &Consumables::MediKitCount),
                     .Ammo = player.Ammo,
                     .PiercingAmmo = UsedConsumables(player, &Consumables::CoverPiercingCount),
                     .Drones = UsedConsumables(player, &Consumables::DroneCount)},
            .KillStreaks = {player.Kill, player.Finish, player.Assist, player.ClearKill, player.Liquidation,
                            player.Headshot, player.KillseriesX, player.DoubleKill, player.TripleKill, player.UltraKill,
                            player.Revenge, player.Rescue},
            .Actions = {.Movements = player.Movements,
                        .AimUsed = player.AimUsed,
                        .CoverJoin = player.CoverJoin,
                        .Deaths = player.TotalDeaths,
                        .Kills = player.TotalKills,
                        .Hits = player.TotalHits,
                        .HitsHead = player.TotalHeadShots,
                        .Shots = player.TotalShoots,
                        .CoverJoinTime = Truncate(player.CoverJoinTime)}};
}

std::string BotTypeOf(const PlayerData& player) {
    // The bot is looked up in the entity manager of the player's own session. A player without a
    // bot entity there gets an empty type.
    const auto* bot = EntitiesWorld::GetEntityManager(player.Id.SessionId()).TryGetComponent<BotData>(player.BotEntity);
    return bot ? bot->Info().Name() : "";
}

report::BattleStats::Player StatsRowOf(const GameModeData& session, const PlayerData& player,
                                       const BattleResults& results) {
    const int joinTime = SecondsInto(session, player.JoinBattleTime);
    // A leaver's time ends when they left; for the others it ends at the match's set duration, not
    // at the moment the battle was decided. In a match of 300 seconds, joining at 30 gives a game
    // time of 270, and leaving at 120 cuts it to 90.
    const int leaveTime =
        player.IsLeaver() ? SecondsInto(session, player.LeaveBattleTime) : session.Settings().Duration();
    const auto weapon = WeaponOf(player);
    // Unpacked by position, so the sections must stay in the order used, kill streaks, actions.
    const auto [used, streaks, actions] = StatisticsOf(player);
    const StatsAccum::Base stats = player.Stats.GetUpgradedStats();
    // The fresh PlayerBattleKey identifies this row, and AnalyticsBattleStats reuses it to tie the
    // rewards to it. Bots have no account to name, so their seat number stands in for the user id.
    // Any outcome but leaving is a "success", a defeat included. BattlePoints is the score as
    // played, while BattlePointsTotal holds the multiplied score with its bonus, if rewards were
    // calculated. Places are counted from 0 inside the game and from 1 in reports.
    return {.AutoTestKey = session.AutoTestKey,
            .BattleKey = session.BattleKey,
            .PlayerBattleKey = Guid::NewGuid(),
            .SessionKey = player.SessionKey,
            .PlayerType = player.HasBot() ? "bot" : "player",
            .AdvertisingId = player.AdvertisingId,
            .GameUserId = static_cast<int64_t>(player.HasBot() ? player.Id.Player() : player.Uid),
            .InstallId = player.InstallId.ToString(),
            .PlayerName = StringExtensions::ToBase64(player.Nickname()),
            .BotAIType = BotTypeOf(player),
            .TeamId = player.TeamId,
            .JoinTime = joinTime,
            .LeaveTime = leaveTime,
            .GameTime = leaveTime - joinTime,
            .BattleStatus = EnumName(results.WinState),
            .FinishStatus = results.WinState == EWinState::Leave ? "left" : "success",
            .WeaponSubcategory = weapon.Subcategory,
            .WeaponEntityId = weapon.EntityId,
            .WeaponEntityName = weapon.EntityName,
            .WeaponLevel = weapon.Level,
            .WeaponAttachmentScope = weapon.Attachments.Scope,
            .WeaponAttachmentTrigger = weapon.Attachments.Trigger,
            .WeaponAttachmentBarrel = weapon.Attachments.Barrel,
            .WeaponAttachmentMagazine = weapon.Attachments.Magazine,
            .WeaponAttachmentStock = weapon.Attachments.Stock,
            .UserHp = stats.Health,
            .UserArmor = stats.Armor,
            .UserDamage = stats.Damage,
            .UserLevel = player.Level,
            .UserRank = player.Rank,
            .UsedMedkits = used.Medkits,
            .UsedDrones = used.Drones,
            .UsedAmmo = used.Ammo,
            .UsedPiercingAmmo = used.PiercingAmmo,
            .KillStreakKill = streaks.Kill,
            .KillStreakFinish = streaks.Finish,
            .KillStreakAssist = streaks.Assist,
            .KillStreakClearKill = streaks.ClearKill,
            .KillStreakLiquidation = streaks.Liquidation,
            .KillStreakHeadshot = streaks.Headshot,
            .KillStreakKillseriesX = streaks.KillseriesX,
            .KillStreakDoubleKill = streaks.DoubleKill,
            .KillStreakTripleKill = streaks.TripleKill,
            .KillStreakUltraKill = streaks.UltraKill,
            .KillStreakRevenge = streaks.Revenge,
            .KillStreakRescue = streaks.Rescue,
            .ActionMovements = actions.Movements,
            .ActionDeaths = actions.Deaths,
            .ActionKills = actions.Kills,
            .ActionAimUsed = actions.AimUsed,
            .ActionHits = actions.Hits,
            .ActionHitsHead = actions.HitsHead,
            .ActionShots = actions.Shots,
            .ActionCoverJoin = actions.CoverJoin,
            .ActionCoverJoinTime = actions.CoverJoinTime,
            .BattlePoints = results.BattleScorePrivate,
            .BattlePointsTotal = results.BattleScore,
            .BattlePlace = results.Place + 1};
}

}  // namespace

report::Common::GameModeStruct MatchResultManager::AnalyticsGetGameMode(const GameModeData& session,
                                                                        const std::vector<ProbableBot>& botTypes,
                                                                        const PlayerData* player) {
    const BattleMatchSetting& setting = session.Settings();
    // Without a player, as in the report on the whole battle, the time played is 0.
    const int secondsPlayed = player ? Truncate((DateTime::UtcNow() - player->JoinBattleTime).TotalSeconds()) : 0;
    // A slot past the end of the list, or one that names no bot, is left without a value, so a
    // session with two bot types fills only the first two of the five fields.
    const auto botName = [&](size_t index) -> report::OptionalText {
        const BotInfo* bot = index < botTypes.size() ? botTypes[index].Bot() : nullptr;
        return bot ? report::OptionalText(bot->Name()) : std::nullopt;
    };
    // The time played is capped at the set duration: 340 seconds since joining a match of 300 are
    // reported as 300, so time spent after the end does not count.
    return {.BattleType = Game::StateManager().WorldData.IsOfflineGame() ? "offline" : "online",
            .GameMode = EnumName(session.Mode()),
            .GameLines = EnumName(setting.LinesTeamR()),
            .GameModePlayers = EnumName(setting.Players()),
            .GameTime = std::min<int>(secondsPlayed, setting.Duration()),
            .GameTimeDefault = setting.Duration(),
            .Map = session.MapId().RequiredInfo<MapInfo>().MapSceneName(),
            .LockLevelMin = session.MatchId().RequiredInfo<MatchInfo>().LevelLock(),
            .WindMin = setting.GetMatchSetting().Wind.Min(),
            .WindMax = setting.GetMatchSetting().Wind.Max(),
            .BotAIType1 = botName(0),
            .BotAIType2 = botName(1),
            .BotAIType3 = botName(2),
            .BotAIType4 = botName(3),
            .BotAIType5 = botName(4)};
}

// Adds to the list and leaves what is already in it. The event key and the battle key have the
// same type and stand side by side, so swapping them in a call would compile unnoticed.
void MatchResultManager::AnalyticsGetRewards(const BattleResults& matchData,
                                             std::vector<report::Lootbox::Reward>& rewards, Guid eventKey,
                                             Guid battleKey, const PlayerData& player) {
    for (const auto& [name, amount] : EarningsOf(matchData)) {
        // The reference holds only until the next element is added, so each reward is filled
        // completely within its own round.
        report::Lootbox::Reward& reward = rewards.emplace_back();
        reward.InstanceKey = battleKey;
        reward.EventKey = eventKey;
        reward.SessionKey = player.SessionKey;
        reward.AdvertisingId = player.AdvertisingId;
        // Each reward gets its own key, while the event key is shared by all rewards of one call
        // and leads back to the report they belong to.
        reward.RewardKey = Guid::NewGuid();
        reward.EntityName = name;
        reward.Amount = amount;
    }
}

report::Common::ApplicationSection MatchResultManager::GetApplicationSection(const std::string& appVersion) {
    // An empty version means the caller has no player to speak for, and the running application's
    // version is used.
    return {appVersion.empty() ? Analytics::AppVersion() : appVersion, std::to_string(Game::InfoVersion())};
}

// Reports one player's finish. The outcome sent is the winState passed in, not the one stored in
// the results, so the caller must keep the two in agreement.
void MatchResultManager::AnalyticsBattleFinish(uint64_t uid, const GameModeData& session, const PlayerData& player,
                                               const BattleResults& results, EWinState winState,
                                               const std::string& finishStatus) {
    if (!IsReported(session)) return;
    // One key for the whole report: it goes into the rewards and into the identifiers below, which
    // is how the two can be matched.
    const Guid eventKey = Guid::NewGuid();
    FinishPackage::AchievementsSection achievements{.BattlePoints = results.BattleScore,
                                                    .BattlePlace = results.Place + 1};
    // The rewards must be in place before the call below, which moves the achievements away.
    AnalyticsGetRewards(results, achievements.Rewards, eventKey, session.BattleKey, player);
    // Most sections are built in place and several are filled by position, such as the three
    // identifiers: session, battle, event. They are all strings, so a changed order would not be
    // noticed by the compiler.
    Analytics::ServerOnly::BattleFinish(
        player.AppKey,
        {.AdvertisingId = player.AdvertisingId.ToString(),
         .InstallId = player.InstallId.ToString(),
         .GameUserId = static_cast<int64_t>(uid),
         .PlayerName = StringExtensions::ToBase64(player.Nickname()),
         .AppsflyerId = player.AppsflyerId.ToString()},
        AnalyticsGetGameMode(session, BotTypesOf(session), &player),
        {player.SessionKey.ToString(), session.BattleKey.ToString(), eventKey.ToString()}, ResourcesOf(player, results),
        {.UserLevel = player.Level, .UserRank = player.Rank},
        {{.Join = player.Skin.ToString()}, WeaponOf(player), session.ReceivedGamers}, StatisticsOf(player),
        std::move(achievements), {}, GetApplicationSection(VersionOf(player)), EnumName(winState), finishStatus,
        session.MatchId().RequiredInfo<MatchInfo>().GetMatchKind(), static_cast<int32_t>(player.BattleNumber),
        session.MatchId().RawUid(), session.StartTime);
}

// Reports the whole battle in one package, with a row for each result, bots included.
void MatchResultManager::AnalyticsBattleStats(const GameModeData& session, const std::vector<MatchResult>& allPlayers) {
    if (!IsReported(session)) return;
    report::BattleStatsPackage package;
    // Filed under the first player with a profile: a bot first in the list would file the battle under build 0.0.0
    // and an empty application key.
    const PlayerData* reporter = &PlayerData::None;
    for (const MatchResult& result : allPlayers) {
        // The choice moves on until it meets a real gamer and then stays: for bot, bot, gamer,
        // gamer it is the third entry. If there are only bots it ends on the last of them, and
        // with an empty list it stays at None. The pointer leads into allPlayers, so the list must
        // not change before the package is sent.
        if (!reporter->IsRealGamer()) reporter = &result.Player;
        auto& row = package.Battle.Players.emplace_back(StatsRowOf(session, result.Player, result.Score));
        // The rewards refer to the row by its PlayerBattleKey, so the row has to be built first.
        AnalyticsGetRewards(result.Score, row.Rewards, row.PlayerBattleKey, session.BattleKey, result.Player);
    }

    // No player is passed, because the package describes the battle as a whole; its mode section
    // therefore shows a game time of 0.
    const auto gameMode = AnalyticsGetGameMode(session, BotTypesOf(session));
    package.Application = GetApplicationSection(VersionOf(*reporter));
    package.Identifiers.BattleKey = session.BattleKey;
    package.Game = {.BattleType = gameMode.BattleType,
                    .BattleStartDate = session.StartTime.ToUnixMilliseconds(),
                    .BattleFinishDate = DateTime::UtcNow().ToUnixMilliseconds(),
                    .GameMode = gameMode,
                    .AutoTest = {.IsAutoTest = !session.AutoTestKey.IsEmpty(),
                                 .UserLevel = session.BotRebalanceLevel,
                                 .AutoTestKey = session.AutoTestKey}};
    // The package is given away here and must not be read afterwards; the application key is still
    // taken from the chosen reporter.
    Analytics::ServerOnly::BattleStats(std::move(package), reporter->AppKey);
}

}  // namespace modes
