#pragma once

#include "engine/physics/collider.h"
#include "framework/layer.h"

namespace framework {

/// Layers and components of scene objects.
struct SceneObjectExtensions {
    static void SetLayerRecursively(Object& object, int layer) { object.SetLayerRecursively(layer); }
    /// Leaves objects on other layers as they are.
    static void SwitchLayerRecursively(Object& object, int currLayer, int newLayer);

    template <class T>
    static T& GetOrAddComponent(Object& object) {
        return object.GetOrAdd<T>();
    }
    /// Gives the target's T, added if need be, the source's settings: the fields that its own class describes.
    template <class T>
    static T& CopyComponent(T& source, Object& target) {
        T& copy = target.GetOrAdd<T>();
        if constexpr (requires { copy.CopySettingsFrom(source); }) {
            copy.CopySettingsFrom(source);
        } else {
            CopyOwnFields(source, copy);
        }
        return copy;
    }

private:
    static void CopyOwnFields(Component& source, Component& copy);
};

/// Paths and turns of scene objects.
struct TransformExtensions {
    /// "A/B/C": at most the last `steps` names, or all of them when `steps` is not above 0.
    static std::string GetHierarchyName(const Object* t, int steps = 0);
    /// One step of a damped turn towards `target`. The caller keeps `velocity`.
    static Quat QuaternionSmoothDump(Quat current, Quat target, float& velocity, float smoothTime,
                                     float deltaTime = Time::Delta());
};

/// Objects and components that may have been destroyed.
struct EngineObjectUtils {
    template <class T>
    static bool IsAlive(const Handle<T>& obj) {
        return obj.Get() != nullptr;
    }
    static void Destroy(const auto& obj) {
        if (obj) obj->Destroy();
    }
};

/// Finds what a projectile hit by the id that it stored. Only colliders have such ids.
struct EngineInternal {
    /// The engine's lookup by id. Our engine offers it openly, so it is bound here and cannot be missing.
    static constexpr Collider* (*m_FindObjectFromInstanceID)(int id) = &Collider::FindById;

    /// Null when none of that id is alive, or when it is not a T.
    template <class T = Collider>
    static T* FindObjectFromInstanceID(int id) {
        return dynamic_cast<T*>(m_FindObjectFromInstanceID(id));
    }
};

}  // namespace framework
