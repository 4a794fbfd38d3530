/*
 * Runs the life cycle of objects and components, from Awake and OnEnable through Start and the
 * ticks to OnDisable and OnDestroy. A change of activity is first spread down the tree as flags,
 * and Settle then calls the hooks that follow from them. State flags are set before their hook
 * runs, since a hook may re-enter these methods. Destroying runs the hooks, expires the handles
 * and moves the memory to _remains, which EndFrame empties; the plain pointers held across hooks
 * here rely on that.
 */
#include "engine/scene/scene_graph.h"

namespace engine {
namespace {

// Logs whatever a hook throws and then returns normally, so one failing component cannot cut short
// a loop over the others or leave a destruction half done.
template <class Call>
void CallHook(Component& component, std::string_view hook, Call call) {
    try {
        std::invoke(call, component);
    } catch (...) {
        EngineLog::CurrentException(component.TypeName() + "." + std::string(hook) + " on " + component.Owner().Path());
    }
}

}  // namespace

SceneGraph::SceneGraph() = default;

SceneGraph::~SceneGraph() {
    DestroyAll();
}

void SceneGraph::Tick(ETick tick) {
    static constexpr std::array<std::string_view, 3> kNames{"FixedUpdate", "Update", "LateUpdate"};
    static constexpr std::array kHooks{&Component::FixedUpdate, &Component::Update, &Component::LateUpdate};
    const auto index = static_cast<size_t>(tick);
    StartNewcomers();

    std::vector<Handle<Component>>& list = _ticking[index];
    // The count is taken up front and entries are reached by index, because a hook may enable
    // components and so append to this list. Those run from the next tick on, after their Start.
    for (size_t i = 0, count = list.size(); i < count; ++i) {
        Component* component = list[i];
        if (component && component->_live && component->_started) CallHook(*component, kNames[index], kHooks[index]);
    }
    // A component that went off leaves the list only here. Until then _listed stays true, so
    // switching it off and on again between two ticks adds no second entry.
    std::erase_if(list, [&](Component* component) {
        if (component) component->_listed[index] = component->_live;
        return !component || !component->_live;
    });
}

void SceneGraph::StartNewcomers() {
    // A Start hook may bring more components to life, so this repeats until none is left. One that
    // is off by now is dropped with _started still false, and UpdateLiveness queues it again when
    // it comes back.
    while (!_unstarted.empty()) {
        for (Component* component : std::exchange(_unstarted, {})) {
            if (!component || !component->_live || std::exchange(component->_started, true)) continue;
            CallHook(*component, "Start", &Component::Start);
        }
    }
}

void SceneGraph::EndFrame() {
    // Hooks and destructors may doom or destroy more, hence the loop. If a component's object went
    // earlier in the same batch, its handle is null by now and both casts give null.
    while (!_doomed.empty() || !_remains.empty()) {
        for (Trackable* doomed : std::exchange(_doomed, {})) {
            if (auto* object = dynamic_cast<Object*>(doomed)) DestroyNow(*object);
            if (auto* component = dynamic_cast<Component*>(doomed)) DestroyNow(*component);
        }
        const auto freed = std::exchange(_remains, {});
    }
}

void SceneGraph::Broadcast(std::string_view hook, const std::function<void(Component&)>& call) {
    for (Component* component : Scenes::FindAll<Component>()) {
        if (component->_awake && !component->_destroyed) CallHook(*component, hook, call);
    }
}

void SceneGraph::DestroyAll() {
    // What is kept across loads goes last, since the scenes' objects rely on it.
    while (!_scenes.empty() || !Kept._roots.empty()) {
        // Asked again on each round, because a hook of a kept object may have added a scene.
        if (_scenes.empty()) {
            DestroyNow(*Kept._roots.back());
        } else {
            Unload(*_scenes.back());
        }
    }
    EndFrame();
}

Scene& SceneGraph::AddScene(std::string name) {
    return *_scenes.emplace_back(std::make_unique<Scene>(std::move(name)));
}

void SceneGraph::UnloadAllBut(const Scene& scene) {
    // Handles, because unloading edits _scenes and a hook may itself unload one of the others.
    std::vector<Handle<Scene>> others;
    for (const auto& each : _scenes) {
        if (each.get() != &scene) others.emplace_back(*each);
    }
    for (Scene* other : others) {
        if (other) Unload(*other);
    }
}

void SceneGraph::Unload(Scene& scene) {
    // Hooks may add new roots meanwhile, so this goes on until the list is empty.
    while (!scene._roots.empty()) {
        Object& root = *scene._roots.front();
        DestroyNow(root);
        Unlink(root);  // in case it is in the middle of its own destruction
    }
    const auto place = std::find_if(_scenes.begin(), _scenes.end(), [&](auto& each) { return each.get() == &scene; });
    // Either this is Kept, which has no entry in _scenes, or a hook has already unloaded the
    // scene.
    if (place == _scenes.end()) return;
    scene.Expire();
    _remains.push_back(std::move(*place));
    _scenes.erase(place);
}

Scene& SceneGraph::ActiveScene() {
    if (!Active) Active = _scenes.empty() ? AddScene("") : *_scenes.front();
    return *Active;
}

std::vector<Object*> SceneGraph::Roots() const {
    std::vector<Object*> roots = Kept._roots;
    for (const auto& scene : _scenes) roots.insert(roots.end(), scene->_roots.begin(), scene->_roots.end());
    return roots;
}

void SceneGraph::Unlink(Object& object) {
    if (!object._parent && !object._scene) return;
    // Siblings() depends on the parent and scene links, so it is asked before they are cleared.
    // The parent's hooks run last and find the object gone.
    std::erase(object.Siblings(), &object);
    object._scene = nullptr;
    NotifyChildrenChanged(std::exchange(object._parent, nullptr));
}

void SceneGraph::Place(Object& object, Object* parent, Scene* scene) {
    if (object._destroyed) return;
    // Read before Unlink clears _parent. A root that goes from one scene to another has a null
    // parent both times, so OnParentChanged is not called.
    const bool moves = object._parent != parent;
    Unlink(object);
    object._parent = parent;
    object._scene = parent ? nullptr : scene;
    object.Siblings().push_back(&object);
    object.InvalidateWorld();
    if (!moves) return;
    for (Component* component : object.GetAllInChildren<Component>(true)) {
        if (component->_awake) CallHook(*component, "OnParentChanged", &Component::OnParentChanged);
    }
    NotifyChildrenChanged(parent);
}

void SceneGraph::NotifyChildrenChanged(Object* parent) {
    // The size is read again on each step, as a hook may add or remove components.
    for (size_t i = 0; parent && i < parent->_components.size(); ++i) {
        Component& component = *parent->_components[i];
        if (!component._awake || component._destroyed) continue;
        CallHook(component, "OnChildrenChanged", &Component::OnChildrenChanged);
    }
}

void SceneGraph::ActivateTogether(std::span<Object* const> objects) {
    std::vector<Component*> changed;
    for (Object* object : objects) {
        object->_activeSelf = true;
        SpreadActivity(*object, changed);
    }
    Settle(changed);
}

void SceneGraph::Refresh(Object& object) {
    std::vector<Component*> changed;
    SpreadActivity(object, changed);
    Settle(changed);
}

void SceneGraph::Refresh(Component& component) {
    Settle(std::array{&component});
}

void SceneGraph::SpreadActivity(Object& object, std::vector<Component*>& changed) {
    const bool active =
        object._activeSelf && !object._destroyed && (!object._parent || object._parent->_activeInHierarchy);
    // An unchanged flag ends the descent, since nothing below depends on anything else that
    // changed. If a parent goes on while its child has _activeSelf false, the child stays false
    // and its subtree is left alone.
    if (std::exchange(object._activeInHierarchy, active) == active) return;
    for (const auto& component : object._components) changed.push_back(component.get());
    for (Object* child : object._children) SpreadActivity(*child, changed);
}

void SceneGraph::Settle(std::span<Component* const> components) {
    // Two passes, so with A and B switched on together the order is A.Awake, B.Awake, A.OnEnable,
    // B.OnEnable.
    for (Component* component : components) Wake(*component);
    for (Component* component : components) UpdateLiveness(*component);
}

void SceneGraph::Wake(Component& component) {
    if (component._destroyed || !component._owner->_activeInHierarchy || std::exchange(component._awake, true)) return;
    CallHook(component, "Awake", &Component::Awake);
}

void SceneGraph::UpdateLiveness(Component& component) {
    const bool active = component._owner->_activeInHierarchy && !component._destroyed;
    // Routines stop when the object goes inactive or the component is destroyed, but not when the
    // component is merely disabled.
    if (!active) component.StopRoutines();
    const bool live = active && component._awake && component._enabled;
    if (std::exchange(component._live, live) == live) return;
    if (!live) return CallHook(component, "OnDisable", &Component::OnDisable);

    if (!component._started) _unstarted.emplace_back(component);
    for (size_t tick = 0; tick < _ticking.size(); ++tick) {
        if (component._ticks[tick] && !std::exchange(component._listed[tick], true)) {
            _ticking[tick].emplace_back(component);
        }
    }
    CallHook(component, "OnEnable", &Component::OnEnable);
}

void SceneGraph::RunOnDestroy(Component& component) {
    // With _destroyed set first, UpdateLiveness takes the component as off and calls OnDisable if
    // it was live, so that comes before OnDestroy. One that never woke gets no OnDestroy.
    if (std::exchange(component._destroyed, true)) return;
    Service<SceneGraph>().UpdateLiveness(component);
    component.StopTasks();
    if (component._awake) CallHook(component, "OnDestroy", &Component::OnDestroy);
}

void SceneGraph::DestroyNow(Object& object) {
    if (std::exchange(object._destroyed, true)) return;
    Refresh(object);
    for (Component* component : object.GetAllInChildren<Component>(true)) {
        // A hook may have moved it to safety, back into its pool for example.
        if (component->_owner->IsInside(object)) RunOnDestroy(*component);
    }
    // Gathered after the hooks, so that what they moved out of the tree is spared.
    std::vector<Object*> dead;
    object.Visit([&](Object& each) { dead.push_back(&each); });
    for (Object* each : dead) {
        each->_destroyed = each->_destroyPending = true;
        for (Component* component : each->GetAll<Component>()) component->Expire();
        each->Expire();
    }
    Unlink(object);
    _remains.emplace_back(&object);
}

void SceneGraph::DestroyNow(Component& component) {
    if (component._destroyed) return;
    RunOnDestroy(component);
    component.Expire();
    auto& list = component._owner->_components;
    // Looked up only now, because OnDestroy may have changed the list.
    const auto place = std::find_if(list.begin(), list.end(), [&](auto& each) { return each.get() == &component; });
    _remains.push_back(std::move(*place));
    list.erase(place);
    ++component._owner->_componentsVersion;
}

}  // namespace engine
