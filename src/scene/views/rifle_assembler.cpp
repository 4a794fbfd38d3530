#include "scene/views/rifle_assembler.h"

#include "engine/types/type_builder.h"
#include "framework/log/debug.h"

namespace scene {
namespace {

constexpr std::array<Rect, 9> kAtlasAreas{{
    {0, 1024, 1024, 1024},
    {1024, 1024, 1024, 1024},
    {0, 512, 1024, 512},
    {1024, 768, 512, 256},
    {1024, 512, 512, 256},
    {1536, 512, 512, 512},
    {0, 0, 1024, 512},
    {1024, 0, 512, 512},
    {1536, 0, 512, 512},
}};

/// Stretches `source` over its area of the atlas. Textures here are plain RGBA, not compressed blocks, so the parts
/// are painted in pixel by pixel; a part sized to its area lands unscaled.
void PaintIntoAtlas(const Texture& source, Rect area, std::span<uint8_t> atlas) {
    constexpr int kPixelBytes = 4;
    const Vec2i corner(area.Min()), size(area.Size());
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const int from = y * source.Height() / size.y * source.Width() + x * source.Width() / size.x;
            const int to = (corner.y + y) * Rifle::kAtlasSize + corner.x + x;
            std::copy_n(&source.Pixels()[from * kPixelBytes], kPixelBytes, &atlas[to * kPixelBytes]);
        }
    }
}

}  // namespace

void RifleHardPoint::Describe(TypeBuilder<RifleHardPoint>& type) {
    type.Field("_prefab", &RifleHardPoint::_prefab);
}

void Rifle::Describe(TypeBuilder<Rifle>& type) {
    type.Field("_ref", &Rifle::_ref)
        .Field("_body", &Rifle::_body)
        .Field("_pso", &Rifle::_pso)
        .Field("_stock", &Rifle::_stock)
        .Field("_bipodBack", &Rifle::_bipodBack)
        .Field("_muzzleBreak", &Rifle::_muzzleBreak)
        .Field("_barrel", &Rifle::_barrel)
        .Field("_handguard", &Rifle::_handguard)
        .Field("_magazine", &Rifle::_magazine)
        .Field("_bipodsFront", &Rifle::_bipodsFront)
        .Field("_go", &Rifle::_go);
}

Rect Rifle::GetTextureRect(EHardPointType type) {
    if (static_cast<size_t>(type) >= kAtlasAreas.size()) throw std::out_of_range("type");
    return kAtlasAreas[static_cast<size_t>(type)];
}

void Rifle::Update() {
    if (std::exchange(_go, false)) Construct();
}

std::vector<Rifle::Part> Rifle::PresentParts() const {
    const std::array points{_body,   _pso,       _stock,    _bipodBack,  _muzzleBreak,
                            _barrel, _handguard, _magazine, _bipodsFront};
    std::vector<Part> parts;
    for (size_t type = 0; type < points.size(); ++type) {
        const Handle<RifleHardPoint>& point = points[type];
        if (point && point->Renderer()) parts.push_back({point->Owner(), *point->Renderer(), kAtlasAreas[type]});
    }
    return parts;
}

void Rifle::Construct() {
    const std::vector<Part> parts = PresentParts();
    auto mesh = std::make_shared<Mesh>();
    for (const auto& [place, source, area] : parts) {
        const size_t first = mesh->Vertices.size();
        mesh->Append(*source.SharedMesh(),
                     ComposeMatrix(place.LocalPosition(), place.LocalRotation(), place.LocalScale()));
        for (Vertex& vertex : std::span(mesh->Vertices).subspan(first)) {
            vertex.Uv = (vertex.Uv * area.Size() + area.Min()) / static_cast<float>(kAtlasSize);
        }
    }
    mesh->Changed();

    auto material = std::make_shared<Material>(_ref ? *_ref : Material());
    for (const std::string_view property : {"_MainTex", "_BumpMap", "_MetallicGlossMap"}) {
        material->SetTexture(property, MergeTextures(parts, property));
    }
    auto& renderer = Owner().Require<MeshRenderer>();
    renderer.SetSharedMesh(std::move(mesh));
    renderer.SetSharedMaterial(std::move(material));
}

// Null when no part has such a texture.
std::shared_ptr<Texture> Rifle::MergeTextures(const std::vector<Part>& parts, std::string_view property) {
    std::shared_ptr<Texture> atlas;
    for (const Part& part : parts) {
        const auto source = part.Source.SharedMaterial()->GetTexture(property);
        if (!source) continue;
        if (source->IsRenderTarget() || source->Format() != TextureFormat::Rgba) {
            Debug::LogError("Source is not readable");
            continue;
        }
        if (!atlas) atlas = std::make_shared<Texture>(kAtlasSize, kAtlasSize);
        PaintIntoAtlas(*source, part.Area, atlas->EditPixels());
    }
    return atlas;
}

}  // namespace scene
