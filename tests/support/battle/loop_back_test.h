#pragma once

#include "battle/mobs/mob_data.h"
#include "battle/players/player_data.h"
#include "battle_protocol/client/battle_client_distributor.h"
#include "framework/messages/links.h"
#include "gamedata/records/battle_data.h"
#include "gamedata/records/battle_profile_api.h"
#include "support/battle/battle_test.h"

namespace battle {

/// A profile service that takes a frame, and remembers what it was given.
struct RecordingProfiles final : IBattleProfileApi {
    static inline const Bytes kRewards{1, 2, 3};

    Task<Bytes> ApplyResultsAsync(uint64_t uid, BattleResults results) override;

    std::vector<BattleResults> Applied;
    bool IsDown = false;
};

/// The key to its seat that the tests' match records give a player. It is made from the id, so that a client in
/// another process can know it too.
Guid TestJoinKey(PublicId player);

/// A server world and a client world without views, joined by the loop-back.
class LoopBackTest : public BattleTest {
public:
    static constexpr PublicId kMe{0x1234'5678};
    static constexpr uint32_t kMatchSession = 77;

    /// A player with the first rifle and some money.
    static BattlePlayerData Recruit(PublicId id, uint8_t level);

    /// Loads both worlds, and files a match for the local player. With `seconds`, the match lasts that long.
    BattleData OpenMatch(uint16_t matchId, int seconds = 0);
    /// The same, and steps until the client has been welcomed.
    void Join(uint16_t matchId, int seconds = 0);
    /// Says ready, and steps until the mob stands at its point.
    void EnterField();
    /// Throws when none come within that time.
    const BattleResults& AwaitResults(double seconds = 60);
    /// Stops the bots where they are.
    static void FreezeBots();

    static BattleClientDistributor& Client() { return Game::BattleClientDistributor(); }
    static GameModeData& Session() { return Server().GetComponentData<GameModeData>(SessionEntity()); }
    static Entity SessionEntity() { return EntitiesWorld::GetGameSessionEntity(1); }
    // The local player's seat, in the client's world and in the server's.
    static PlayerId MyId();
    static PlayerId MySeat() { return PlayerId::GetHostId(MyId()); }

    std::shared_ptr<RecordingProfiles> Profiles = std::make_shared<RecordingProfiles>();
};

/// A battle under way that is fed whatever a fuzzer makes up. It is built once and lasts for the whole process; its
/// bots stand still, so that only the messages change it.
class BattleUnderFuzz final : public LoopBackTest {
public:
    static BattleUnderFuzz& Instance();

    /// Delivers the input as a message of one of those types (see `FuzzedMessage`). A frame runs after every few
    /// messages, and the local player takes its seat again when one of them has cost it the seat.
    void Feed(IReceiver& reader, std::span<const uint8_t> types, std::span<const uint8_t> input);

private:
    void TestBody() override {}
    /// Gives each slot of the client's NPC history storage, as a long battle does, so that a snapshot that an input
    /// brings fills one that has some rather than keeping new memory, which would have the leak check run after it.
    static void FillNpcHistory();
    /// Opens the battle and seats the player in the field, with the bots still.
    void Open();
    void TakeSeatAgain();

    int _messages = 0;
};

}  // namespace battle
