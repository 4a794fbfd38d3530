#pragma once

#include "gamedata/layer.h"

namespace gamedata {

enum class EStorageType : uint8_t { Disk, Ram, DB };

/// The battle server's settings: a dictionary of texts, and the typed values that `InitActualEnvs` derives from it.
/// A text whose key is missing is empty.
class Environment {
public:
    static Environment& Current();

    /// Takes the known keys from the deployment settings (and so from the process environment), then derives the rest.
    void ReadEnvFromDeployment();
    /// Takes the members of the scaler's document, then derives the rest; storages default to the database from here
    /// on, and the storage settings follow. Throws for a text that is not a JSON object.
    void ReadEnvFromJson(std::string_view json);
    void InitActualEnvs();
    std::optional<std::string> GetEnv(std::string_view key) const;

    /// A JSON document as it may be logged: without the values of the secret keys.
    static std::string MaskSecrets(std::string_view json);

    /// The first port of each list.
    std::string BattlePortOne() const;
    std::string ExternalBattlePortOne() const;

    std::string TokenSecret;
    bool DisableLogs = false;
    std::optional<EStorageType> ProfileStorageType;
    std::optional<EStorageType> BattleStorageType;
    std::string BattleStoragePass;
    std::string SyslogUrl;
    std::string ProfileStorageLocation;
    std::string BattleStorageLocation;
    std::string ServiceCountries;
    std::string BattleHost;
    std::string BattleMap;
    std::string BattlePorts;
    std::string BattleSessionsLimit;
    std::string BattleMinutesLimit;
    std::string ExtenalBattlePorts;
    bool AllowTestConnections = false;
    std::string LocalIp;
    std::string HostType;
    std::string HostName;
    std::string InstanceName;
    std::string ScalerUrl;
    std::string HarrowlogHost;
    std::string StovelogHost;

private:
    std::map<std::string, std::string, std::less<>> _argsEnv;
};

}  // namespace gamedata
