/*
 * Holds four shipped maps, each picked by the raw map id that comes as the test parameter, to what
 * a match needs of them. The constructor loads the scene first, so that the helpers can find the
 * Map and its points in it. The first test walks the points alone; the second takes the matches
 * from the design data and reaches their points through the lines given to each team.
 */
#include "battle/map/map.h"
#include "battle/movement/pathfinder.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "gamedata/design_data.h"
#include "gamedata/runtime/game_core.h"
#include "support/battle/battle_test.h"

namespace battle {
namespace {

/// Each shipped map, held against the matches that the design data plays on it.
class ShippedMap : public BattleTest, public testing::WithParamInterface<uint8_t> {
public:
    static constexpr Vec3 kEyeHeight{0, 1.65f, 0};

    ShippedMap() {
        Scenes::Load(MapId().RequiredInfo<MapInfo>().MapSceneName());
        Step(2);
    }

    static EntityType MapId() { return EntityType::GetMapType(GetParam()); }
    static const Map::Groups& GroupsOn(EShootingLine lines) { return Scenes::Find<Map>()->GetTeamPoints(lines, false); }

    static std::vector<const ShootPoint*> PointsOn(EShootingLine lines) {
        std::vector<const ShootPoint*> points;
        for (const auto& group : GroupsOn(lines)) {
            for (const auto& point : *group) points.push_back(&*point);
        }
        return points;
    }

    static std::vector<const MatchInfo*> Matches() {
        std::vector<const MatchInfo*> matches;
        for (const MatchGroupInfo* group : Game::Info().Matches().AllGroups()) {
            for (const MatchInfo* match : group->GetMatches()) {
                if (match->MapId() == MapId()) matches.push_back(match);
            }
        }
        return matches;
    }

    static bool Sees(const ShootPoint& from, const ShootPoint& to) {
        // Both ends are lifted to eye level, and a cast that hits nothing means a clear view.
        return !Physics::Linecast(from.Position() + kEyeHeight, to.Position() + kEyeHeight);
    }
};

TEST_P(ShippedMap, EveryPointHasAFloorAndIsReachedFromTheEntryAndFromItsSide) {
    const auto groups = Scenes::FindAll<ShootPointGroup>();
    const auto entry = std::ranges::find(groups, ShootPointId::SpawnPoint.Group(), &ShootPointGroup::Id);
    ASSERT_NE(entry, groups.end());
    EXPECT_FALSE((*entry)->ShootingLine()->IsAmong(EShootingLine::All));

    for (const EShootingLine side : {EShootingLine::RNearFar, EShootingLine::BNearFar}) {
        const auto points = PointsOn(side);
        for (const ShootPoint* point : points) {
            SCOPED_TRACE(point->ToString());
            // The ray runs from 1.65 m above the point to 1.65 m below it, so a floor that is well
            // off is still found and the next check can report by how much.
            const auto floor = Physics::Linecast(point->Position() + kEyeHeight, point->Position() - kEyeHeight);
            ASSERT_TRUE(floor);
            EXPECT_NEAR(floor->Point.y, point->Position().y, 0.05f);
            EXPECT_TRUE(Pathfinder::GetPath((**entry)[0], *point));
            // Each pair is asked for in both directions, since a way there does not prove a way
            // back.
            for (const ShootPoint* other : points) EXPECT_TRUE(Pathfinder::GetPath(*point, *other));
        }
    }
}

TEST_P(ShippedMap, EveryMatchHasSeatsToSpareAndSightOfTheEnemy) {
    // With no match on the map the loop below would pass without checking anything.
    ASSERT_FALSE(Matches().empty());
    for (const MatchInfo* match : Matches()) {
        SCOPED_TRACE(match->Name());
        const MatchSetting& setting = match->GetMatchSetting(0);
        const size_t seats = EPlayerCountExtensions::GetPlayerCount(setting.Players);
        const auto red = PointsOn(setting.LinesTeamR);
        const auto blue = PointsOn(setting.LinesTeamB);
        if (EGameModeExtensions::IsTeamLess(match->Mode())) {
            // Without teams whole groups count, not points, and one must stay free: 8 seats need 9
            // groups.
            EXPECT_GT(GroupsOn(setting.LinesTeamR | setting.LinesTeamB).size(), seats);
        } else {
            // The smaller side decides: with 8 seats it needs more than 4 points.
            EXPECT_GT(std::min(red.size(), blue.size()), seats / 2);
        }
        if (EGameModeExtensions::IsPve(match->Mode())) continue;

        for (const auto& [own, enemy] : {std::pair(red, blue), std::pair(blue, red)}) {
            for (const ShootPoint* point : own) {
                const size_t seen = std::ranges::count_if(enemy, [&](auto* other) { return Sees(*point, *other); });
                // Doubling avoids rounding a half: of 5 enemy points 3 must be seen, since 2 * 2
                // falls short of 5.
                EXPECT_GE(2 * seen, enemy.size()) << point->ToString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, ShippedMap, testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace battle
