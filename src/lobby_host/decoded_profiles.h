#pragma once

#include "gamedata/ids/public_id.h"
#include "lobby_host/layer.h"
#include "profile/player/player_profile.h"

namespace lobby_host {

/// A player's profile as Redis stores it, and decoded.
struct DecodedProfile {
    std::string Stored;
    Bytes Text;  // the configuration text inside the stored form
    PlayerProfile Profile;
};

/// The profiles that this process decoded last, a few hundred players' at most, each kept with the stored form it came
/// from. Most requests of a player find the form that the one before left, and copy the profile instead of decoding
/// it again. Every request still reads the stored form from Redis, and decoding depends on that alone, so a profile
/// that another process wrote meanwhile is decoded afresh.
class DecodedProfiles {
public:
    /// Throws when the stored form is damaged.
    std::shared_ptr<const DecodedProfile> Decode(PublicId player, const std::string& stored);

private:
    static constexpr size_t kSlots = 256;  // by player; a newer profile takes the slot of an older one
    std::array<std::shared_ptr<const DecodedProfile>, kSlots> _slots;
};

}  // namespace lobby_host
