#include "support/gamedata/redis_server.h"

#include <csignal>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/text/format.h"
#include "gamedata/storage/game_storage_settings.h"
#include "support/engine/web_server_stub.h"

namespace gamedata {
namespace {

constexpr std::string_view kRedisHost = "127.0.0.1";
constexpr int kStartAttempts = 5;
constexpr useconds_t kPollMicroseconds = 5000;

}  // namespace

RedisServer::RedisServer(std::string password) : _password(std::move(password)) {
    // Another test may take the port between its choice and the server's start.
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        if (TryStart()) return;
    }
    throw std::runtime_error("redis-server did not start; is it installed?");
}

RedisServer::~RedisServer() {
    kill(_process, SIGKILL);
    waitpid(_process, nullptr, 0);
}

bool RedisServer::TryStart() {
    _port = FindFreePort();
    const std::string port = std::to_string(_port);
    const std::string host(kRedisHost);
    _process = fork();
    if (_process < 0) throw std::runtime_error("No process could be started");
    if (_process == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // a test that crashes leaves no server behind
        execlp("redis-server", "redis-server", "--bind", host.c_str(), "--port", port.c_str(), "--save", "", "--dir",
               _folder.Path().c_str(), "--logfile", "redis.log", "--requirepass", _password.c_str(), nullptr);
        _exit(EXIT_FAILURE);
    }
    for (; waitpid(_process, nullptr, WNOHANG) == 0; usleep(kPollMicroseconds)) {
        try {
            const std::string info = RedisClient(Address()).Command({"INFO", "server"}).Text.value_or("");
            if (info.find(Format("process_id:{0}\r", _process)) != std::string::npos) return true;
        } catch (const RedisError&) {
            continue;  // not listening yet
        }
    }
    return false;
}

RedisAddress RedisServer::Address(int database) const {
    return {std::string(kRedisHost), _port, database, _password};
}

std::string RedisServer::Location() const {
    return Format("{0}:{1}", kRedisHost, _port);
}

void RedisServer::UseAsBattleStorage(int database) const {
    Environment& environment = Environment::Current();
    environment.BattleStorageType = EStorageType::DB;
    environment.BattleStorageLocation = Format("{0}:{1}", Location(), database);
    environment.BattleStoragePass = _password;
    GameStorageSettings::Init();
}

}  // namespace gamedata
