// A battle server may send its clients anything.

#include "battle_protocol/messages/battle_client_api.h"
#include "support/battle/loop_back_test.h"
#include "support/framework/fuzzed_message.h"

namespace {

using enum battle_protocol::EBattleClientApiMessage;

/// Every message that the client reads; battle_replies.dict names them too.
constexpr auto kTypes =
    framework::MessageTypes(Ping, StatusMessage, PingInfo, MobDeath, TakeKillStreaks, TakeContractCounters,
                            TakeEventCounters, MobSpawn, Welcome, SyncMobs, SyncGameMode, SyncNpcs, SyncPlayer,
                            InputNetLatencySync, SyncShots, TakeResults, Log, TakeRewards);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace battle;
    BattleUnderFuzz::Instance().Feed(dynamic_cast<IReceiver&>(*battle::Game::World()->ClientApi), kTypes, {data, size});
    return 0;
}
