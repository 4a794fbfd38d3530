#pragma once

#include "framework/serialization/serializer.h"
#include "profile/layer.h"

namespace profile {

enum class ETypeConnection : uint8_t {
    FacebookId = 1,
    VkontakteId,
    AppleId,
    GameCenterId,
    PlayServiceId,
    DeviceId,
    PublicId,
};

/// The account that a client signs in with. The key is a credential: keep it out of logs.
struct ConnectionId {
    ConnectionId() = default;
    /// Throws for a blank key.
    ConnectionId(ETypeConnection type, std::string key);

    bool IsNone() const;
    /// As in "DeviceId:key". A key that holds a colon cannot be decoded again.
    std::string EncodeToString() const;
    std::string ToString() const { return EncodeToString(); }
    static std::optional<ConnectionId> TryDecodeFromString(std::string_view input);

    void Save(ISerializer& out) const;
    /// Throws for a blank key.
    void Load(ISerializer& in);
    static ConnectionId CreateAndLoad(ISerializer& in);
    bool operator==(const ConnectionId&) const = default;

    ETypeConnection Type{};
    std::string Key;
};

}  // namespace profile
