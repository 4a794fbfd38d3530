// A client may send the battle server anything.

#include "support/battle/loop_back_test.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace battle;
    BattleUnderFuzz& fight = BattleUnderFuzz::Instance();
    fight.Feed(dynamic_cast<IReceiver&>(*battle::Game::BattleApi()), {data, size});
    return 0;
}
