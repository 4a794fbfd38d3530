#pragma once

#include "engine/scene/component.h"

namespace engine {

class Scene;

/// A node of a scene: a name, a transform, components and children.
class Object final : public Trackable, Pinned {
public:
    /// A new empty object, under `parent` or at the root of the active scene.
    static Object& Create(std::string name, Object* parent = nullptr, bool active = true);
    ~Object() override;

    /// Destroys it and all under it at the end of the frame.
    void Destroy();
    void DestroyAfter(float seconds);
    /// Runs the hooks and kills the handles now. The memory still lasts until the end of the frame.
    void DestroyImmediate();
    bool IsDestroyPending() const { return _destroyPending; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// The names from the root down, joined by slashes.
    std::string Path() const;
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Wakes, enables or disables the components inside this call.
    void SetActive(bool active);

    // Hierarchy

    Object* Parent() const { return _parent; }
    Object& Root();
    Scene& OwnerScene() const;
    /// Keeps the local transform, unless told to keep the place in the world.
    void SetParent(Object* parent, bool keepWorldTransform = false);
    /// Copy it before a loop that may add, move or remove children.
    const std::vector<Object*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Object& Child(int index) const { return *_children.at(index); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }
    /// True for the object itself too.
    bool IsInside(const Object& ancestor) const;
    /// Follows a path of child names, "Arm/Hand"; ".." is the parent.
    Object* Find(std::string_view path);
    /// The first object of that name at any depth, itself included.
    Object* FindDeep(std::string_view name);

    // Components. Searches go in hierarchy order, include the object itself, and find interfaces too.

    template <class T, class... Args>
    T& Add(Args&&... args) {
        return static_cast<T&>(Attach(Component::New<T>(std::forward<Args>(args)...)));
    }
    Component& Attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    /// Changes whenever a component comes or goes, so that what was found among them may be kept until then.
    uint32_t ComponentsVersion() const { return _componentsVersion; }

    template <class T>
    T* Get() const {
        for (const auto& component : _components) {
            if (T* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }
    /// Throws when there is none.
    template <class T>
    T& Require() const {
        T* component = Get<T>();
        if (!component) ThrowMissing(typeid(T));
        return *component;
    }
    template <class T>
    T& GetOrAdd() {
        T* component = Get<T>();
        return component ? *component : Add<T>();
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> found;
        Collect(found);
        return found;
    }
    template <class T>
    T* GetInParent() const {
        T* component = Get<T>();
        return component || !_parent ? component : _parent->GetInParent<T>();
    }
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        T* found = Get<T>();
        for (auto child = _children.begin(); !found && child != _children.end(); ++child) {
            if (includeInactive || (*child)->_activeSelf) found = (*child)->GetInChildren<T>(includeInactive);
        }
        return found;
    }
    template <class T>
    std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        Visit([&](const Object& object) { object.Collect(found); }, includeInactive);
        return found;
    }
    /// Calls `visit` for this object and those under it. It must not change the hierarchy.
    void Visit(const std::function<void(Object&)>& visit, bool includeInactive = true) const;

    // Transform

    Vec3 LocalPosition() const { return _localPosition; }
    Quat LocalRotation() const { return _localRotation; }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const;
    Quat Rotation() const;
    /// Exact unless a scaled parent has a rotated child.
    Vec3 WorldScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetPositionAndRotation(Vec3 position, Quat rotation);
    void LookAt(Vec3 point, Vec3 up = kUp);

    Vec3 Forward() const { return Rotation() * kForward; }
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Inverse(Rotation()) * world; }
    const Mat4& WorldMatrix() const;
    /// Changes whenever the world transform may have, so that what is derived from it can be cached.
    uint32_t TransformVersion() const;

private:
    friend class Component;
    friend class SceneGraph;

    Object() = default;
    std::vector<Object*>& Siblings() const;
    void InvalidateWorld();
    void RefreshWorld() const;
    [[noreturn]] void ThrowMissing(const std::type_info& type) const;
    template <class T>
    void Collect(std::vector<T*>& found) const {
        for (const auto& component : _components) {
            if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
    }

    std::string _name;
    std::string _tag;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyPending = false;
    bool _destroyed = false;

    Scene* _scene = nullptr;  // kept for a root only
    Object* _parent = nullptr;
    std::vector<Object*> _children;  // owned
    std::vector<std::unique_ptr<Component>> _components;
    uint32_t _componentsVersion = 0;

    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale{1, 1, 1};
    mutable Mat4 _world;
    mutable Quat _worldRotation;
    mutable uint32_t _worldVersion = 0;
    mutable bool _worldStale = true;
};

}  // namespace engine
