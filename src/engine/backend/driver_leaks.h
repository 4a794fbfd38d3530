#pragma once

#include "engine/basics.h"

#if __has_feature(address_sanitizer)
#include <dlfcn.h>
#include <link.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

/// Keeps the leak checker from blaming the game for the drivers, which never free their start-up tables and are
/// unloaded before a suppression could name them. Hold one while the display starts. It does nothing in other builds.
class DriverLeakGuard : Pinned {
#if __has_feature(address_sanitizer)
public:
    /// Pins the drivers, so that what they allocate later stays reachable from their globals.
    ~DriverLeakGuard() {
        std::vector<std::string> libraries;
        dl_iterate_phdr(
            [](dl_phdr_info* library, size_t, void* names) {
                static_cast<std::vector<std::string>*>(names)->push_back(library->dlpi_name);
                return 0;
            },
            &libraries);
        for (const std::string& library : libraries) dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }

private:
    __lsan::ScopedDisabler _ignoreStartUp;
#endif
};

}  // namespace engine
