#pragma once

#include "engine/backend/gl/shadow_map.h"
#include "engine/backend/gl/sky_pass.h"
#include "engine/render/frame/scene_collector.h"

namespace engine {

class Camera;

/// Draws what a camera sees: shadows, opaque surfaces, the sky, transparent surfaces.
class WorldPass : Pinned {
public:
    WorldPass(const Samplers& samplers, bool isSoftware);

    /// Call before the first camera of a frame.
    void BeginFrame() { _collector.BeginFrame(); }
    void Draw(Camera& camera, const DrawTarget& target);

private:
    /// What the static shadow map was last drawn from.
    struct ShadowState {
        uint32_t Casters;
        Vec2 SunAngles;
        Vec3 Center;
        float Radius;

        bool operator==(const ShadowState&) const = default;
    };

    /// None if nothing casts a shadow in this camera's picture.
    const ShadowMap* UpdateShadows(const Camera& camera, const Viewpoint& view);
    void DrawShadows(std::optional<ShadowMap>& map, int size, const Lighting& lighting,
                     std::span<const DrawItem> casters);
    void DrawSurface(const DrawItem& item, uint32_t passFeatures);

    const Samplers& _samplers;
    bool _isSoftware;
    SceneCollector _collector;
    Shader _shader;
    SkyPass _sky;
    GlBuffer _viewUniforms;
    std::optional<ShadowMap> _staticShadows;
    std::optional<ShadowMap> _movingShadows;
    std::optional<ShadowState> _staticShadowState;
    Color _fogColor;
    bool _isUpsideDown = false;
};

}  // namespace engine
