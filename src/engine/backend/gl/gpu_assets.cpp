/*
 * Keeps the GL copies of textures and meshes in step with the ones the engine holds. Each asset
 * carries a slot for its GPU resource; a bind fills the slot if it is empty or from an ended
 * context, binds the name, and sends the data only when the version differs from the last one
 * sent. Uploads and attribute calls act on whatever is bound, so binding has to come first.
 * Samplers are separate objects that decide how the bound texture is read.
 */
#include "engine/backend/gl/gpu_assets.h"

#include <GLES2/gl2ext.h>

#include "engine/backend/gl/shader.h"
#include "engine/render/graphics.h"

namespace engine {
namespace {

constexpr float kAnisotropy = 8;

struct GpuTexture final : GpuResource {
    GlTexture Name;
    std::optional<uint32_t> SentVersion;
    std::optional<RenderSurface> Surface;
};

struct GpuMesh final : GpuResource {
    GlVertexArray Name;
    GlBuffer Vertices;
    GlBuffer Indices;
    std::optional<uint32_t> SentVersion;
};

// The cast is unchecked, so a slot must be used with one resource type for its whole life. A name
// from an ended context is replaced by a fresh resource whose SentVersion is empty, which makes
// the bind that asked for it send everything again.
template <class Resource>
Resource& ResourceIn(std::unique_ptr<GpuResource>& slot) {
    if (!slot || !static_cast<Resource&>(*slot).Name.IsAlive()) slot = std::make_unique<Resource>();
    return static_cast<Resource&>(*slot);
}

/// Filtering straight alpha would drag the colour of transparent pixels into the edges.
Bytes Premultiplied(std::span<const uint8_t> straight) {
    Bytes pixels(straight.begin(), straight.end());
    for (size_t i = 0; i < pixels.size(); i += 4) {
        for (size_t channel = i; channel < i + 3; ++channel) {
            // Adding 127 rounds to the nearest value: 100 at alpha 130 gives 13127 / 255 = 51,
            // where plain division would give 50.
            pixels[channel] = (pixels[channel] * pixels[i + 3] + UINT8_MAX / 2) / UINT8_MAX;
        }
    }
    return pixels;
}

void Send(const Texture& texture) {
    const auto image = [&](GLint internal, GLenum format, const void* pixels) {
        glTexImage2D(GL_TEXTURE_2D, 0, internal, texture.Width(), texture.Height(), 0, format, GL_UNSIGNED_BYTE,
                     pixels);
    };
    // Rows are tightly packed. With GL's default alignment of 4, a one-byte picture 5 pixels wide
    // would be read as if its rows took 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture.IsRenderTarget()) {
        image(GL_RGBA8, GL_RGBA, Bytes(size_t{4} * texture.Width() * texture.Height()).data());
    } else if (texture.Format() == TextureFormat::Rgba) {
        image(GL_RGBA8, GL_RGBA, Premultiplied(texture.Pixels()).data());
    } else {
        image(GL_R8, GL_RED, texture.Pixels().data());
        // The one channel is copied into the other three, so a sample is white already multiplied
        // by its alpha.
        for (GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
        }
    }
    // The samplers filter through mipmaps, and a texture without them would count as incomplete
    // unless its last level is 0.
    texture.HasMipmaps ? glGenerateMipmap(GL_TEXTURE_2D) : glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

void Send(const Mesh& mesh, const GpuMesh& gpu) {
    // A mesh that is sent a second time has shown that it changes, so its buffers are then hinted
    // as streamed.
    const GLenum usage = gpu.SentVersion ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    glBindBuffer(GL_ARRAY_BUFFER, gpu.Vertices);
    glBufferData(GL_ARRAY_BUFFER, std::span(mesh.Vertices).size_bytes(), mesh.Vertices.data(), usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(mesh.Indices).size_bytes(), mesh.Indices.data(), usage);
    DescribeAttribute(0, 3, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, Position));
    DescribeAttribute(1, 3, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, Normal));
    DescribeAttribute(2, 2, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, Uv));
    DescribeAttribute(3, 4, GL_UNSIGNED_BYTE, true, sizeof(Vertex), offsetof(Vertex, Tint));
    // Joints stay unnormalized, so that byte 7 reaches the shader as 7.0 and serves as an index,
    // while a tint's 255 becomes 1.0.
    DescribeAttribute(4, 4, GL_UNSIGNED_BYTE, false, sizeof(Vertex), offsetof(Vertex, Joints));
    DescribeAttribute(5, 4, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, Weights));
}

void Configure(GLuint sampler, GLint wrap, GLint minification) {
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, minification);
}

bool HasExtension(std::string_view name) {
    const std::string_view all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return all.find(name) != std::string_view::npos;
}

}  // namespace

void BindTexture(const Texture& texture) {
    auto& gpu = ResourceIn<GpuTexture>(texture.Gpu);
    glBindTexture(GL_TEXTURE_2D, gpu.Name);
    if (gpu.SentVersion != texture.Version()) Send(texture);
    gpu.SentVersion = texture.Version();
}

void BindMesh(const Mesh& mesh) {
    auto& gpu = ResourceIn<GpuMesh>(mesh.Gpu);
    glBindVertexArray(gpu.Name);
    if (gpu.SentVersion != mesh.Version()) Send(mesh, gpu);
    gpu.SentVersion = mesh.Version();
}

const RenderSurface& SurfaceOf(const Texture& target, int samples) {
    BindTexture(target);
    auto& gpu = ResourceIn<GpuTexture>(target.Gpu);
    if (!gpu.Surface || !gpu.Surface->Fits(target.Width(), target.Height(), samples)) {
        gpu.Surface.emplace(gpu.Name, target.Width(), target.Height(), samples);
    }
    return *gpu.Surface;
}

void DrawTriangles(uint32_t firstIndex, uint32_t indexCount) {
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, GlOffset(firstIndex * sizeof(uint32_t)));
    RenderStats& stats = Graphics::Current().Stats;
    ++stats.DrawCalls;
    stats.Triangles += indexCount / 3;
}

void DescribeAttribute(GLuint location, GLint components, GLenum type, bool normalized, size_t stride, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, type, normalized, stride, GlOffset(offset));
}

Samplers::Samplers(bool isSoftware)
    : _isSoftware(isSoftware), _hasAnisotropy(HasExtension("GL_EXT_texture_filter_anisotropic")) {
    // Blending two mipmaps doubles what a software renderer pays for a sample.
    const GLint minification = isSoftware ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    Configure(_repeating, GL_REPEAT, minification);
    Configure(_clamped, GL_CLAMP_TO_EDGE, minification);
    Configure(_overlay, GL_CLAMP_TO_EDGE, minification);
}

void Samplers::Update() {
    const QualitySettings& quality = Graphics::Current().Quality;
    for (GLuint sampler : {GLuint{_repeating}, GLuint{_clamped}}) {
        // A limit of 1 skips the largest mipmap, so a mipmapped texture of 1024 pixels is read
        // from 512 down. The overlay's sampler is left out and keeps full detail.
        glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, static_cast<float>(quality.TextureLimit));
        if (_hasAnisotropy && !_isSoftware) {
            glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, quality.AnisotropicFiltering ? kAnisotropy : 1);
        }
    }
}

void Samplers::UseInWorld(const Texture& texture) const {
    glBindSampler(kImageUnit, texture.Repeats ? _repeating : _clamped);
}

void Samplers::UseInOverlay() const {
    glBindSampler(kImageUnit, _overlay);
}

}  // namespace engine
