/*
 * Moves each projectile's view through its states, from flight to the end, and writes back to the
 * projectile when it may be held or destroyed. In flight it also lets a bullet whistle past the
 * local player's head.
 */
#include "battle/mobs/mob_data.h"
#include "battle/world/entities_world.h"
#include "core/entities/entity_extensions.h"
#include "scene/mobs/mob_view.h"
#include "scene/projectiles/projectile_view_systems.h"
#include "scene/world/game_world_view.h"
#include "scene/world/view_pools.h"

namespace scene {
namespace {

constexpr float kWhistleDistance = 2;

float DistanceToSegment(Vec3 point, Vec3 from, Vec3 to) {
    // Projects the point on the path: from (0,0,0) to (4,0,0), the point (1,2,0) gives 4 / 16 =
    // 0.25 and a distance of 2. A path of no length would divide by zero, so its start is used.
    const float lengthSquared = SqrLength(to - from);
    return Distance(point, Lerp(from, to, lengthSquared > 0 ? Dot(point - from, to - from) / lengthSquared : 0));
}

void WhistlePastLocalPlayer(const GameWorldView& world, const ProjectileData& projectile, IProjectileView& bullet) {
    if (world.LocalPlayer().IsNull() || projectile.Source == world.LocalPlayerId()) return;
    const Entity pawn = EntitiesWorld::GetMobFromId(world.LocalPlayerId());
    const auto* mob = TryGetComponent<MobData>(pawn);
    if (!mob) return;

    MobView* view = MobView::FindMobView(pawn, mob->States.IsInCover() ? ViewVariant::Default : ViewVariant::View1);
    if (!view) return;
    if (!view->Head()) {
        return Debug::LogError("[BulletManagerViewSystem] - ProcessDriven: head is not set for \"{0}\"", mob->Skin);
    }
    // Measured against the whole path of the frame, since a fast bullet can be far from the head
    // at both ends of it.
    const float miss = DistanceToSegment(view->Head()->Position(), projectile.Position, projectile.OldPosition);
    if (miss < kWhistleDistance) view->BulletWhistle(bullet);
}

}  // namespace

// A projectile may pass through several of the states in one frame.
void BulletManagerViewSystem::OnExecute(ProjectileData& projectile, ProjectileViewComponent& component) {
    using enum ProjectileViewComponent::ViewState;
    const GameWorldView* world = GameWorldView::Current();
    if (!world) return;
    auto* view = world->GetView<IProjectileView>(component.ProjectileView);

    // The order of these blocks is the order of the states, which lets one frame carry a
    // projectile from one to the next.
    if (component.State == Driven && view) {
        WhistlePastLocalPlayer(*world, projectile, *view);
        view->Refresh(projectile);
        // An erased projectile goes straight to its end, without the finishing or the timeout that
        // a dying one gets.
        if (projectile.State == ProjectileState::Erase) {
            component.State = End;
            view->Erase();
        } else if (projectile.State == ProjectileState::Die) {
            component.State = Finalize;
            view->Die(projectile);
        }
    }
    if (component.State == Finalize) {
        projectile.State = ProjectileState::Hold;
        // A view that no longer exists counts as finished; otherwise the projectile would be held
        // for good.
        if (!view || view->Finalized()) component.State = AwaitDieTimeout;
    }
    if (component.State == AwaitDieTimeout) {
        // With 0.25 seconds left and frames of 0.1, the third frame brings it below zero and ends
        // it.
        component.DieTimeout -= World().DeltaTime();
        if (component.DieTimeout <= 0) component.State = End;
    }
    if (component.State == End) {
        if (view) view->End();
        projectile.State = ProjectileState::Destroy;
    }
}

}  // namespace scene
