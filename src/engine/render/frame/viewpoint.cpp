/*
 * Takes the planes of a frustum from a matrix and tests boxes against them.
 */
#include "engine/render/frame/viewpoint.h"

namespace engine {

Frustum::Frustum(const Mat4& worldToClip) {
    const Mat4 rows = glm::transpose(worldToClip);
    for (int axis = 0; axis < 3; ++axis) {
        // A point is inside while -w <= x <= w, so both w + x and w - x must not be negative.
        _planes[2 * axis] = rows[3] + rows[axis];
        _planes[2 * axis + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::Touches(const Bounds& bounds) const {
    return std::all_of(_planes.begin(), _planes.end(), [&](const Vec4& plane) {
        const Vec3 normal(plane);
        // Tests the corner that lies farthest along the normal: if even that one is behind the
        // plane, the whole box is.
        return glm::dot(normal, bounds.Center) + glm::dot(glm::abs(normal), bounds.Extents) + plane.w >= 0;
    });
}

}  // namespace engine
