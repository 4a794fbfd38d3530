#pragma once

#include "engine/math/math.h"

namespace engine {

/// The six planes round what a projection shows.
class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Mat4& worldToClip);

    /// May be true for a box that lies just outside a corner.
    bool Touches(const Bounds& bounds) const;

private:
    std::array<Vec4, 6> _planes;
};

/// Where a camera stands and what it takes in, for one picture.
struct Viewpoint {
    bool Shows(int layer) const { return (static_cast<uint32_t>(CullingMask) >> layer) & 1; }
    /// The height of the whole picture at the distance of `point`, in metres.
    float HeightAt(Vec3 point) const { return 2 * TanHalfFieldOfView * glm::distance(point, Position); }

    Vec3 Position{0, 0, 0};
    Vec3 Right{1, 0, 0};
    Vec3 Up{0, 1, 0};
    Mat4 WorldToView{1};
    Mat4 Projection{1};
    Frustum Culling;
    int CullingMask = -1;
    float TanHalfFieldOfView = 1;
    int PixelHeight = 1;
};

}  // namespace engine
