/*
 * Checks that the kill camera keeps sight of its subject when scenery gets in the way:
 * ClearViewpoint picks a standing spot, BodyFollow tracks a body frame by frame, and CameraRide
 * chooses a side for a close-up. The tests build their scenery from markup and judge the result
 * with IsSightBlocked. Where several cases share a test, each scene is destroyed and a frame
 * stepped before the next is built, so that no collider is left over to block a later case.
 */
#include <string>

#include "engine/types/type_builder.h"
#include "hud/kill_cam/camera_framing.h"
#include "hud/kill_cam/camera_ride.h"
#include "support/engine/scene_fixture.h"

namespace hud {
namespace {

using KillCamFraming = engine::SceneFixture;

constexpr Vec3 kVictim{0, 1, 0};

TEST_F(KillCamFraming, ACameraBehindTheSceneryFindsASpotThatSeesTheVictim) {
    std::string crowd;  // more bodies in the line of sight than one cast hands back at once, then a wall
    for (int i = 0; i < 20; ++i) {
        // The centres run from z -0.5 to -2.21, so all twenty bodies stand between the victim and
        // the wall, whose near face is at -2.35.
        crowd += "<Object position='0 1.2 " + std::to_string(-0.5f - 0.09f * static_cast<float>(i)) +
                 "'><Rigidbody/><BoxCollider size='2 2 0.05'/></Object>";
    }
    crowd += "<Object position='0 1 -2.5'><BoxCollider size='20 6 0.3'/></Object>";
    const struct {
        const char* Name;
        std::string Scenery;
        Vec3 Wanted;
        // True where the wanted spot is blocked. Rigidbodies and the plain trigger do not block,
        // while the trigger on layer 2 does.
        bool IsMoved;
    } cases[] = {
        {"open ground", "", {0, 1.5f, -4}, false},
        {"a body in between",
         "<Object position='0 1.2 -2'><Rigidbody/><BoxCollider size='2 2 0.3'/></Object>",
         {0, 1.5f, -4},
         false},
        {"a trigger zone",
         "<Object position='0 1 -2'><BoxCollider isTrigger='true' size='20 6 1'/></Object>",
         {0, 1.5f, -4},
         false},
        {"a screen round a drawn awning",
         "<Object position='0 2.6 -2' layer='2'><BoxCollider isTrigger='true' size='20 0.8 3'/></Object>",
         {0, 4, -3},
         true},
        {"a wall half way", "<Object position='0 1 -2.5'><BoxCollider size='20 6 0.3'/></Object>", {0, 1.5f, -4}, true},
        {"a wall behind a crowd of bodies", crowd, {0, 1.5f, -4}, true},
        {"an awning overhead", "<Object position='0 2.6 -2'><BoxCollider size='20 0.1 3'/></Object>", {0, 4, -3}, true},
        {"a pillar at the victim's back",
         "<Object position='0 1 -0.7'><BoxCollider size='0.6 6 0.3'/></Object>",
         {0, 1.5f, -4},
         true},
    };
    for (const auto& each : cases) {
        Object& scene = Build(each.Scenery);
        const Vec3 spot = ClearViewpoint(kVictim, each.Wanted);
        EXPECT_FALSE(IsSightBlocked(kVictim, spot)) << each.Name;
        // The comparison is exact: a wanted spot with a free view must come back unchanged.
        EXPECT_EQ(spot != each.Wanted, each.IsMoved) << each.Name;
        // Rules out simply pulling the camera in front of the obstacle: the pillar's near face is
        // 0.55 from the victim, so that spot would be too close.
        EXPECT_GT(Distance(spot, kVictim), 1) << each.Name << ": too near to frame anything";
        EXPECT_LE(Distance(spot, kVictim), Distance(each.Wanted, kVictim) + 0.01f) << each.Name;
        scene.Destroy();
        Step();
    }
}

/// A body that drops from standing to the ground in front of a rising camera, with the look's slow smoothing.
TEST_F(KillCamFraming, AFallingBodyStaysInThePictureAndInSight) {
    constexpr float kFieldOfView = 40, kFrame = 1 / 60.0f, kRise = 0.5f;
    for (const bool isUnderAnAwning : {false, true}) {
        Object& scene =
            Build(isUnderAnAwning ? "<Object position='0 2.4 -1'><BoxCollider size='20 0.1 4'/></Object>" : "");
        const Vec3 head{0, 1.7f, 0};
        BodyFollow follow(head + Vec3(0, 0, -2), head, 5);
        Vec3 body = head, velocity{};
        for (float time = 0; time < 11; time += kFrame) {
            velocity.y -= 9.8f * kFrame;
            body += velocity * kFrame + Vec3(0, 0, 0.8f * kFrame);  // and forward, away from the camera
            // The scene has no ground, so the fall is stopped by hand. From 1.7 down to 0.2 it
            // takes about 0.55 s; for the rest of the run the body slides forward.
            if (body.y < 0.2f) body.y = 0.2f, velocity.y = 0;
            follow.Step(body, kRise * kFrame, kFrame, kFieldOfView);
            const Vec3 eye = follow.Position();
            // Half the field of view to either side of the line of sight: the body may stray less
            // than 20 degrees from it.
            ASSERT_LT(Angle(follow.LookAt() - eye, body - eye), kFieldOfView / 2) << "at " << time << " s";
            ASSERT_FALSE(IsSightBlocked(body, eye)) << "at " << time << " s";
        }
        if (isUnderAnAwning) {
            // At 0.5 a second an unhindered rise from 1.7 would meet the awning's underside, at
            // 2.35, after 1.3 s, so the camera has to be held below it.
            EXPECT_LT(follow.Position().y, 2.4f);
        } else {
            // 1.7 + 11 * 0.5 = 7.2; the tolerance is several times one frame's rise of about
            // 0.008.
            EXPECT_NEAR(follow.Position().y, head.y + 11 * kRise, 0.05f) << "an open sky leaves the rise alone";
        }
        scene.Destroy();
        Step();
    }
}

/// A body that lies with its middle in the open and its head under an awning, below a camera that rises over it.
TEST_F(KillCamFraming, ARisingCameraKeepsALyingBodysHeadInSight) {
    constexpr float kFieldOfView = 40, kFrame = 1 / 60.0f, kRise = 0.5f;
    // Covers z from -0.5 to 3, so the head at 0.8 is under it and the middle at -0.8 is not. From
    // z -3 the head would be lost above a height of about 6.5, which an unchecked rise to 7.2
    // passes.
    Build("<Object position='0 2.4 1.25'><BoxCollider size='20 0.1 3.5'/></Object>");
    const Vec3 middle{0, 0.2f, -0.8f}, head{0, 0.2f, 0.8f};
    BodyFollow follow({0, 1.7f, -3}, middle, 2);
    for (float time = 0; time < 11; time += kFrame) {
        // The head goes in as a further point to keep in sight, besides the middle that is
        // followed.
        follow.Step(middle, kRise * kFrame, kFrame, kFieldOfView, std::array{head});
        ASSERT_FALSE(IsSightBlocked(head, follow.Position())) << "at " << time << " s";
        ASSERT_FALSE(IsSightBlocked(middle, follow.Position())) << "at " << time << " s";
    }
    EXPECT_GT(follow.Position().y, 2.4f) << "it still rises as far as the head allows";
}

/// The rifle's close-up, from beside the muzzle back to the trigger, where the shooter stands at a wall's corner.
TEST_F(KillCamFraming, ACloseUpRideTakesTheSideOfTheRifleThatNoWallHides) {
    const std::string ride =
        "<Object name='Ride'><CameraRide _from='0.55 0.12 1.5' _to='0.6 0.1 0.2' _lookFrom='0 0.08 0.3' "
        "_lookTo='0 0.06 0'/></Object>";
    // Spans x 0.25 to 0.35, between the rifle at x 0 and the written camera path at 0.55 to 0.6,
    // and is long enough in z to hide the whole ride.
    const std::string rightWall = "<Object position='0.3 0 0.8'><BoxCollider size='0.1 3 3'/></Object>";
    const std::string leftWall = "<Object position='-0.3 0 0.8'><BoxCollider size='0.1 3 3'/></Object>";
    const struct {
        const char* Name;
        std::string Scenery;
        bool IsOnTheRight;
        // With both sides blocked no choice helps, and the ride is expected to stay on its written
        // side.
        bool IsClear;
    } cases[] = {
        {"open ground", "", true, true},
        {"a wall on the written side", rightWall, false, true},
        {"a wall on the other side", leftWall, true, true},
        {"walls on both sides", rightWall + leftWall, true, false},
    };
    // The markup names CameraRide, so the type is registered before the first Build.
    engine::TypeRegistry::Current().Add<CameraRide>();
    for (const auto& each : cases) {
        Object& scene = Build(each.Scenery + ride);
        auto& closeUp = Named("Ride").Require<CameraRide>();
        closeUp.ChooseClearSide();
        bool isClear = true;
        // Both ends and two points between: the side must hold for the whole ride, and a single
        // blocked point makes it count as not clear.
        for (const float share : {0.0f, 0.3f, 0.6f, 1.0f}) {
            EXPECT_EQ(closeUp.CameraAt(share).x > 0, each.IsOnTheRight) << each.Name << " at " << share;
            EXPECT_NEAR(closeUp.LookAt(share).x, 0, 1e-4f) << each.Name;
            isClear = isClear && !IsSightBlocked(closeUp.LookAt(share), closeUp.CameraAt(share));
        }
        EXPECT_EQ(isClear, each.IsClear) << each.Name;
        scene.Destroy();
        Step();
    }
}

}  // namespace
}  // namespace hud
