/*
 * Paints the sky with one triangle and a tiling cloud texture computed once, at construction.
 * `Draw` sets neither depth test nor depth mask, so the caller must have both ready. It picks the
 * shader variant by whether the lighting has clouds or stars.
 */
#include "engine/backend/gl/sky_pass.h"

#include <glm/gtc/noise.hpp>

#include "engine/backend/gl/shader_sources.h"
#include "engine/render/graphics.h"

namespace engine {
namespace {

constexpr int kCloudMapSize = 256;
constexpr int kCloudOctaves = 4;
constexpr float kCloudsAcross = 5;  // the largest features along one side of the map

/// Noise that tiles, round a mean of one half.
Bytes CloudDensities() {
    Bytes pixels;
    for (int i = 0; i < kCloudMapSize * kCloudMapSize; ++i) {
        const Vec2 place = Vec2(i % kCloudMapSize, i / kCloudMapSize) / float{kCloudMapSize};
        float density = 0.5f, period = kCloudsAcross, amplitude = 0.42f;
        // Each octave doubles the period and so still repeats at the map's edges. Amplitudes run
        // 0.42, 0.189, 0.085, 0.038 and add up to about 0.73, more than the 0.5 on either side of
        // the mean, hence the clamp below.
        for (int octave = 0; octave < kCloudOctaves; ++octave, period *= 2, amplitude *= 0.45f) {
            density += amplitude * glm::perlin(place * period, Vec2(period));
        }
        pixels.push_back(static_cast<uint8_t>(std::clamp(density, 0.0f, 1.0f) * UINT8_MAX));
    }
    return pixels;
}

}  // namespace

SkyPass::SkyPass(const Samplers& samplers)
    : _samplers(samplers),
      _shader(glsl::kSkyVertex, glsl::kSkyFragment),
      _clouds(kCloudMapSize, kCloudMapSize, TextureFormat::Alpha, CloudDensities()) {
    _clouds.HasMipmaps = false;
}

void SkyPass::Draw(const Lighting& lighting) {
    _shader.Use((lighting.Clouds > 0 ? kClouds : 0u) | (lighting.Stars > 0 ? kStars : 0u));
    BindTexture(_clouds);
    _samplers.UseInWorld(_clouds);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(_noVertices);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++Graphics::Current().Stats.DrawCalls;
}

}  // namespace engine
