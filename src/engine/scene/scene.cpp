/*
 * Turns scene names into loaded scenes and passes the game's static calls on to the SceneGraph
 * service, which holds the state. A load builds the objects first, still inactive, then adds the
 * scene and moves the roots in. A single load next unloads the other scenes, and only after that
 * are the objects activated and Loaded is fired.
 */
#include "engine/scene/scene.h"

#include "engine/platform/assets.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/scene_graph.h"

namespace engine {
namespace {

std::string ScenePath(std::string_view name) {
    const std::string path(name);
    return Assets::Exists(path + ".xml") ? path : "scenes/" + path;
}

// The new scene becomes active before the others go, so an OnDestroy hook that asks for the active
// scene gets the new one and not one that is being unloaded.
void Enter(Scene& scene, ELoadMode mode) {
    if (mode == ELoadMode::Additive) return;
    Scenes::SetActive(scene);
    Service<SceneGraph>().UnloadAllBut(scene);
}

}  // namespace

Scene& Scenes::Load(std::string_view name, ELoadMode mode) {
    SceneGraph& graph = Service<SceneGraph>();
    const std::string path = ScenePath(name);
    // This comes before AddScene, so a fault in the file throws while the graph is still
    // unchanged.
    const std::vector<BuiltObject> roots = BuildObjects(*LoadBlueprint(path), nullptr);

    Scene& scene = graph.AddScene(path);
    std::vector<Object*> active;
    for (const BuiltObject& root : roots) {
        Move(*root.Root, scene);
        if (root.Active) active.push_back(root.Root);
    }
    // The old objects' OnDestroy hooks run here, before any Awake of the new ones.
    Enter(scene, mode);
    graph.ActivateTogether(active);
    graph.Loaded.FireGuarded(scene);
    return scene;
}

// The name is taken by value because the coroutine still reads it after its caller has moved on.
Task<Handle<Scene>> Scenes::LoadAsync(std::string name, ELoadMode mode, Callback<float> progress) {
    progress(0);
    co_await NextFrame();
    LoadBlueprint(ScenePath(name));
    progress(0.5f);
    co_await NextFrame();
    const Handle<Scene> scene = Load(name, mode);
    progress(1);
    co_return scene;
}

bool Scenes::Exists(std::string_view name) {
    return Assets::Exists(ScenePath(name) + ".xml");
}

Scene& Scenes::CreateEmpty(std::string name, ELoadMode mode) {
    Scene& scene = Service<SceneGraph>().AddScene(std::move(name));
    Enter(scene, mode);
    return scene;
}

void Scenes::Unload(Scene& scene) {
    Service<SceneGraph>().Unload(scene);
}

size_t Scenes::Count() {
    return Service<SceneGraph>().LoadedScenes().size();
}

Scene& Scenes::At(size_t index) {
    return *Service<SceneGraph>().LoadedScenes().at(index);
}

Scene& Scenes::Active() {
    return Service<SceneGraph>().ActiveScene();
}

void Scenes::SetActive(Scene& scene) {
    Service<SceneGraph>().Active = scene;
}

void Scenes::Move(Object& object, Scene& scene) {
    object.SetParent(nullptr, true);
    Service<SceneGraph>().Place(object, nullptr, &scene);
}

void Scenes::KeepAcrossLoads(Object& object) {
    // Kept is not in the list of loaded scenes, so UnloadAllBut never reaches it.
    Move(object, Service<SceneGraph>().Kept);
}

bool Scenes::IsKeptAcrossLoads(const Object& object) {
    return &object.OwnerScene() == &Service<SceneGraph>().Kept;
}

std::vector<Object*> Scenes::Roots() {
    return Service<SceneGraph>().Roots();
}

Object* Scenes::FindObject(std::string_view name, bool includeInactive) {
    Object* found = nullptr;
    for (const Object* root : Roots()) {
        root->Visit([&](Object& object) {
            // The visit is not cut short after a match; testing `found` keeps the first one.
            if (!found && object.Name() == name && (includeInactive || object.ActiveInHierarchy())) found = &object;
        });
    }
    return found;
}

Signal<Scene&>& Scenes::Loaded() {
    return Service<SceneGraph>().Loaded;
}

}  // namespace engine
