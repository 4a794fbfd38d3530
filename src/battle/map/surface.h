#pragma once

#include "battle/layer.h"
#include "engine/scene/component.h"

namespace battle {

/// The scene layers that the battle rules know.
struct BattleLayers {
    static constexpr int kWorld = 0;
    /// Triggers round drawn-only scenery, such as cloth, which hide what lies behind them but stop nothing. It is the
    /// engine's ignore-raycast layer, so only the casts that ask for it meet them.
    static constexpr int kScreens = 2;
    /// In a bullet's mask it stands for the battle's own hit boxes; the engine's casts leave it out.
    static constexpr int kHitBoxes = 11;
    static constexpr int kCover = 14;

    static constexpr int kWorldMask = 1 << kWorld;
    static constexpr int kHitBoxesMask = 1 << kHitBoxes;
    static constexpr int kScreensMask = 1 << kScreens;
    static constexpr int kObstaclesMask = kWorldMask | 1 << kCover;
    static constexpr int kBulletMask = kObstaclesMask | kHitBoxesMask;
};

enum class MaterialType : int32_t {
    Brick,
    Ceramic,
    Concrete,
    Dirt,
    SurfaceDefault,
    Electro,
    Fabric,
    Folliage,
    Glass,
    Metall,
    Plaster,
    Rock,
    Sand,
    Water,
    Wood,
    DarkGlass,
    Watermelon,
    Human = 100,
    HumanHead,
};

enum class MaterialDensity : int32_t {
    Penetrable,
    Default,  // stops all but piercing bullets
    Unpenetrable,
};

/// What a collider of the world is made of. One without it has the default density.
class SurfaceMaterialType final : public Component {
public:
    static void Describe(TypeBuilder<SurfaceMaterialType>& type);

    MaterialType TypeOfMaterial = MaterialType::SurfaceDefault;
    MaterialDensity Density = MaterialDensity::Default;
};

}  // namespace battle
