#pragma once

// The records that analytics events are made of. A record is sent as a JSON object whose keys are its field names, in
// declared order: the service reads them as they are spelt here. Dates are Unix milliseconds unless a field says
// otherwise.

#include "engine/platform/guid.h"
#include "gamedata/ids/entity_type.h"
#include "services/layer.h"

namespace services::HarrowlogDataModel {

/// Null is not the empty text.
using OptionalText = std::optional<std::string>;

/// A GUID as a field of a record.
struct Key : Guid {
    Key(Guid guid = {}) : Guid(guid) {}
};

/// The mark of a list that the events also send as a record of their own, which its field carries as the annotation
/// "Subevent". Nothing reads it: the list stays in its package's JSON too, and each event names its own records.
struct SubeventAttribute {};

namespace Common {

struct TechSection {
    static constexpr int32_t VERSION = 6;  // of the reports' protocol

    int32_t Version = 0;
    OptionalText AppKey;
    bool IsProfileServer = false;
    int64_t EventDate = 0;  // Unix seconds
};

struct ApplicationSection {
    OptionalText Version;
    OptionalText VersionGD;
};

struct UserSection {
    OptionalText AdvertisingId;
    OptionalText IDFV;
    OptionalText InstallId;
    int64_t GameUserId = 0;
    OptionalText PlayerName;
    OptionalText AppsflyerId;
};

struct UserProgressSection {
    uint32_t UserLevel = 0;
    uint32_t UserRank = 0;
    uint32_t UserLeague = 0;
};

struct HardwareSection {
    OptionalText DeviceType;
    OptionalText OSVersion;
    OptionalText UserAgent;
};

struct NetworkSection {
    OptionalText Ip;
    bool Wifi = false;
};

struct ConnectionSection {
    OptionalText ConnectionType;
};

/// Where the link that opened the game came from.
struct TransitionSection {
    OptionalText MediaSource;
    OptionalText SourceIdentificator;
    OptionalText ReflinkName;
    OptionalText Param1;
    OptionalText Param2;
    OptionalText Param3;
    OptionalText AppsflyerId;
};

struct LoadSection {
    int32_t Step = 0;
    int64_t Time = 0;
};

struct SessionIdentifiers {
    OptionalText SessionKey;
};

struct EventIdentifiers {
    Key SessionKey;
    Key EventKey;
};

struct XYStruct {
    int32_t X = 0;
    int32_t Y = 0;
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

struct GameModeStruct {
    OptionalText BattleType;
    OptionalText GameMode;
    OptionalText GameLines;
    OptionalText GameModePlayers;
    int32_t Difficulty = 0;
    int32_t GameTime = 0;
    int32_t GameTimeDefault = 0;
    OptionalText Map;
    int32_t LockLevelMin = 0;
    int32_t LockLevelMax = 0;
    int32_t WindMin = 0;
    int32_t WindMax = 0;
    OptionalText BotAIType1;
    OptionalText BotAIType2;
    OptionalText BotAIType3;
    OptionalText BotAIType4;
    OptionalText BotAIType5;
};

struct ResourcesSection {
    uint32_t SoftMoney = 0;
    uint32_t HardMoney = 0;
    int32_t QualityPoints = 0;
    int32_t Wexel = 0;
    int32_t PerkPoints = 0;
    uint32_t TechPoints = 0;
    int32_t Drones = 0;
    int32_t PiercingAmmo = 0;
    uint32_t Medkits = 0;
};

struct Attachments {
    int32_t Scope = 0;
    int32_t Trigger = 0;
    int32_t Barrel = 0;
    int32_t Magazine = 0;
    int32_t Stock = 0;
};

}  // namespace Common

namespace Lootbox {

/// One thing given to the player. `InstanceKey` is the key of what produced it.
struct Reward {
    Reward() = default;
    Reward(Guid instanceKey, Guid eventKey, Guid sessionKey, Guid advertId, EntityType entity, int32_t amount);

    Key InstanceKey;
    Key EventKey;
    Key SessionKey;
    Key AdvertisingId;
    Key RewardKey;
    OptionalText Category;
    OptionalText Subcategory;
    int32_t EntityId = 0;
    OptionalText EntityName;
    OptionalText Type;
    int32_t Amount = 0;
};

}  // namespace Lootbox

}  // namespace services::HarrowlogDataModel

namespace services {
namespace report = HarrowlogDataModel;
}
