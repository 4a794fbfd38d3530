/*
 * Passes a component's life-cycle requests on to the SceneGraph service, and itself keeps the set
 * of running routines, made when the first one is added.
 */
#include "engine/scene/component.h"

#include "engine/scene/scene_graph.h"
#include "engine/types/meta_type.h"

namespace engine {

Trackable* CopyMap::Of(Trackable* original) const {
    const auto copy = Copies.find(original);
    return copy == Copies.end() ? original : copy->second;
}

void Component::SetEnabled(bool enabled) {
    // Before Awake only the flag changes; the graph is asked to refresh a component that is awake.
    if (std::exchange(_enabled, enabled) != enabled && _awake) Service<SceneGraph>().Refresh(*this);
}

void Component::Destroy() {
    Service<SceneGraph>().DestroyLater(*this);
}

void Component::DestroyImmediate() {
    Service<SceneGraph>().DestroyNow(*this);
}

void Component::StartRoutine(TaskBase&& routine) {
    routine.LogErrors();
    // A routine given to a destroyed component or an inactive object is stopped at once and not
    // kept.
    if (_destroyed || !_owner->ActiveInHierarchy()) return routine.Stop();
    if (!_routines) _routines = std::make_unique<TaskSet>();
    _routines->Add(std::move(routine));
}

void Component::StopRoutines() {
    if (_routines) _routines->Clear();
}

MetaValue Component::Meta() {
    const MetaType* type = FindDescribedType(typeid(*this));
    // The cast to void* yields the start of the most derived object, which is the class that
    // typeid looked up.
    return type ? MetaValue{type, dynamic_cast<void*>(this)} : MetaValue();
}

std::string Component::TypeName() const {
    return ShortTypeName(typeid(*this));
}

}  // namespace engine
