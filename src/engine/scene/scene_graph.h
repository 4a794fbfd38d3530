#pragma once

#include "engine/scene/scene.h"

namespace engine {

enum class ETick : uint8_t { Fixed, Update, Late };

/// Owns the scenes and runs the life cycle of their objects. It is the engine's own: the game uses Scenes and Object.
///
/// Memory is freed only between frames, so a plain pointer stays safe across any hook that is called here.
class SceneGraph : Pinned {
public:
    SceneGraph();
    ~SceneGraph();

    // The frame
    void Tick(ETick tick);
    void EndFrame();
    /// Calls a hook of every component that is awake on an active object.
    void Broadcast(std::string_view hook, const std::function<void(Component&)>& call);
    void DestroyAll();

    // Scenes
    Scene& AddScene(std::string name);
    void UnloadAllBut(const Scene& scene);
    void Unload(Scene& scene);
    Scene& ActiveScene();
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return _scenes; }
    std::vector<Object*> Roots() const;
    /// Puts `object` last under `parent`, or among the roots of `scene` when that is null.
    void Place(Object& object, Object* parent, Scene* scene);

    // Life cycle
    /// Switches the objects on as one, so that all their components wake up before any is enabled.
    void ActivateTogether(std::span<Object* const> objects);
    /// Brings the components under `object` in line with what is active now.
    void Refresh(Object& object);
    void Refresh(Component& component);
    void DestroyLater(Trackable& objectOrComponent) { _doomed.emplace_back(objectOrComponent); }
    void DestroyNow(Object& object);
    void DestroyNow(Component& component);
    static void NotifyChildrenChanged(Object* parent);

    Scene Kept{"kept"};
    Handle<Scene> Active;
    Signal<Scene&> Loaded;

private:
    static void Unlink(Object& object);
    static void SpreadActivity(Object& object, std::vector<Component*>& changed);
    static void Wake(Component& component);
    static void RunOnDestroy(Component& component);
    void Settle(std::span<Component* const> components);
    void UpdateLiveness(Component& component);
    void StartNewcomers();

    std::vector<std::unique_ptr<Scene>> _scenes;
    std::vector<Handle<Component>> _unstarted;
    std::array<std::vector<Handle<Component>>, 3> _ticking;
    std::vector<Handle<Trackable>> _doomed;
    std::vector<std::unique_ptr<Trackable>> _remains;  // destroyed, and freed at the end of the frame
};

}  // namespace engine
