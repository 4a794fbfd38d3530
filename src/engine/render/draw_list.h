#pragma once

#include "engine/render/texture.h"

namespace engine {

/// A corner of a flat triangle.
struct DrawVertex {
    float X = 0, Y = 0;  // window pixels from the bottom left corner, y up
    float U = 0, V = 0;
    std::array<uint8_t, 4> Color{255, 255, 255, 255};  // RGBA, straight alpha; multiplies the texture
};

/// Window pixels from the bottom left corner.
struct PixelRect {
    int X = 0, Y = 0, Width = 0, Height = 0;

    bool operator==(const PixelRect&) const = default;
};

/// Bends what has been drawn behind a batch, as through rippled glass.
struct Refraction {
    float Scale = 1;     // ripples across the batch's rectangle
    float Strength = 0;  // the largest bend, as a share of the window's height

    bool operator==(const Refraction&) const = default;
};

/// A run of triangles that share a texture and a clip rectangle.
struct DrawBatch {
    std::shared_ptr<const Texture> Image;  // none is plain white; a render target blends as premultiplied by itself
    std::optional<PixelRect> Clip;
    uint32_t FirstIndex = 0;
    uint32_t IndexCount = 0;
    std::optional<Refraction> Bend;  // then its texture coordinates run 0 to 1 across it, and its tint tints
    /// Of the canvas material's flash, 0 to 1: light over the pictures' shapes, brightest halfway. 0 draws them as
    /// they are.
    float EffectAmount = 0;
    /// Drawn with the flare material, at this progress from 0 to 1: the picture, about its middle, grows from nothing
    /// to its full size and back while it turns an eighth of a turn. Its texture coordinates must run 0 to 1 over it.
    std::optional<float> Flare = std::nullopt;
};

/// The flat picture over everything that the cameras drew: batches in painting order, of either winding.
struct DrawList {
    std::vector<DrawVertex> Vertices;
    std::vector<uint32_t> Indices;
    std::vector<DrawBatch> Batches;

    void Clear() {
        Vertices.clear();
        Indices.clear();
        Batches.clear();
    }
};

}  // namespace engine
