#pragma once

#include "engine/tasks/task.h"
#include "lobby_host/layer.h"

namespace lobby_host {

/// Starts the host as the deployment settings say, and answers requests for as long as the task lives. A start that
/// fails ends the program.
Task<> RunLobbyHost();

}  // namespace lobby_host
