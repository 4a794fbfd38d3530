/*
 * Starts a program as a child process and watches it from outside. One socket pair carries the
 * child's input, output and errors, while its use of the machine is read from /proc. The exit code
 * is collected without blocking and then remembered, and both the destructor and later callers
 * rely on that. ServerProcess adds only the choice of program and port.
 */
#include "support/net/server_process.h"

#include <csignal>
#include <fstream>
#include <sstream>

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/folders.h"
#include "support/engine/web_server_stub.h"

namespace net {
namespace {

/// A field of /proc/PID/status, such as "VmRSS:", in its own unit.
double StatusField(pid_t process, std::string_view name) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);) {
        // The number parser skips the blanks before the value and stops at the unit, so "VmRSS:
        // 2048 kB" gives 2048.
        if (line.starts_with(name)) return std::stod(line.substr(name.size()));
    }
    // Also the answer when the status file cannot be opened, as after the process has been reaped.
    return 0;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const Settings& settings) {
    int ends[2];
    // Close-on-exec applies to both ends, so the program does not inherit them; the copies that
    // dup2 makes below lack the flag and stay open as its streams 0, 1 and 2.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        throw std::runtime_error("No process could be started");
    }
    _process = fork();
    if (_process < 0) throw std::runtime_error("No process could be started");
    if (_process == 0) {
        // The kernel kills the child when the thread that forked it ends, even if the destructor
        // never runs. The setting survives the exec of an ordinary program.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(ends[1], stream);
        // The settings are laid over the inherited environment and replace variables of the same
        // name.
        for (const auto& [key, value] : settings) setenv(key.c_str(), value.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only if execv failed. `_exit` skips the exit handlers and stream buffers copied
        // from the parent, and the failure shows up as exit code 1.
        _exit(EXIT_FAILURE);
    }
    // With the parent's copy closed, the child's end closes fully once the child, and whatever
    // inherited its streams, is gone.
    close(ends[1]);
    _streams = ends[0];
}

ChildProcess::~ChildProcess() {
    // A reaped process id may be given to another process, so the signal is sent only while the
    // child is still unreaped. The wait that follows leaves no zombie.
    if (!ExitCode()) {
        kill(_process, SIGKILL);
        waitpid(_process, nullptr, 0);
    }
    close(_streams);
}

void ChildProcess::Type(const std::string& line) const {
    // MSG_NOSIGNAL turns writing to a child that has gone into an error return, where SIGPIPE
    // would end the test run.
    send(_streams, (line + "\n").data(), line.size() + 1, MSG_NOSIGNAL);
}

void ChildProcess::EndInput() const {
    // Only the sending half is shut, so what the child prints afterwards can still be read.
    shutdown(_streams, SHUT_WR);
}

const std::string& ChildProcess::Output() {
    char chunk[4096];
    // Takes what has arrived without waiting: the loop ends at an empty socket (-1) or a closed
    // one (0). Text adds up in `_output`, so each call returns everything since the start.
    for (ssize_t count; (count = recv(_streams, chunk, sizeof chunk, MSG_DONTWAIT)) > 0;) _output.append(chunk, count);
    return _output;
}

std::optional<int> ChildProcess::ExitCode() {
    int status = 0;
    // A process can be reaped only once, so its status is kept from then on. Death by a signal has
    // no exit code and is given as -1.
    if (!_exitCode && waitpid(_process, &status, WNOHANG) == _process)
        _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return _exitCode;
}

double ChildProcess::ProcessorSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(_process) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // The name in parentheses may hold blanks; the user and system times are the 12th and 13th fields after it.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int skipped = 0; skipped < 11; ++skipped) fields >> field;
    double user = 0, system = 0;
    fields >> user >> system;
    // The fields count clock ticks: at 100 ticks a second, 150 user and 50 system ticks make 2
    // seconds.
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double ChildProcess::WaitedSeconds() const {
    // The kernel's scheduler statistics: the time on a processor, the time waiting in its queue, and the runs, in
    // nanoseconds.
    std::ifstream stats("/proc/" + std::to_string(_process) + "/schedstat");
    double running = 0, waiting = 0;
    stats >> running >> waiting;
    constexpr double kNanosecondsPerSecond = 1e9;
    return waiting / kNanosecondsPerSecond;
}

double ChildProcess::ResidentMegabytes() const {
    constexpr double kKilobytesPerMegabyte = 1024;
    return StatusField(_process, "VmRSS:") / kKilobytesPerMegabyte;
}

ServerProcess::ServerProcess(Settings settings, const std::vector<std::string>& arguments)
    : ServerProcess(std::move(settings), arguments, FindFreePort()) {}

// The base class starts the child, so the port must be known before that. The public constructor
// picks it and delegates here, where it goes into the settings and into `_port`.
ServerProcess::ServerProcess(Settings settings, const std::vector<std::string>& arguments, uint16_t port)
    : ChildProcess(Folders::Program() + "/brasswhistle-server", arguments, WithPort(std::move(settings), port)),
      _port(port) {}

ChildProcess::Settings ServerProcess::WithPort(Settings settings, uint16_t port) {
    // An entry that the caller has already made is left as it is.
    settings.try_emplace("BATTLE_PORTS", std::to_string(port));
    return settings;
}

}  // namespace net
