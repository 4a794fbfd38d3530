#pragma once

#include <cstdio>

#include "engine/platform/files.h"
#include "gamedata/storage/redis_client.h"
#include "support/client_boot/offline_game.h"

namespace boot {

/// Redis, the lobby host and a battle server for each map under the real supervisor, on free ports and with accounts of
/// their own, so that a match drawn at random finds its server.
class Servers : Pinned {
public:
    using Settings = std::map<std::string, std::string>;

    /// Unless `playersOnboard`, the lobby's new players start past the onboarding matches. The settings are the
    /// servers', over their defaults. More than one lobby host stand behind the supervisor's balancer.
    explicit Servers(bool playersOnboard = false, Settings settings = {}, int lobbies = 1);
    ~Servers() { Stop(); }

    /// After `Stop`, on the same ports and accounts. Returns once all is ready.
    void Start();
    void Stop();
    /// Kills "redis", "lobby" or a map's server without warning. The supervisor replaces it.
    void Kill(const std::string& program) const;

    /// The balancer's, as the players reach it.
    std::string Url() const;
    /// A lobby host's own, on loopback behind the balancer, counted from 1.
    std::string HostUrl(int number = 1) const;
    /// Where the accounts are kept, with the password that the supervisor made for it.
    RedisAddress Redis() const;
    /// The Redis of the lobby's request limits, which asks for the same password.
    RedisAddress LimitsRedis() const;
    /// Where the supervisor keeps the password, the secrets and the accounts.
    std::string DataFolder() const { return _folder.Path(); }
    /// The process of "redis", "lobby" or a map's server, as it was when all was ready.
    int ProcessOf(const std::string& program) const { return _processes.at(program); }
    /// The settings file for players.
    std::string PlayerSettings() const { return _folder.Path() + "/players.env"; }
    /// What only the servers know.
    std::string ResultsSecret() const;
    /// Once stopped, the next start makes the lobby host a new certificate and key, as whoever took its address would
    /// show: the players' old settings do not trust it.
    void ForgetCertificate() const;

private:
    TemporaryFolder _folder;
    bool _playersOnboard = false;
    Settings _settings;
    int _lobbies = 1;
    uint16_t _lobbyPort = 0;
    uint16_t _redisPort = 0;
    uint16_t _limitsPort = 0;  // of the Redis that counts the lobby's request limits
    int _supervisor = 0;
    std::FILE* _output = nullptr;
    std::map<std::string, int> _processes;  // as they were when all was ready
};

/// Another real client, in a process of its own and without a window, which plays a scenario on the servers.
class ClientProcess : Pinned {
public:
    ClientProcess(const Servers& servers, const std::string& scenario);
    ~ClientProcess();

    /// Whether a line of its log holds that text.
    bool Says(std::string_view text) const;

private:
    TemporaryFolder _folder;
    int _process = 0;
};

/// The real client, with servers to talk to. Those keep real time, so wait for them with `PlayUntil`.
class OnlineGame : public OfflineGame {
public:
    /// With `playersOnboard`, new players go through onboarding, on the servers and in the client.
    explicit OnlineGame(bool playersOnboard = false, Servers::Settings settings = {}, int lobbies = 1)
        : Hosts(playersOnboard, std::move(settings), lobbies) {
        PlaysOnboarding = playersOnboard;
    }
    ~OnlineGame() override { Errors.Take("Locked while validating profile"); }  // the service takes no offline career

    /// Returns once the client is signed in and in the lobby.
    void BootOnline();
    /// Waits in real time, and long enough for a loaded machine.
    bool PlayUntil(const std::function<bool()>& condition, double seconds = 120) {
        return WaitReallyUntil(condition, seconds);
    }
    EMessageStatus StatusOf(Task<ApiResponse> request);

    /// Whether requests go to the lobby host.
    static bool IsOnline();

    Servers Hosts;
};

}  // namespace boot
