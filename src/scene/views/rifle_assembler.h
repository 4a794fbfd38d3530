#pragma once

#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "scene/layer.h"

namespace scene {

/// One part of a modular rifle: where it sits, and the object, usually inactive, that has its mesh and material.
class RifleHardPoint final : public Component {
public:
    static void Describe(TypeBuilder<RifleHardPoint>& type);

    void Awake() override;
    /// The object that holds the part; null for a hard point without a part.
    Object* Prefab() const { return _prefab; }
    /// Null for a hard point without a part. The engine's renderer holds its own mesh, so it is the part's mesh filter
    /// too.
    MeshRenderer* Renderer() const { return _renderer; }
    MeshRenderer* MeshFilter() const { return _renderer; }

private:
    Handle<Object> _prefab;
    Handle<MeshRenderer> _renderer;
};

/// Merges up to nine parts into one mesh and their textures into atlases, so that the rifle takes one draw call.
class Rifle final : public Component {
public:
    enum class EHardPointType : int32_t {
        Body,
        Pso,
        Stock,
        BipodBack,
        MuzzleBreak,
        Barrel,
        Handguard,
        Magazine,
        BipodsFront,
    };

    static constexpr int kAtlasSize = 2048;

    static void Describe(TypeBuilder<Rifle>& type);
    /// A part's place in the atlases, in pixels. Throws for no part.
    static Rect GetTextureRect(EHardPointType type);

    /// How a part's texture coordinates are scaled and then moved into its area of the atlases.
    static std::pair<Vec2, Vec2> GetUvScaleMove(EHardPointType type);

    RifleHardPoint* Body() const { return _body; }
    RifleHardPoint* Pso() const { return _pso; }
    RifleHardPoint* Stock() const { return _stock; }
    RifleHardPoint* BipodBack() const { return _bipodBack; }
    RifleHardPoint* MuzzleBreak() const { return _muzzleBreak; }
    RifleHardPoint* Barrel() const { return _barrel; }
    RifleHardPoint* Handguard() const { return _handguard; }
    RifleHardPoint* Magazine() const { return _magazine; }
    RifleHardPoint* BipodsFront() const { return _bipodsFront; }

    /// Gives its object's renderer a new mesh and material.
    void Construct();
    void Awake() override;
    void Update() override;

private:
    static constexpr int kHardPoints = 9;

    /// One part's mesh where it sits on the rifle.
    struct CombineInstance {
        std::shared_ptr<const Mesh> Mesh;
        Mat4 Transform{1};
    };

    bool IsPresent(int type) const { return _hardPoints[type] && _hardPoints[type]->Renderer(); }
    /// Relies on the combined mesh keeping the parts' vertices in hard-point order.
    void FixUvs(Mesh& mesh) const;
    std::shared_ptr<Texture> MergeTextures(std::string_view property, bool flag) const;

    // Our engine draws every surface with its one lit shader and names shader properties by text, so there is no
    // shader to find: the three texture properties are named once, as the first rifle wakes.
    inline static std::array<std::string_view, 3> _textures;
    std::shared_ptr<Material> _ref;
    Handle<RifleHardPoint> _body, _pso, _stock, _bipodBack, _muzzleBreak, _barrel, _handguard, _magazine, _bipodsFront;
    bool _go = false;                                             // asks for one Construct
    std::array<Handle<RifleHardPoint>, kHardPoints> _hardPoints;  // by type
    std::array<CombineInstance, kHardPoints> _combines;
};

}  // namespace scene
