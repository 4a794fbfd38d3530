/*
 * Gives entities and types readable names and numbers the component kinds.
 */
#include "engine/entities/entity.h"

#include <atomic>
#include <cstdlib>

#include <cxxabi.h>

#include "engine/text/format.h"

namespace engine {

std::string Entity::ToString() const {
    return IsNull() ? "Entity.Null" : Format("Entity({0}:{1})", Index, Version);
}

std::string FullNameOf(const std::type_info& type) {
    // The demangler allocates with malloc, hence `std::free`; on failure it returns null and the
    // raw name is used.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    return name ? name.get() : type.name();
}

size_t ComponentKind::NextIndex() {
    // Atomic, so that kinds first used on different threads get distinct indices.
    static std::atomic<size_t> count = 0;
    return count++;
}

}  // namespace engine
