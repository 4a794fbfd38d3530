/*
 * Drives the lobby's career screens against an offline game: unlock tables, ladders, the level
 * path, the map, statistics and the level-up window. The fixture boots to the lobby before a test
 * body runs. A test then arranges experience, design data or preferences, opens a window by click
 * or by call, lets time pass, and reads the result from the shown objects, the window's own
 * methods or the bound data. Unlock tables are computed from the design data at the moment of the
 * call, so a test that tweaks the data has to collect them again.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio_source.h"
#include "engine/canvas/graphics/image.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/scene/instantiate.h"
#include "engine/types/method_thunks.h"
#include "gamedata/design_data.h"
#include "lobby_service/host/game.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/progression/level_progress_window.h"
#include "lobby_ui/progression/player_progression.h"
#include "lobby_ui/progression/progression_tabs.h"
#include "lobby_ui/rewards/promotion_windows.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/widgets/hero_3d_model.h"
#include "lobby_ui/world_map/global_map_window.h"
#include "lobby_ui/world_map/map_points.h"
#include "lobby_ui/world_map/match_tab.h"
#include "support/client_boot/offline_game.h"
#include "support/gamedata/design_data_test.h"
#include "ui/binding/data_store.h"
#include "ui/widgets/custom_scroll_rect.h"

namespace lobby_ui {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// The first two are matches that share a map and a mode, so only one of them can stand in the
// level table at a time.
constexpr EntityType kHarbourStreet{0xC001}, kOldTown{0xC00A}, kVeteranBelt{0x3402}, kLoadoutBelt{0x3400};

class Progression : public boot::OfflineGame {
public:
    Progression() { BootToLobby(); }
    // The shipped levels that unlock more than five things are logged whenever a card lays them out.
    ~Progression() override { Errors.Take("[LevelProgressViewModel] - Setup: "); }

    // The profile here is the cached one, so a change through StatsMut needs no sync.
    // ArrangeSeasonedPlayer writes the host's copy instead and has to await a sync.
    static MetaGameView& Lobby() { return MetaGameView::Current(); }
    static PlayerProfile& ShownProfile() { return lobby_service::Game::Internal::GetProfileCacheRef(); }
    static const LevelsInfo& Levels() { return Game::Info().Levels(); }

    /// `share` of the way from `level` to the one after it.
    static void SetExperience(int level, double share) {
        // Needs an experience entry for `level + 1`. With levels starting at 1000 and 1400, a
        // share of 0.25 gives 1100. The cast cuts off the fraction, so a share below 1 never
        // reaches the next level.
        const int start = Levels().GetExperience(level), span = Levels().GetExperience(level + 1) - start;
        ShownProfile().StatsMut().SetXp(static_cast<uint32_t>(start + share * span));
    }

    /// A player who has come a long way, as the profile service has it.
    void ArrangeSeasonedPlayer() {
        // These are the host's figures, which the lobby's cache does not have until SyncProfile
        // completes. Every value must therefore be written before the await at the end.
        auto& host = lobby_service::Game::LocalHostProfile();
        StatsStore& stats = host.StatsMut();
        stats.SetXp(static_cast<uint32_t>(Levels().GetExperience(45) + 1000));
        // Ten points into the rank, which is the "10/" that the ranks window is later expected to
        // show.
        stats.InternalGlory = Game::Info().Ranks().GetRankPoints(4) + 10;
        stats.Wins = 120, stats.Looses = 40, stats.Kills = 900, stats.Deaths = 300;
        stats.Shoots = 4000, stats.Hits = 2600, stats.HeadShots = 650;
        stats.MaxFragCount = 14, stats.MaxKillSeries = 7, stats.MaxVictorySeries = 9, stats.MaxScoreInBattle = 4200;
        Await(Game::ProfileApi().SyncProfile());
    }

    // Time for a window to finish opening or closing before the next click or check.
    void Settle() { StepSeconds(1.5f); }
    void Open(WindowOpener& window) {
        window.Open();
        Settle();
    }

    // A step without unlocks has no entry in the table. The empty list makes a matcher report a
    // failure where `at` would throw.
    static std::vector<UnlockedItem> At(const UnlockTable& table, uint8_t step) {
        return table.contains(step) ? table.at(step) : std::vector<UnlockedItem>();
    }
    // Compares the type alone, so an armour counts at whatever upgrade it is listed.
    static bool Anywhere(const UnlockTable& table, EntityType type) {
        return std::ranges::any_of(table, [&](const auto& step) {
            return std::ranges::any_of(step.second, [&](const UnlockedItem& item) { return item.EntityType == type; });
        });
    }
    /// The steps of a ladder under the maps, by their number.
    static std::map<int, BindableDataStore*> Steps(std::string_view ladder, std::string_view key) {
        // Keyed by the number bound under `key`, not by child position, since the ladder may skip
        // levels. The pointers lead to stores on the ladder's children, so fetch them anew once
        // the window has been opened again.
        std::map<int, BindableDataStore*> steps;
        Object& content = Shown(std::string(ladder) + "/Viewport/Content");
        for (int index = 0; index < content.ChildCount(); ++index) {
            auto& store = content.Child(index).Require<BindableDataStore>();
            steps[store.GetInt(key)] = &store;
        }
        return steps;
    }
};

TEST_F(Progression, TheLevelTableListsEachMapAndModeAtItsFirstMatchAndEachArmourLevelAtItsLock) {
    const UnlockTable table = PlayerProgressionWindow::CollectUnlockedItemsPerLevels();
    // A lock of 0 means there is nothing to unlock, which is also why the armour loop below skips
    // it.
    EXPECT_FALSE(table.contains(0));
    EXPECT_THAT(At(table, 1), Contains(UnlockedItem{EUnlockedItemType::MultiplayerMatch, kHarbourStreet, 0}));
    EXPECT_FALSE(Anywhere(table, kOldTown));  // the same map and mode opens earlier
    EXPECT_TRUE(Anywhere(table, kVeteranBelt)) << "a belt for hard money opens by level as the others do";
    EXPECT_FALSE(Anywhere(table, kLoadoutBelt)) << "the loadouts' belt is the field belt under another id";

    // One piece of equipment stands for all. Its upgrades are indexed from 0, while the table's
    // items count them from 1, so the upgrade at index 0 is expected as number 1.
    const EquipmentInfo& vest = *Game::Info().Equipment().TypesOf<EquipmentInfo>().front();
    for (int upgrade = 0; upgrade < vest.UpgradeCount(); ++upgrade) {
        const auto lock = static_cast<uint8_t>(vest.Upgrades()[upgrade].AccessLock);
        if (lock == 0) continue;
        EXPECT_THAT(At(table, lock), Contains(UnlockedItem{EUnlockedItemType::Equipment, vest.Type(), upgrade + 1}))
            << upgrade;
    }

    // Within a level the maps keep the order in which the arena first names them.
    std::vector<EntityType> maps;
    // Collects each map once, in the order of first mention; a position in this list is the map's
    // rank in the check below.
    for (const MatchInfo* match : Game::Info().Matches().MultiplayerGroup().GetMatches()) {
        if (std::ranges::find(maps, match->MapId()) == maps.end()) maps.push_back(match->MapId());
    }
    // Turns a level's matches into map positions and wants them ascending. Positions 0, 2, 2 pass,
    // as two modes may share a map, while 2, 0 fails. Weapons and armour between them are ignored.
    for (const auto& [level, items] : table) {
        std::vector<ptrdiff_t> order;
        for (const UnlockedItem& item : items) {
            if (item.UnlockedItemType != EUnlockedItemType::MultiplayerMatch) continue;
            order.push_back(std::ranges::find(maps, item.EntityType.RequiredInfo<MatchInfo>().MapId()) - maps.begin());
        }
        // The level is a byte and would be printed as a character without the widening.
        EXPECT_TRUE(std::ranges::is_sorted(order)) << int{level};
    }

    // Of two first matches at the same level, the later one stands for its map and mode.
    Tweak(kOldTown.RequiredInfo<MatchInfo>().GetMatchSetting(0), "PlayerMinMaxLevel", "1 11");
    // The tweak brings the second match's lowest level down to 1, a tie with the first. The table
    // collected earlier keeps the old answer, so a new one is needed.
    const UnlockTable tied = PlayerProgressionWindow::CollectUnlockedItemsPerLevels();
    EXPECT_THAT(At(tied, 1), Contains(UnlockedItem{EUnlockedItemType::MultiplayerMatch, kOldTown, 0}));
    EXPECT_FALSE(Anywhere(tied, kHarbourStreet));
}

TEST_F(Progression, TheProgressionWindowLetsTheHeroBeSeenWhileShownAndLeavesItsLookAlone) {
    constexpr int kHeroLayer = 1 << Hero3DModel::kLayer;
    Hero3DModel& hero = Lobby().MainHero3DModel();
    // An empty look that differs from the profile's, as the assertion confirms. If the window
    // dressed the hero from the profile, the look would no longer be empty afterwards.
    hero.CurrentViewSkin = {};
    ASSERT_NE(hero.CurrentViewSkin, Game::ProfileCache().Characters().GetMobViewSkinData());
    Camera& camera = *Camera::Main();
    // The layer's bit is cleared first, so finding it set later proves that showing the window did
    // it.
    camera.CullingMask &= ~kHeroLayer;

    auto& window = Object::Create("Progression").Add<PlayerProgressionWindow>();
    window.Show(false);
    EXPECT_NE(camera.CullingMask & kHeroLayer, 0);
    EXPECT_EQ(hero.CurrentViewSkin, MobViewSkinData{});
    window.Hide(false);
    EXPECT_EQ(camera.CullingMask & kHeroLayer, 0);
}

TEST_F(Progression, TheMapLetsTheHeroBeSeenWhileShownAndLeavesItsLookAlone) {
    constexpr int kHeroLayer = 1 << Hero3DModel::kLayer;
    Hero3DModel& hero = Lobby().MainHero3DModel();
    // The same arrangement as for the progression window: an emptied look and a cleared layer,
    // either of which would betray a change made by the map.
    hero.CurrentViewSkin = {};
    Camera& camera = *Camera::Main();
    camera.CullingMask &= ~kHeroLayer;

    Lobby().GlobalMapWindow().Open();
    Step(2);
    ASSERT_TRUE(IsShown("GlobalMap"));
    EXPECT_NE(camera.CullingMask & kHeroLayer, 0);
    EXPECT_EQ(hero.CurrentViewSkin, MobViewSkinData{});
}

TEST_F(Progression, ARifleOfTheRanksMovesFromTheLevelTableToTheRankTable) {
    // Nothing is unlocked by rank in the data as loaded, so whatever appears there later comes
    // from the tweak.
    EXPECT_TRUE(PlayerProgressionWindow::CollectUnlockedItemsPerRanks().empty());
    const UnlockTable levels = PlayerProgressionWindow::CollectUnlockedItemsPerLevels();
    const auto rifle = std::ranges::find_if(
        levels.at(2), [](const UnlockedItem& item) { return item.UnlockedItemType == EUnlockedItemType::Weapon; });
    // Must hold before the iterator is dereferenced. It points into `levels`, which is a separate
    // value and stays valid while the design data changes.
    ASSERT_NE(rifle, levels.at(2).end());

    Tweak(rifle->EntityType.RequiredInfo<ShootTypeInfo>(), "AccessByRank", "true");
    EXPECT_FALSE(Anywhere(PlayerProgressionWindow::CollectUnlockedItemsPerLevels(), rifle->EntityType));
    // The lock keeps its number and changes its meaning: level 2 becomes rank 2. The whole table
    // is compared, so no other step or item may appear.
    EXPECT_THAT(PlayerProgressionWindow::CollectUnlockedItemsPerRanks(),
                ElementsAre(std::pair(uint8_t{2}, std::vector{*rifle})));
}

TEST_F(Progression, ALevelTabMarksTheFirstLevelOfEachTier) {
    Open(Lobby().LevelProgressWindow());
    Click("LevelSteps/LevelStep");
    auto& tab = Shown("LevelTab").Require<GlobalMapWindow_LevelTab>();
    // Tiers begin at 1, 20 and 40 here, and 21 shows that a level inside a tier gets no mark. The
    // tab is set up directly with no unlocks, so these levels need no steps on the ladder.
    for (const auto& [level, tier] : {std::pair{1, ETier::D}, {20, ETier::C}, {21, ETier::None}, {40, ETier::B}}) {
        tab.Setup(static_cast<uint8_t>(level), {});
        EXPECT_EQ(tab.IsTier(), tier != ETier::None) << level;
        EXPECT_EQ(tab.TierIcon(), tier != ETier::None ? UIInfo::Current().GetTierIcon(tier) : Sprite()) << level;
        // The player is still at level 1, so every higher level is locked.
        EXPECT_EQ(tab.IsLocked(), level > 1) << level;
    }
}

TEST_F(Progression, AnUnlockCardLeadsToItsRifleOrArmour) {
    Open(Lobby().LevelProgressWindow());
    Click("LevelSteps/LevelStep");
    const std::vector<UnlockedItem> opened = At(PlayerProgressionWindow::CollectUnlockedItemsPerLevels(), 1);
    // The cases below rely on the order within level 1: a weapon comes first and the second entry
    // supplies the armour's type.
    ASSERT_EQ(opened.front().UnlockedItemType, EUnlockedItemType::Weapon);
    for (const auto& [item, window] :
         {std::pair{opened.front(), "UpgradeWindow"},
          {UnlockedItem{EUnlockedItemType::Equipment, opened[1].EntityType, 1}, "ArmorWindow"}}) {
        // Giving the tab a single item leaves one unlock card for the click to find.
        Shown("LevelTab").Require<GlobalMapWindow_LevelTab>().Setup(1, {item});
        Step();
        Click("LevelTab/Unlock");
        Settle();
        EXPECT_TRUE(IsShown(window)) << window;
        PressKey(Key::Escape);
        Settle();
        // The next case sets up this same tab, so going on without it would be pointless.
        ASSERT_TRUE(IsShown("LevelTab"));
    }
}

TEST_F(Progression, TheChosenMapOutlastsTheRunAndChoosingALevelForgetsIt) {
    EXPECT_EQ(GlobalMapWindow::SelectedMapIndex(), GlobalMapWindow::kNoMap);
    Open(Lobby().GlobalMapWindow());
    EXPECT_EQ(GlobalMapWindow::SelectedTab(), GlobalMapWindow::ETab::None);
    EXPECT_FALSE(IsShown("MatchTab"));

    // Choosing a map writes its index to the preferences. Cuba is index 1, and that stored number
    // is what brings the choice back after the restart.
    Click("CubaPoint");
    EXPECT_EQ(GlobalMapWindow::SelectedTab(), GlobalMapWindow::ETab::Map);
    EXPECT_EQ(Prefs::GetInt(GlobalMapWindow::kSelectedMapKey), 1);
    EXPECT_EQ(Shown("MatchTab").Require<GlobalMapWindow_MatchTab>().MatchesCount(), 2);

    Restart();
    Open(Lobby().GlobalMapWindow());
    ASSERT_TRUE(IsShown("MatchTab"));
    // The tab has to come back with a match of the stored map selected, not merely be visible.
    EXPECT_EQ(Shown("MatchTab").Require<GlobalMapWindow_MatchTab>().SelectedMatch()->MapId(), MapAt(1));

    Click("LevelSteps/LevelStep");
    // Levels and maps exclude each other: choosing a level overwrites the stored index with kNoMap
    // and replaces the match tab.
    EXPECT_EQ(Prefs::GetInt(GlobalMapWindow::kSelectedMapKey), GlobalMapWindow::kNoMap);
    EXPECT_TRUE(IsShown("LevelTab"));
    EXPECT_FALSE(IsShown("MatchTab"));
}

TEST_F(Progression, AGlobalMapMadeToOpenOnTheLaddersShowsTheFirstLevelAndForgetsTheMap) {
    // Stored before opening, so the window comes up with a map chosen and there is something to
    // forget.
    Prefs::SetInt(GlobalMapWindow::kSelectedMapKey, 1);
    Open(Lobby().GlobalMapWindow());
    ASSERT_TRUE(IsShown("MatchTab"));
    auto& window = Shown("GlobalMap").Require<GlobalMapWindow>();
    PressKey(Key::Escape);
    Settle();

    // The window is closed while the field changes, and the next opening has to act on it. The
    // stored map would otherwise win, as the first opening showed.
    ValueOf(window).Field("_autoOpenLevelProgress").Parse("true");
    Open(Lobby().GlobalMapWindow());
    EXPECT_EQ(GlobalMapWindow::SelectedTab(), GlobalMapWindow::ETab::Level);
    EXPECT_EQ(GlobalMapWindow::Shared()._selectedProgressionLevel, 1);
    EXPECT_EQ(Prefs::GetInt(GlobalMapWindow::kSelectedMapKey), GlobalMapWindow::kNoMap);
    EXPECT_TRUE(IsShown("LevelTab"));
    EXPECT_FALSE(IsShown("MatchTab"));
    EXPECT_TRUE(Steps("LevelSteps", "Level").at(1)->GetBoolean("Selected"));
}

TEST_F(Progression, AMapWithoutMatchesStaysLockedAndIsNeverChosen) {
    // An index for which neither match group has a match. It may still sit in the preferences, and
    // reading it back must give kNoMap.
    constexpr int kEmptyMap = 4;
    Prefs::SetInt(GlobalMapWindow::kSelectedMapKey, kEmptyMap);
    EXPECT_EQ(GlobalMapWindow::SelectedMapIndex(), GlobalMapWindow::kNoMap);
    for (const MatchGroupInfo* group :
         {&Game::Info().Matches().ChallengesGroup(), &Game::Info().Matches().MultiplayerGroup()}) {
        EXPECT_TRUE(IsMapLockedFor(*group, kEmptyMap));
        EXPECT_FALSE(IsMapLockedFor(*group, 1));
    }

    Open(Lobby().GlobalMapWindow());
    // Asks the window itself and not through a click, so the refusal has to come from SelectMap.
    Shown("GlobalMap").Require<GlobalMapWindow>().SelectMap(kEmptyMap);
    EXPECT_EQ(GlobalMapWindow::SelectedTab(), GlobalMapWindow::ETab::None);
    EXPECT_FALSE(IsShown("MatchTab"));
}

/// The map's pictures follow the day and night for an open match, and stay as they were while a locked one is
/// chosen, whichever tab is shown.
TEST_F(Progression, TheMapsPicturesFollowTheDayAndNightOfAnOpenMatchOnly) {
    const MatchInfo& later = EntityType(0xC106).RequiredInfo<MatchInfo>();  // one of the two on Cuba
    // Raises the match's lowest level to 5, above the player's, so Cuba offers one open and one
    // locked match.
    Tweak(later.GetMatchSetting(0), "PlayerMinMaxLevel", R"({"Quarn.Utils.RangeInt": {"_min": 5, "_max": 100}})");
    ASSERT_LT(PlayerLevel(), later.LevelLock());
    Open(Lobby().GlobalMapWindow());
    Click("CubaPoint");
    Settle();
    auto& tab = Shown("MatchTab").Require<GlobalMapWindow_MatchTab>();
    const auto isOpen = [](const MatchInfo* match) { return PlayerLevel() >= match->LevelLock(); };
    const auto open = std::ranges::find_if(tab.Matches(), isOpen);
    const auto locked = std::ranges::find_if_not(tab.Matches(), isOpen);
    ASSERT_NE(open, tab.Matches().end());
    ASSERT_NE(locked, tab.Matches().end());
    // Besides telling which picture is up, each call checks that exactly one of the two is shown.
    const auto night = [] {
        EXPECT_NE(IsShown("GlobalMap/Day"), IsShown("GlobalMap/Night")) << "one picture at a time";
        return IsShown("GlobalMap/Night");
    };
    ASSERT_FALSE(night());

    // The locked match must be selected before the switch. With the open one still selected, the
    // picture would follow the change at once.
    tab.SelectMatch((*locked)->Type());
    Game::MatchMakerCache().SwitchDayNight();
    Settle();
    EXPECT_FALSE(night()) << "a locked match keeps the last open one's picture";
    Click("LevelSteps/LevelStep");
    Settle();
    EXPECT_FALSE(night()) << "on the level tab too";

    // The switch happened while the locked match was selected, so selecting the open one has to
    // catch up with it and show the night.
    tab.SelectMatch((*open)->Type());
    Settle();
    EXPECT_TRUE(night());
    // Undoes the earlier switch, leaving the day and night as the test found them.
    Game::MatchMakerCache().SwitchDayNight();
}

TEST_F(Progression, LadderStepsFillAsFarAsThePlayerHasCome) {
    const UnlockTable table = PlayerProgressionWindow::CollectUnlockedItemsPerLevels();
    // A level of the ladder that is no tier's first, and the steps on either side of it.
    auto reached = std::ranges::find_if(table, [](const auto& step) { return step.first > 2 && step.first % 20 != 0; });
    // Both neighbours must exist. A step above 2 has one before it, since level 1 is in the table;
    // the one after it is taken for granted.
    const uint8_t before = std::prev(reached)->first, level = reached->first, after = std::next(reached)->first;
    // Half of one level, which is not half of the step when the ladder skips levels. If level 3
    // starts at 100, level 4 at 200 and the next step is level 5 at 400, the experience is 150 and
    // the step fills to 50/300, about 0.17.
    SetExperience(level, 0.5);

    Open(Lobby().LevelProgressWindow());
    auto steps = Steps("LevelSteps", "Level");
    const double expected = (ShownProfile().Stats().Xp() - Levels().GetExperience(level)) /
                            double(Levels().GetExperience(after) - Levels().GetExperience(level));
    EXPECT_EQ(steps.at(before)->GetSingle("Progress"), 1);
    EXPECT_NEAR(steps.at(level)->GetSingle("Progress"), expected, 1e-4);
    EXPECT_EQ(steps.at(after)->GetSingle("Progress"), 0);
    // An ordinary step that is not yet reached is dimmed, unlike the tier step checked below.
    EXPECT_EQ(steps.at(after)->GetSingle("ColorAlpha"), 0.4f);
    EXPECT_TRUE(steps.at(20)->GetBoolean("IsTier"));
    EXPECT_EQ(steps.at(20)->GetSingle("ColorAlpha"), 1);  // a tier stays bright before it is reached
    EXPECT_FALSE(steps.at(1)->GetBoolean("Selected")) << "no level is chosen yet";

    const uint8_t last = table.rbegin()->first;  // which has no step after it to fill towards
    SetExperience(last, 0);
    // Closed and opened again, with the steps fetched anew, so that the ladder is read with the
    // changed experience.
    PressKey(Key::Escape);
    Open(Lobby().LevelProgressWindow());
    EXPECT_EQ(Steps("LevelSteps", "Level").at(last)->GetSingle("Progress"), 0);
}

TEST_F(Progression, TheLevelPathShowsTheShareOfTheCurrentLevel) {
    // The percentage is cut, not rounded: 99.9% of a level shows as 99, so 100 is left for the
    // player who has no level ahead.
    for (const auto& [level, share, percent] : {std::tuple{30, 0.25, 25}, {1, 0.0, 0}, {99, 0.999, 99}}) {
        SetExperience(level, share);
        EXPECT_EQ(LevelProgressWindow::LevelProgressPercent(), percent) << level;
    }
    SetExperience(30, 0.25);
    Click("Hub/Menu");
    Click("LobbyMenu/LevelPath");
    Settle();
    const int span = Levels().GetExperience(31) - Levels().GetExperience(30);
    // SetExperience cuts its fraction just as the integer division `span / 4` does, so both give
    // the same number.
    EXPECT_THAT(TextOf("LevelPath/Top"), HasSubstr(Format("EXP: {0}/{1}|LEVEL PROGRESS: 25%", span / 4, span)));
    EXPECT_FLOAT_EQ(LevelProgressWindow::SliderLevelProgress(), 0.25f);

    // At the last level there is no next one to measure against, and the share has to read as
    // full.
    ShownProfile().StatsMut().SetXp(Levels().GetExperience(LevelsInfo::LevelsCount));
    EXPECT_EQ(LevelProgressWindow::LevelProgressPercent(), 100);
    EXPECT_EQ(LevelProgressWindow::SliderLevelProgress(), 1);
}

TEST_F(Progression, ALevelCardNamesTheThreeDifficultiesAndNothingElse) {
    using enum LevelProgressViewModel::EGameDifficulty;
    EXPECT_EQ(LevelProgressViewModel::GetLocalizedComplexity(Easy), "Easy");
    EXPECT_EQ(LevelProgressViewModel::GetLocalizedComplexity(Normal), "Normal");
    EXPECT_EQ(LevelProgressViewModel::GetLocalizedComplexity(Hard), "Hard");
    // The first value past the three named ones, which must give an empty text.
    EXPECT_EQ(LevelProgressViewModel::GetLocalizedComplexity(LevelProgressViewModel::EGameDifficulty{3}), "");
}

TEST_F(Progression, TheLevelPathHasOneTierButtonForEachTierHoweverOftenItIsBuilt) {
    Click("Hub/Menu");
    Click("LobbyMenu/LevelPath");
    Settle();
    // The expected buttons come from the unlock table: a tier counts once, however many of its
    // levels unlock something.
    std::set<ETier> tiers;
    for (const auto& [level, items] : PlayerProgressionWindow::CollectUnlockedItemsPerLevels())
        tiers.insert(ETierExt::FromLevel(level));
    // The first pass counts the buttons after opening, the second after a rebind. Buttons left
    // over from the earlier build would raise the second count.
    for (int build = 0; build < 2; ++build) {
        EXPECT_EQ(Shown("LevelPath/Tiers").ChildCount(), std::ssize(tiers));
        Shown("LevelPath").Require<LevelProgressWindow>().RebindProperty("Variants");
        Step();
    }
    ASSERT_GE(tiers.size(), 2u);
    EXPECT_NE(TextOf(Shown("LevelPath/Tiers").Child(0)), TextOf(Shown("LevelPath/Tiers").Child(1)))
        << "each tier's button names its tier";
    // Taken after the last rebind and its step, so the children are those of the latest build.
    Object& strip = Shown("LevelPath/Viewport/Content");
    // The strip starts at the first tier's header, which lies before the tier's first level and lights no button.
    const auto& window = Shown("LevelPath").Require<LevelProgressWindow>();
    EXPECT_FALSE(window.IsSelectedGroup(0));
    // A header is a child without a LevelProgressViewModel. Child 0 is the first one, so the
    // search starts at 1. With five cards after it, the second header is child 6 and the card
    // selected below is child 7.
    int secondHeader = 1;
    while (secondHeader < strip.ChildCount() && strip.Child(secondHeader).Get<LevelProgressViewModel>()) ++secondHeader;
    ASSERT_LT(secondHeader + 1, strip.ChildCount());
    auto& scroll = *Shown("LevelPath").GetInChildren<CustomScrollRect>();
    scroll.SetCurrentSelectedItem(secondHeader + 1);
    EXPECT_FALSE(window.IsSelectedGroup(0));
    EXPECT_TRUE(window.IsSelectedGroup(1));

    // A tier's header stands before its first level, and only there.
    ETier previous = ETier::None;
    // Starting from no tier makes the first card count as a change too, so it also needs a header
    // before it.
    for (int index = 0; index < strip.ChildCount(); ++index) {
        const auto* card = strip.Child(index).Get<LevelProgressViewModel>();
        if (!card) continue;
        const ETier tier = ETierExt::FromLevel(static_cast<uint8_t>(card->Level()));
        const bool afterHeader = index > 0 && !strip.Child(index - 1).Get<LevelProgressViewModel>();
        EXPECT_EQ(afterHeader, tier != previous) << card->Level();
        previous = tier;
    }
}

TEST_F(Progression, UnlocksTakeTheirPlacesOnALevelCardByHowManyThereAre) {
    using Places = std::vector<size_t>;
    // A card has five places, numbered 0 to 4. One unlock takes place 1 alone and two take 3 and
    // 4, so a smaller count is not simply the start of a larger one. Counts above five are held to
    // the five places.
    for (const auto& [count, places] : {std::pair{0, Places{}},
                                        {1, Places{1}},
                                        {2, Places{3, 4}},
                                        {3, Places{0, 1, 2}},
                                        {4, Places{0, 2, 3, 4}},
                                        {5, Places{0, 1, 2, 3, 4}},
                                        {12, Places{0, 1, 2, 3, 4}}}) {
        EXPECT_EQ(LevelProgressViewModel::UnlockPlaces(count), places) << count;
    }
    // Take gives the number of matching errors. Exactly five unlocks still fit and log nothing.
    EXPECT_EQ(Errors.Take("[LevelProgressViewModel] - Setup: "), 1) << "only for the twelve";
}

TEST_F(Progression, ATappedMapLightsUpWhileItsMatchesOpen) {
    Open(Lobby().MatchesMapWindow());
    Image& point = Shown("Maps/CubaPoint").Require<Image>();
    Click("Maps/CubaPoint");
    // The highlight lasts only from the tap until the matches open, so it has to be read before
    // any time passes.
    EXPECT_TRUE(point.OverrideSprite());
    EXPECT_FALSE(IsShown("Battles"));
    StepSeconds(0.5f);
    EXPECT_TRUE(IsShown("Battles"));
    EXPECT_FALSE(point.OverrideSprite());
}

TEST_F(Progression, ASeasonedPlayersStatisticsAndRankShowTheirFigures) {
    ArrangeSeasonedPlayer();
    Click("Hub/Menu");
    Click("LobbyMenu/Statistics");
    Settle();
    const std::string statistics = TextOf("Statistics");
    // Worked from the arranged figures: 900 kills to 300 deaths is 3.00, 120 wins of 160 battles
    // 75%, 2600 hits of 4000 shots 65%, and 650 headshots of 2600 hits 25%.
    for (const char* figure : {"Sergeant", "3.00", "75%", "65%", "25%", "4,200"})
        EXPECT_THAT(statistics, HasSubstr(figure)) << figure;
    EXPECT_THAT(statistics, HasSubstr(PlayerPublicId().ToString()));
    Click("Statistics/Copy");
    EXPECT_EQ(Input::Clipboard(), PlayerPublicId().ToString());
    // The toast may take a moment to appear, so it is polled for.
    EXPECT_TRUE(StepUntil([] { return TextOf("Toast").find("id copied to clipboard!") != std::string::npos; }, 2));

    PressKey(Key::Escape);  // back to the menu that opened the statistics, and from it to the hub
    Settle();
    EXPECT_TRUE(IsShown("LobbyMenu"));
    PressKey(Key::Escape);
    Settle();
    Click("Hub/Rank");
    Settle();
    EXPECT_THAT(TextOf("Ranks"), HasSubstr("10/"));
}

TEST_F(Progression, ALevelUpOpensItsBoxOnceAndClosingTheBoxLeadsBackToIt) {
    LootReward reward;
    reward.Add(LootItem(EReward::Lootbox, Game::Info().Levels().GetCommonBox(1).EntityType, 1));
    MetaGameView& lobby = MetaGameView::Current();
    // Created inactive; the lobby's Open then shows it together with its reward.
    Object& window = Instantiate("ui/rewards/level_up_window", &lobby.WindowsContainer(), EActivation::Inactive);
    lobby.Open(window.Require<UIWindow>(), LevelUpWindow::Data{reward, EntityType()});
    Settle();
    // Nothing has been clicked: the level-up window opens the box by itself.
    ASSERT_TRUE(IsShown("LootInfoWindow"));
    PressKey(Key::Escape);
    Settle();
    EXPECT_TRUE(IsShown("LevelUpWindow"));
    // Returning to the level-up window must not open the box a second time.
    EXPECT_FALSE(IsShown("LootInfoWindow"));
}

TEST_F(Progression, TheLevelUpWindowOpensWithItsClipAndItsRewardsSlidingIn) {
    Object& window = Instantiate("ui/rewards/level_up_window", &Lobby().WindowsContainer(), EActivation::Inactive);
    Lobby().Open(window.Require<UIWindow>(), LevelUpWindow::Data{LootReward(), EntityType::None});
    // A single step catches the opening clip near its start, while the title is still oversized,
    // the button undersized and the rewards off to the right.
    Step();
    EXPECT_GT(Shown("LevelUpWindow/Title").LocalScale().x, 1) << "the title lands";
    EXPECT_LT(Shown("LevelUpWindow/Continue").LocalScale().x, 1) << "the way on comes last";
    EXPECT_GT(Shown("LevelUpWindow/Rewards/Viewport/Content").Require<RectTransform>().AnchoredPosition().x, 100);
    // By now the clip has run out and everything must rest at its final scale and place.
    StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(Shown("LevelUpWindow/Title").LocalScale().x, 1);
    EXPECT_FLOAT_EQ(Shown("LevelUpWindow/Continue").LocalScale().x, 1);
    EXPECT_NEAR(Shown("LevelUpWindow/Rewards/Viewport/Content").Require<RectTransform>().AnchoredPosition().x, 0, 1);
}

TEST_F(Progression, TheLevelUpsCoinsAreHeardWhenItsOpeningClipHasEnded) {
    LootReward reward;
    reward.Add({EResource::MoneySoft, 50});
    std::vector<std::string> heard;
    // Declared after `heard` and therefore destroyed before it; the callback connected with it
    // writes into that list by reference.
    Trackable ear;
    // Connected before the window opens, so no voice started by the opening is missed.
    Voice::Started().Connect(&ear,
                             [&](const std::shared_ptr<const Voice>& voice) { heard.push_back(voice->Clip->Name); });
    Object& window = Instantiate("ui/rewards/level_up_window", &Lobby().WindowsContainer(), EActivation::Inactive);
    Lobby().Open(window.Require<UIWindow>(), LevelUpWindow::Data{reward, EntityType::None});
    StepSeconds(0.7f);
    EXPECT_THAT(heard, testing::Not(testing::Contains("coins"))) << "the clip is still playing";
    // Brings the total to 1.2 seconds. The coins must start between the two checks, after the clip
    // has ended.
    StepSeconds(0.5f);
    EXPECT_THAT(heard, testing::Contains("coins"));
}

TEST_F(Progression, EveryCareerScreenOpensByClicksFromTheHubAndEscapeLeadsBack) {
    using Clicks = std::vector<std::string>;
    // The ranks and the map each appear twice because two different paths lead to them.
    for (const auto& [clicks, window] : {std::pair{Clicks{"Hub/Menu", "LobbyMenu/Statistics"}, "Statistics"},
                                         {Clicks{"Hub/Menu", "LobbyMenu/Medals"}, "Medals"},
                                         {Clicks{"Hub/Menu", "LobbyMenu/EasterEggs"}, "EasterEggs"},
                                         {Clicks{"Hub/Menu", "LobbyMenu/LevelPath"}, "LevelPath"},
                                         {Clicks{"Hub/Rank"}, "Ranks"},
                                         {Clicks{"Hub/Progress"}, "GlobalMap"},
                                         {Clicks{"Hub/Menu", "LobbyMenu/Ranks"}, "Ranks"},
                                         {Clicks{"Hub/MapsLink", "Maps/Progress"}, "GlobalMap"}}) {
        for (const std::string& click : clicks) {
            Click(click);
            Settle();
        }
        EXPECT_TRUE(IsShown(window)) << window;
        // The paths differ in depth: a window opened from the menu leads back to the menu first.
        // The loop stops as soon as the hub shows, so no Escape is pressed on the hub itself, and
        // four presses are the limit.
        for (int press = 0; press < 4 && !IsShown("Hub"); ++press) {
            PressKey(Key::Escape);
            Settle();
        }
        // The next path starts with a click on the hub, so a failure here ends the test.
        ASSERT_TRUE(IsShown("Hub")) << window;
    }
}

}  // namespace
}  // namespace lobby_ui
