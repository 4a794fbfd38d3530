#pragma once

#include "profile/stores/stored_form.h"

namespace profile {

/// The friend list, and an invitation to a private room.
class FriendsStore : public Loadable<FriendsStore> {
public:
    enum class EFriendStatus : uint8_t { PendingRequest, Friend, Removed };

    struct FriendData {
        bool operator==(const FriendData&) const = default;

        std::string PublicId;
        std::string Name;
        EFriendStatus Status = EFriendStatus::PendingRequest;
    };

    bool HaveRequests() const { return RequestsCount() > 0; }
    /// Only the requests at the head of the list count.
    int RequestsCount() const;
    FriendsStore Copy() const { return *this; }
    /// Drops malformed and repeated entries, and a malformed invitation.
    void Clean();

    void Save(ISerializer& out) const;
    /// An empty stored list leaves `List` as it is. An empty invitation, as older files hold, reads as none.
    void Load(ISerializer& in);
    bool operator==(const FriendsStore&) const = default;

    uint16_t Version = 0;
    std::vector<FriendData> List;           // pending requests first
    std::optional<std::string> RoomInvite;  // the room's id
};

}  // namespace profile
