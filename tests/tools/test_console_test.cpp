#include "tools/server/test_console.h"

#include "battle/world/game.h"
#include "engine/types/type_builder.h"
#include "support/battle/battle_test.h"

namespace tools {
namespace {

class Console : public battle::BattleTest {
protected:
    Console() {
        TypeRegistry::Current().Add<TestConsole>();
        StartWorld(EntityType(0xC001));
        console = &Object::Create("Console").Add<TestConsole>();
    }

    static std::vector<uint16_t> SessionIds() {
        std::vector<uint16_t> ids;
        for (uint16_t id = 0; id < UINT16_MAX; ++id) {
            if (EntitiesWorld::SessionExists(id)) ids.push_back(id);
        }
        return ids;
    }

    TestConsole* console;
};

TEST_F(Console, TakesTheFirstFreeSeatOfTheTableAndNoneWhenItIsFull) {
    console->CreateNewSessions(3);
    EXPECT_EQ(SessionIds(), (std::vector<uint16_t>{1, 2, 3}));
    EntitiesWorld::DestroySession(2);
    Step();
    console->CreateNewSession();
    EXPECT_EQ(SessionIds(), (std::vector<uint16_t>{1, 2, 3})) << "a freed id is taken again";

    console->CreateNewSessions(300);
    const std::vector<uint16_t> ids = SessionIds();
    EXPECT_EQ(ids.size(), 254u);
    EXPECT_EQ(ids.back(), 254) << "every id fits a seat of the table";
    Step();
}

}  // namespace
}  // namespace tools
