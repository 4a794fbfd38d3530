/*
 * Keeps a process-wide set of class descriptions marked as engine parts, guarded by a mutex, and
 * judges components by it.
 */
#include "engine/types/engine_parts.h"

#include <mutex>
#include <set>

#include "engine/scene/component.h"

namespace engine {
namespace {

// Descriptions live as long as the process, so the marks can too.
struct Marks {
    std::mutex Mutex;
    std::set<const MetaType*> Parts;
};

Marks& EngineParts() {
    static Marks marks;
    return marks;
}

}  // namespace

void AddEnginePart(TypeRegistry& registry, const MetaType& type) {
    registry.Add(type);
    const std::scoped_lock lock(EngineParts().Mutex);
    EngineParts().Parts.insert(&type);
}

bool IsEnginePart(const MetaType& type) {
    const std::scoped_lock lock(EngineParts().Mutex);
    return EngineParts().Parts.contains(&type);
}

bool IsBehaviour(const Component& component) {
    // `typeid` on the reference gives the component's dynamic class, so a described subclass is
    // looked up as itself, not as its base.
    const MetaType* type = FindDescribedType(typeid(component));
    return !type || !IsEnginePart(*type);
}

}  // namespace engine
