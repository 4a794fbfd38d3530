/*
 * Serves view templates by entity id and variant, and describes the boxes' fields to the type
 * system. A box keeps its ids and templates as parallel lists, so a raw id is turned into an index
 * once and that index then picks the template from whichever variant is asked for. The index and
 * the default variant are built on first use by StartUp, which both the reads and the entry into a
 * catalogue go through. Asking for something a box does not hold gives an empty reference and then
 * an empty template, while an id listed twice throws.
 */
#include "scene/views/view_boxes.h"

#include "core/bundles/asset_refs.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/text/format.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "gamedata/ids/entity_type_attributes.h"

namespace scene {

void EntityViewBox::Variant::Describe(TypeBuilder<Variant>& type) {
    type.Field("_viewVariant", &Variant::Kind).Field("_assets", &Variant::Templates).Field("_folder", &Variant::Folder);
}

void EntityViewBox::Describe(TypeBuilder<EntityViewBox>& type) {
    type.Field("_assets", &EntityViewBox::_assets)
        .Field("_assetIds", &EntityViewBox::_assetIds)
        .Field("_variants", &EntityViewBox::_variants)
        .Callable("Revalidate", &EntityViewBox::Revalidate)
        .With(ExposeMethodAttribute{})
        .Callable("GrabViews", &EntityViewBox::GrabViews)
        .With(ExposeMethodAttribute{})
        .Callable("ValidateMapping", &EntityViewBox::ValidateMapping)
        .With(ExposeMethodAttribute{})
        .Callable("GrabVariantViews", &EntityViewBox::GrabVariantViews)
        .With(ExposeMethodAttribute{});
}

// With ids 7 and 12 the index becomes 7 to 0 and 12 to 1. A filled index is kept as it is, so ids
// changed after the first use would not be noticed.
void EntityViewBox::InitMapping() const {
    if (!_idMapping.empty()) return;
    constexpr size_t kUsualIds = 200;
    _idMapping.reserve(kUsualIds);
    for (size_t index = 0; index < _assetIds.size(); ++index) {
        if (!_idMapping.emplace(_assetIds[index], static_cast<uint16_t>(index)).second) {
            // A half-built index would pass for whole at the next read and show nothing for the later ids.
            _idMapping.clear();
            throw std::invalid_argument(Format("{0} is twice in its box", EntityType(_assetIds[index])));
        }
    }
}

// The index comes first: if it throws, the default variant stays unset, so the next read tries
// again and throws again instead of working on a broken box.
void EntityViewBox::StartUp() const {
    InitMapping();
    _default = Variant{.Kind = ViewVariant::Default, .Templates = _assets};
}

AssetRef EntityViewBox::GetEntityAssetReference(EntityType id, ViewVariant variant) const {
    // A box read before a catalogue entered it starts up here, where the default variant would still be unset.
    if (!_default) StartUp();
    // The plain templates are stored apart from the other variants, so the default is taken from
    // its own copy and not searched for in the list.
    const Variant* chosen = variant == ViewVariant::Default ? &*_default : FindVariant(variant);
    const auto found = _idMapping.find(id.RawUid());
    if (!chosen || found == _idMapping.end()) return {};
    // Throws when the variant lists fewer templates than the index needs: the second id of a box
    // needs at least two templates in each variant it is read from.
    return chosen->Templates.at(found->second);
}

Task<ObjectTemplate> EntityViewBox::GetView(EntityType id, ViewVariant variant) const {
    const AssetRef reference = GetEntityAssetReference(id, variant);
    // An empty reference ends here, so nothing is loaded for an unknown id or variant.
    if (reference.IsNone()) co_return ObjectTemplate();
    co_return co_await LoadAssetTyped<ObjectTemplate>(reference);
}

void EntityViewBox::FillDict(Directory& map) const {
    if (!_default) StartUp();
    for (const uint16_t id : _assetIds) {
        // The box itself is entered, not a copy, so it has to outlive the directory.
        if (!map.emplace(id, this).second) throw std::invalid_argument(Format("{0} has two views", EntityType(id)));
    }
}

std::vector<std::string> EntityViewBox::GetAvailableVariants() const {
    // The list is shared by the boxes, so the names left by an earlier call have to go first. The
    // caller gets a copy.
    _availableVariants.clear();
    // Default is not offered, as it comes from the box's own templates. A box that has only Icon
    // in its list gives View1 and View3.
    for (const ViewVariant variant : {ViewVariant::View1, ViewVariant::View3, ViewVariant::Icon}) {
        if (!HasVariant(variant)) _availableVariants.push_back(EnumName(variant));
    }
    return _availableVariants;
}

// The pointer leads into the box's own list, so it holds only as long as that list does not
// change. The first of two entries of the same kind wins.
const EntityViewBox::Variant* EntityViewBox::FindVariant(ViewVariant variant) const {
    const auto found = std::ranges::find(_variants, variant, &Variant::Kind);
    return found != _variants.end() ? &*found : nullptr;
}

void SkinMeshAndMatInfoData::Describe(TypeBuilder<SkinMeshAndMatInfoData>& type) {
    type.Field("Type", &SkinMeshAndMatInfoData::Type)
        .With(gamedata::EntityTypeFilterAttribute(gamedata::EntityType::EnityKind::Skin))
        .Field("Mesh", &SkinMeshAndMatInfoData::Mesh)
        .With(AssetTypeAttribute(typeid(Mesh)))
        .Field("Material", &SkinMeshAndMatInfoData::Material)
        .With(AssetTypeAttribute(typeid(Material)));
}

void SkinTextureInfoData::Describe(TypeBuilder<SkinTextureInfoData>& type) {
    type.Field("Type", &SkinTextureInfoData::Type)
        .With(gamedata::EntityTypeFilterAttribute(gamedata::EntityType::EnityKind::Skin))
        .Field("Texture", &SkinTextureInfoData::Texture)
        .With(AssetTypeAttribute(typeid(Texture)));
}

void MapsBox::Describe(TypeBuilder<MapsBox>& type) {
    type.Field("_scenesRefs", &MapsBox::ScenesRefs);
}

}  // namespace scene
