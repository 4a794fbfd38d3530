// The stored members of the root and the basic records, in the order of the design document.

#include "engine/scene/scene.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "gamedata/design/asset_ref.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/design/type_info.h"
#include "gamedata/design_data.h"
#include "gamedata/ids/entity_type.h"
#include "gamedata/ids/entity_type_attributes.h"

namespace gamedata {

// The parser gives the type a text form as well: a single number read as uint16_t, so "300"
// becomes the EntityType with uid 300.
void EntityType::Describe(TypeBuilder<EntityType>& type) {
    type.Field("_uid", &EntityType::_uid).Parser([](std::string_view text) {
        return EntityType(ParseAs<uint16_t>(text));
    });
}

void TypeInfo::Describe(TypeBuilder<TypeInfo>& type) {
    type.Field("_id", &TypeInfo::_id).With(EntityTypeIdAttribute{}).Field("_name", &TypeInfo::_name);
}

void GdInfoSection::Describe(TypeBuilder<GdInfoSection>& type) {
    type.Field("_types", &GdInfoSection::_types).With(TableAttribute{});
}

// _version stays first because GameCore::GetGdInfoVersionFromJson takes the first member of that
// name in the text; a section placed ahead of it with a _version of its own would be mistaken for
// the version of the data. Each With belongs to the member or callable named just before it.
void GDInfo::Describe(TypeBuilder<GDInfo>& type) {
    type.Field("_version", &GDInfo::_version)
        .With(ReadOnlyAttribute{})
        .Field("_levels", &GDInfo::_levels)
        .Field("_ranks", &GDInfo::_ranks)
        .Field("_quests", &GDInfo::_quests)
        .Field("_battleScoreTypes", &GDInfo::_battleScoreTypes)
        .Field("_events", &GDInfo::_events)
        .Field("_promocodeInfos", &GDInfo::_promocodeInfos)
        .Field("_profileFreshData", &GDInfo::_profileFreshData)
        .Field("_battleInfo", &GDInfo::_battleInfo)
        .Field("_battleRewardLimits", &GDInfo::_battleRewardLimits)
        .Field("_botProgression", &GDInfo::_botProgression)
        .Field("_uILevelLocks", &GDInfo::_uILevelLocks)
        .Field("_localNotificationInfo", &GDInfo::_localNotificationInfo)
        .Field("_onlineSettings", &GDInfo::_onlineSettings)
        .Field("_deviceVibrationSettings", &GDInfo::_deviceVibrationSettings)
        .Field("_nickNameGenerator", &GDInfo::_nickNameGenerator)
        .Field("_featureToggles", &GDInfo::_featureToggles)
        .Field("_gameTipsGdInfoSection", &GDInfo::_gameTipsGdInfoSection)
        .Field("_mobs", &GDInfo::_mobs)
        .Field("_weapons", &GDInfo::_weapons)
        .Field("_bots", &GDInfo::_bots)
        .Field("_loot", &GDInfo::_loot)
        .Field("_perks", &GDInfo::_perks)
        .Field("_consumables", &GDInfo::_consumables)
        .Field("_equipment", &GDInfo::_equipment)
        .Field("_maps", &GDInfo::_maps)
        .Field("_matches", &GDInfo::_matches)
        .Field("_skins", &GDInfo::_skins)
        .Callable("SerializeNew", &GDInfo::SerializeNew)
        .With(ExposeMethodAttribute{})
        .Callable("SerializeCurrent", &GDInfo::SerializeCurrent)
        .With(ExposeMethodAttribute{});
}

// FormerName belongs to _addressableName, whose earlier key was _guid. The parser builds a
// reference from a bare string through the one-argument constructor.
void AssetRef::Describe(TypeBuilder<AssetRef>& type) {
    type.Named("Quarn.AssetBundles.AssetRef")
        .Field("_addressableName", &AssetRef::_addressableName)
        .FormerName("_guid")
        .Field("_subObjectName", &AssetRef::_subObjectName)
        .Parser([](std::string_view text) { return AssetRef(std::string(text)); });
}

SceneLoadOperation::SceneLoadOperation(std::string sceneName, ELoadMode mode)
    : _state(std::make_shared<State>(State{.SceneName = std::move(sceneName), .Mode = mode})) {
    // Activate takes a weak_ptr, so the spawned task does not own the state, and dropping the
    // operation is enough to end it.
    SpawnGlobal(Activate(_state));
}

// Sets a flag and returns; the scene is loaded later, by a pass of Activate. A second call changes
// nothing.
void SceneLoadOperation::AllowSceneActivation() {
    _state->IsActivationAllowed = true;
}

// Polls once per frame until activation is allowed, then loads the scene, publishes the result in
// the shared state and ends.
Task<> SceneLoadOperation::Activate(std::weak_ptr<State> load) {
    while (true) {
        // Waiting comes first, so the load never runs inside the constructor, even if activation
        // is allowed right after it.
        co_await NextFrame();
        // The lock is local to one pass and released before the next wait; held across frames, it
        // would keep the state alive and the check below could never end the task.
        const std::shared_ptr<State> state = load.lock();
        if (!state) co_return;  // nobody holds the operation any more
        if (!state->IsActivationAllowed) continue;
        try {
            state->LoadedScene = Scenes::Load(state->SceneName, state->Mode);
        } catch (...) {
            // Kept for the holder of the operation; if the exception left the coroutine, IsDone
            // would stay false.
            state->Error = std::current_exception();
        }
        // Set last and on both paths, so whoever sees IsDone finds either LoadedScene or Error
        // already filled in.
        state->IsDone = true;
        co_return;
    }
}

// Shares the former key _guid with AssetRef but registers no parser, so no bare-string form is set
// up here.
void AssetRefScene::Describe(TypeBuilder<AssetRefScene>& type) {
    type.Named("Quarn.AssetBundles.AssetRefScene")
        .Field("_addressableName", &AssetRefScene::_addressableName)
        .FormerName("_guid")
        .Field("_sceneName", &AssetRefScene::_sceneName);
}

}  // namespace gamedata
