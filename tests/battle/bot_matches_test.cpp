/*
 * Plays eight bot matches at once in one world, once per map, and checks both the bookkeeping
 * during play and the results at the end. Every frame the test compares each session's list of
 * mobs with the world's and, while a session is Done, stores its outcome under its mode. The loop
 * ends when no session is left, so the outcomes are judged from those stored copies. A last step
 * then checks that the world has been emptied.
 */
#include "battle/mobs/mob_data.h"
#include "battle/players/player_data.h"
#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "modes/session/game_mode_data.h"
#include "support/battle/battle_test.h"
#include "support/battle/bot_battles.h"
#include "support/gamedata/design_data_test.h"

namespace battle {

/// On one shipped map, a match of every player-against-player mode, side by side in one world.
class BotMatches : public BattleTest, public testing::WithParamInterface<const char*> {
public:
    /// What the players of a session have done by its end.
    struct Outcome {
        int Deaths = 0;
        int MostDeaths = 0;
        int Moves = 0;
        int Covers = 0;
        int Kills = 0;
        int TableScore = 0;
        int TeamScore = 0;
    };

    // Needs the session's players to be still in the world, since each score record is followed to
    // its player's data; hence it is called while the session is Done and not after the loop.
    static Outcome OutcomeOf(const GameModeData& session) {
        Outcome outcome{.TeamScore = session.Score.TeamScores()[0] + session.Score.TeamScores()[1]};
        for (const ScoreRecord& record : session.Score.Table.GetScores()) {
            const PlayerData& player = *EntitiesWorld::TryGetPlayerData(record.Id);
            outcome.Deaths += player.TotalDeaths;
            outcome.MostDeaths = std::max<int>(outcome.MostDeaths, player.TotalDeaths);
            outcome.Moves += player.Movements;
            outcome.Covers += player.CoverJoin;
            outcome.Kills += record.Kills;
            outcome.TableScore += record.Score;
        }
        return outcome;
    }
};

TEST_P(BotMatches, EveryModeIsPlayedFromInitToDone) {
    constexpr uint8_t kLevel = 30;
    constexpr std::array<uint16_t, 8> kMatches{0xC001, 0xC004, 0xC005, 0xC006, 0xC007, 0xC008, 0xC009, 0xC106};
    GameWorld& world = StartWorld(EntityType(kMatches[0]), std::string("maps/") + GetParam());
    SyncToNobody(world);
    // The index gives the session ids 1 to 8, so no match gets the id 0.
    for (uint16_t i = 0; i < kMatches.size(); ++i) {
        const auto& match = EntityType(kMatches[i]).RequiredInfo<MatchInfo>();
        Tweak(match.GetMatchSettingForLevel(kLevel, true), "Duration", "90");
        StartBotBattle(world, i + 1, match.Type(), kLevel);
    }

    // Each frame, the session's list of mobs is the world's own, which deaths and respawns take out of seat order.
    const auto listsTheWorldsMobs = [](uint16_t sessionId) {
        const auto listed = EntitiesWorld::EnumerateMobs(sessionId);
        return std::ranges::equal(listed, MobsInWorld(sessionId));
    };
    // A player without a mob is skipped, so a death alone is no mismatch. If the second of three
    // comes back last, the world lists 1, 3, 2 against the seats 1, 2, 3, and the frame counts.
    const auto inSeatOrder = [](uint16_t sessionId) {
        std::vector<Entity> seats;
        for (const Entity player : EntitiesWorld::EnumeratePlayers(sessionId)) {
            const Entity mob = EntitiesWorld::GetMobFromPlayer(player);
            if (!mob.IsNull()) seats.push_back(mob);
        }
        return seats == MobsInWorld(sessionId);
    };
    int unlike = 0;
    int outOfSeatOrder = 0;
    std::map<EGameMode, Outcome> outcomes;
    ASSERT_TRUE(StepUntil(
        [&] {
            const auto sessions = EntitiesWorld::EnumerateSessions(false);
            for (const auto& [entity, session] : sessions) {
                // Overwritten on each frame that the session stays Done, so the last reading is
                // the one that is judged.
                if (session->State() == GameMode::EState::Done) outcomes[session->Mode()] = OutcomeOf(*session);
                unlike += listsTheWorldsMobs(session->SessionId()) ? 0 : 1;
                outOfSeatOrder += inSeatOrder(session->SessionId()) ? 0 : 1;
            }
            return sessions.empty();
        },
        100));
    EXPECT_EQ(unlike, 0);
    // Keeps the check above from passing idly: the order must really have been disturbed at some
    // time.
    EXPECT_GT(outOfSeatOrder, 0);

    // The map has one entry a mode, so this also fails when two matches share a mode or one never
    // reaches Done.
    ASSERT_EQ(outcomes.size(), kMatches.size());
    int mostDeaths = 0;
    for (const auto& [mode, outcome] : outcomes) {
        SCOPED_TRACE(EnumName(mode));
        mostDeaths = std::max(mostDeaths, outcome.MostDeaths);
        EXPECT_GT(outcome.Moves, 0);
        // Holds only if each death is credited to exactly one killer in the table.
        EXPECT_EQ(outcome.Kills, outcome.Deaths);
        if (!IsTeamLess(mode)) EXPECT_EQ(outcome.TeamScore, outcome.TableScore);
        // A duel still has to show movement and matching kills and deaths; only the checks below
        // are waived.
        if (mode == EGameMode::Duel) continue;  // two bots may well miss each other for that long
        EXPECT_GT(outcome.Kills, 0);
        EXPECT_GT(outcome.Covers, 0);
        EXPECT_GT(outcome.TableScore, 0);
    }
    // A second death of one player needs a respawn in between; one such player in any of the modes
    // is enough.
    EXPECT_GT(mostDeaths, 1) << "nobody has come back to die again";
    Step();
    EXPECT_EQ(Server().World()->EntityCount(), 0u);
}

// The map's name becomes the test's suffix, so it may hold only letters, digits and underscores,
// and no name twice.
INSTANTIATE_TEST_SUITE_P(OnEveryMap, BotMatches, testing::Values("practice", "cuba", "hotel", "airport"),
                         [](const auto& map) { return map.param; });

}  // namespace battle
