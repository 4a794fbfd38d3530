// A battle, from the attempt to join it to its end.

#include "engine/log.h"
#include "engine/text/format.h"
#include "services/analytics/reporting.h"

namespace services {

void Analytics::BattleTry(report::BattleTryPackage::GameModeStruct gameMode, std::string battleKind, uint32_t battleNum,
                          std::string address, std::string battleKey) {
    Reporting("BattleTry", [&] {
        // The type is read once because it is used twice below: as the connection's type and, when
        // the address is empty, in the address's place too.
        const report::OptionalText connection = GetConnectionSection().ConnectionType;
        auto package = NewPackage<report::BattleTryPackage>();
        package.Identifiers.BattleKey = battleKey;
        package.User = GetShortUserSection();
        package.UserProgress = Provider().GetUserProgress(0);
        package.Game = {Time::UtcMilliseconds(), gameMode, battleKind, battleNum};
        package.Connection = {connection, address.empty() ? connection : address};
        // Sending is the last step inside the guarded lambda, so an exception while a section is
        // gathered means that no half-filled package goes out.
        SendPackage("battle_try", package);
    });
}

namespace {

// A battle event that fails names itself in an error line of its own, and then its exception follows.
void ReportingBattle(std::string_view context, const std::function<void()>& operation) {
    // With reporting off the operation is not run at all, so no section is gathered and no
    // argument is moved from.
    if (!Analytics::IsEnabled()) return;
    // Called only from inside the handlers below, where the caught exception is still the current
    // one for the second log call to pick up.
    const auto report = [&](std::string_view what) {
        EngineLog::Error(Format("[Analytics] - {0}: {1}", context, what));
        EngineLog::CurrentException("[Analytics]");
    };
    try {
        operation();
    } catch (const std::exception& error) {
        // The exception ends here: a battle that starts or finishes goes on even if its report
        // could not be built or sent.
        report(error.what());
    } catch (...) {
        // Catches what does not derive from std::exception, which has no text to show, so that
        // nothing thrown by the operation gets past this function.
        report("unknown exception");
    }
}

}  // namespace

// The sections come from the caller because the player may be another than this program's own.
// They are taken by value, so the lambda can move them into the package; it captures by reference
// and runs before this function returns.
void Analytics::ServerOnly::BattleStart(DateTime startTime, const std::string& appVersion, uint16_t gdVersion,
                                        report::Common::UserSection userSection,
                                        report::Common::UserProgressSection userProgress,
                                        report::Common::GameModeStruct gameMode,
                                        report::Common::TechSection techSection,
                                        report::BattleStart::IdentifiersSection identifiers, std::string battleKind,
                                        uint32_t battleNum) {
    ReportingBattle("BattleStart_exception", [&] {
        // Must come before the move into the package below. This date is in seconds, while the
        // start time in the Game section is in milliseconds.
        techSection.EventDate = Time::UtcSeconds();
        report::BattleStartPackage package{
            .Tech = std::move(techSection),
            .Application = GetApplicationSection(appVersion.empty() ? AppVersion() : appVersion, gdVersion),
            .User = std::move(userSection),
            .Identifiers = std::move(identifiers),
            .Game = {startTime.ToUnixMilliseconds(), std::move(gameMode), std::move(battleKind), battleNum},
            .UserProgress = userProgress,
            .Connection = GetConnectionSection()};
        SendPackage("battle_start", package);
    });
}

// The finish date is the moment of this call, while the start date is the caller's. Application
// and User are the caller's as well, and only Tech, Network and Connection are read here.
void Analytics::ServerOnly::BattleFinish(
    Guid appKey, report::Common::UserSection userSection, report::Common::GameModeStruct gameMode,
    report::BattleFinishPackage::IdentifiersSection identifiers, report::BattleFinish::ResourcesStruct resources,
    report::Common::UserProgressSection userProgress, report::BattleFinish::GameStats stats,
    report::BattleFinishPackage::StatisticsSection statistics,
    report::BattleFinishPackage::AchievementsSection achievements,
    report::BattleFinishPackage::OfflineRestrictionSection offlineRest,
    report::Common::ApplicationSection applicationSection, std::string battleStatus, std::string finishStatus,
    std::string battleKind, int32_t battleNum, int32_t battleIdent, DateTime battleStartTime) {
    ReportingBattle("BattleFinish_exception", [&] {
        // Two orders matter in the filling. The Tech section is assigned whole before its AppKey
        // is replaced by the caller's. BattleType is copied out of gameMode before GameMode moves
        // it away, which holds because braced initializers are evaluated from left to right.
        report::BattleFinishPackage package;
        package.Tech = GetTechSection();
        package.Tech.AppKey = appKey.ToString();
        package.Game = {.BattleType = gameMode.BattleType,
                        .BattleStartDate = battleStartTime.ToUnixMilliseconds(),
                        .BattleFinishDate = Time::UtcMilliseconds(),
                        .BattleStatus = std::move(battleStatus),
                        .FinishStatus = std::move(finishStatus),
                        .GameMode = std::move(gameMode),
                        .Resources = std::move(resources),
                        .BattleKind = std::move(battleKind),
                        .BattleNum = battleNum,
                        .BattleIdent = battleIdent};
        package.Application = std::move(applicationSection);
        package.User = std::move(userSection);
        package.Identifiers = std::move(identifiers);
        package.GameStats = std::move(stats);
        package.Statistics = statistics;
        package.Achievements = std::move(achievements);
        package.OfflineRestriction = offlineRest;
        package.UserProgress = userProgress;
        package.Network = GetNetworkSection();
        package.Connection = GetConnectionSection();
        // Built from the package and not from the achievements parameter, which has been moved
        // from by now.
        std::vector<SubeventStruct> subevents;
        // A player without rewards gets no Rewards subevent here, whereas the two reports below
        // attach theirs even when the list is empty.
        if (!package.Achievements.Rewards.empty())
            subevents.push_back(Subevent("Rewards", package.Achievements.Rewards));
        SendPackage("battle_finish", package, subevents);
    });
}

void Analytics::ServerOnly::BattleStats(report::BattleStatsPackage stats, Guid firstPlayerAppKey) {
    ReportingBattle("BattleStats", [&] {
        stats.Tech = GetTechSection();
        // Replaces the key in the section just fetched, so the event is filed under the first
        // player's application.
        stats.Tech.AppKey = firstPlayerAppKey.ToString();
        // Joins the rewards of the whole battle into one list in player order: players with 2 and
        // 3 rewards give 5 entries. They are copied, so the Players subevent still holds its own.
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
        // The common sections are filled here, which is why the key and the versions in the
        // signature go unnamed. The achievements are the caller's and are read again for the
        // subevent.
        FillCommon(package);
        SendPackage("battle_achievements", package, {Subevent("Rewards", package.Achievements.Rewards)});
    });
}

}  // namespace services
