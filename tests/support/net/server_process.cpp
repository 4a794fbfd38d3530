#include "support/net/server_process.h"

#include <csignal>

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/folders.h"
#include "support/engine/web_server_stub.h"

namespace net {

ServerProcess::ServerProcess(Settings settings) : _port(FindFreeTcpPort()) {
    settings.try_emplace("BATTLE_PORTS", std::to_string(_port));
    const std::string program = Folders::Program() + "/brasswhistle-server";
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0 || (_process = fork()) < 0) {
        throw std::runtime_error("No process could be started");
    }
    if (_process == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(ends[1], stream);
        for (const auto& [key, value] : settings) setenv(key.c_str(), value.c_str(), 1);
        execl(program.c_str(), program.c_str(), nullptr);
        _exit(EXIT_FAILURE);
    }
    close(ends[1]);
    _streams = ends[0];
}

ServerProcess::~ServerProcess() {
    if (!ExitCode()) {
        kill(_process, SIGKILL);
        waitpid(_process, nullptr, 0);
    }
    close(_streams);
}

void ServerProcess::Type(const std::string& line) const {
    send(_streams, (line + "\n").data(), line.size() + 1, MSG_NOSIGNAL);
}

const std::string& ServerProcess::Output() {
    char chunk[4096];
    for (ssize_t count; (count = recv(_streams, chunk, sizeof chunk, MSG_DONTWAIT)) > 0;) _output.append(chunk, count);
    return _output;
}

std::optional<int> ServerProcess::ExitCode() {
    int status = 0;
    if (!_exitCode && waitpid(_process, &status, WNOHANG) == _process)
        _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return _exitCode;
}

}  // namespace net
