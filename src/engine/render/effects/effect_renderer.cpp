/*
 * Turns the triangles that a subclass makes for one view into draw items with a single cached
 * material. AddDrawItems empties one mesh that it keeps, has AddTriangles fill it, then passes it
 * on, so the triangles of one view are gone once the next is asked for. Subclasses fill the mesh
 * through AddRibbon and AddPatch.
 */
#include "engine/render/effects/effect_renderer.h"

#include "engine/types/type_builder.h"

namespace engine {
namespace {

constexpr int kSoftDotSize = 64;
constexpr float kLeastRibbonPixels = 2.5f;  // with its soft edges, about one full pixel

struct SoftDot {
    SoftDot() {
        const auto pixels = Image->EditPixels();
        for (int i = 0; i < kSoftDotSize * kSoftDotSize; ++i) {
            const Vec2 place = (Vec2(i % kSoftDotSize, i / kSoftDotSize) + 0.5f) * (2.0f / kSoftDotSize) - 1.0f;
            pixels[i] = Truncate<uint8_t>(UINT8_MAX * glm::smoothstep(0.0f, 0.85f, 1 - Length(place)));
        }
        Image->Repeats = false;
        Image->HasMipmaps = false;
    }

    // Made before the constructor's body runs, so the loop there has pixels to write.
    std::shared_ptr<Texture> Image = std::make_shared<Texture>(kSoftDotSize, kSoftDotSize, TextureFormat::Alpha);
};

}  // namespace

void EffectRenderer::Describe(TypeBuilder<EffectRenderer>& type) {
    type.Base<Renderer>()
        .Field("texture", &EffectRenderer::_texture)
        .Field("blend", &EffectRenderer::_blend)
        .Field("lit", &EffectRenderer::_lit);
}

EffectRenderer::EffectRenderer(BlendMode blend, bool isDecal) : _blend(blend), _isDecal(isDecal), _lit(isDecal) {
    CastShadows = false;
}

const MaterialList& EffectRenderer::DefaultMaterials() const {
    // Built on first use; a later change of texture, blend or lighting does not reach it.
    if (_defaultMaterials.empty()) {
        Material& material = *_defaultMaterials.emplace_back(std::make_shared<Material>());
        material.SetBaseTexture(_texture ? _texture : Service<SoftDot>().Image);
        material.Blend = _blend;
        material.Unlit = !_lit;
        material.DoubleSided = true;
        material.IsDecal = _isDecal;
    }
    return _defaultMaterials;
}

void EffectRenderer::AddDrawItems(const Viewpoint& view, std::vector<DrawItem>& items) {
    _triangles.Clear();
    AddTriangles(view, _triangles);
    _triangles.Changed();
    // Sorted by its object: by their ever-changing bounds, the smoke and the flames of one fire would take turns in
    // front.
    Bounds reach = _triangles.LocalBounds;
    // Grows the box before moving its centre, so that it still covers the triangles. With the
    // object at 0 and triangles from 2 to 4, extents 1 become 4, and the box runs from -4 to 4.
    reach.Extents += glm::abs(reach.Center - Owner().Position());
    reach.Center = Owner().Position();
    AddSubMeshes(_triangles, {.Reach = reach}, items);
}

void EffectRenderer::AddRibbon(std::span<const Knot> knots, const Viewpoint& view, Mesh& mesh) const {
    const auto edges = [&](size_t i) {
        const Knot& knot = knots[i];
        const Vec3 along = knots[std::min(i + 1, knots.size() - 1)].Position - knots[i > 0 ? i - 1 : 0].Position;
        const Vec3 toEye = Normalized(view.Position - knot.Position);
        // The least width is turned from pixels to metres at the knot's depth: where the view is
        // 10 m high over 1000 pixels, it is 0.025 m.
        const float width = std::max(knot.Width, kLeastRibbonPixels * view.HeightAt(knot.Position) / view.PixelHeight);
        const Vec3 side = Normalized(Cross(toEye, along)) * (width / 2);
        // Without a texture the band runs through the middle of the soft dot, so only its long
        // edges fade.
        const float u = _texture ? static_cast<float>(i) / (knots.size() - 1) : 0.5f;
        return std::pair(Vertex{knot.Position + side, toEye, {u, 0}, PackColor(knot.Tint)},
                         Vertex{knot.Position - side, toEye, {u, 1}, PackColor(knot.Tint)});
    };
    for (size_t i = 1; i < knots.size(); ++i) {
        const auto from = edges(i - 1), to = edges(i);
        mesh.AddQuad({from.first, to.first, to.second, from.second});
    }
}

void EffectRenderer::AddPatch(Vec3 center, Vec3 right, Vec3 up, Vec3 normal, Color tint, Mesh& mesh) {
    const auto corner = [&, packed = PackColor(tint)](float u, float v) {
        return Vertex{center + right * (2 * u - 1) + up * (1 - 2 * v), normal, {u, v}, packed};
    };
    mesh.AddQuad({corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)});
}

Bounds EffectRenderer::BoundsOf(std::span<const Knot> knots) const {
    Bounds bounds{knots.empty() ? Owner().Position() : knots[0].Position, Vec3(0)};
    for (const Knot& knot : knots) bounds.Encapsulate(Bounds{knot.Position, Vec3(knot.Width / 2)});
    return bounds;
}

}  // namespace engine
