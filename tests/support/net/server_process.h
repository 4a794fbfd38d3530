#pragma once

#include <map>
#include <optional>
#include <string>

#include <sys/types.h>

#include "net/layer.h"
#include "support/engine/engine_test.h"

namespace net {

/// A running brasswhistle-server, with its standard streams in the test's hands.
class ServerProcess : Pinned {
public:
    using Settings = std::map<std::string, std::string>;

    /// It listens on a free port, unless the settings name one.
    explicit ServerProcess(Settings settings = {});
    ~ServerProcess();

    uint16_t Port() const { return _port; }
    void Type(const std::string& line) const;
    /// All that it has printed, to either stream.
    const std::string& Output();
    bool HasSaid(std::string_view text) { return Output().find(text) != std::string::npos; }
    /// Nothing while it runs.
    std::optional<int> ExitCode();

private:
    uint16_t _port;
    pid_t _process;
    int _streams;
    std::string _output;
    std::optional<int> _exitCode;
};

}  // namespace net
