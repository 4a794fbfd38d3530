/*
 * Works out the program's, data and save folders; the save folder is a shared choice that SetSave
 * fixes or the first call of Save fills with a temporary one.
 */
#include "engine/platform/folders.h"

#include <cstdlib>
#include <filesystem>

#include "engine/frame/runtime.h"

namespace engine {
namespace {

struct SaveFolderChoice {
    std::string path;
    std::optional<TemporaryFolder> scratch;
};

}  // namespace

const std::string& Folders::Program() {
    static const std::string folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return folder;
}

std::string Folders::Data() {
    return Files::Combine(Program(), "data");
}

std::string Folders::Save() {
    auto& choice = Service<SaveFolderChoice>();
    // The temporary folder is made only if no path was set by then.
    if (choice.path.empty()) choice.path = choice.scratch.emplace().Path();
    return choice.path;
}

void Folders::SetSave(std::string_view folder) {
    Files::CreateFolder(folder);
    // Made absolute, so that a later change of the working directory does not move it.
    Service<SaveFolderChoice>().path = std::filesystem::absolute(folder);
}

std::string Folders::DefaultSave() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An empty XDG_DATA_HOME counts as unset.
    if (dataHome && *dataHome) return Files::Combine(dataHome, "brasswhistle");
    const char* home = std::getenv("HOME");
    return Files::Combine(home ? home : ".", ".local/share/brasswhistle");
}

}  // namespace engine
