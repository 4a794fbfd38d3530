#pragma once

#include <functional>

#include "engine/tasks/task.h"
#include "lobby_host/layer.h"

namespace lobby_host {

/// Loads the design data and makes the game's core object, as the host does before it serves.
Task<> StartLobbyCore();

/// Starts the host as the deployment settings say, and answers requests for as long as the task lives. A start that
/// fails ends the program.
Task<> RunLobbyHost();

/// Runs `serve` in as many worker processes as the settings ask, which share the host's port, and returns the exit
/// code. Call it before the engine's runtime is made: each worker makes its own.
int RunLobbyWorkers(const std::function<int()>& serve);

}  // namespace lobby_host
