/*
 * Merges the separate parts of a rifle into one mesh with one material, so that a single renderer
 * can draw it. Setting _go makes the next Update call Construct, which appends the meshes, moves
 * their texture coordinates into an atlas and paints the part textures into the same areas. A
 * part's number links these steps: it indexes the hard points, the combines and the atlas areas.
 * Awake has to fill the hard points before Construct can use them.
 */
#include "scene/views/rifle_assembler.h"

#include "engine/types/type_builder.h"
#include "framework/log/debug.h"

namespace scene {
namespace {

// Listed as x, y, width and height, in the order in which Awake lists the hard points. The areas
// tile a square of 2048 without gap or overlap, so no part paints over another; a changed area
// must keep that true.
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
            // Picks the nearest source pixel, and divides before multiplying by the width to get a
            // whole row. For a 512 by 512 source and a 1024 by 512 area, x 5 and y 3 give 3 * 512
            // + 2, which is pixel 1538.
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

void RifleHardPoint::Awake() {
    if (_prefab) _renderer = _prefab->GetInChildren<MeshRenderer>(true);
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
    // The cast also turns a negative value into a huge one, so this one test covers both ends.
    if (static_cast<size_t>(type) >= kAtlasAreas.size()) throw std::out_of_range("type");
    return kAtlasAreas[static_cast<size_t>(type)];
}

std::pair<Vec2, Vec2> Rifle::GetUvScaleMove(EHardPointType type) {
    // With an atlas side of 2048, the third area gives scale (0.5, 0.25) and move (0, 0.25), which
    // takes the coordinate (1, 1) to (0.5, 0.5).
    const Rect area = GetTextureRect(type);
    return {area.Size() / static_cast<float>(kAtlasSize), area.Min() / static_cast<float>(kAtlasSize)};
}

void Rifle::Awake() {
    if (_textures.front().empty()) _textures = {"_MainTex", "_BumpMap", "_MetallicGlossMap"};
    _hardPoints = {_body, _pso, _stock, _bipodBack, _muzzleBreak, _barrel, _handguard, _magazine, _bipodsFront};
}

void Rifle::Update() {
    // Clears the flag as it reads it, so setting it once builds the rifle once and not in each
    // frame.
    if (std::exchange(_go, false)) Construct();
}

void Rifle::Construct() {
    auto mesh = std::make_shared<Mesh>();
    for (int type = 0; type < kHardPoints; ++type) {
        // Cleared first, so a part that has been removed since the last build leaves no mesh
        // behind.
        _combines[type] = {};
        if (!IsPresent(type)) continue;
        const Object& place = _hardPoints[type]->Owner();
        _combines[type] = {_hardPoints[type]->MeshFilter()->SharedMesh(),
                           ComposeMatrix(place.LocalPosition(), place.LocalRotation(), place.LocalScale())};
        mesh->Append(*_combines[type].Mesh, _combines[type].Transform);
    }
    // Needs the finished mesh, since it finds each part's vertices by the order in which they were
    // appended above.
    FixUvs(*mesh);
    mesh->Changed();

    // Works on a copy, so that the atlases do not end up in the reference material.
    auto material = std::make_shared<Material>(_ref ? *_ref : Material());
    for (size_t texture = 0; texture < _textures.size(); ++texture) {
        material->SetTexture(_textures[texture], MergeTextures(_textures[texture], texture == 2));
    }
    auto& renderer = Owner().Require<MeshRenderer>();
    renderer.SetSharedMesh(std::move(mesh));
    renderer.SetSharedMaterial(std::move(material));
}

// Our meshes carry one set of texture coordinates, so there is no second set to move.
void Rifle::FixUvs(Mesh& mesh) const {
    // Runs through the parts with the same presence test as Construct to stay in step. Parts of
    // 100 and 40 vertices take the ranges 0 to 99 and 100 to 139.
    size_t offset = 0;
    for (int type = 0; type < kHardPoints; ++type) {
        if (!IsPresent(type)) continue;
        const auto [scale, move] = GetUvScaleMove(static_cast<EHardPointType>(type));
        const size_t count = _hardPoints[type]->MeshFilter()->SharedMesh()->Vertices.size();
        for (Vertex& vertex : std::span(mesh.Vertices).subspan(offset, count)) vertex.Uv = vertex.Uv * scale + move;
        offset += count;
    }
}

// Null when no part has such a texture: a blank atlas would hide the material's own map, and a blank normal map
// would turn the lighting of the whole rifle wrong.
std::shared_ptr<Texture> Rifle::MergeTextures(std::string_view property, bool flag) const {
    Debug::Log("{0}: {1}", flag, EnumName(TextureFormat::Rgba));
    std::shared_ptr<Texture> atlas;
    for (int type = 0; type < kHardPoints; ++type) {
        if (!IsPresent(type)) continue;
        const auto source = _hardPoints[type]->Renderer()->SharedMaterial()->GetTexture(property);
        if (!source) continue;
        if (source->IsRenderTarget() || source->Format() != TextureFormat::Rgba) {
            Debug::LogError("Source is not readable");
            // The part stays in the merged mesh; just its area of this atlas is left unpainted.
            continue;
        }
        if (!atlas) atlas = std::make_shared<Texture>(kAtlasSize, kAtlasSize);
        PaintIntoAtlas(*source, kAtlasAreas[type], atlas->EditPixels());
    }
    return atlas;
}

}  // namespace scene
