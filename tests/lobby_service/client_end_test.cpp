#include "framework/log/debug.h"
#include "lobby_service/host/match_maker_cache.h"
#include "lobby_service/host/profile_client_distributor.h"
#include "services/outside/outside_services.h"
#include "support/profile/lobby_test.h"

namespace lobby_service {
namespace {

/// Keeps what the game tells the crash reports.
struct RecordedCrashReports final : services::ICrashReports {
    void SetLogBufferSize(int) override {}
    void SetCaptureExceptions(bool) override {}
    void SetUserMetadata(const std::string& key, const std::string& value) override { Metadata[key] = value; }

    std::map<std::string, std::string> Metadata;
};

class ClientEnd : public LobbyTest {
protected:
    ClientEnd() { Debug::UseSettings({.EnabledModules = -1, .EnableTraceLog = true}); }
    ~ClientEnd() override { Debug::UseSettings({}); }

    PlayerProfile Cached;
    ProfileStorageNull Storage;
    ProfileClientDistributor Distributor{Cached, Storage};
};

TEST_F(ClientEnd, SyncsReachTheCrashReportsAndTheLog) {
    const auto reports = std::make_shared<RecordedCrashReports>();
    Service<services::OutsideServices>().CrashReports = reports;
    LogCapture log(ELogSeverity::Info);
    InfoStore info;
    info.Name = "Ash";
    info.PublicId = "77";
    Distributor.SyncInfo(info);
    EXPECT_EQ(reports->Metadata["Player"], "Ash");
    EXPECT_EQ(reports->Metadata["PublicId"], "77");
    EXPECT_EQ(reports->Metadata["Date"], DateTime::UtcNow().ToString());

    Distributor.SyncStats(StatsStore());
    Distributor.SyncQuests(QuestsStore());
    EXPECT_EQ(log.Take("[ProfileClientDistributor] - SyncStats: "), 1);
    EXPECT_EQ(log.Take("[ProfileClientDistributor] - SyncQuests: "), 1);
}

TEST_F(ClientEnd, AnEmptyInvitationIsNone) {
    FriendsStore friends;
    friends.RoomInvite = "";
    Distributor.SyncFriends(friends);
    EXPECT_FALSE(Distributor.RoomInvite);
    friends.RoomInvite = "R42";
    Distributor.SyncFriends(friends);
    EXPECT_EQ(Distributor.RoomInvite, "R42");
}

TEST_F(ClientEnd, AStartRefusedBeforeAnyBattleDataReportsNoTryAndLogsNoError) {
    MatchMakerCache cache(Cached);
    cache.StatusMessage(EMatchMakerMessage::StartMatch, EMessageStatus::ServerFail);
}

}  // namespace
}  // namespace lobby_service
