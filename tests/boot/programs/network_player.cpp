// A client of a battle server in a process of its own, for the tests that seat several in one match. It plays its seat
// until it reads "stop", and prints what it sees of the other player:
//
//     network_player OWN_ID OTHER_ID PORT MATCH_TYPE
//
// "sees:mob", "sees:shot", "hits:other" and "hit:by-other", each once. It exits with 0 when it was told to stop and
// nothing went wrong, and with 1 when the client logged an error or was not told in time.

#include <cstdio>

#include <poll.h>
#include <unistd.h>

#include "engine/text/parse.h"
#include "support/client_boot/network_client.h"

namespace boot {
namespace {

struct Seat {
    PublicId Own;
    PublicId Other;
    uint16_t Port = 0;
    EntityType Match;
};

class SeatPlayer final : public NetworkClient {
public:
    bool Play(const Seat& seat) {
        lobby_service::Game::Internal::GetProfileCacheRef().InfoMut().PublicId = seat.Own.ToString();
        StaysInTheFight = true;
        Join(seat.Port, seat.Match);
        HitsBetween hits(seat.Own, seat.Other);
        const auto playUntilToldToStop = [&] {
            hits.Listen();
            PlayAMoment(ViewOf(seat.Other));
            if (hits.HasHitTheOther() && !std::exchange(_hasHitTheOther, true)) Say("hits:other");
            if (hits.WasHitByTheOther() && !std::exchange(_wasHitByTheOther, true)) Say("hit:by-other");
            if (const auto mob = MobOf(seat.Other)) {
                if (!std::exchange(_hasSeenTheMob, true)) Say("sees:mob");
                if (!_hasSeenAShot && ShowsAShotOf(*mob)) _hasSeenAShot = true, Say("sees:shot");
            }
            return IsToldToStop();
        };
        return WaitReallyUntil(playUntilToldToStop, 4 * kPatience);
    }

private:
    void TestBody() override {}

    static void Say(const char* line) {
        std::puts(line);
        std::fflush(stdout);
    }

    bool IsToldToStop() {
        pollfd standardInput{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
        char chunk[64];
        if (poll(&standardInput, 1, 0) > 0) _input.append(chunk, std::max<ssize_t>(read(STDIN_FILENO, chunk, 64), 0));
        return _input.find("stop") != std::string::npos;
    }

    bool _hasSeenTheMob = false;
    bool _hasSeenAShot = false;
    bool _hasHitTheOther = false;
    bool _wasHitByTheOther = false;
    std::string _input;
};

std::optional<Seat> ReadSeat(int count, char** arguments) {
    if (count != 5) return std::nullopt;
    const auto own = TryParse<uint64_t>(arguments[1]), other = TryParse<uint64_t>(arguments[2]);
    const auto port = TryParse<uint16_t>(arguments[3]), match = TryParse<uint16_t>(arguments[4]);
    if (!own || !other || !port || !match) return std::nullopt;
    return Seat{PublicId(*own), PublicId(*other), *port, EntityType(*match)};
}

}  // namespace
}  // namespace boot

int main(int count, char** arguments) {
    testing::InitGoogleTest(&count, arguments);  // for the client's checks of what it logs
    const auto seat = boot::ReadSeat(count, arguments);
    if (!seat) {
        std::fputs("usage: network_player OWN_ID OTHER_ID PORT MATCH_TYPE\n", stderr);
        return 2;
    }
    bool isStopped = false;
    try {
        boot::SeatPlayer player;
        isStopped = player.Play(*seat);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    // The client's log is checked as it closes; an error there counts as a failure.
    const bool isClean = !testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed();
    return isStopped && isClean ? 0 : 1;
}
