#include "support/battle/loop_back_test.h"

#include "battle/movement/move_data.h"
#include "battle_protocol/client/client_update_system.h"
#include "battle_protocol/client/snapshot_history.h"
#include "battle_protocol/messages/battle_client_api_transcoder.h"
#include "core/entities/async_systems.h"
#include "core/game/state_manager.h"
#include "engine/scene/scene.h"
#include "framework/messages/binary_loop_back.h"
#include "gamedata/design_data.h"
#include "gamedata/storage/battle_storage.h"
#include "support/framework/fuzzed_message.h"
#include "support/gamedata/design_data_test.h"

namespace battle {
namespace {

// A frame costs as much as a few hundred messages, so that one after each would leave the fuzzer slow to search.
constexpr int kMessagesPerFrame = 16;

class TwoSidedWorld final : public GameWorld {
    void AwakeCore() override {
        InitWorld(InitType::ServerAndClient);
        _clientBattleWorld = EntitiesWorld::CreateBattleWorld(true);
        _localSessionSystem = _clientBattleWorld.World()->GetExistingSystem<ClientUpdateSystem>();
        Game::BattleClientDistributor().ClearResults();
    }

    std::shared_ptr<IBattleClientApi> InitBattleClientApi() override {
        const auto transcoder = std::make_shared<BattleClientApiTranscoder<>>(&_link, &Game::BattleClientDistributor());
        _link.SetReceiver(transcoder.get());
        _clientBattleWorld.World()->GetExistingSystem<AsyncReceive>()->Receivers().Connect(
            this, [this] { _link.ReadMessages(); });
        return transcoder;
    }

    // A quit ends the battle and no more. The way to the lobby that a game takes would, a second later, unload the map
    // of whatever battle a test has opened since, and this program has no lobby to load.
    void OnQuitBattle() override { Owner().Destroy(); }

    BinaryLoopBack _link;
};

}  // namespace

Task<Bytes> RecordingProfiles::ApplyResultsAsync(uint64_t, BattleResults results) {
    co_await NextFrame();
    if (IsDown) throw std::runtime_error("The profile service is down");
    Applied.push_back(results);
    co_return kRewards;
}

Guid TestJoinKey(PublicId player) {
    constexpr uint8_t kTag = 0xA5;
    Guid key;
    key.Data.fill(kTag);
    for (size_t at = 0; at < sizeof(uint64_t); ++at) key.Data[at] = static_cast<uint8_t>(player.Raw() >> (8 * at));
    return key;
}

BattlePlayerData LoopBackTest::Recruit(PublicId id, uint8_t level) {
    BattlePlayerData player{.JoinBattleTime = DateTime::UtcNow(),
                            .PublicId = id,
                            .Name = "Recruit",
                            .AppVersion = "1.2.3",
                            .InstallId = Guid::NewGuid().ToString(),
                            .SessionKey = "not a key",
                            .Health = 100,
                            .HardMoney = 1000,
                            .SoftMoney = 1000,
                            .Level = level,
                            .JoinKey = TestJoinKey(id)};
    player.CharacterData.EquipedWeapon = WeaponItem(EntityType::GetRangedWeaponType(1), WeaponData::FromRaw(1), false);
    return player;
}

BattleData LoopBackTest::OpenMatch(uint16_t matchId, int seconds) {
    const auto& info = EntityType(matchId).RequiredInfo<MatchInfo>();
    if (seconds > 0) Tweak(info.GetMatchSetting(0), "Duration", std::to_string(seconds));
    WorldStateEnterData& entry = Game::StateManager().WorldData;
    entry.MatchId = info.Type();
    entry.MapName = info.MapId().RequiredInfo<MapInfo>().MapSceneName();
    GameWorld::OfflineApiSource() = Profiles;
    GameWorld::ReplacedMapLoader() = [scene = entry.MapName] {  // without the map's looks
        Scenes::Load(scene, ELoadMode::Single);
        return Task<>();
    };
    GameWorld& world = Object::Create("World").Add<TwoSidedWorld>();
    if (!StepUntil([&] { return world.ReadyToConnection(); })) throw std::runtime_error("The worlds did not get ready");

    BattleData match;
    match.MatchSetting = {info.Type(), 0, EMapAppearance::Day};
    match.SessionId = kMatchSession;
    match.SetMatchEndTime(DateTime::UtcNow().AddHours(1));
    match.AddPlayer(Recruit(kMe, std::max(1, info.LevelLock())));
    world.BattleStorage().SetMatchData(match);
    return match;
}

void LoopBackTest::Join(uint16_t matchId, int seconds) {
    OpenMatch(matchId, seconds);
    Game::World()->SendStartPlay(kMe.ToString(), kMatchSession, TestJoinKey(kMe));
    if (!StepUntil([] { return !MyId().IsNull(); }, 5)) throw std::runtime_error("No welcome came");
}

void LoopBackTest::EnterField() {
    Game::BattleApi()->ReadyRespawn(MyId());
    const auto hasArrived = [] {
        const auto* move = Server().TryGetComponent<MoveData>(EntitiesWorld::GetMobFromId(MySeat()));
        return move && !move->IsMoving() && move->SpawnShootPointId.IsUndefined() &&
               EntitiesWorld::TryGetMobData(MyId());
    };
    if (!StepUntil(hasArrived)) throw std::runtime_error("The player's mob did not arrive");
}

const BattleResults& LoopBackTest::AwaitResults(double seconds) {
    if (!StepUntil([] { return Client().BattleResults().has_value(); }, seconds))
        throw std::runtime_error("No results came");
    return *Client().BattleResults();
}

void LoopBackTest::FreezeBots() {
    Server().World()->FindSystem("Bot_Logic")->SetEnabled(false);
}

PlayerId LoopBackTest::MyId() {
    return Game::World()->LocalSessionSystem()->PlayerId();
}

BattleUnderFuzz& BattleUnderFuzz::Instance() {
    static BattleUnderFuzz* const battle = [] {
        auto* started = new BattleUnderFuzz();
        EngineLog::Force(ELogSeverity::Off);
        started->Open();
        return started;
    }();
    return *battle;
}

void BattleUnderFuzz::Open() {
    constexpr uint16_t kTeamMatch = 0xC001;
    Join(kTeamMatch, UINT16_MAX);
    EnterField();
    FreezeBots();
    FillNpcHistory();
}

void BattleUnderFuzz::Feed(IReceiver& reader, std::span<const uint8_t> types, std::span<const uint8_t> input) {
    const auto message = FuzzedMessage::TryMake(input, types, ENetworkEncoding::Binary);
    if (!message) return;
    Guarded("A made-up message", [&] { message->DeliverTo(reader); });
    if (++_messages % kMessagesPerFrame == 0) {
        Step();
        TakeSeatAgain();
    }
    Errors.Take("");
}

void BattleUnderFuzz::FillNpcHistory() {
    const std::vector<NetNpcData> nobody(1);  // without health, so that it stands for no NPC
    for (size_t slot = 0; slot < SnapshotHistory<std::vector<NetNpcData>>::kCapacity; ++slot)
        Client().SyncNpcs(nobody, 0, 0);
}

void BattleUnderFuzz::TakeSeatAgain() {
    // A message that ends the battle for the player takes the whole two-sided world down with it: the next inputs
    // meet a battle opened afresh.
    if (!Game::World()) return Open();
    const auto isSeated = [] { return !MyId().IsNull() && Server().Exists(EntitiesWorld::GetMobFromId(MySeat())); };
    if (isSeated()) return;
    // Not every message that takes a seat away leaves the player free to come back; the next inputs then meet a
    // battle without it. One that the server sends away for good, a leaver, quits the battle, and they meet a new one.
    try {
        Game::World()->SendStartPlay(kMe.ToString(), kMatchSession, TestJoinKey(kMe));
        if (StepUntil([&] { return !Game::World() || isSeated(); }, 5) && Game::World()) EnterField();
    } catch (const std::exception&) {
        if (Game::World()) return;  // the seat stays empty, and the next message gets its chance
    }
    if (!Game::World()) Open();
}

}  // namespace battle
