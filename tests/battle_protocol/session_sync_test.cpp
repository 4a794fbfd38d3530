/*
 * Checks which messages the server sends while a session runs, and how often. Each test joins a
 * match, freezes the bots and then puts a Recorder behind the world's ClientApi, so that what the
 * server sends from then on is listed by type and goes no further. The tests set flags or the game
 * state on the server directly, step, and count the types.
 */
#include "battle_protocol/messages/battle_client_api_transcoder.h"
#include "support/battle/loop_back_test.h"

namespace battle_protocol {
namespace {

/// Keeps the type of every message that the server sends.
class Recorder final : public ISender {
public:
    // Notes the type, drops the content and answers at once, so the sender does not wait for a
    // client.
    Task<ApiResponse> Send(EChannel, MessageHeader header, std::span<uint8_t>, int) override {
        Types.push_back(static_cast<EBattleClientApiMessage>(header.MessageType));
        return Answered();
    }
    void SetReceiver(IReceiver*) override {}

    std::vector<EBattleClientApiMessage> Types;
};

class SessionSync : public LoopBackTest {};

TEST_F(SessionSync, EachPlayersStreaksAndCountersGoTogetherOnceASecond) {
    Join(0xC001);
    ASSERT_TRUE(StepUntil([] { return EntitiesWorld::EnumeratePlayers(1).Count() >= 2; }, 10)) << "no bots came";
    FreezeBots();
    Recorder sent;
    Game::World()->ClientApi = std::make_shared<BattleClientApiTranscoder<>>(&sent, nullptr);
    const EntitiesWorld::Seats seats = EntitiesWorld::EnumeratePlayers(1);
    // Marks two players at the same time, so the order of the messages shows whether they are
    // grouped by player or by kind.
    for (const Entity seat : seats.InUse().first(2)) {
        auto& player = Server().GetComponentData<PlayerData>(seat);
        player.SetKillStreaks(Int16Flags{1});
        player.SetIsMadeQuestCondition(true);
    }

    using enum EBattleClientApiMessage;
    const auto sentOnce = [&] {
        std::vector<EBattleClientApiMessage> kept;
        std::ranges::copy_if(sent.Types, std::back_inserter(kept),
                             [](auto type) { return type == TakeKillStreaks || type == TakeContractCounters; });
        return kept;
    };
    ASSERT_TRUE(StepUntil([&] { return !sentOnce().empty(); }, 2));
    // Both messages of one player come before those of the next.
    EXPECT_THAT(sentOnce(),
                testing::ElementsAre(TakeKillStreaks, TakeContractCounters, TakeKillStreaks, TakeContractCounters));
    // Longer than the one-second rhythm: a flag that stayed set would be sent again in this time.
    StepSeconds(1.5);
    EXPECT_EQ(sentOnce().size(), 4u) << "each is sent once, and then cleared";
}

TEST_F(SessionSync, AGoalCountedInTheLastMomentsStillLeavesOnceTheMatchHasEnded) {
    Join(0xC001);
    FreezeBots();
    Recorder sent;
    Game::World()->ClientApi = std::make_shared<BattleClientApiTranscoder<>>(&sent, nullptr);
    Session().SetState(GameMode::EState::Ending);
    Server().GetComponentData<PlayerData>(EntitiesWorld::GetPlayerFromId(MySeat())).SetIsMadeQuestCondition(true);
    // A single step has to be enough, without waiting for the next second, as the match is already
    // ending.
    Step();
    EXPECT_EQ(std::ranges::count(sent.Types, EBattleClientApiMessage::TakeContractCounters), 1);
}

TEST_F(SessionSync, OnlyAPlayedMatchSendsItsCharactersAndOnlyPeopleHearOfTheirEvents) {
    Join(0xC001);
    ASSERT_TRUE(StepUntil([] { return EntitiesWorld::EnumeratePlayers(1).Count() >= 2; }, 10)) << "no bots came";
    FreezeBots();
    Recorder sent;
    Game::World()->ClientApi = std::make_shared<BattleClientApiTranscoder<>>(&sent, nullptr);
    const auto count = [&](EBattleClientApiMessage type) { return std::ranges::count(sent.Types, type); };
    using enum EBattleClientApiMessage;

    Session().SetState(GameMode::EState::Ending);
    // The game mode still goes out in this state, which shows that the session is being synced and
    // just the characters are held back.
    Step();
    EXPECT_EQ(count(SyncGameMode), 1);
    EXPECT_EQ(count(SyncMobs), 0) << "a match that is ending";

    Session().SetState(GameMode::EState::GameLoop);
    PlayerData* bot = nullptr;
    for (const Entity seat : EntitiesWorld::EnumeratePlayers(1)) {
        auto& player = Server().GetComponentData<PlayerData>(seat);
        // Any bot will do; the loop keeps the last one it finds.
        if (!player.IsRealGamer()) bot = &player;
    }
    ASSERT_NE(bot, nullptr);
    bot->SetIsMadeQuestCondition(true);
    bot->SetIsMadeEventCondition(true);
    StepSeconds(1.5);
    EXPECT_GT(count(SyncMobs), 0);
    EXPECT_EQ(count(SyncNpcs), 0) << "a match between players";
    // A bot's contract counters are sent, its event counters are not, and the flag behind the
    // latter stays set.
    EXPECT_EQ(count(TakeContractCounters), 1) << "a bot's goals";
    EXPECT_EQ(count(TakeEventCounters), 0);
    EXPECT_TRUE(bot->IsMadeEventCondition()) << "kept, as no one was told";
}

}  // namespace
}  // namespace battle_protocol
