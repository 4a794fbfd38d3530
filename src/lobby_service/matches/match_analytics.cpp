/*
 * Builds the analytics packages for a battle's start and for what its end brought the player. The
 * methods of MatchAnalytics read the request context and the battle's results by reference, so
 * what they report depends on when they are called. Each of them creates an event id, fills a
 * package and hands it to the analytics facade together with the app key and the two versions. All
 * of this runs inside ReportMatchEvent, which keeps a failing report away from the battle's own
 * work.
 */
#include "lobby_service/matches/match_analytics.h"

#include "engine/frame/time.h"
#include "engine/log.h"
#include "engine/types/type_builder.h"
#include "framework/text/string_extensions.h"
#include "gamedata/design_data.h"
#include "gamedata/runtime/game_core.h"
#include "profile/requests/analytic_helper.h"

namespace lobby_service {
namespace {

// Contract slots from this index on are reported as missions, those before it as regular
// contracts.
constexpr int kFirstMissionSlot = 3;

/// Each report is guarded, not only the progress one: a report that throws would fail the battle's results with it,
/// whose changes would then go unsaved. With analytics off the facade drops every package, so none is built.
void ReportMatchEvent(const auto& send) {
    if (Analytics::IsEnabled()) Guarded("MatchAnalytics", send);
}

// `Current` marks a contract finished by this very battle. One that was done before and still
// waits for its claim has status Completed but Current false.
report::Contract::Contract GetContractAnalytic(const QuestData& contract, Guid eventKey, bool isMission, bool wasDone) {
    const bool done = contract.IsDoneWaitClaim();
    return {.EventKey = eventKey,
            .ContractKey = contract.Guid(),
            .ConditionKey = contract.Guid(),
            .Current = done && !wasDone,
            .ConditionStatus = done ? "Done" : "Todo",
            .Category = isMission ? "Mission" : "Regular",
            .ConditionName = contract.Condition().ToString(),
            .ConditionCompleteCount = contract.Score(),
            .ConditionTotalCount = contract.TargetScore(),
            .Complexity = EnumName(contract.Complexity()),
            .Status = done ? "Completed" : "Active"};
}

}  // namespace

std::string MatchAnalytics::AppVersion() const {
    const VersionNumber& version = _results.AppVersion;
    // A negative build number is written as 0, so 1.4 with build -1 becomes 1.4.0.
    return Format("{0}.{1}.{2}", version.Major, version.Minor, std::max(version.Build, 0));
}

// The level report carries the new level and its box, the experience report the xp gained and no
// loot.
void MatchAnalytics::AnalyticsUserProgress(report::UserProgressType progressType, uint32_t progress,
                                           const LootReward& reward) const {
    ReportMatchEvent([&] {
        // One id for the whole event: the package and its reward rows carry the same one, which
        // ties them together.
        const Guid event = Guid::NewGuid();
        const Guid advertisingId = AnalyticHelper::AdvertisingId(_context.Profile());
        report::UserProgressPackage package;
        package.User = GetUser();
        package.Identifiers = {_results.SessionId.ToString(), event.ToString()};
        package.ProgressDetails = {Time::UtcMilliseconds(), EnumName(progressType), progress};
        for (const LootItem& item : reward.GetEnumerator()) {
            package.Rewards.push_back(
                AnalyticHelper::GetReward(item, _results.BattleKey, event, advertisingId, _results.SessionId));
        }
        Analytics::User::Progress(std::move(package), _results.AppKey, AppVersion(), GameCore::InfoVersion());
    });
}

// Compares the contracts slot by slot with a copy taken before the battle's scores were collected.
// It must run after that collection, or contracts finished in this battle would be listed as still
// active.
void MatchAnalytics::AnalyticsContractsConditionCompleted(const QuestsStore::ContractsPackData& oldContracts) const {
    ReportMatchEvent([&] {
        const Guid event = Guid::NewGuid();
        const QuestsStore& quests = _context.Profile().Quests();
        report::ContractConditionCompletedPackage package;
        package.User = GetUser();
        package.UserProgress = AnalyticHelper::GetUserProgress(_context.Profile());
        package.Identifiers = {_context.AnalyticsSession, event};
        package.Details.ContractRegularResetTime = package.Details.ContractMissionResetTime =
            quests.TimeLeftToResetQuests();
        for (int slot = 0; slot < oldContracts.kSlots; ++slot) {
            const QuestData& contract = quests.ContractsEasyCuba.Items[slot];
            // Slots without a condition are left out of the list, while `slot` still counts them,
            // so the split into regular and mission holds.
            if (contract.Condition() == BattleScoreTypeId::None) continue;
            package.Details.Conditions.push_back(GetContractAnalytic(contract, event, slot >= kFirstMissionSlot,
                                                                     oldContracts.Items[slot].IsDoneWaitClaim()));
        }
        Analytics::Contract::ConditionCompleted(std::move(package), _results.AppKey, AppVersion(),
                                                GameCore::InfoVersion());
    });
}

// Lists what the battle itself paid, followed by the loot of its goals. The Xp here is the
// battle's own, without the xp of goals that the experience report includes.
void MatchAnalytics::AnalyticsBattleAchievements(const LootReward& rewards) const {
    ReportMatchEvent([&] {
        const Guid event = Guid::NewGuid();
        std::vector<report::Lootbox::Reward> gained;
        for (const auto& [name, amount] :
             {std::pair<const char*, int>("Xp", _results.Reward.Xp), {"GloryPoints", _results.Reward.GloryPoints}}) {
            // Nothing gained means no row, so a battle with 50 xp and no glory points sends one
            // row from this loop.
            if (amount == 0) continue;
            // Xp and glory points are not game entities, so the row gets EntityType::None and is
            // told apart by its name, set on the reference that emplace_back returns.
            gained
                .emplace_back(_results.BattleKey, event, _results.SessionId, _results.AdvertisingId, EntityType::None,
                              amount)
                .EntityName = name;
        }
        // The caller has already taken the match resource out of this loot, so it does not appear
        // among the rows.
        for (const LootItem& item : rewards.GetEnumerator()) {
            gained.push_back(
                AnalyticHelper::GetReward(item, _results.BattleKey, event, _results.AdvertisingId, _results.SessionId));
        }
        // Place counts from 0 in the results and from 1 in the report, hence the + 1 below.
        report::BattleAchievementsPackage package;
        package.Identifiers = {_results.SessionId.ToString(), _results.BattleKey.ToString(), event.ToString()};
        package.User = GetUser();
        package.Achievements = {Time::UtcSeconds(), _results.BattleScore, _results.Place + 1, std::move(gained)};
        package.Network = AnalyticHelper::GetNetworkSection(_context);
        package.UserProgress = AnalyticHelper::GetUserProgress(_context.Profile());
        Analytics::ServerOnly::BattleAchievements(std::move(package), _results.AppKey, AppVersion(),
                                                  GameCore::InfoVersion());
    });
}

// Starts from the context's user and puts the battle's ids over it. An empty id in the last check
// leaves whatever the context supplied.
report::Common::UserSection MatchAnalytics::GetUser() const {
    report::Common::UserSection user = AnalyticHelper::GetUser(_context);
    user.InstallId = _results.InstallId.ToString();
    if (!_results.AppsflyerId.empty()) user.AppsflyerId = _results.AppsflyerId;
    return user;
}

// Stands outside the class because no results exist yet when a battle starts; its ids come from
// the client's identity instead.
void AnalyticsBattleStart(const BattleData& battle, const PlayerProfile& profile, const ClientIdentity& identity,
                          uint32_t battleNumber, const std::string& map, uint64_t gameUserId) {
    ReportMatchEvent([&] {
        const BattleMatchSetting& setting = battle.MatchSetting;
        // The start is worked back from the end: a battle of 600 seconds ending at 12:10:00 began
        // at 12:00:00.
        const DateTime start = battle.MatchEndTime().AddSeconds(-setting.Duration());
        report::Common::TechSection tech;
        tech.Version = identity.ProtocolVersion;
        tech.AppKey = identity.AppKey;
        report::Common::UserSection user;
        user.AdvertisingId = identity.AdvertisingId;
        user.InstallId = identity.InstallId;
        user.GameUserId = static_cast<int64_t>(gameUserId);
        // Base64 keeps the name within plain ASCII, whatever characters the player chose.
        user.PlayerName = StringExtensions::ToBase64(profile.NickName());
        report::Common::GameModeStruct gameMode;
        gameMode.GameMode = EnumName(setting.Mode());
        // Seconds already played when the report is made: 45 if the battle began at 12:00:00 and
        // it is now 12:00:45.
        gameMode.GameTime = static_cast<int32_t>((DateTime::UtcNow() - start).TotalSeconds());
        gameMode.GameTimeDefault = setting.Duration();
        gameMode.Map = map;
        Analytics::ServerOnly::BattleStart(start, identity.AppVersion, GameCore::InfoVersion(), std::move(user),
                                           AnalyticHelper::GetUserProgress(profile), std::move(gameMode),
                                           std::move(tech),
                                           {identity.SessionKey, identity.ContractKey, battle.BattleKey.ToString()},
                                           battle.MatchId().RequiredInfo<MatchInfo>().GetMatchKind(), battleNumber);
    });
}

}  // namespace lobby_service
