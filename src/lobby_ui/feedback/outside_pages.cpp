/*
 * Hands web addresses to the desktop's browser through xdg-open and ignores anything without an
 * http or https prefix. It does not wait for the program; a polling task collects its exit.
 */
#include "lobby_ui/feedback/outside_pages.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/log.h"
#include "engine/platform/deployment.h"
#include "engine/tasks/task.h"

namespace lobby_ui {

namespace {

Task<> ReapBrowser(pid_t process) {
    // waitpid gives 0 while the child runs; its id or -1 ends the wait. Without this the ended
    // child would stay as a zombie.
    co_await WaitUntil([process] { return waitpid(process, nullptr, WNOHANG) != 0; });
}

bool IsWebAddress(std::string_view address) {
    return address.starts_with("https://") || address.starts_with("http://");
}

}  // namespace

bool HasOutsidePage(std::string_view setting) {
    return IsWebAddress(Deployment::Get(setting));
}

void OpenOutsidePage(std::string_view setting) {
    OpenOutsideAddress(Deployment::Get(setting));
}

void OpenOutsideAddress(std::string address) {
    if (!IsWebAddress(address)) return;
    std::string program = "xdg-open";
    // No shell is involved, so characters such as & in the address arrive unchanged.
    char* arguments[] = {program.data(), address.data(), nullptr};
    pid_t process = 0;
    if (posix_spawnp(&process, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
        return EngineLog::Warning("No browser could be started for " + address);
    }
    SpawnGlobal(ReapBrowser(process));
}

}  // namespace lobby_ui
