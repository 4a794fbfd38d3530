#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "battle/map/surface.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "boot/screens/boot_view.h"
#include "core/game/state_manager.h"
#include "engine/animation/animation.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/frame/time.h"
#include "engine/platform/deployment.h"
#include "engine/platform/files.h"
#include "engine/platform/http.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "framework/messages/binary_loop_back.h"
#include "framework/serialization/json_serializer.h"
#include "framework/text/string_extensions.h"
#include "gamedata/design_data.h"
#include "gamedata/runtime/system_message.h"
#include "gamedata/storage/redis_client.h"
#include "hud/screen/local_battle.h"
#include "lobby_service/messages/client_message_resender.h"
#include "lobby_service/messages/message_ids.h"
#include "lobby_service/messages/profile_api_transcoder.h"
#include "lobby_ui/match_cards/match_card.h"
#include "lobby_ui/match_selection/battles_window.h"
#include "lobby_ui/match_selection/briefing_window.h"
#include "lobby_ui/rooms/arena_window.h"
#include "lobby_ui/rooms/private_match_window.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "modes/session/game_mode_data.h"
#include "net/http/http_peer.h"
#include "net/manager/network_manager.h"
#include "profile/storage/profile_file_text.h"
#include "scene/camera/player_controller.h"
#include "scene/mobs/mob_view.h"
#include "scene/world/game_world_view.h"
#include "support/client_boot/match_maker_without_battles.h"
#include "support/client_boot/network_client.h"
#include "support/client_boot/online_game.h"
#include "tools/scenario/enemy_sight.h"

namespace boot {
namespace {

using Document = nlohmann::json;

class Online : public OnlineGame {
protected:
    /// What another client's scenario does first. The guest dialog comes after the loading screen, and a click before
    /// it is lost; a guest who has not ticked the privacy box is asked to agree in a popup.
    static constexpr std::string_view kIntoTheLobby =
        "wait shown Guest\nclick Guest\nwait shown Right\nclick Right\nwait lobby\npause 3\nclick TakeDailyReward\n"
        "pause 2\nclick Collect\npause 2\n";

    Online() : Online(false) {}
    explicit Online(bool isBattleInProcess, Servers::Settings settings = {}, int lobbies = 1)
        : OnlineGame(false, std::move(settings), lobbies) {
        if (isBattleInProcess) Deployment::Set("USE_LOCAL_ONLINE_BATTLE", "true");
        BootOnline();
    }

    static PublicId Me() { return PublicId::Parse(Game::ProfileCache().PublicId()); }

    using Headers = std::vector<std::pair<std::string, std::string>>;

    /// With an X-Forwarded-For of the client's own, where one is given.
    HttpResponse Post(const std::string& path, std::string body, const std::string& forwardedFor = {}) {
        return Post(Hosts.Url() + path, std::move(body),
                    forwardedFor.empty() ? Headers{} : Headers{{"X-Forwarded-For", forwardedFor}});
    }

    HttpResponse Post(const std::string& url, std::string body, Headers headers) {
        const HttpClient client;
        HttpRequest request = HttpRequest::Post(url, std::move(body), "text/plain");
        request.Headers = std::move(headers);
        Task<HttpResponse> call = client.Fetch(std::move(request));
        PlayUntil([&] { return call.IsDone(); });
        return call.Result();
    }

    /// A request of another client's.
    static std::string Envelope(MessageHeader header, const Document& data, const std::string& session) {
        const Document envelope{{"Header", Document::parse(header.ToString())},
                                {"GdInfoVersion", std::to_string(gamedata::GameCore::InfoVersion())},
                                {"Run", "0123456789abcdef0123456789abcdef"},
                                {"Session", session},
                                {"Data", data}};
        return envelope.dump();
    }

    Document Ask(const std::string& path, MessageHeader header, const Document& data, const std::string& session,
                 const std::string& forwardedFor = {}) {
        return Document::parse(Post(path, Envelope(header, data, session), forwardedFor).Body);
    }

    Document AskAt(const std::string& url, MessageHeader header, const Document& data, const std::string& session,
                   Headers headers) {
        return Document::parse(Post(url, Envelope(header, data, session), std::move(headers)).Body);
    }

    static MessageHeader Numbered(auto kind, int number) {
        return MessageHeader::Make(static_cast<uint8_t>(kind), ENetworkEncoding::Json, 0, number);
    }

    Document AskToSignIn(const std::string& device, const std::string& forwardedFor = {}) {
        return AskToSignInAt(Hosts.Url(), device,
                             forwardedFor.empty() ? Headers{} : Headers{{"X-Forwarded-For", forwardedFor}});
    }

    Document AskToSignInAt(const std::string& url, const std::string& device, Headers headers) {
        MessageHeader header = Numbered(ESystemMessage::CreateAccount, 0);
        header.SetIsSystemMessage(true);
        return AskAt(url + "/profile/x", header, {{"connectionId", "DeviceId:" + device}}, "", std::move(headers));
    }

    std::string SignIn(const std::string& device) { return AskToSignIn(device).at(0).at("Data").at("session"); }

    /// Whether the reply asks the client to send its request again later.
    static bool IsWait(const Document& reply) {
        const Document& header = reply.at(0).at("Header");
        return MessageHeader::FromJson(header).IsSystemMessage() &&
               header.at("MessageType") == static_cast<int>(ESystemMessage::SessionNotReady);
    }

    /// The player of a session, as the host knows it.
    uint64_t PlayerOf(const std::string& session) const {
        RedisClient redis(Hosts.Redis());
        return std::stoull(
            redis.Command({"EVAL", "return redis.call('GET', 'session:' .. redis.sha1hex(ARGV[1]))", "0", session})
                .Text.value());
    }

    /// One won battle's results for that player; with a session, as the player's own game reports them.
    static std::string ResultsReport(uint64_t player, const std::string& session = {}) {
        BattleResults results;
        results.MatchId = kTeamMatch.RawUid();
        results.BattleKey = Guid::NewGuid();
        results.PlayerId = 1;
        results.WinState = EWinState::Win;
        Document report{{"Uid", std::to_string(player)},
                        {"Data", Document::parse(QuarnSerializableJsonExtensions::ToJson(results))}};
        if (!session.empty()) report["Session"] = session;
        return report.dump();
    }

    EMessageStatus AskForTheTeamMatch(PublicId player) {
        const ClientIdentity id = ClientIdentity::Current();
        return StatusOf(Game::MatchMakerApi().StartMatch(
            kTeamMatch, player, EPrivateMode::Public, id.InstallId, id.ProtocolVersion, id.AppVersion, id.AppKey,
            id.AdvertisingId, id.AppsFlyerId, id.SessionKey, id.ContractKey, 0, kDefaultCountry));
    }

    /// The host's copy of the player's profile; a fresh one while there is none.
    PlayerProfile StoredProfile(uint64_t player) const {
        RedisClient redis(Hosts.Redis());
        const auto stored = redis.Command({"GET", "profile:" + std::to_string(player)}).Text;
        return stored ? ProfileFileText::Decode(Bytes(stored->begin(), stored->end())) : PlayerProfile();
    }

    /// Whether the battle holds one other client and some bots. Fresh accounts are named after their ids, and bots
    /// are not.
    static bool IsWithTheOtherAndBots(std::string& seen) {
        int people = 0, bots = 0;
        seen.clear();
        for (const Entity entity : EntitiesWorld::EnumeratePlayers(GameWorldView::LocalSessionId())) {
            const auto& player = GetComponent<PlayerData>(entity);
            const std::string name = player.Nickname();
            seen += Format("{0} (team {1}) ", name, player.TeamId);
            if (!name.starts_with("Player-"))
                ++bots;
            else if (name != Game::ProfileCache().NickName())
                ++people;
        }
        return people == 1 && bots > 0;
    }

    /// Turns to the nearest person of the other team, aims, and fires whenever the sight is on them, through the
    /// HUD's keys; between lives it asks to be respawned. Neither player leaves its post of its own accord, and a
    /// post's own cover can stand between it and the other's post, both ways, for a whole match: while the hits that
    /// the test awaits have not all `landed`, this client moves to the post beside it now and then.
    void FireAtTheNearestEnemy(bool landed) {
        constexpr double kToggleSettles = 1;      // s after a press of the aim or respawn key, before the next
        constexpr double kFireBeforeMoving = 20;  // s
        PlayerController* player = GameView::World() ? GameView::World()->MainPlayerController() : nullptr;
        const auto* pawn = player ? TryGetComponent<MobData>(player->Pawn()) : nullptr;
        const double now = Time::UnscaledPrecise();
        const bool hasSettled = now - _toggledAt >= kToggleSettles;
        const MobView* target = pawn ? tools::NearestEnemyPlayer(*player) : nullptr;
        _framesInSight += target != nullptr;
        if (landed || !target || _firingSince == 0) _firingSince = now;
        if (now - _firingSince >= kFireBeforeMoving) {
            // A press that has not taken the pawn anywhere met the end of the row, or a post that was taken.
            const ShootPointId post = GetComponent<MoveData>(player->Pawn()).ShootPointId;
            if (post == _postBeforeMove) _movesLeft = !_movesLeft;
            _postBeforeMove = post;
            PressKey(_movesLeft ? Key::A : Key::D);
            ++_moves;
            _firingSince = _toggledAt = now;
        } else if ((!pawn && player) || (target && !pawn->States.IsAim())) {
            if (hasSettled) PressKey(pawn ? Key::MouseRight : Key::Space), _toggledAt = Time::UnscaledPrecise();
        } else if (target && tools::TurnTowards(*player, *target) && pawn->States.UseState() == Mob::EUseState::None) {
            PressKey(Key::MouseLeft);
            ++_shots;
        }
    }

    /// What this client's fire saw of the other, for the message of a fight that went wrong.
    std::string Sight() const {
        return Format("\nthis client saw the other in {0} frames, fired {1} shots and moved {2} times", _framesInSight,
                      _shots, _moves);
    }

    /// Until the match has begun.
    void PlayTheTeamMatch() {
        ASSERT_EQ(AskForTheTeamMatch(Me()), EMessageStatus::Ok);
        while (const uint8_t wait = Game::MatchMakerCache().LastBattleDataReceived().PrepareTime) {
            PlayUntil([] { return false; }, wait);
            ASSERT_EQ(AskForTheTeamMatch(Me()), EMessageStatus::Ok);
        }
        Game::SwitchStateToBattle();
        ASSERT_TRUE(PlayUntil([] { return Game::World() && !Game::StateManager().IsLoading(); }));
        ASSERT_TRUE(PlayUntil([] { return hud::LocalGame().State() == GameMode::EState::GameLoop; }));
    }

private:
    double _toggledAt = 0;
    double _firingSince = 0;  // without the hits that the test awaits, from this post
    ShootPointId _postBeforeMove;
    bool _movesLeft = true;
    int _framesInSight = 0;
    int _shots = 0;
    int _moves = 0;
};

class OnlineWithBattlesInProcess : public Online {
protected:
    OnlineWithBattlesInProcess() : Online(true) {}
};

TEST_F(OnlineWithBattlesInProcess, ABattlePaysItsRewardsAtTheHost) {
    const uint32_t played = Game::ProfileCache().Stats().MatchPlayed();
    PlayTheTeamMatch();
    EXPECT_FALSE(Game::Network().IsBattleOnNet());
    GameModeData* session = EntitiesWorld::TryGetGameSession(hud::LocalWorld().RemoteSessionId());
    ASSERT_TRUE(session);
    session->UpdatePlayTime(session->MatchTimeLeft().TotalSeconds());
    ASSERT_TRUE(PlayUntil([] { return IsShown("MatchSummaryWindow"); }));
    EXPECT_TRUE(PlayUntil([&] { return StoredProfile(Me().Raw()).Stats().MatchPlayed() == played + 1; }, 30));
}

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

/// The local IPv4 addresses, in /proc/net/udp's hexadecimal form, of the UDP sockets that a process holds.
std::vector<std::string> UdpAddressesOf(int process) {
    std::set<std::string> inodes;
    for (const auto& entry : std::filesystem::directory_iterator(Format("/proc/{0}/fd", process))) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (!error && target.starts_with("socket:[")) inodes.insert(target.substr(8, target.size() - 9));
    }
    std::vector<std::string> addresses;
    std::istringstream table(Files::ReadText("/proc/net/udp"));
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, user, timeout, inode;
        fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> user >> timeout >> inode;
        if (inodes.contains(inode)) addresses.push_back(local.substr(0, local.find(':')));
    }
    return addresses;
}

TEST_F(Online, RedisAsksEveryClientForThePasswordAndBattleServersListenOnTheServedAddressAlone) {
    for (RedisAddress address : {Hosts.Redis(), Hosts.LimitsRedis()}) {
        EXPECT_EQ(RedisClient(address).Command({"PING"}).Text, "PONG");
        address.Password.clear();
        EXPECT_THROW(RedisClient(address).Command({"PING"}), RedisError) << "port " << address.Port;
    }
    const auto mode = std::filesystem::status(Hosts.DataFolder() + "/redis-password").permissions();
    EXPECT_EQ(mode, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    constexpr std::string_view kLoopback = "0100007F";  // 127.0.0.1
    for (const std::string map : {"practice", "cuba", "hotel", "airport"}) {
        const std::vector<std::string> addresses = UdpAddressesOf(Hosts.ProcessOf(map));
        EXPECT_FALSE(addresses.empty()) << map;
        for (const std::string& address : addresses) EXPECT_EQ(address, kLoopback) << map;
    }
}

/// The host keeps a guest's device id only as a digest and sends back none, so the client keeps its own: the next start
/// signs the same guest in without asking again for the privacy policy and the guest's play.
TEST_F(Online, AGuestIsSignedInAgainAtTheNextStartWithoutTheDialog) {
    const PublicId me = Me();
    // The host's stores over the cached ones.
    ASSERT_EQ(StatusOf(Game::ProfileApi().SyncProfile()), EMessageStatus::Ok);
    Quit();
    Deployment::Load(Hosts.PlayerSettings());
    Launch();
    const auto isComplete = [] {
        const BootView* view = Scenes::Find<BootView>();
        return view && !view->IsGameLoad();
    };
    ASSERT_TRUE(PlayUntil([&] { return isComplete() || IsShown("Guest"); }));
    EXPECT_FALSE(IsShown("Guest")) << "the guest was asked again";
    ASSERT_TRUE(PlayUntil([&] { return isComplete() && IsOnline(); }));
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
    const std::string path = "/profile/x/" + Hosts.ResultsSecret() + "/apply-battle-results";
    const std::string body = ResultsReport(Me().Raw());
    const auto played = Game::ProfileCache().Stats().MatchPlayed();

    for (int sent = 0; sent < 2; ++sent) EXPECT_EQ(Post(path, body).Status, 200);
    ASSERT_EQ(StatusOf(Game::ProfileApi().SyncProfile()), EMessageStatus::Ok);
    EXPECT_EQ(Game::ProfileCache().Stats().MatchPlayed(), played + 1);
}

TEST_F(Online, NoPlayerReportsABattleForAnother) {
    const std::string players = Files::ReadText(Hosts.PlayerSettings());
    EXPECT_EQ(players.find("RESULTS_ROUTE_SECRET"), std::string::npos) << players;
    EXPECT_EQ(players.find(Hosts.ResultsSecret()), std::string::npos) << players;
    const uint32_t played = StoredProfile(Me().Raw()).Stats().MatchPlayed();
    const std::string attacker = SignIn("attacker");

    const std::string own = "/profile/x/apply-battle-results";
    for (const std::string& session : {attacker, std::string(), std::string("guess")}) {
        EXPECT_EQ(Post(own, ResultsReport(Me().Raw(), session)).Status, 403) << session;
    }
    const std::string secret = Hosts.ResultsSecret();
    for (const std::string& guess : {std::string("guess"), secret.substr(0, secret.size() - 1), secret + "0"}) {
        EXPECT_EQ(Post("/profile/x/" + guess + "/apply-battle-results", ResultsReport(Me().Raw())).Status, 404);
    }
    EXPECT_EQ(StoredProfile(Me().Raw()).Stats().MatchPlayed(), played);

    // A player's own battle pays the player, once however often it comes.
    const uint64_t self = PlayerOf(attacker);
    const uint32_t playedBySelf = StoredProfile(self).Stats().MatchPlayed();
    const std::string report = ResultsReport(self, attacker);
    const HttpResponse first = Post(own, report);
    EXPECT_EQ(first.Status, 200);
    EXPECT_EQ(Post(own, report).Body, first.Body);
    EXPECT_EQ(StoredProfile(self).Stats().MatchPlayed(), playedBySelf + 1);
    EXPECT_EQ(StoredProfile(Me().Raw()).Stats().MatchPlayed(), played);
}

TEST_F(Online, AFloodOfNewAccountsFromOneAddressIsAskedToWait) {
    // This client's own account came first.
    const int limit = Deployment::GetInt("LOBBY_NEW_ACCOUNTS_PER_ADDRESS");
    constexpr int kBeyond = 10;
    int opened = 0;
    int waits = 0;
    for (int device = 0; device < limit + kBeyond; ++device) {
        const Document reply = AskToSignIn(Format("flood-{0}", device));
        if (IsWait(reply)) {
            ++waits;
        } else if (reply.at(0).at("Data").contains("session")) {
            ++opened;
        }
    }
    EXPECT_EQ(opened, limit - 1);
    EXPECT_EQ(waits, kBeyond + 1);
    RedisClient redis(Hosts.Redis());
    EXPECT_EQ(redis.Command({"KEYS", "profile:*"}).Elements.size(), size_t(limit));

    // Those who have accounts still sign in.
    EXPECT_EQ(AskToSignIn("flood-0").at(0).at("Data").count("session"), 1u);
    EXPECT_EQ(StatusOf(Game::ProfileApi().SyncProfile()), EMessageStatus::Ok);
}

TEST_F(Online, AClientThatAsksTooFastIsAskedToWaitAndServedLater) {
    // A copy of this client's session floods the host, until the host asks it to wait.
    const int limit = Deployment::GetInt("LOBBY_REQUESTS_PER_ACCOUNT");
    const std::string session = HttpPeer::Session();
    ASSERT_FALSE(session.empty());
    std::optional<Document> wait;
    for (int number = 1; number <= 3 * limit && !wait; ++number) {
        const Document reply =
            Ask("/profile/x", Numbered(EProfileApiMessage::SyncProfile, 1000 + number), Document::object(), session);
        if (IsWait(reply)) {
            wait = reply;
            EXPECT_GT(number, limit / 2);
            EXPECT_EQ(reply.at(0).at("Header").at("ApiData"), 1000 + number) << "the request to send again";
        }
    }
    ASSERT_TRUE(wait) << "the host never asked to wait";

    // Another account is served meanwhile, and this client's own request, once it has waited.
    const std::string neighbour = SignIn("neighbour");
    EXPECT_EQ(Ask("/profile/x", Numbered(EProfileApiMessage::SyncProfile, 1), Document::object(), neighbour)
                  .back()
                  .at("Data")
                  .at("status"),
              0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(StatusOf(Game::ProfileApi().SyncProfile()), EMessageStatus::Ok);
    std::printf("the client was served %.1f s after the host asked it to wait\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

TEST_F(Online, TheGameTrustsTheLobbysOwnCertificateAndNoOther) {
    // It signed in through TLS, and the host speaks nothing in the clear.
    ASSERT_TRUE(Hosts.Url().starts_with("https://"));
    const HttpClient client;
    Task<HttpResponse> plain = client.Fetch(HttpRequest::Get("http" + Hosts.Url().substr(5) + "/android/x.json"));
    ASSERT_TRUE(PlayUntil([&] { return plain.IsDone(); }));
    EXPECT_FALSE(plain.Result().IsSuccess());

    // At the same address, another certificate for the same names.
    Hosts.Stop();
    Hosts.ForgetCertificate();
    Hosts.Start();
    const HttpResponse refused = Post("/profile/x", "{}");
    EXPECT_EQ(refused.Outcome, EHttpOutcome::Failed) << refused.Status;
    Quit();
    Launch();
    EXPECT_FALSE(PlayUntil([] { return IsOnline(); }, 15));
}

TEST_F(Online, AMatchRunsOnTheBattleServer) {
    PlayTheTeamMatch();
    EXPECT_TRUE(Game::Network().IsBattleOnNet());
}

TEST_F(Online, ThePlayersOfADeadBattleServerAreToldAndTheNextMatchWorks) {
    PlayTheTeamMatch();
    Hosts.Kill("cuba");
    ASSERT_TRUE(PlayUntil([] { return IsShown("ConnectionLost"); }));
    // The popup comes up under the reticle: a click at once was meant as a shot.
    Click("ExitToLobby");
    Step();
    EXPECT_TRUE(Game::World()) << "a click as the popup came up left the battle";
    StepSeconds(2);
    Click("ExitToLobby");
    ASSERT_TRUE(PlayUntil([] { return GameView::Meta() && !Game::StateManager().IsLoading(); }));

    PlayTheTeamMatch();
    EXPECT_TRUE(Game::Network().IsBattleOnNet());
    EXPECT_FALSE(Game::Network().IsBattleConnectionLost());
}

TEST_F(Online, TwoPlayersMeetInOneBattleAndKeepTheirRewards) {
    // The other fires on the nearest enemy player until it is stopped, and this client does the same through its keys.
    const ClientProcess other(Hosts, std::string(kIntoTheLobby) + "click Battle\nwait battle\nfire 900\n");
    // A public match seats newcomers only for a while after it has begun, which the other's loading may outlast on a
    // busy machine: this client asks as soon as the match maker has seated the other.
    RedisClient redis(Hosts.Redis());
    ASSERT_TRUE(PlayUntil([&] { return !redis.Command({"KEYS", "PublicSeat_*"}).Elements.empty(); }, 300));
    const uint32_t experience = Game::ProfileCache().Stats().Xp();
    PlayTheTeamMatch();
    EXPECT_TRUE(Game::Network().IsBattleOnNet());
    ASSERT_TRUE(PlayUntil([&] { return other.Says("battle loaded"); }, 300));

    std::string seen;
    ASSERT_TRUE(PlayUntil([&] { return IsWithTheOtherAndBots(seen); }, 30)) << seen;
    std::vector<std::string> accounts = redis.Command({"KEYS", "profile:*"}).Elements;
    std::erase(accounts, "profile:" + std::to_string(Me().Raw()));
    ASSERT_EQ(accounts.size(), 1u);
    const uint64_t theOther = std::stoull(accounts.front().substr(std::string_view("profile:").size()));
    const auto matchesOfTheOther = [&] { return StoredProfile(theOther).Stats().MatchPlayed(); };
    const uint32_t played = matchesOfTheOther();

    // The server drops its peers a second after the end, and the summary comes all the same.
    HitsBetween hits(Me(), PublicId(theOther));
    const auto fightToTheEnd = [&] {
        hits.Listen();
        FireAtTheNearestEnemy(hits.HasHitTheOther() && hits.WasHitByTheOther());
        return IsShown("MatchSummaryWindow");
    };
    ASSERT_TRUE(PlayUntil(fightToTheEnd, 400));
    EXPECT_TRUE(hits.HasHitTheOther()) << seen << Sight();
    EXPECT_TRUE(hits.WasHitByTheOther()) << seen << Sight();
    EXPECT_TRUE(PlayUntil([&] { return matchesOfTheOther() == played + 1; }, 30));

    Hosts.Stop();
    Hosts.Start();
    Quit();
    BootOnline();
    EXPECT_GT(Game::ProfileCache().Stats().Xp(), experience);
    EXPECT_EQ(matchesOfTheOther(), played + 1);
}

TEST_F(Online, TwoPlayersMeetInAPrivateRoomAndLaunchItsBattle) {
    // The other client makes the room, readies itself, waits for this one, launches, and fights.
    const ClientProcess other(Hosts, std::string(kIntoTheLobby) +
                                         "click MapsLink\npause 2\nclick Rooms\npause 2\nclick CreateRoom\npause 2\n"
                                         "click Ready\npause 25\nclick Launch\nwait battle\nfire 600\n");
    RedisClient redis(Hosts.Redis());
    std::vector<std::string> rooms;
    ASSERT_TRUE(PlayUntil([&] { return !(rooms = redis.Command({"KEYS", "PrivateRoom_*"}).Elements).empty(); }, 300));
    const std::string code = Base36::Encode(std::stoul(rooms.front().substr(std::string_view("PrivateRoom_").size())));

    Task<EMessageStatus> join = lobby_ui::PrivateMatchWindow::JoinMatchAsync(MetaGameView::Current(), code);
    ASSERT_TRUE(PlayUntil([&] { return join.IsDone(); }));
    ASSERT_EQ(join.Result(), EMessageStatus::Ok);
    ASSERT_TRUE(PlayUntil([] { return IsShown("Room"); }));
    EXPECT_TRUE(lobby_ui::PrivateMatchWindow::IsInRoom(code));
    // Today's reward waits on top of the room, so the button is pressed through its window.
    auto& room = Shown("Room").Require<lobby_ui::PrivateMatchWindow>();
    // What is played is the owner's to choose: a guest's pick is sent nowhere, and the room's next listing puts the
    // room's own back.
    const int playType = room.MatchPlayType();
    room.SetMatchPlayType((playType + 1) % 3);
    EXPECT_TRUE(PlayUntil([&] { return room.MatchPlayType() == playType; }, 15));
    room.Spawn(room.SetReadyAsync());

    ASSERT_TRUE(PlayUntil([] { return Game::World() && hud::LocalGame().State() == GameMode::EState::GameLoop; }));
    EXPECT_TRUE(Game::Network().IsBattleOnNet());
    std::string seen;
    EXPECT_TRUE(PlayUntil([&] { return IsWithTheOtherAndBots(seen); }, 30)) << seen;
    EXPECT_TRUE(PlayUntil([&] { return other.Says("battle loaded"); }, 60));

    // And they fight: each turns to the other and fires; this one sees its hits land, through every life of both.
    std::vector<std::string> accounts = redis.Command({"KEYS", "profile:*"}).Elements;
    std::erase(accounts, "profile:" + std::to_string(Me().Raw()));
    ASSERT_EQ(accounts.size(), 1u);
    HitsBetween hits(Me(), PublicId(std::stoull(accounts.front().substr(std::string_view("profile:").size()))));
    const auto fight = [&] {
        hits.Listen();
        FireAtTheNearestEnemy(hits.HasHitTheOther());
        return hits.HasHitTheOther();
    };
    EXPECT_TRUE(PlayUntil(fight, 120)) << seen << Sight();
}

/// What a client may write of its own address, in each place where the balancer and the hosts might believe it.
std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> ForgedAddresses(
    int client, const std::string& hostUrl, const std::string& balancerUrl) {
    const std::string forged = Format("198.51.100.{0}", client % 250);
    return {
        {balancerUrl, {{"X-Forwarded-For", forged}}},
        {balancerUrl, {{"X-Forwarded-For", forged + ", 203.0.113.5"}}},
        {balancerUrl, {{"X-Forwarded-For", forged}, {"X-Forwarded-For", "203.0.113.6"}}},
        {balancerUrl, {{"X-Forwarded-For", forged}, {"X-Lobby-Proxy-Key", "guessed"}}},
        // Straight to a host, from the balancer's own address.
        {hostUrl, {{"X-Forwarded-For", forged}}},
        {hostUrl, {{"X-Forwarded-For", "127.0.0.1, " + forged}, {"X-Lobby-Proxy-Key", "guessed"}}},
    };
}

/// `./serve` with one lobby host and with two: each has the balancer in front.
class OnlineBehindTheBalancer : public Online, public testing::WithParamInterface<int> {
protected:
    OnlineBehindTheBalancer()
        : Online(false, {{"LOBBY_REQUESTS_PER_ACCOUNT", "0"}, {"LOBBY_LIMIT_SECONDS", "300"}}, GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Lobbies, OnlineBehindTheBalancer, testing::Values(1, 2));

TEST_P(OnlineBehindTheBalancer, NoAddressThatAClientWritesMovesItPastItsLimits) {
    // This client signed in through it, and its own account came first.
    const int limit = Deployment::GetInt("LOBBY_NEW_ACCOUNTS_PER_ADDRESS");
    int opened = 1;
    int waits = 0;
    for (int device = 0; device < limit + 5; ++device) {
        const auto forms = ForgedAddresses(device, Hosts.HostUrl(), Hosts.Url());
        const auto& [url, headers] = forms[device % forms.size()];
        const Document reply = AskToSignInAt(url, Format("flood-{0}", device), headers);
        if (IsWait(reply)) {
            ++waits;
        } else if (reply.at(0).at("Data").contains("session")) {
            ++opened;
        }
    }
    EXPECT_EQ(opened, limit);
    EXPECT_EQ(waits, 6);

    // The requests of one address, through every form: as many as its limit are served, then it waits.
    const int requests = Deployment::GetInt("LOBBY_REQUESTS_PER_ADDRESS");
    const std::string session = HttpPeer::Session();
    int served = 0;
    int firstWait = 0;
    for (int number = 1; number <= requests + 20; ++number) {
        const auto forms = ForgedAddresses(number, Hosts.HostUrl(), Hosts.Url());
        const auto& [url, headers] = forms[number % forms.size()];
        const Document reply = AskAt(url + "/profile/x", Numbered(EProfileApiMessage::SyncProfile, 1000 + number),
                                     Document::object(), session, headers);
        if (!IsWait(reply)) {
            ++served;
            EXPECT_EQ(firstWait, 0) << "served after it was asked to wait, at request " << number;
        } else if (firstWait == 0) {
            firstWait = number;
        }
    }
    // What this client asked at its start and in its sign-ins above counts too.
    EXPECT_LE(served, requests);
    EXPECT_GT(served, requests / 2);
    EXPECT_GT(firstWait, 0);
}

/// Connections from many addresses that each begin a TLS hello and send it a byte every two to four seconds, never
/// finishing it, for as long as they live.
class SlowHandshakes : Pinned {
public:
    SlowHandshakes(uint16_t port, int connections, int addresses) {
        rlimit files{};
        getrlimit(RLIMIT_NOFILE, &files);
        files.rlim_cur = std::max<rlim_t>(files.rlim_cur, std::min<rlim_t>(files.rlim_max, connections + 1024));
        setrlimit(RLIMIT_NOFILE, &files);
        _drip = std::jthread([=, this](const std::stop_token& stop) { Drip(stop, port, connections, addresses); });
    }

    int Opened() const { return _opened; }
    int Tried() const { return _tried; }

private:
    void Drip(const std::stop_token& stop, uint16_t port, int connections, int addresses) {
        // A record header that promises a hello of 512 bytes, and the hello's first bytes.
        constexpr std::array<uint8_t, 12> kHello{0x16, 0x03, 0x01, 0x02, 0x00, 0x01, 0x00, 0x01, 0xfc, 0x03, 0x03, 0};
        constexpr auto kPause = std::chrono::milliseconds(100);
        struct Connection {
            int Socket = -1;
            size_t Sent = 0;
            std::chrono::steady_clock::time_point Next;
        };
        std::mt19937 chance(7);
        std::vector<Connection> open;
        sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < connections && !stop.stop_requested(); ++i, ++_tried) {
            const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (socket < 0) continue;
            sockaddr_in from{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(0x7f000064 + i % addresses)}};
            // A connect that does not come through is one the attack lacks, not a fault of the test.
            if (bind(socket, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0 ||
                (connect(socket, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS)) {
                close(socket);
                continue;
            }
            open.push_back({socket, 0, start + std::chrono::milliseconds(chance() % 2000)});
            ++_opened;
        }
        while (!stop.stop_requested()) {
            const auto now = std::chrono::steady_clock::now();
            for (Connection& each : open) {
                if (each.Next > now) continue;
                if (send(each.Socket, &kHello[each.Sent % kHello.size()], 1, MSG_NOSIGNAL) == 1) ++each.Sent;
                each.Next = now + std::chrono::milliseconds(2000 + chance() % 2000);
            }
            std::this_thread::sleep_for(kPause);
        }
        for (const Connection& each : open) close(each.Socket);
    }

    std::atomic<int> _opened = 0;
    std::atomic<int> _tried = 0;
    std::jthread _drip;
};

/// `./serve` as it runs for the players, with one lobby host.
using OnlineServed = Online;

TEST_F(OnlineServed, ThousandsOfSlowHandshakesLeaveAnHonestClientServed) {
    constexpr int kConnections = 3000;
    constexpr int kAddresses = 20;
    constexpr int kRequests = 30;
    const std::string session = HttpPeer::Session();
    const uint16_t port = static_cast<uint16_t>(std::stoi(Hosts.Url().substr(Hosts.Url().rfind(':') + 1)));
    const SlowHandshakes attack(port, kConnections, kAddresses);
    ASSERT_TRUE(WaitReallyUntil([&] { return attack.Tried() == kConnections; }, 30));
    EXPECT_GT(attack.Opened(), kConnections * 9 / 10);
    PlayUntil([] { return false; }, 5);  // while every hello is under way

    std::vector<double> waits;
    for (int number = 1; number <= kRequests; ++number) {
        const auto start = std::chrono::steady_clock::now();
        const Document reply =
            Ask("/profile/x", Numbered(EProfileApiMessage::SyncProfile, 2000 + number), Document::object(), session);
        waits.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        EXPECT_FALSE(IsWait(reply));
        EXPECT_EQ(reply.back().at("Data").at("status"), 0);
        PlayUntil([] { return false; }, 0.5);
    }
    std::ranges::sort(waits);
    std::printf("%d slow handshakes from %d addresses: the honest client's slowest answer %.3f s, median %.3f s\n",
                kConnections, kAddresses, waits.back(), waits[waits.size() / 2]);
    EXPECT_LT(waits.back(), 1.0);
}

/// A crowd that comes from one address, as on loopback, and so from beyond that address's limits.
class OnlineCrowd : public Online {
protected:
    OnlineCrowd()
        : Online(false, {{"LOBBY_REQUESTS_PER_ADDRESS", "0"},
                         {"LOBBY_NEW_ACCOUNTS_PER_ADDRESS", "0"},
                         {"LOBBY_CONNECTIONS_PER_ADDRESS", "0"}}) {}
};

TEST_F(OnlineCrowd, TwoHundredPlayersAreServedAtOnce) {
    constexpr int kPlayers = 200;
    const HttpClient client;
    std::vector<std::string> sessions(kPlayers);
    int requests = 0;
    double slowestRound = 0;
    // Every player sends the same request at once; each must be answered, and none refused.
    const auto everyone = [&](const std::string& path, const std::function<std::string(int)>& request) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<Task<HttpResponse>> calls;
        calls.reserve(kPlayers);
        for (int player = 0; player < kPlayers; ++player) {
            calls.push_back(client.Fetch(HttpRequest::Post(Hosts.Url() + path, request(player), "text/plain")));
        }
        ASSERT_TRUE(PlayUntil([&] { return std::ranges::all_of(calls, &Task<HttpResponse>::IsDone); }, 60));
        slowestRound =
            std::max(slowestRound, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        for (int player = 0; player < kPlayers; ++player) {
            const HttpResponse& answer = calls[player].Result();
            ASSERT_EQ(answer.Status, 200) << path;
            const Document messages = Document::parse(answer.Body);
            if (const auto session = messages.front().at("Data").find("session");
                session != messages.front().at("Data").end()) {
                sessions[player] = *session;
            } else {
                // A refusal holds no status, and so fails here too.
                ASSERT_EQ(messages.back().at("Data").value("status", -1), 0) << answer.Body;
            }
            ++requests;
        }
    };
    const auto start = std::chrono::steady_clock::now();
    everyone("/profile/x", [](int player) {
        MessageHeader header = Numbered(ESystemMessage::CreateAccount, 0);
        header.SetIsSystemMessage(true);
        return Envelope(header, {{"connectionId", Format("DeviceId:crowd-{0}", player)}}, "");
    });
    ASSERT_EQ(std::set(sessions.begin(), sessions.end()).size(), size_t{kPlayers});
    const auto profile = [&](auto kind, int number) {
        return [&sessions, kind, number](int player) {
            return Envelope(Numbered(kind, number), Document::object(), sessions[player]);
        };
    };
    everyone("/profile/x", profile(EProfileApiMessage::SyncProfile, 1));
    everyone("/profile/x", profile(EProfileApiMessage::GetDailyReward, 2));
    everyone("/mm/x", [&](int player) {
        return Envelope(Numbered(EMatchMakerMessage::GetOpenMatches, 1), {{"level", 1}}, sessions[player]);
    });
    everyone("/profile/x", profile(EProfileApiMessage::SyncProfile, 3));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(StatusOf(Game::ProfileApi().SyncProfile()), EMessageStatus::Ok);
    EXPECT_EQ(Game::Network().OnlineCount(), kPlayers + 1) << "the crowd and this client";
    std::printf("%d players, %d requests in %.2f s, the slowest round of %d took %.2f s\n", kPlayers, requests, seconds,
                kPlayers, slowestRound);
}

TEST_F(Online, TheNextMatchIsTheChosenOneAndWaitsOutItsPrepareTime) {
    Game::StateManager().LastKnownStatsStore = Game::ProfileCache().Stats();
    Game::StateManager().LoadNextMatch(&kTeamMatch.RequiredInfo<MatchInfo>());
    ASSERT_TRUE(PlayUntil([] { return Game::World() && !Game::StateManager().IsLoading(); }));
    EXPECT_TRUE(Game::Network().IsBattleOnNet());
    EXPECT_EQ(Game::MatchMakerCache().LastBattleDataReceived().MatchType, kTeamMatch);
    EXPECT_EQ(Game::MatchMakerCache().LastBattleDataReceived().PrepareTime, 0);
}

TEST_F(Online, ACancelledArenaSearchLeadsNowhereAndItsSeatServesTheNextStart) {
    // The host is not told of a cancel, so the player keeps the seat that the search was given.
    MetaGameView::Current().ArenaWindow().Open();
    ASSERT_TRUE(PlayUntil([] { return IsShown("ArenaSearch"); }));
    auto& arena = Shown("ArenaSearch").Require<lobby_ui::ArenaWindow>();
    const auto slid = [] { return RectTransform::Of(Shown("ArenaSearch/Carousel/Strip")).AnchoredPosition().x; };
    arena.StartFindMatch();
    arena.StartFindMatch();  // a second tap, which the cancel must reach too
    EXPECT_TRUE(PlayUntil([&] { return slid() < 0; }, 1)) << "the carousel spins while it searches";
    ASSERT_TRUE(PlayUntil([] { return Game::MatchMakerCache().LastBattleDataReceived().PrepareTime != 0; }));
    const uint32_t seat = Game::MatchMakerCache().LastBattleDataReceived().SessionId;
    const EntityType seatType = Game::MatchMakerCache().LastBattleDataReceived().MatchType;
    const double prepareSeconds = Game::MatchMakerCache().LastBattleDataReceived().PrepareTime;
    arena.CancelSearchMatch();
    EXPECT_EQ(slid(), 0) << "and stands at its first frame once the search is called off";

    // Well past the prepare time, when that match runs at the host.
    PlayUntil([] { return false; }, prepareSeconds + 5);
    EXPECT_FALSE(Game::World());
    EXPECT_FALSE(Game::StateManager().IsLoading());
    EXPECT_FALSE(arena.IsSearchMatch);

    // The same match again, where the seat is still held.
    Task<bool> again = MetaGameView::Current().StartMatchAsync(Me(), seatType, EPrivateMode::Public);
    ASSERT_TRUE(PlayUntil([&] { return again.IsDone(); }));
    EXPECT_TRUE(again.Result());
    ASSERT_TRUE(PlayUntil([] { return Game::World() && !Game::StateManager().IsLoading(); }));
    EXPECT_TRUE(Game::Network().IsBattleOnNet());
    EXPECT_TRUE(PlayUntil([] { return hud::LocalGame().State() == GameMode::EState::GameLoop; }));
    EXPECT_EQ(Game::MatchMakerCache().LastBattleDataReceived().SessionId, seat);
}

TEST_F(Online, AnArenaSearchThatMustWaitAsksAgainWhenThePrepareTimeIsOut) {
    MetaGameView::Current().ArenaWindow().Open();
    ASSERT_TRUE(PlayUntil([] { return IsShown("ArenaSearch"); }));
    auto& arena = Shown("ArenaSearch").Require<lobby_ui::ArenaWindow>();
    const auto prepareTime = [] { return Game::MatchMakerCache().LastBattleDataReceived().PrepareTime; };
    arena.StartFindMatch();
    ASSERT_TRUE(PlayUntil([&] { return prepareTime() != 0; }));
    const double refused = Time::Now();
    const double wait = std::min(static_cast<double>(prepareTime()), 5.0);

    // Each request forgets the prepare time of the reply before it.
    ASSERT_TRUE(PlayUntil([&] { return prepareTime() == 0; }));
    EXPECT_NEAR(Time::Now() - refused, wait, 0.5);
    ASSERT_TRUE(PlayUntil([&] { return arena.IsMatchFound; }));
    EXPECT_TRUE(Shown("ArenaSearch/Flash").Require<Animation>().IsPlaying()) << "the find flashes";
}

/// The briefing of the team match, played until the match maker asks it to wait.
lobby_ui::BriefingWindow* PlayBriefingUntilItWaits(OnlineGame& game) {
    MetaGameView::Current().BriefingWindow().Open(OfflineGame::kTeamMatch, false);
    if (!game.PlayUntil([] { return IsShown("Briefing"); })) return nullptr;
    auto& briefing = Shown("Briefing").Require<lobby_ui::BriefingWindow>();
    briefing.Play();
    return game.PlayUntil([&] { return briefing.IsWaitingArenaStart(); }) ? &briefing : nullptr;
}

/// A briefing whose match must wait counts the wait, asks again when the prepare time is out and starts the match.
TEST_F(Online, ABriefingWhoseMatchMustWaitAsksAgainAndStartsIt) {
    ASSERT_TRUE(PlayBriefingUntilItWaits(*this));
    EXPECT_TRUE(PlayUntil([] { return Game::World() && !Game::StateManager().IsLoading(); }));
}

/// A cancelled wait runs out, and no request follows it.
TEST_F(Online, ABriefingsCancelledWaitAsksNoMore) {
    lobby_ui::BriefingWindow* waiting = PlayBriefingUntilItWaits(*this);
    ASSERT_TRUE(waiting);
    lobby_ui::BriefingWindow& briefing = *waiting;
    const double prepareSeconds = Game::MatchMakerCache().LastBattleDataReceived().PrepareTime;
    briefing.CancelWait();
    EXPECT_FALSE(briefing.IsWaitingArenaStart());
    PlayUntil([] { return false; }, prepareSeconds + 3);
    EXPECT_FALSE(Game::World());
    EXPECT_FALSE(Game::StateManager().IsLoading());
    EXPECT_NE(Game::MatchMakerCache().LastBattleDataReceived().PrepareTime, 0) << "no request after the cancel";
}

/// The battles window's arena start cancelled while it waits for the match to prepare: the wait is no longer shown
/// and no request follows when it runs out.
TEST_F(Online, AnArenaStartsCancelledWaitAsksNoMore) {
    MetaGameView::Current().BattlesArenaWindow().Open(Game::ProfileCache().Stats().Tier());
    ASSERT_TRUE(PlayUntil([] { return IsShown("Battles"); }));
    auto& battles = Shown("Battles").Require<lobby_ui::BattlesWindow>();
    auto* card = Shown("Battles").GetInChildren<lobby_ui::MatchSettingViewModel>();
    ASSERT_TRUE(card);
    battles.Arena_Play(card->Owner());
    ASSERT_TRUE(PlayUntil([&] { return battles.IsWaitingArenaStart(); }));
    const double prepareSeconds = Game::MatchMakerCache().LastBattleDataReceived().PrepareTime;
    battles.Arena_CancelWait();
    EXPECT_FALSE(battles.IsWaitingArenaStart());
    PlayUntil([] { return false; }, prepareSeconds + 3);
    EXPECT_FALSE(Game::World());
    EXPECT_FALSE(Game::StateManager().IsLoading());
    EXPECT_NE(Game::MatchMakerCache().LastBattleDataReceived().PrepareTime, 0) << "no request after the cancel";
}

/// An arena start, in the battles window and in the briefing, whose retry finds no match: the wait is no longer shown,
/// for nothing is coming that it could count towards.
TEST_F(Online, AnArenaWaitEndsWhenItsRetryFindsNoMatch) {
    const auto retryFindsNoMatch = [this](const std::function<bool()>& waits) {
        const double prepareSeconds = Game::MatchMakerCache().LastBattleDataReceived().PrepareTime;
        const MatchMakerWithoutBattles refusing;
        EXPECT_TRUE(PlayUntil([&] { return refusing.Starts > 0; }, prepareSeconds + 3)) << "the retry";
        EXPECT_TRUE(PlayUntil([&] { return !waits(); }, 3));
        PlayUntil([] { return false; }, 20);
        EXPECT_EQ(refusing.Starts, 1) << "no retry after a start that found no match";
        EXPECT_FALSE(Game::World());
        EXPECT_EQ(Errors.Take("respond - SessionAbsent"), 1) << "the lobby's line for the start that failed";
    };

    MetaGameView::Current().BattlesArenaWindow().Open(Game::ProfileCache().Stats().Tier());
    ASSERT_TRUE(PlayUntil([] { return IsShown("Battles"); }));
    auto& battles = Shown("Battles").Require<lobby_ui::BattlesWindow>();
    auto* card = Shown("Battles").GetInChildren<lobby_ui::MatchSettingViewModel>();
    ASSERT_TRUE(card);
    battles.Arena_Play(card->Owner());
    ASSERT_TRUE(PlayUntil([&] { return battles.IsWaitingArenaStart(); }));
    retryFindsNoMatch([&] { return battles.IsWaitingArenaStart(); });
    EXPECT_EQ(battles.WaitingArenaSeconds(), 0);

    lobby_ui::BriefingWindow* briefing = PlayBriefingUntilItWaits(*this);
    ASSERT_TRUE(briefing);
    retryFindsNoMatch([&] { return briefing->IsWaitingArenaStart(); });
}

/// A profile service that takes the client's requests and answers none of them.
class SilentProfileService : Pinned {
public:
    SilentProfileService() { _resender.SetSender(&_nowhere); }

    IProfileApi& Api() { return _api; }
    ResendMessagesStack& Stack() { return _stack; }
    bool HasAnUnansweredRequest() {
        for (uint32_t id = _stack.CurrentOffset(); id < _stack.CurrentOffset() + ResendMessagesStack::kWindowSize;
             ++id) {
            if (const auto* request = _stack.Find(id); request && request->IsOccupied()) return true;
        }
        return false;
    }

private:
    ResendMessagesStack _stack;
    ClientMessageResender _resender{_stack, [] { return true; }};
    BinaryLoopBack _nowhere;  // that nobody reads
    ProfileApiTranscoder<JsonSerializer> _api{&_resender, nullptr};
};

/// A new player's first start, which goes into the onboarding match.
class OnlineStart : public OnlineGame {
protected:
    OnlineStart() : OnlineGame(true) {}
};

TEST_F(OnlineStart, AProfileRequestAbandonedUnderTheBootCountsAsARefusal) {
    const LogCapture log(ELogSeverity::Trace);
    const auto isComplete = [] {
        const BootView* view = Scenes::Find<BootView>();
        return view && !view->IsGameLoad();
    };
    Deployment::Load(Hosts.PlayerSettings());
    Launch();
    ASSERT_TRUE(PlayUntil([] { return IsShown("Guest"); }));
    Click("Agree");
    Click("Guest");
    // Once the client has its session, the boot has its profile validated before the onboarding match, here by a
    // service that does not answer.
    SilentProfileService silent;
    ASSERT_TRUE(PlayUntil(IsOnline));
    lobby_service::Game::SetProfileApi(silent.Api(), silent.Stack());
    // The boot counts itself complete before the check, as its steps are ordered; the onboarding match waits for it.
    ASSERT_TRUE(PlayUntil([&] { return silent.HasAnUnansweredRequest(); }, 30));
    EXPECT_FALSE(Game::World() && !Game::StateManager().IsLoading());

    // Going offline turns the requests back to the host in this process, and abandons those on the way.
    lobby_service::Game::ResetProfileApi();
    ASSERT_TRUE(PlayUntil(isComplete));
    EXPECT_TRUE(PlayUntil([] { return Game::World() && !Game::StateManager().IsLoading(); }));
    EXPECT_TRUE(std::ranges::any_of(log.Lines(), [](const std::string& line) {
        return line.find("a profile request was abandoned") != std::string::npos;
    }));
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
}

}  // namespace
}  // namespace boot
