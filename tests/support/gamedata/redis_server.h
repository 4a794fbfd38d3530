#pragma once

#include "engine/platform/files.h"
#include "gamedata/storage/redis_client.h"

namespace gamedata {

/// A real, empty redis-server on a free port, for as long as this object lives.
class RedisServer : Pinned {
public:
    /// Returns once the server answers.
    explicit RedisServer(std::string password = {});
    ~RedisServer();

    RedisAddress Address(int database = 0) const;
    /// "host:port", as the storage settings name it.
    std::string Location() const;
    /// Points the environment and the storage settings of this run at the server.
    void UseAsBattleStorage(int database = 0) const;

private:
    bool TryStart();

    std::string _password;
    TemporaryFolder _folder;
    uint16_t _port = 0;
    int _process = 0;
};

}  // namespace gamedata
