// A battle, from the attempt to join it to its end.

#include "engine/log.h"
#include "engine/text/format.h"
#include "services/analytics/reporting.h"

namespace services {

void Analytics::BattleTry(report::BattleTryPackage::GameModeStruct gameMode, std::string battleKind, uint32_t battleNum,
                          std::string address, std::string battleKey) {
    Reporting("BattleTry", [&] {
        const report::OptionalText connection = GetConnectionSection().ConnectionType;
        auto package = NewPackage<report::BattleTryPackage>();
        package.Identifiers.BattleKey = battleKey;
        package.User = GetShortUserSection();
        package.Game = {Time::UtcMilliseconds(), gameMode, battleKind, battleNum};
        package.Connection = {connection, address.empty() ? connection : address};
        SendPackage("battle_try", package);
    });
}

namespace {

// A battle event that fails names itself in an error line of its own, and then its exception follows.
void ReportingBattle(std::string_view context, const std::function<void()>& operation) {
    if (!Analytics::IsEnabled()) return;
    const auto report = [&](std::string_view what) {
        EngineLog::Error(Format("[Analytics] - {0}: {1}", context, what));
        EngineLog::CurrentException("[Analytics]");
    };
    try {
        operation();
    } catch (const std::exception& error) {
        report(error.what());
    } catch (...) {
        report("unknown exception");
    }
}

}  // namespace

void Analytics::ServerOnly::BattleStart(report::BattleStartPackage package) {
    ReportingBattle("BattleStart_exception", [&] {
        package.Tech.EventDate = Time::UtcSeconds();
        if (package.Application.Version.value_or("").empty()) package.Application.Version = AppVersion();
        package.Connection = GetConnectionSection();
        SendPackage("battle_start", package);
    });
}

void Analytics::ServerOnly::BattleFinish(Guid appKey, report::BattleFinishPackage package) {
    ReportingBattle("BattleFinish_exception", [&] {
        package.Tech = GetTechSection();
        package.Tech.AppKey = appKey.ToString();
        package.Game.BattleType = package.Game.GameMode.BattleType;
        package.Game.BattleFinishDate = Time::UtcMilliseconds();
        package.Network = GetNetworkSection();
        package.Connection = GetConnectionSection();
        std::vector<SubeventStruct> subevents;
        if (!package.Achievements.Rewards.empty())
            subevents.push_back(Subevent("Rewards", package.Achievements.Rewards));
        SendPackage("battle_finish", package, subevents);
    });
}

void Analytics::ServerOnly::BattleStats(report::BattleStatsPackage stats, Guid firstPlayerAppKey) {
    ReportingBattle("BattleStats", [&] {
        stats.Tech = GetTechSection();
        stats.Tech.AppKey = firstPlayerAppKey.ToString();
        std::vector<report::Lootbox::Reward> rewards;
        for (const auto& player : stats.Battle.Players)
            rewards.insert(rewards.end(), player.Rewards.begin(), player.Rewards.end());
        SendPackage("battle_stats", stats, {Subevent("Players", stats.Battle.Players), Subevent("Rewards", rewards)});
    });
}

void Analytics::ServerOnly::BattleAchievements(report::BattleAchievementsPackage package,
                                               Guid /*contextAnalyticsAppKey*/,
                                               const std::string& /*contextAnalyticsAppVersion*/,
                                               uint16_t /*contextAnalyticsGdVersion*/) {
    ReportingBattle("BattleAchievements", [&] {
        FillCommon(package);
        SendPackage("battle_achievements", package, {Subevent("Rewards", package.Achievements.Rewards)});
    });
}

}  // namespace services
