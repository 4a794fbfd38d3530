/*
 * Creates textures from raw pixels, image files or as render targets, and encodes them as PNG.
 * Each way in passes through the constructor, which enforces the size limits and a pixel buffer
 * that fits exactly. Load adds caching and the asset's path to Decode's errors.
 */
#include "engine/render/texture.h"

#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/lifetime/scope_exit.h"
#include "engine/platform/asset_cache.h"
#include "engine/platform/assets.h"

namespace engine {
namespace {

constexpr int kLargestTextureSide = 8192;

int BytesPerPixel(TextureFormat format) {
    // Also the number of channels that EncodePng passes on.
    return format == TextureFormat::Rgba ? 4 : 1;
}

void CheckTextureSize(int width, int height) {
    if (std::min(width, height) < 1 || std::max(width, height) > kLargestTextureSide) {
        throw std::invalid_argument(fmt::format("A texture cannot be {} by {} pixels", width, height));
    }
}

}  // namespace

Texture::Texture(int width, int height, TextureFormat format, Bytes pixels)
    : _width(width), _height(height), _format(format), _pixels(std::move(pixels)) {
    // Checked before the size is computed, so a negative side never reaches the conversion to
    // size_t.
    CheckTextureSize(width, height);
    const size_t size = static_cast<size_t>(width) * height * BytesPerPixel(format);
    // Left-out pixels become zeros, which is transparent; a buffer of any other wrong length is
    // refused.
    if (_pixels.empty()) _pixels.resize(size);
    if (_pixels.size() != size) throw std::invalid_argument("The pixels do not fit the texture's size");
}

std::shared_ptr<Texture> Texture::Decode(std::span<const uint8_t> file) {
    const auto length = static_cast<int>(file.size());
    int width = 0, height = 0, channels = 0;
    // The header is read first so that an oversized image is refused before its pixels are
    // decoded. If the header is unreadable, the load below reports it.
    if (stbi_info_from_memory(file.data(), length, &width, &height, &channels)) CheckTextureSize(width, height);
    uint8_t* pixels = stbi_load_from_memory(file.data(), length, &width, &height, &channels, STBI_rgb_alpha);
    if (!pixels) throw std::runtime_error("not a readable image");
    // Frees the decoder's buffer even if creating the texture throws.
    const ScopeExit release([pixels] { stbi_image_free(pixels); });
    return std::make_shared<Texture>(width, height, TextureFormat::Rgba, Bytes(pixels, pixels + 4 * width * height));
}

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
    return AssetCache<Texture>::Get(path, [path] {
        // Stands outside the try block, so a failed read keeps its own error; only decoding errors
        // are wrapped with the path.
        const Bytes file = Assets::Read(path);
        try {
            auto texture = Decode(file);
            texture->Name = path;
            return texture;
        } catch (const std::exception& error) {
            throw FileError(fmt::format("{}: {}", path, error.what()));
        }
    });
}

std::shared_ptr<Texture> Texture::RenderTarget(int width, int height) {
    auto texture = std::make_shared<Texture>(width, height);
    texture->_isRenderTarget = true;
    // The constructor has checked the size but also filled a buffer, which is given up here.
    texture->_pixels = Bytes();
    texture->HasMipmaps = false;
    texture->Repeats = false;
    return texture;
}

std::span<uint8_t> Texture::EditPixels() {
    // Counts at the call, not at the write, so ask for the pixels anew for each round of changes
    // instead of keeping the span.
    ++_version;
    return _pixels;
}

Bytes Texture::EncodePng() const {
    if (_isRenderTarget) throw std::logic_error("A render target has no pixels to encode");
    Bytes file;
    const auto append = [](void* target, void* data, int size) {
        auto& bytes = *static_cast<Bytes*>(target);
        bytes.insert(bytes.end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    // The stride of 0 tells stb that the rows are packed without gaps.
    if (!stbi_write_png_to_func(append, &file, _width, _height, BytesPerPixel(_format), _pixels.data(), 0)) {
        throw std::runtime_error("The picture could not be encoded");
    }
    return file;
}

}  // namespace engine
