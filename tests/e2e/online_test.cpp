#include <nlohmann/json.hpp>

#include "core/game/state_manager.h"
#include "engine/platform/deployment.h"
#include "engine/platform/http.h"
#include "engine/text/format.h"
#include "framework/serialization/json_serializer.h"
#include "gamedata/design_data.h"
#include "gamedata/runtime/system_message.h"
#include "hud/screen/local_battle.h"
#include "lobby_service/messages/message_ids.h"
#include "net/manager/network_manager.h"
#include "support/client_boot/online_game.h"

namespace boot {
namespace {

using Document = nlohmann::json;

class Online : public OnlineGame {
protected:
    Online() { BootOnline(); }

    static PublicId Me() { return PublicId::Parse(Game::ProfileCache().PublicId()); }

    HttpResponse Post(const std::string& path, std::string body) {
        const HttpClient client;
        Task<HttpResponse> call = client.Fetch(HttpRequest::Post(Hosts.Url() + path, std::move(body), "text/plain"));
        PlayUntil([&] { return call.IsDone(); });
        return call.Result();
    }

    /// The reply to a request of another client's.
    Document Ask(const std::string& path, MessageHeader header, const Document& data, const std::string& session) {
        const Document envelope{{"Header", Document::parse(header.ToString())},
                                {"GdInfoVersion", std::to_string(gamedata::GameCore::InfoVersion())},
                                {"Run", "0123456789abcdef0123456789abcdef"},
                                {"Session", session},
                                {"Data", data}};
        return Document::parse(Post(path, envelope.dump()).Body);
    }

    static MessageHeader Numbered(auto kind, int number) {
        return MessageHeader::Make(static_cast<uint8_t>(kind), ENetworkEncoding::Json, 0, number);
    }

    std::string SignIn(const std::string& device) {
        MessageHeader header = Numbered(ESystemMessage::CreateAccount, 0);
        header.SetIsSystemMessage(true);
        return Ask("/profile/x", header, {{"connectionId", "DeviceId:" + device}}, "").at(0).at("Data").at("session");
    }

    EMessageStatus AskForTheTeamMatch(PublicId player) {
        return StatusOf(Game::MatchMakerApi().StartMatch(kTeamMatch, player, EPrivateMode::Public,
                                                         ClientIdentity::Current(), 0, kDefaultCountry));
    }
};

TEST_F(Online, AnAcknowledgedChangeOutlastsTheServers) {
    const PublicId me = Me();
    EXPECT_NE(me, PublicId(1));
    EXPECT_TRUE(Game::ProfileCache().Stats().ServerProfile());
    ASSERT_EQ(StatusOf(Game::ProfileApi().ChangeName("Marlowe")), EMessageStatus::Ok);

    Hosts.Kill("lobby");
    Hosts.Kill("redis");
    Hosts.Stop();
    Hosts.Start();
    lobby_service::Game::Internal::GetProfileCacheRef().InfoMut().Name = "Forgotten";
    ASSERT_EQ(StatusOf(Game::ProfileApi().SyncProfile()), EMessageStatus::Ok);
    EXPECT_EQ(Game::ProfileCache().NickName(), "Marlowe");
    EXPECT_EQ(Me(), me);
}

TEST_F(Online, ARepeatedRequestGetsItsEarlierAnswerEvenInALaterSession) {
    const auto claim = [&](int number) {
        return Ask("/profile/x", Numbered(EProfileApiMessage::GetDailyReward, number), Document::object(),
                   SignIn("other"));
    };
    const Document first = claim(1);
    EXPECT_EQ(first.back().at("Data").at("status"), 0);
    EXPECT_EQ(claim(1), first);
    EXPECT_NE(claim(2).back().at("Data").at("status"), 0) << "today's reward is taken";
}

TEST_F(Online, TheHostRefusesWhatNoHonestClientSends) {
    for (const char* body : {"", "[]", "{\"Header\": 1}", "{\"Header\": {}, \"Data\""}) {
        EXPECT_EQ(Post("/profile/x", body).Status, 400) << body;
    }
    EXPECT_EQ(Post("/profile/x/guess/apply-battle-results", "{}").Status, 404);
    const Document stranger =
        Ask("/profile/x", Numbered(EProfileApiMessage::SyncProfile, 1), Document::object(), "guess");
    EXPECT_EQ(stranger.at(0).at("Header").at("MessageType"), static_cast<int>(ESystemMessage::SessionError));
    EXPECT_EQ(StatusOf(Game::ProfileApi().RunCheat("money", 1, 1)), EMessageStatus::Locked);
    EXPECT_EQ(AskForTheTeamMatch(PublicId(Me().Raw() ^ 1)), EMessageStatus::IncorrectArguments);
}

TEST_F(Online, ABattleIsPaidOnce) {
    BattleResults results;
    results.MatchId = kTeamMatch.RawUid();
    results.BattleKey = Guid::NewGuid();
    results.PlayerId = 1;
    results.WinState = EWinState::Win;
    const std::string path = "/profile/x/" + Deployment::Get("RESULTS_ROUTE_SECRET") + "/apply-battle-results";
    const std::string body =
        Format("{{\"Uid\": \"{0}\", \"Data\": {1}}}", Me().Raw(), QuarnSerializableJsonExtensions::ToJson(results));
    const auto played = Game::ProfileCache().Stats().MatchPlayed();

    for (int sent = 0; sent < 2; ++sent) EXPECT_EQ(Post(path, body).Status, 200);
    ASSERT_EQ(StatusOf(Game::ProfileApi().SyncProfile()), EMessageStatus::Ok);
    EXPECT_EQ(Game::ProfileCache().Stats().MatchPlayed(), played + 1);
}

TEST_F(Online, AMatchRunsOnTheBattleServer) {
    ASSERT_EQ(AskForTheTeamMatch(Me()), EMessageStatus::Ok);
    while (const uint8_t wait = Game::MatchMakerCache().LastBattleDataReceived().PrepareTime) {
        PlayUntil([] { return false; }, wait);
        ASSERT_EQ(AskForTheTeamMatch(Me()), EMessageStatus::Ok);
    }
    Game::SwitchStateToBattle();
    ASSERT_TRUE(PlayUntil([] { return Game::World() && !Game::StateManager().IsLoading(); }));
    EXPECT_TRUE(Game::Network().IsBattleOnNet());
    ASSERT_TRUE(PlayUntil([] { return hud::LocalGame().State() == GameMode::EState::GameLoop; }));
}

TEST_F(Online, TheNextMatchIsTheChosenOneAndWaitsOutItsPrepareTime) {
    Game::StateManager().LastKnownStatsStore = Game::ProfileCache().Stats();
    Game::StateManager().LoadNextMatch(kTeamMatch.RequiredInfo<MatchInfo>());
    ASSERT_TRUE(PlayUntil([] { return Game::World() && !Game::StateManager().IsLoading(); }));
    EXPECT_TRUE(Game::Network().IsBattleOnNet());
    EXPECT_EQ(Game::MatchMakerCache().LastBattleDataReceived().MatchType, kTeamMatch);
    EXPECT_EQ(Game::MatchMakerCache().LastBattleDataReceived().PrepareTime, 0);
}

TEST_F(Online, TheClientGoesOfflineWithoutItsHostAndComesBackWithIt) {
    const PublicId me = Me();
    Hosts.Stop();
    const Task<ApiResponse> unanswered = Game::ProfileApi().SyncProfile();
    ASSERT_TRUE(PlayUntil([] { return !IsOnline(); }));

    Hosts.Start();
    ASSERT_TRUE(PlayUntil(IsOnline));
    EXPECT_EQ(StatusOf(Game::ProfileApi().SyncProfile()), EMessageStatus::Ok);
    EXPECT_EQ(Me(), me);
    Errors.Take("The operation was cancelled");  // whatever else the lobby was asking at that moment
}

}  // namespace
}  // namespace boot
