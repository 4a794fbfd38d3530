#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "net/layer.h"
#include "support/engine/engine_test.h"

namespace net {

/// A program of this build, running with its standard streams in the test's hands. It is killed with the test.
class ChildProcess : Pinned {
public:
    using Settings = std::map<std::string, std::string>;

    ChildProcess(const std::string& program, const std::vector<std::string>& arguments, const Settings& settings);
    ~ChildProcess();

    pid_t Id() const { return _process; }
    void Type(const std::string& line) const;
    /// Closes its standard input.
    void EndInput() const;
    /// All that it has printed, to either stream.
    const std::string& Output();
    bool HasSaid(std::string_view text) { return Output().find(text) != std::string::npos; }
    /// Nothing while it runs.
    std::optional<int> ExitCode();

    /// Seconds of processor time that it has used so far.
    double ProcessorSeconds() const;
    /// Seconds that its main thread has waited so far, ready to run, for a processor that others held: the time that
    /// a loaded machine took from it.
    double WaitedSeconds() const;
    /// Its resident memory, in megabytes.
    double ResidentMegabytes() const;

private:
    pid_t _process;
    int _streams;
    std::string _output;
    std::optional<int> _exitCode;
};

/// A running brasswhistle-server.
class ServerProcess : public ChildProcess {
public:
    /// It listens on a free port, unless the settings name one.
    explicit ServerProcess(Settings settings = {}, const std::vector<std::string>& arguments = {});

    uint16_t Port() const { return _port; }

private:
    ServerProcess(Settings settings, const std::vector<std::string>& arguments, uint16_t port);
    static Settings WithPort(Settings settings, uint16_t port);

    uint16_t _port;
};

}  // namespace net
