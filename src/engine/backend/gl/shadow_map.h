#pragma once

#include "engine/backend/gl/gl_object.h"
#include "engine/render/frame/draw_item.h"
#include "engine/render/lighting.h"

namespace engine {

/// The depth of the casters as the sun sees them.
class ShadowMap : Pinned {
public:
    explicit ShadowMap(int size);

    /// Aims the map at what `lighting` asks for, or else at the casters, clears it and makes it the target to draw to.
    void Begin(const Lighting& lighting, std::span<const DrawItem> casters);
    void BindForReading() const;

    const Mat4& WorldToClip() const { return _worldToClip; }
    Mat4 WorldToTexture() const;
    float TexelMetres() const { return _texelMetres; }

private:
    int _size;
    GlTexture _depth;
    GlFramebuffer _framebuffer;
    Mat4 _worldToClip{1};
    float _texelMetres = 0;
};

}  // namespace engine
