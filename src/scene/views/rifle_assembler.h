#pragma once

#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "scene/layer.h"

namespace scene {

/// One part of a modular rifle: where it sits, and the object, usually inactive, that has its mesh and material.
class RifleHardPoint final : public Component {
public:
    static void Describe(TypeBuilder<RifleHardPoint>& type);

    /// Null for a hard point without a part.
    MeshRenderer* Renderer() const { return _prefab ? _prefab->GetInChildren<MeshRenderer>(true) : nullptr; }

private:
    Handle<Object> _prefab;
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

    /// Gives its object's renderer a new mesh and material.
    void Construct();
    void Update() override;

private:
    struct Part {
        Object& Place;
        MeshRenderer& Source;
        Rect Area;
    };

    std::vector<Part> PresentParts() const;
    static std::shared_ptr<Texture> MergeTextures(const std::vector<Part>& parts, std::string_view property);

    std::shared_ptr<Material> _ref;
    Handle<RifleHardPoint> _body, _pso, _stock, _bipodBack, _muzzleBreak, _barrel, _handguard, _magazine, _bipodsFront;
    bool _go = false;  // asks for one Construct
};

}  // namespace scene
