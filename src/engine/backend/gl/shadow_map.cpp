/*
 * Draws casters into a depth texture through an orthographic box that looks along the sunlight.
 * `Begin` fits the box to the casters, or to a sphere if the lighting names one, then leaves the
 * map's framebuffer, viewport and scissor in force for the caller's draws. The matrix and texel
 * size it stores stay valid until the next `Begin`, and `WorldToTexture` derives the lookup matrix
 * from them.
 */
#include "engine/backend/gl/shadow_map.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/backend/gl/shader.h"

namespace engine {
namespace {

constexpr float kShadowMargin = 0.5f;  // metres round the casters

// Needs at least one caster, since it starts from `front()`.
Bounds CasterBounds(std::span<const DrawItem> casters, const Mat4& worldToSun) {
    Bounds all = casters.front().Reach.Transformed(worldToSun);
    for (const DrawItem& caster : casters) all.Encapsulate(caster.Reach.Transformed(worldToSun));
    all.Extents += kShadowMargin;
    return all;
}

}  // namespace

ShadowMap::ShadowMap(int size) : _size(size) {
    glBindTexture(GL_TEXTURE_2D, _depth);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, size, size);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With compare mode on, a lookup returns the result of a depth comparison, not the depth
    // itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth, 0);
}

void ShadowMap::Begin(const Lighting& lighting, std::span<const DrawItem> casters) {
    const Vec3 toSun = lighting.ToSun();
    // `lookAtLH` takes a cross product with `up`, which vanishes when the sun stands almost
    // straight above or below, so another axis steps in.
    const Vec3 up = std::abs(toSun.y) > 0.999f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Mat4 worldToSun = glm::lookAtLH(Vec3(0), -toSun, up);
    const Bounds all = CasterBounds(casters, worldToSun);
    Vec3 low = all.Min(), high = all.Max();
    if (lighting.ShadowRadius > 0) {
        // Casters between the sphere and the sun still count, so the near end stays.
        const Vec3 center(worldToSun * Vec4(lighting.ShadowCenter, 1));
        low = Vec3(glm::max(Vec2(low), Vec2(center) - lighting.ShadowRadius), low.z);
        // The lower bound keeps each side at least `kShadowMargin` long, even if the sphere misses
        // the casters, so the projection never divides by zero.
        high = glm::max(glm::min(high, center + lighting.ShadowRadius), low + kShadowMargin);
    }
    _worldToClip = glm::orthoLH_NO(low.x, high.x, low.y, high.y, low.z, high.z) * worldToSun;
    _texelMetres = std::max(high.x - low.x, high.y - low.y) / _size;

    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _size, _size);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The border stays clear, so that whatever lies beyond the map is in the sun.
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, _size - 2, _size - 2);
}

void ShadowMap::BindForReading() const {
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, _depth);
    glActiveTexture(GL_TEXTURE0 + kImageUnit);
}

Mat4 ShadowMap::WorldToTexture() const {
    // Halves, then shifts: clip -1 becomes 0 and clip 1 becomes 1.
    return glm::scale(glm::translate(Mat4(1), Vec3(0.5f)), Vec3(0.5f)) * _worldToClip;
}

}  // namespace engine
