#include "lobby_host/workers.h"

#include <csignal>
#include <thread>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/log.h"
#include "engine/platform/deployment.h"
#include "engine/random.h"
#include "engine/text/format.h"

namespace lobby_host {
namespace {

constexpr auto kRestartPause = std::chrono::seconds(1);  // so that a worker that cannot start does not spin

volatile std::sig_atomic_t stopSignal = 0;

void NoteStop(int signal) {
    stopSignal = signal;
}

pid_t StartWorker(const std::function<int()>& work, pid_t parent) {
    const pid_t worker = fork();
    if (worker < 0) throw std::runtime_error("No worker process could be started");
    if (worker > 0) return worker;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(EXIT_FAILURE);  // the parent died before the line above
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, SIG_DFL);
    // The random stream was copied with the process; each worker draws its own.
    uint64_t seed = 0;
    if (getentropy(&seed, sizeof seed) != 0) _exit(EXIT_FAILURE);
    Random::Seed(seed);
    // Nothing may leave this call but the process: the rest of the caller belongs to the parent.
    int exitCode = EXIT_FAILURE;
    try {
        exitCode = work();
    } catch (const std::exception& error) {
        EngineLog::Error(error.what());
    }
    _exit(exitCode);
}

}  // namespace

int Workers::CountFromSettings() {
    const int configured = Deployment::GetInt("LOBBY_WORKERS", 0);
    return configured > 0 ? configured : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int Workers::Run(int count, const std::function<int()>& work) {
    if (count <= 1) return work();
    struct sigaction stop{};
    stop.sa_handler = NoteStop;  // without SA_RESTART, so that the wait below ends
    for (const int signal : {SIGINT, SIGTERM}) sigaction(signal, &stop, nullptr);

    const pid_t self = getpid();
    std::vector<pid_t> workers;
    workers.reserve(count);
    for (int i = 0; i < count; ++i) workers.push_back(StartWorker(work, self));
    int exitCode = EXIT_SUCCESS;
    bool isStopping = false;
    const auto stopAll = [&](int signal) {
        isStopping = true;
        for (const pid_t worker : workers) kill(worker, signal);
    };
    while (!workers.empty()) {
        int status = 0;
        const pid_t ended = waitpid(-1, &status, 0);
        if (stopSignal != 0) stopAll(std::exchange(stopSignal, 0));
        if (ended <= 0 || std::erase(workers, ended) == 0 || isStopping) continue;
        if (WIFEXITED(status) && WEXITSTATUS(status) != EXIT_SUCCESS) {
            exitCode = WEXITSTATUS(status);  // a worker that cannot serve, such as one without Redis, ends them all
            stopAll(SIGTERM);
            continue;
        }
        EngineLog::Error(Format("A lobby worker ended unasked ({0}); it is started again", status));
        std::this_thread::sleep_for(kRestartPause);
        workers.push_back(StartWorker(work, self));
    }
    return exitCode;
}

}  // namespace lobby_host
