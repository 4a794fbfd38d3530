// A client may send the battle server anything.

#include "battle_protocol/messages/battle_api.h"
#include "support/battle/loop_back_test.h"
#include "support/framework/fuzzed_message.h"

namespace {

using enum battle_protocol::EBattleApiMessage;

/// Every message that the server reads; battle_requests.dict names them too.
constexpr auto kTypes = framework::MessageTypes(Ping, StartPlay, RequestBattleEnd, Input, BuyDrones, BuyMedkit, BuyAmmo,
                                                ForceRespawn, ReadyRespawn, ResultsReceived, RunCheat);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace battle;
    BattleUnderFuzz::Instance().Feed(dynamic_cast<IReceiver&>(*battle::Game::BattleApi()), kTypes, {data, size});
    return 0;
}
