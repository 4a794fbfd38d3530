#pragma once

#include "engine/scene/object.h"

namespace engine {

/// Objects that are loaded and unloaded together.
class Scene final : public Trackable, Pinned {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}

    /// The asset path that it was loaded from, without ".xml".
    const std::string& Name() const { return _name; }
    const std::vector<Object*>& Roots() const { return _roots; }

private:
    friend class Object;
    friend class SceneGraph;

    std::string _name;
    std::vector<Object*> _roots;  // owned
};

enum class ELoadMode : uint8_t {
    Single,  // unloads the other scenes and becomes the active one
    Additive,
};

/// The loaded scenes.
class Scenes {
public:
    /// Loads the asset `name`.xml, or scenes/`name`.xml. Throws SceneFileError, and then changes nothing.
    static Scene& Load(std::string_view name, ELoadMode mode = ELoadMode::Single);
    /// The same over a few frames, so that a loading screen is drawn first. `progress` hears 0 to 1.
    static Task<Handle<Scene>> LoadAsync(std::string name, ELoadMode mode = ELoadMode::Single,
                                         Callback<float> progress = {});
    static bool Exists(std::string_view name);
    static Scene& CreateEmpty(std::string name, ELoadMode mode = ELoadMode::Single);
    static void Unload(Scene& scene);

    /// The loaded scenes, in the order they were loaded (a single load leaves its own scene first).
    static size_t Count();
    /// Throws std::out_of_range past the last one.
    static Scene& At(size_t index);
    /// Where new root objects go.
    static Scene& Active();
    static void SetActive(Scene& scene);
    /// Makes the object a root of that scene.
    static void Move(Object& object, Scene& scene);
    /// Makes the object a root that no load destroys.
    static void KeepAcrossLoads(Object& object);
    static bool IsKeptAcrossLoads(const Object& object);

    /// The roots of all scenes, the kept ones first.
    static std::vector<Object*> Roots();
    /// The first object of that name, at any depth.
    static Object* FindObject(std::string_view name, bool includeInactive = false);
    template <class T>
    static T* Find(bool includeInactive = false) {
        for (Object* root : Roots()) {
            if (!includeInactive && !root->ActiveSelf()) continue;
            if (T* found = root->GetInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindAll(bool includeInactive = false) {
        std::vector<T*> found;
        for (Object* root : Roots()) {
            if (!includeInactive && !root->ActiveSelf()) continue;
            for (T* component : root->GetAllInChildren<T>(includeInactive)) found.push_back(component);
        }
        return found;
    }

    static Signal<Scene&>& Loaded();
};

}  // namespace engine
