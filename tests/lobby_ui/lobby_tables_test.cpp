/*
 * Checks the lobby's picture lookups, quick battle draw, goal progress, count and clock texts and
 * loadout colours. The picture tests walk the loaded game data and ask the icon tables for each
 * entry, then probe indexes past the ends. The other tests feed fixed inputs to a function and
 * compare the results with small tables of cases. Two of them depend on global state that has to
 * be set before the call under test: the stored quick battle list in Prefs, and the stepped clock
 * with its zone offset.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/platform/prefs.h"
#include "engine/text/strings.h"
#include "gamedata/design_data.h"
#include "gamedata/json/server_settings.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/match_cards/match_card_base.h"
#include "lobby_ui/quests/goals_window.h"
#include "lobby_ui/rewards/conditional_reward_view_model.h"
#include "lobby_ui/shell/fast_battle.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/window_header.h"
#include "support/core/core_test.h"

namespace lobby_ui {
namespace {

class LobbyTables : public CoreTest {};

TEST_F(LobbyTables, EveryRifleSkinAndMatchHasItsPicture) {
    const UIInfo& icons = UIInfo::Current();
    for (const ShootTypeInfo* rifle : Game::Info().Weapons().TypesOf<ShootTypeInfo>()) {
        EXPECT_TRUE(icons.GetWeaponIcon(rifle->Type(), TypeWeaponIcon::Renderer)) << rifle->ToString();
    }
    for (const TypeInfo* skin : Game::Info().Skins().Types())
        EXPECT_TRUE(icons.GetMobSkinIcon(skin->Type())) << skin->ToString();
    EXPECT_FALSE(icons.GetMobSkinIcon(EntityType(EntityType::EnityKind::Skin, 6, 0)))
        << "there is no seventh kind of skin";
    for (const MatchInfo* match : Game::Info().Matches().TypesOf<MatchInfo>()) {
        EXPECT_TRUE(icons.GetGameModeIcon(match->Mode())) << match->ToString();
        // A match's picture is reached by two keys, its image id and its map id. Both lookups have
        // to end at the same icon, so a row added to one table needs its counterpart in the other.
        EXPECT_EQ(icons.GetMatchIcon(match->MatchImage()), icons.GetMapIcon(match->MapId())) << match->ToString();
    }
    // Upgrade levels count from zero, so the highest one is UpgradeCount() - 1.
    const EntityType vest = EntityType::GetArmorType(EWear::ArmorChest, 0);
    EXPECT_TRUE(
        icons.GetEquipmentIcon(vest, static_cast<uint8_t>(vest.RequiredInfo<EquipmentInfo>().UpgradeCount() - 1)));
}

TEST_F(LobbyTables, IndexesOutsideTheListsGiveTheLastOrNoneAndAPlayerIconOutsideFails) {
    const UIInfo& icons = UIInfo::Current();
    // The cast to void discards the icon, since the exception is the whole result here. Both ends
    // are tried: far past the list and just before it.
    EXPECT_THROW(static_cast<void>(icons.GetPlayerIcon(9999)), std::out_of_range);
    EXPECT_THROW(static_cast<void>(icons.GetPlayerIcon(-1)), std::out_of_range);
    EXPECT_EQ(icons.GetRankIcon(99), icons.GetRankIcon(RanksInfo::RanksCount - 1));
    EXPECT_FALSE(icons.GetCrossOverlayIcon(-1, TypeWeaponIcon::Solid));
    EXPECT_TRUE(icons.GetMatchIcon(static_cast<EMatchImage>(150))) << "a picture id without a row has the last row's";
    EXPECT_FALSE(icons.GetMapIcon(EntityType::GetMapType(200))) << "a map without a row has none";
    // A belt has no pictures by level, and its gear card binds all the same.
    EXPECT_TRUE(icons.GetEquipmentIcon(EntityType::GetArmorType(EWear::ArmorBelt, 0), 1));
    EXPECT_THROW(static_cast<void>(icons.GetEquipmentIcon(EntityType::GetArmorType(EWear::ArmorBots, 0), 0)),
                 std::out_of_range);
}

TEST_F(LobbyTables, TheQuickBattleDrawsOnlyOpenMatchesAndSeldomRepeats) {
    std::map<EntityType, int> draws;
    int repeats = 0;
    // Starts as a default EntityType, so the first round has no earlier draw to repeat.
    EntityType last;
    for (int round = 0; round < 300; ++round) {
        const EntityType match = DrawFastBattle(3, EMapAppearance::Day);
        ++draws[match];
        // std::exchange stores the new match and hands back the previous one, so the comparison is
        // between neighbouring draws. Drawing A, A, B adds 0, 1, 0.
        repeats += std::exchange(last, match) == match;
    }
    EXPECT_EQ(draws.size(), 3u);
    for (const auto& [match, count] : draws) EXPECT_LE(match.RequiredInfo<MatchInfo>().LevelLock(), 3);
    // Three equally likely matches would give about 100 repeats in 300 rounds, so the limit of 80
    // fails a draw that ignores what came last.
    EXPECT_LT(repeats, 80);  // by the design weights alone, a third would be
}

TEST_F(LobbyTables, DamagedQuickBattleWeightsAreReplaced) {
    // At level 1 the draw is expected to have one possible result, which lets the loop below
    // compare matches despite the randomness. The draw also comes before the read because drawing
    // is what writes the list to Prefs.
    const EntityType onlyOpenMatch = DrawFastBattle(1, EMapAppearance::Day);
    const std::string good = Prefs::GetString(MatchesGdInfoSection::PREFS_KEY);
    EXPECT_THAT(good, testing::HasSubstr("{\n  \"GdVersion\": ")) << "stored indented, as the log shows it";
    // Well formed and open to levels 0 to 99 with the largest byte as its weight, so if it were
    // kept it would probably win the draw. The trailing comma lets it be spliced in right after an
    // opening bracket.
    const std::string extraEntry =
        R"({"PlayerMinMaxLevel":{"_min":0,"_max":99},"Match":{"_uid":7},"MinWeight":255,"Weight":255},)";
    // Carries the current version, so the absent list is what has to trigger the replacement, not
    // an outdated number.
    const std::string withoutList = R"({"GdVersion":)" + std::to_string(Game::InfoVersion()) + "}";

    // ordered_json keeps the keys in their stored order, so apart from whitespace the dump differs
    // from the good text in the weights alone.
    nlohmann::ordered_json oversized = nlohmann::ordered_json::parse(good);
    for (auto& entry : oversized["Randoms"]) entry["Weight"] = 256;  // one past a byte
    const std::string oversizedWeight = oversized.dump();
    for (const std::string& damaged :
         {std::string("{nonsense"), withoutList, Replace(good, "[", "[" + extraEntry), oversizedWeight}) {
        Prefs::SetString(MatchesGdInfoSection::PREFS_KEY, damaged);
        EXPECT_EQ(DrawFastBattle(1, EMapAppearance::Day), onlyOpenMatch) << damaged;
        // The draw must also repair the stored text, character for character, and not merely
        // ignore the damage.
        EXPECT_EQ(Prefs::GetString(MatchesGdInfoSection::PREFS_KEY), good);
    }
}

// Each step of a goal fills an equal share of the bar, whatever its range of score.
TEST_F(LobbyTables, AGoalsBarFillsAnEqualShareForEachStep) {
    // Builds the goal through the importer, as server data would arrive. Doubled braces are
    // literal ones in the format string; {0} and {1} take the target and the packed steps.
    const auto goal = [](int target, uint32_t ks) {
        SimpleReward reward;
        ServerSettingsImporter::Read(
            Format(R"({{"Brasswhistle.GDI.SimpleReward": {{"TargetScore": {0}, "_ks": {1}}}}})", target, ks),
            ValueOf(reward));
        return reward;
    };
    const SimpleReward threeSteps = goal(10, 0x28'0A'14'0A);  // 10, then ×2 and ×4: 20, 40
    ASSERT_EQ(threeSteps.MaxReward().TargetScore, 40);
    // With steps at 10, 20 and 40 each is worth a third of the bar. A score of 15 fills the first
    // and half of the second: 1/3 + 1/6 = 0.5. A score of 30 is halfway from 20 to 40: 2/3 + 1/6 =
    // 5/6. Scores past the last target stay at 1, and a goal with a single step is a plain ratio,
    // 4/5 = 0.8.
    const struct {
        SimpleReward Goal;
        int Score;
        float Progress;
    } cases[] = {{threeSteps, 15, 0.5f}, {threeSteps, 0, 0},   {threeSteps, 5, 1 / 6.0f}, {threeSteps, 30, 5 / 6.0f},
                 {threeSteps, 40, 1},    {threeSteps, 400, 1}, {goal(5, 0), 4, 0.8f}};
    for (const auto& [reward, score, progress] : cases)
        EXPECT_FLOAT_EQ(ConditionalRewardViewModel::ProgressOf(reward, score), progress) << score;
}

TEST_F(LobbyTables, CountsAndTimesReadAsPlayersExpect) {
    // 9949 reads 9.9K, but 9950 would round to 10.0, so the decimal is dropped. Negative counts
    // read as 0, and a million is held at 999K.
    const std::pair<int, std::string> counts[] = {{-3, "0"},      {999, "999"},  {1000, "1.0K"},
                                                  {9949, "9.9K"}, {9950, "10K"}, {1'000'000, "999K"}};
    for (const auto& [count, text] : counts) EXPECT_EQ(WindowHeaderViewModel::FormatOnlineCount(count), text);

    // The hours run on past a day; a moment that has passed (a free bundle's, an offer's before the shop drops it)
    // reads as how long ago, with no sign among the digits.
    const std::pair<TimeSpan, std::string> clocks[] = {{TimeSpan::FromHours(26), "26:00:00"},
                                                       {TimeSpan::FromSeconds(-5), "00:00:05"},
                                                       {-TimeSpan::FromSeconds(3723), "01:02:03"}};
    // 3723 seconds are 3600 + 120 + 3, hence 01:02:03.
    for (const auto& [left, text] : clocks) EXPECT_EQ(ClockText(left), text) << left.ToString();
    const std::pair<TimeSpan, std::string> resets[] = {{TimeSpan::FromSeconds(-5), "0 00:00:00"},
                                                       {TimeSpan(), "0 00:00:00"},
                                                       {TimeSpan::FromHours(5.5), "05:30:00"},
                                                       {TimeSpan::FromDays(1), "00:00:00"},
                                                       {TimeSpan::FromDays(1) - TimeSpan::FromSeconds(1), "23:59:59"}};
    for (const auto& [left, text] : resets) EXPECT_EQ(ResetTimeText(left), text) << left.ToString();
    EXPECT_TRUE(ResetTimeText(TimeSpan::FromHours(50)).starts_with("2 "));
    // The day number appears just past 24 hours; exactly one day, in the table above, reads
    // 00:00:00 without it.
    EXPECT_TRUE(ResetTimeText(TimeSpan::FromDays(1) + TimeSpan::FromSeconds(1)).starts_with("1 "));

    // The goals count to 04:00 on the player's clock, whatever the zone: two hours ahead of UTC, five behind, UTC.
    struct GoalReset {
        DateTime Utc;
        int Offset;
        std::string Text;
    };
    // Offsets from UTC in seconds.
    const int ahead = 2 * 3600, behind = -5 * 3600;
    // 01:59:30 UTC is 03:59:30 two hours ahead, so 30 seconds remain. On the hour the text is
    // zero, and a second later a new day's count begins. Five hours behind, 04:00 UTC is 23:00 the
    // evening before, five hours short of the reset.
    const GoalReset goalResets[] = {{DateTime::Utc(2026, 3, 1, 1, 59, 30), ahead, "00:00:30"},
                                    {DateTime::Utc(2026, 3, 1, 2, 0, 0), ahead, "00:00:00"},
                                    {DateTime::Utc(2026, 3, 1, 2, 0, 1), ahead, "23:59:59"},
                                    {DateTime::Utc(2026, 3, 1, 4, 0, 0), ahead, "22:00:00"},
                                    {DateTime::Utc(2026, 3, 2, 4, 0, 0), behind, "05:00:00"},
                                    {DateTime::Utc(2026, 3, 1, 3, 59, 30), 0, "00:00:30"},
                                    {DateTime::Utc(2026, 3, 1, 4, 0, 0), 0, "00:00:00"}};
    for (const auto& [now, offset, text] : goalResets) {
        // ResetTimeLeft takes no arguments and reads the clock, so the moment and the offset must
        // be set first.
        Time::UseSteppedClock(now.ToUnixSeconds(), offset);
        EXPECT_EQ(GoalsWindow::ResetTimeLeft(), text) << now.ToString() << " " << offset;
    }
}

TEST_F(LobbyTables, AShortfallTurnsYellowAndThenRed) {
    using enum EShortfall;
    // Each figure is a value and the amount it is measured against. An amount of zero counts as
    // met, even by a value of zero.
    const std::pair<LoadoutFigure, EShortfall> cases[] = {{{70, 100}, Far},    {{75, 100}, Somewhat},
                                                          {{91, 100}, Enough}, {{120, 100}, Enough},
                                                          {{4, 0}, Enough},    {{0, 0}, Enough}};
    for (const auto& [figure, state] : cases) EXPECT_EQ(figure.ColorState(), state) << figure.Value;
}

}  // namespace
}  // namespace lobby_ui
