// Anyone may ask the battle server for any seat, with any key. Only the key that the match maker gave a seat's player
// lets a connection in, or acts for that seat; the owner of a seat has long been silent, so nothing else keeps a
// stranger out.

#include <cstring>

#include "battle_protocol/messages/battle_client_api_transcoder.h"
#include "battle_protocol/server/battle_api_receiver.h"
#include "battle_protocol/server/battle_peers_session_manager.h"
#include "gamedata/storage/battle_storage.h"
#include "modes/results/match_result_manager.h"
#include "support/battle/listening_peer.h"
#include "support/battle/loop_back_test.h"

namespace battle {
namespace {

/// A team match of two humans, the first of whom has joined and then fallen silent.
class JoinUnderFuzz final : public LoopBackTest {
public:
    static constexpr PublicId kFriend{0x4321};
    static inline const PlayerId kOwnersSeat{1, 0};

    static JoinUnderFuzz& Instance() {
        static JoinUnderFuzz* const battle = [] {
            auto* started = new JoinUnderFuzz();
            EngineLog::Force(ELogSeverity::Off);
            started->Open();
            return started;
        }();
        return *battle;
    }

    /// Byte 0 picks the public id, byte 1 the session and whether the key is the true one with bytes 2 to 17 XORed
    /// into it, or those bytes alone; the rest is a stranger's id.
    void Try(std::span<const uint8_t> input) {
        constexpr size_t kKeyStart = 2, kKeyEnd = kKeyStart + sizeof(Guid::Data);
        if (input.size() < kKeyEnd) return;
        uint64_t strangerId = 0;
        std::memcpy(&strangerId, input.data() + kKeyEnd, std::min(sizeof strangerId, input.size() - kKeyEnd));
        const PublicId id = std::array{kMe, kFriend, PublicId(strangerId)}[input[0] % 3];
        const bool isTrueKeyBased = (input[1] & 1) != 0, isTestPlayer = (input[1] & 2) != 0;
        const uint32_t session = (input[1] & 4) != 0 ? kMatchSession + input[1] : kMatchSession;
        Guid key = isTrueKeyBased ? TestJoinKey(id) : Guid();
        for (size_t at = 0; at < key.Data.size(); ++at) key.Data[at] ^= input[kKeyStart + at];
        const bool isTrueKey = key == TestJoinKey(id) && (id == kMe || id == kFriend) && session == kMatchSession;

        const auto stranger = std::make_shared<ListeningPeer>();
        {
            const Peer::Delivery delivery(stranger.get());
            Guarded("A made-up join", [&] { _receiver->StartPlay(id.ToString(), session, key, isTestPlayer); });
        }
        if (stranger->Status == EMessageStatus::Ok && !isTrueKey) __builtin_trap();
        stranger->Status.reset();
        {
            const Peer::Delivery delivery(stranger.get());
            _receiver->ReadyRespawn(kOwnersSeat);
        }
        if (stranger->Status && !(isTrueKey && id == kMe)) __builtin_trap();
        // Only a join with the true key goes on into a frame: a refusal is answered at once and leaves a frame nothing
        // to do, and a frame costs more than all the rest of an input.
        if (isTrueKey) Step();
        Errors.Take("");
    }

private:
    void TestBody() override {}

    void Open() {
        BattleData match = OpenMatch(0xC001, UINT16_MAX);
        match.AddPlayer(Recruit(kFriend, 1));
        Game::World()->BattleStorage().SetMatchData(match);
        _receiver.emplace(Game::World()->MatchResultManager());
        _receiver->ClientApi = Game::World()->ClientApi =
            std::make_shared<BattleClientApiTranscoder<>>(&_router, nullptr);
        const auto owner = std::make_shared<ListeningPeer>();
        const auto join = [&] {
            const Peer::Delivery delivery(owner.get());
            _receiver->StartPlay(kMe.ToString(), kMatchSession, TestJoinKey(kMe), false);
        };
        join();
        Step(3);
        join();
        StepSeconds(5);  // longer than a seat waits for a silent owner
        _owner = owner;
    }

    BattlePeersSessionManager _router;
    std::optional<BattleApiReceiver> _receiver;
    std::shared_ptr<ListeningPeer> _owner;
};

}  // namespace
}  // namespace battle

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    battle::JoinUnderFuzz::Instance().Try({data, size});
    return 0;
}
