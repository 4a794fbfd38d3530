/*
 * Renders one camera's picture into a target: shadow maps first, then opaque surfaces, sky and
 * transparent ones. One uniform buffer serves both the shadow drawing and the camera's own view,
 * so it is filled again before each. Surfaces of both kinds go through `DrawSurface`, which turns
 * the item, its material and the pass's feature bits into a shader variant and GL state. The fog
 * colour and the upside-down flag are kept in members for it, and must be set before the camera's
 * surfaces are drawn.
 */
#include "engine/backend/gl/world_pass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/backend/gl/shader_sources.h"
#include "engine/frame/time.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"

namespace engine {
namespace {

constexpr int kStaticShadowSize = 4096;
constexpr int kMovingShadowSize = 2048;
constexpr int kSoftwareMovingShadowSize = 1024;
constexpr float kShadowOffsetTexels = 1.2f;  // keeps a surface from shadowing itself
constexpr float kCloudDrift = 0.0008f;       // cloud maps a second
constexpr float kGlowBandSpeed = 80;         // radians a unit of the glow's time

/// Mirrors glsl::kViewBlock.
struct ViewUniforms {
    // Only `Mat4` and `Vec4` members, so the C++ layout has no padding that a std140 block would
    // place differently. Spare `w` components carry single numbers.
    Mat4 ViewProjection, ClipToDirection, WorldToShadow;
    Vec4 Eye, ToSun, SunColor, AmbientSky, AmbientGround, SkyTop, SkyHorizon, SkyGround;
};

Vec4 Packed(Color color, float w) {
    return {color.r, color.g, color.b, w};
}

ViewUniforms UniformsOf(const Viewpoint& view, const Lighting& light, const ShadowMap* shadows, bool upsideDown) {
    Mat4 projection = view.Projection;
    if (upsideDown) projection[1][1] *= -1;
    // Turns a clip position (x, y, any z, 1) into the view direction (x / p00, y / p11, 1): with
    // p00 = 2, the right edge looks 0.5 sideways for each 1 ahead. The resulting `w` is 0, so the
    // camera's position drops out when the direction is taken to world space.
    Mat4 clipToView(0);
    clipToView[0].x = 1 / projection[0][0];
    clipToView[1].y = 1 / projection[1][1];
    clipToView[3].z = 1;
    // Distance times `fogPerMetre`, plus the offset in `AmbientSky.w`, goes from 0 at `FogStart`
    // to 1 at `FogEnd`. From 20 to 120 the values are 0.01 and -0.2, which gives 0.5 at 70. An
    // empty or reversed range makes both zero instead of dividing by zero.
    const float fogPerMetre = light.FogEnd > light.FogStart ? 1 / (light.FogEnd - light.FogStart) : 0;
    return {.ViewProjection = projection * view.WorldToView,
            .ClipToDirection = glm::inverse(view.WorldToView) * clipToView,
            .WorldToShadow = shadows ? shadows->WorldToTexture() : Mat4(1),
            .Eye = Vec4(view.Position, shadows ? kShadowOffsetTexels * shadows->TexelMetres() : 0),
            .ToSun = Vec4(light.ToSun(), light.Glow),
            .SunColor = Packed(light.SunColor, light.SunIntensity),
            .AmbientSky = Packed(light.AmbientSky, -light.FogStart * fogPerMetre),
            .AmbientGround = Packed(light.AmbientGround, fogPerMetre),
            .SkyTop = Packed(light.SkyTop, light.Clouds),
            .SkyHorizon = Packed(light.SkyHorizon, light.Stars),
            .SkyGround = Packed(light.SkyGround, glm::fract(Time::Now() * kCloudDrift))};
}

void SendUniforms(GLuint buffer, const ViewUniforms& uniforms) {
    glBindBufferBase(GL_UNIFORM_BUFFER, kViewBinding, buffer);
    // Replaces the whole store, so draws already issued keep the values they were given.
    glBufferData(GL_UNIFORM_BUFFER, sizeof uniforms, &uniforms, GL_STREAM_DRAW);
}

void SetUniform(GLint place, Vec4 value) {
    glUniform4fv(place, 1, glm::value_ptr(value));
}

uint32_t FeaturesOf(const DrawItem& item, const SurfaceLook& look, uint32_t passFeatures) {
    const Material& material = *item.Surface;
    const bool isCutout = material.Blend == BlendMode::Cutout;
    uint32_t features = passFeatures;
    if (material.Unlit) features &= ~(kLit | kShadowed);
    if (!item.Joints.empty()) features |= kSkinned;
    // A depth-only pass needs the image just for cutouts, whose holes must let light through;
    // other casters skip the texture.
    if (look.Image && (isCutout || !(passFeatures & kDepthOnly))) features |= kTextured;
    if (isCutout) features |= kCutout;
    if (material.IsTransparent()) features |= kBlended;
    return features;
}

void ClearFor(const Camera& camera) {
    const Color background = camera.Background;
    glDepthMask(GL_TRUE);
    // The background is premultiplied by its alpha.
    glClearColor(background.r * background.a, background.g * background.a, background.b * background.a, background.a);
    switch (camera.Clear) {
        case CameraClear::Color: glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); break;
        // The colour is left alone here, because the sky pass fills what the opaque surfaces leave
        // open.
        case CameraClear::Sky:
        case CameraClear::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClear::Nothing: break;
    }
}

}  // namespace

WorldPass::WorldPass(const Samplers& samplers, bool isSoftware)
    : _samplers(samplers),
      _isSoftware(isSoftware),
      _shader(glsl::kSurfaceVertex, glsl::kSurfaceFragment),
      _sky(samplers) {}

void WorldPass::Draw(Camera& camera, const DrawTarget& target) {
    PixelRect area = camera.PixelsIn(target.Width, target.Height);
    if (area.Width <= 0 || area.Height <= 0) return;
    // Measures the area from the opposite edge: in a target 1080 high, an area at 0 with height
    // 300 moves to 780.
    if (target.IsUpsideDown) area.Y = target.Height - area.Y - area.Height;
    const Viewpoint view = camera.ViewFor(area.Width, area.Height);
    const Lighting& lighting = camera.Light();

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // Shadow drawing binds its own framebuffer, viewport, scissor and uniforms, so it has to come
    // before the target's state is set below.
    const ShadowMap* shadows = UpdateShadows(camera, view);
    if (shadows) shadows->BindForReading();
    const ViewItems& items = _collector.Collect(view);

    glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer);
    glViewport(area.X, area.Y, area.Width, area.Height);
    glScissor(area.X, area.Y, area.Width, area.Height);
    SetGlFlag(GL_SCISSOR_TEST, area.Width != target.Width || area.Height != target.Height);
    ClearFor(camera);
    SendUniforms(_viewUniforms, UniformsOf(view, lighting, shadows, target.IsUpsideDown));
    _fogColor = lighting.SkyHorizon;
    _isUpsideDown = target.IsUpsideDown;

    const uint32_t features = kLit | (shadows ? kShadowed : 0u);
    glPolygonOffset(-1, -4);  // for decals
    for (const DrawItem& item : items.Opaque) DrawSurface(item, features);
    // From here on surfaces are tested against depth but don't write it, so transparent items
    // can't hide one another.
    glDepthMask(GL_FALSE);
    if (camera.Clear == CameraClear::Sky) _sky.Draw(lighting);
    glEnable(GL_BLEND);
    for (const DrawItem& item : items.Transparent) DrawSurface(item, features);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Moving shadows are redrawn at each call. The static map is redrawn only when its casters or the
// light's angles, centre or radius differ from the last drawing.
const ShadowMap* WorldPass::UpdateShadows(const Camera& camera, const Viewpoint& view) {
    const Lighting& lighting = camera.Light();
    if (lighting.MovingShadows) {
        const int size = _isSoftware ? kSoftwareMovingShadowSize : kMovingShadowSize;
        DrawShadows(_movingShadows, size, lighting, _collector.AllCasters(view));
        return _movingShadows ? &*_movingShadows : nullptr;
    }
    if (!camera.UsesSceneLight()) return nullptr;

    const ShadowState state{_collector.StaticVersion(), lighting.SunAngles, lighting.ShadowCenter,
                            lighting.ShadowRadius};
    // An empty optional equals no state, so the first call draws. The state is stored even when
    // there were no casters, which saves trying again until something changes.
    if (_staticShadowState != state) {
        DrawShadows(_staticShadows, kStaticShadowSize, lighting, _collector.StaticCasters());
        _staticShadowState = state;
    }
    return _staticShadows ? &*_staticShadows : nullptr;
}

void WorldPass::DrawShadows(std::optional<ShadowMap>& map, int size, const Lighting& lighting,
                            std::span<const DrawItem> casters) {
    // Without casters the map is dropped, and `UpdateShadows` then returns null.
    if (casters.empty()) return map.reset();
    if (!map) map.emplace(size);
    map->Begin(lighting, casters);
    SendUniforms(_viewUniforms, {.ViewProjection = map->WorldToClip()});
    glPolygonOffset(1.5f, 3);
    // The box may be narrower than the casters' bounds when a shadow radius is set, so those
    // wholly outside it are skipped.
    const Frustum covered(map->WorldToClip());
    for (const DrawItem& caster : casters) {
        if (covered.Touches(caster.Reach)) DrawSurface(caster, kDepthOnly);
    }
}

void WorldPass::DrawSurface(const DrawItem& item, uint32_t passFeatures) {
    const Material& material = *item.Surface;
    const SurfaceLook look = material.LookWith(item.Overrides);
    const uint32_t features = FeaturesOf(item, look, passFeatures);
    const ShaderProgram& program = _shader.Use(features);

    if (item.Joints.empty()) {
        glUniformMatrix4fv(program.World, 1, GL_FALSE, glm::value_ptr(item.World));
    } else {
        // Skinned items send their joint matrices and no world matrix.
        glUniformMatrix4fv(program.Joints, item.Joints.size(), GL_FALSE, glm::value_ptr(item.Joints[0]));
    }
    SetUniform(program.Color, Packed(look.Base, look.Base.a));
    SetUniform(program.Emission, Packed(look.Emission, material.Gloss));
    SetUniform(program.Glow, Packed(look.Glow, look.GlowTime * kGlowBandSpeed));
    SetUniform(program.Recolour, Packed(look.Recolour, look.Recolour.a));
    SetUniform(program.Options, Vec4(glm::fract(material.Scroll * Time::Now()), material.Fog, material.DoubleSided));
    // Added light fades to nothing in the fog, and covers nothing.
    SetUniform(program.FogColor, material.Blend == BlendMode::Additive ? Vec4(0) : Packed(_fogColor, 1));
    if (features & kTextured) {
        BindTexture(*look.Image);
        _samplers.UseInWorld(*look.Image);
    }

    const bool isShadow = features & kDepthOnly;
    const bool isMirrored = glm::determinant(glm::mat3(item.World)) < 0;
    // A mirrored item and an upside-down target each reverse the winding. One alone makes the
    // front counter-clockwise; both together cancel out and leave it clockwise.
    glFrontFace(isMirrored == _isUpsideDown ? GL_CW : GL_CCW);
    // Shadows are drawn from both sides of a surface, so winding doesn't decide what casts.
    SetGlFlag(GL_CULL_FACE, !material.DoubleSided && !isShadow);
    // The amount of offset comes from the pass: away from the viewer for shadows, towards it for
    // decals.
    SetGlFlag(GL_POLYGON_OFFSET_FILL, material.IsDecal || isShadow);
    BindMesh(*item.Shape);
    DrawTriangles(item.Range.FirstIndex, item.Range.IndexCount);
}

}  // namespace engine
