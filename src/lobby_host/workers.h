#pragma once

#include <functional>

#include "lobby_host/layer.h"

namespace lobby_host {

/// Runs the same work in several processes, which share what was opened before them (such as a listening socket),
/// and starts a process again when it dies. The workers end with this process, even when it is killed; Ctrl-C and
/// SIGTERM are passed on to them, and the call returns once they have all ended.
class Workers : Pinned {
public:
    /// The work returns the exit code of its process. With one worker it runs in this process.
    static int Run(int count, const std::function<int()>& work);

    /// The number that the setting names, or one for each core.
    static int CountFromSettings();
};

}  // namespace lobby_host
