#pragma once

#include "engine/basics.h"

namespace engine {

/// What the back end keeps for a texture or a mesh. It dies with its owner.
class GpuResource {
public:
    virtual ~GpuResource() = default;
};

enum class TextureFormat : uint8_t {
    Rgba,   // four bytes a pixel, straight alpha
    Alpha,  // one byte a pixel, drawn as white with that coverage
};

/// An image. Rows run from the top, and texture coordinate (0, 0) is the top left corner.
class Texture : Pinned {
public:
    /// `pixels` may be left out for a transparent image.
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba, Bytes pixels = {});

    /// Reads a PNG or JPEG file. Throws if it is neither.
    static std::shared_ptr<Texture> Decode(std::span<const uint8_t> file);
    /// The image asset at `path`, shared with everyone else who asks for it. Throws if there is none.
    static std::shared_ptr<Texture> Load(std::string_view path);
    /// A texture for a camera to draw into. It has no pixels in main memory, and its alpha is premultiplied.
    static std::shared_ptr<Texture> RenderTarget(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFormat Format() const { return _format; }
    bool IsRenderTarget() const { return _isRenderTarget; }

    std::span<const uint8_t> Pixels() const { return _pixels; }
    /// The pixels, to be changed: they are sent to the graphics device again before they are next drawn.
    std::span<uint8_t> EditPixels();
    /// Counts the calls of EditPixels.
    uint32_t Version() const { return _version; }
    Bytes EncodePng() const;

    std::string Name;
    bool Repeats = true;     // in the world; the overlay always clamps
    bool HasMipmaps = true;  // switch off for an atlas that changes or is drawn pixel for pixel
    mutable std::unique_ptr<GpuResource> Gpu;

private:
    int _width;
    int _height;
    TextureFormat _format;
    bool _isRenderTarget = false;
    uint32_t _version = 0;
    Bytes _pixels;
};

}  // namespace engine
