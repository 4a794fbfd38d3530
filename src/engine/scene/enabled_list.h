#pragma once

#include "engine/frame/runtime.h"

namespace engine {

/// The enabled components of one kind, in the order in which they were enabled. They add and remove themselves.
template <class T>
class EnabledList {
public:
    static const std::vector<T*>& All() { return Service<EnabledList>()._components; }
    static void Add(T* component) { Service<EnabledList>()._components.push_back(component); }
    static void Remove(T* component) { std::erase(Service<EnabledList>()._components, component); }

private:
    std::vector<T*> _components;
};

}  // namespace engine
