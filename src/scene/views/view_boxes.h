#pragma once

#include "core/bundles/dynamic_source.h"
#include "engine/scene/instantiate.h"
#include "engine/tasks/task.h"
#include "engine/types/editor_attributes.h"
#include "gamedata/design/asset_ref.h"
#include "scene/views/entity_view.h"

namespace scene {

/// The view templates of one kind of entity, by id and variant.
class EntityViewBox : public core::IDynamicSource {
public:
    using Directory = std::unordered_map<uint16_t, const EntityViewBox*>;

    /// Templates in the order of the box's ids.
    struct Variant {
        static void Describe(TypeBuilder<Variant>& type);

        ViewVariant Kind = ViewVariant::Default;
        std::vector<AssetRef> Templates;
        std::string Folder;  // of the content where the tools look for its templates; the game never reads it

        /// The asset editor's fill of the templates from the folder, by the box's index of ids; nothing in the game.
        void Grab(const std::unordered_map<uint16_t, uint16_t>& /*mapping*/) {}
    };

    static void Describe(TypeBuilder<EntityViewBox>& type);

    /// Empty for an id or a variant that the box does not hold.
    AssetRef GetEntityAssetReference(EntityType id, ViewVariant variant) const;
    Task<ObjectTemplate> GetView(EntityType id, ViewVariant variant) const;

    /// Enters the box under each of its ids. Throws for an id that is there already.
    void FillDict(Directory& map) const;

    bool HasVariant(ViewVariant variant) const { return FindVariant(variant) != nullptr; }
    /// The names of the variants that could still be added.
    std::vector<std::string> GetAvailableVariants() const;
    /// Its templates are references already.
    std::optional<std::vector<const engine::Object*>> CollectAssets() const override { return std::nullopt; }

    // The asset editor's commands, which check the box and grab its templates from their folders. The game changes
    // no box, so here they do nothing.
    void Revalidate() {}
    void GrabViews() {}
    void ValidateMapping() {}
    void GrabVariantViews(int /*index*/) {}

private:
    const Variant* FindVariant(ViewVariant variant) const;
    /// Indexes the ids, once; an id that comes twice throws, and leaves no half-built index.
    void InitMapping() const;
    void StartUp() const;

    std::vector<AssetRef> _assets;
    std::vector<uint16_t> _assetIds;
    std::vector<Variant> _variants;
    inline static std::vector<std::string> _availableVariants;  // shared by every box
    // Built on first use, as the box is read only.
    mutable std::optional<Variant> _default;
    mutable std::unordered_map<uint16_t, uint16_t> _idMapping;  // raw id to index
};

/// A record of one skin.
struct ISkinInfoData {
    virtual ~ISkinInfoData() = default;
    virtual gamedata::EntityType EntityType() const = 0;
};

/// A body, a head or a pair of gloves.
struct SkinMeshAndMatInfoData final : ISkinInfoData {
    static void Describe(TypeBuilder<SkinMeshAndMatInfoData>& type);
    gamedata::EntityType EntityType() const override { return Type; }

    gamedata::EntityType Type;
    AssetRef Mesh;
    AssetRef Material;
};

/// A rifle's paint.
struct SkinTextureInfoData final : ISkinInfoData {
    static void Describe(TypeBuilder<SkinTextureInfoData>& type);
    gamedata::EntityType EntityType() const override { return Type; }

    gamedata::EntityType Type;
    AssetRef Texture;
};

/// The skins of one slot.
template <class TRenderData>
class SkinsEntityViewBoxBase : public core::IDynamicSource {
public:
    static void Describe(TypeBuilder<SkinsEntityViewBoxBase>& type) {
        type.Field("_skinsEntityView", &SkinsEntityViewBoxBase::_skinsEntityView).With(TableAttribute{});
    }

    /// The first skin with that element, or an empty record.
    TRenderData GetSkinRendererData(uint8_t index) const {
        for (const TRenderData& skin : _skinsEntityView) {
            if (skin.Type.Element() == index) return skin;
        }
        return {};
    }

    std::optional<std::vector<const engine::Object*>> CollectAssets() const override { return std::nullopt; }

private:
    std::vector<TRenderData> _skinsEntityView;
};

using SkinnedMeshEntityViewBox = SkinsEntityViewBoxBase<SkinMeshAndMatInfoData>;
using SkinTextureEntityViewBox = SkinsEntityViewBoxBase<SkinTextureInfoData>;

/// Lists the scenes of the maps, so that they count as used.
struct MapsBox {
    static void Describe(TypeBuilder<MapsBox>& type);

    std::vector<AssetRef> ScenesRefs;
};

}  // namespace scene
