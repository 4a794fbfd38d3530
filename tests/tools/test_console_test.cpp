/*
 * Checks a component that creates server sessions, keeps up their number and sets the log's
 * filter. The fixture starts a world and adds one console. The session tests compare the list of
 * ids that exist, and the log test writes a probe line and looks for it on standard error.
 * Sessions and log settings are global, so each step of a test builds on what the one before left.
 */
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
        // Stopping below UINT16_MAX keeps the 16-bit counter from wrapping to 0 and looping for
        // ever. The ids come out in ascending order, which the comparisons and back() rely on.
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
    // The ended session gets a step to go before its id is asked for again.
    Step();
    console->CreateNewSession();
    EXPECT_EQ(SessionIds(), (std::vector<uint16_t>{1, 2, 3})) << "a freed id is taken again";

    // Three sessions exist already, so only 251 of these 300 find a seat: ids run from 1 to 254,
    // and the rest are dropped without an error.
    console->CreateNewSessions(300);
    const std::vector<uint16_t> ids = SessionIds();
    EXPECT_EQ(ids.size(), 254u);
    EXPECT_EQ(ids.back(), 254) << "the last session whose bots a mob id can name";
    Step();
}

TEST_F(Console, KeepsItsNumberOfSessionsOnceTheRampIsOverAndAddsNoMore) {
    // Created inactive, so that the fields are set before the component starts; SetActive then
    // starts it with them.
    Object& object = Object::Create("Keeper", nullptr, false);
    auto& keeper = object.Add<TestConsole>();
    keeper.ShowStats = false;
    keeper.SpawnSessions = true;
    keeper.KeepSessions = 5;
    object.SetActive(true);
    Server().World()->FindSystem("Bot_Logic")->SetEnabled(false);  // they only cost time here
    // This comes to 305 seconds of stepped time.
    constexpr double kRampSeconds = 5 + 10 * 30;
    StepSeconds(kRampSeconds);
    ASSERT_EQ(SessionIds().size(), 5u);

    const std::vector<uint16_t> ids = SessionIds();
    EntitiesWorld::DestroySession(ids[1]);
    EntitiesWorld::DestroySession(ids[3]);
    // One step is enough for the two sessions to go but too short for replacements, so exactly
    // three remain.
    Step();
    ASSERT_EQ(SessionIds().size(), 3u);
    StepSeconds(6);
    EXPECT_EQ(SessionIds().size(), 5u) << "the ended ones are replaced within seconds";
}

/// Whether a line of that severity reaches the console's output.
bool Prints(ELogSeverity severity) {
    // Googletest allows one capture of stderr at a time, so each call closes its own before it
    // returns.
    testing::internal::CaptureStderr();
    EngineLog::Write(severity, "probe");
    return !testing::internal::GetCapturedStderr().empty();
}

TEST_F(Console, TheLevelSetsTheFilterAndThePanelsSwitchStillTurnsTheLogOff) {
    struct Case {
        LogLevels Level;
        bool Infos, Errors;
    };
    for (const auto& [level, infos, errors] :
         {Case{LogLevels::All, true, true}, Case{LogLevels::Errors, false, true}}) {
        console->LogLevel = level;
        // In the second round the log arrives switched off by the first, so this call has to turn
        // it on again as well as set the filter.
        console->SetLogging();
        EXPECT_EQ(Prints(ELogSeverity::Info), infos) << static_cast<int>(level);
        EXPECT_EQ(Prints(ELogSeverity::Error), errors) << static_cast<int>(level);
        EngineLog::SetEnabled(false);
        EXPECT_FALSE(Prints(ELogSeverity::Error)) << "the switch works until the next second's tick";
    }

    // None switches the whole log off and leaves the filter alone, so the Errors filter of the
    // last round is still there below.
    console->LogLevel = LogLevels::None;
    console->SetLogging();
    EXPECT_FALSE(EngineLog::Enabled());
    EngineLog::SetEnabled(true);
    EXPECT_TRUE(Prints(ELogSeverity::Error)) << "turned on again, the log keeps the filter it had";
    EXPECT_FALSE(Prints(ELogSeverity::Info));
    // Claims the error lines that the probes wrote on purpose.
    Errors.Take("probe");
}

}  // namespace
}  // namespace tools
