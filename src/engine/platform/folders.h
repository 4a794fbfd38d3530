#pragma once

#include "engine/platform/files.h"

/// Where the program reads and writes.
namespace engine::Folders {

/// The folder of the running program.
const std::string& Program();
/// The read-only data beside the program.
std::string Data();
/// The persistent data of this player. Until `SetSave` it is a temporary folder that goes with the runtime, so that
/// no test touches a real profile.
std::string Save();
/// Makes the folder if it is missing. Call it before anything is read from there.
void SetSave(std::string_view folder);
/// The game's folder under XDG_DATA_HOME.
std::string DefaultSave();

}  // namespace engine::Folders
