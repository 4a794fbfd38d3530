// A client for scripts/soak. It files a match of its own in the battle server's storage, as the match maker would,
// plays its seat there for a while, and leaves by ending:
//
//     soak_player STORAGE PORT PLAYER_ID SECONDS [--forged]
//
// STORAGE is the server's Redis as "host:port:database", whose password is BATTLE_STORAGE_PASS. It prints "joined"
// once its mob is in the field. With --forged it files the match for another player and asks for that player's seat
// under its own name; it prints "refused" when it is not seated. It exits with 0 when it played its seat (or, when
// forged, was refused), with 1 when it could not join (or, when forged, was seated) or the client logged an error.

#include <cstdio>
#include <cstring>

#include "engine/platform/deployment.h"
#include "engine/text/parse.h"
#include "gamedata/runtime/environment.h"
#include "gamedata/storage/battle_storage.h"
#include "gamedata/storage/game_storage_settings.h"
#include "net/game/offline_battle.h"
#include "net/manager/network_manager.h"
#include "support/client_boot/network_client.h"

namespace boot {
namespace {

struct Visit {
    std::string Storage;
    uint16_t Port = 0;
    PublicId Player;
    double Seconds = 0;
    bool IsForged = false;
};

class SoakPlayer final : public NetworkClient {
public:
    bool Play(const Visit& visit) {
        lobby_service::Game::Internal::GetProfileCacheRef().InfoMut().PublicId = visit.Player.ToString();
        // Its own session, so that the visits of several players run side by side.
        const auto session = static_cast<uint32_t>(visit.Player.Raw());
        const Guid key = FileMatch(visit, session);
        // The match maker gives a seat's key to its player alone; a forged visit guesses.
        Join(visit.Port, kTeamMatch, visit.IsForged ? std::nullopt : std::optional(key), session);
        bool isSeated = false;
        static_cast<void>(WaitReallyUntil(
            [&] {
                PlayAMoment();
                // A client that the server turns away plays on offline, so a mob of its own proves nothing.
                if (!isSeated && Game::Network().IsBattleOnline() && MobOf(visit.Player))
                    isSeated = true, Say("joined");
                return false;
            },
            visit.Seconds));
        if (visit.IsForged && !isSeated) Say("refused");

        return isSeated != visit.IsForged;
    }

private:
    void TestBody() override {}

    static void Say(const char* line) {
        std::puts(line);
        std::fflush(stdout);
    }

    /// The key of the seat that it filed.
    static Guid FileMatch(const Visit& visit, uint32_t session) {
        Environment& environment = Environment::Current();
        environment.BattleStorageType = EStorageType::DB;
        environment.BattleStorageLocation = visit.Storage;
        environment.BattleStoragePass = Deployment::Get("BATTLE_STORAGE_PASS");
        GameStorageSettings::Init();

        BattleData battle = OfflineMatchRecord(TheMatch(), 1, EMapAppearance::Day);
        battle.SessionId = session;
        battle.SetMatchEndTime(DateTime::UtcNow().AddSeconds(battle.MatchSetting.Duration()));
        BattlePlayerData record = LocalPlayerRecord(TheMatch());
        // A forged visit names a seat of a player that it is not.
        record.PublicId = visit.IsForged ? PublicId(visit.Player.Raw() + 1) : visit.Player;
        record.Name = "Player " + record.PublicId.ToString();
        battle.Players = {};
        battle.AddPlayer(record);
        IBattleStorage::Create()->SetMatchData(battle);
        return record.JoinKey;
    }
};

std::optional<Visit> ReadVisit(int count, char** arguments) {
    if (count != 5 && count != 6) return std::nullopt;
    const auto port = TryParse<uint16_t>(arguments[2]);
    const auto player = TryParse<uint64_t>(arguments[3]);
    const auto seconds = TryParse<float>(arguments[4]);
    const bool isForged = count == 6 && std::strcmp(arguments[5], "--forged") == 0;
    if (!port || !player || !seconds || (count == 6 && !isForged)) return std::nullopt;
    return Visit{arguments[1], *port, PublicId(*player), *seconds, isForged};
}

}  // namespace
}  // namespace boot

int main(int count, char** arguments) {
    testing::InitGoogleTest(&count, arguments);  // for the client's checks of what it logs
    const auto visit = boot::ReadVisit(count, arguments);
    if (!visit) {
        std::fputs("usage: soak_player STORAGE PORT PLAYER_ID SECONDS [--forged]\n", stderr);
        return 2;
    }
    bool isAsExpected = false;
    try {
        boot::SoakPlayer player;
        isAsExpected = player.Play(*visit);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    // The client's log is checked as it closes; an error there counts as a failure, but for the refusal of a forged
    // visit, which the client logs.
    const bool isClean = !testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed();
    return isAsExpected && (isClean || visit->IsForged) ? 0 : 1;
}
