#pragma once

// The small controllers: those of the profile as a whole, the identity, the statistics and the friends.

#include "lobby_service/messages/message_ids.h"
#include "profile/requests/controller_base.h"

namespace profile {

/// The requests that concern the whole profile.
class SyncController final : public ControllerBase {
public:
    using ControllerBase::ControllerBase;

    ApiResponse SyncProfile();
    /// This service takes over no offline profile: the offered stores are not read.
    ApiResponse Validate() { return EMessageStatus::Locked; }
    /// Resets the matches and quests that are due. Runs before every other request too.
    ApiResponse CheckTimers();
    static bool IsNeedReset(const SyncStore&) { return true; }
};

/// The player's name, icon and accounts.
class InfoController final : public ControllerBase {
public:
    using ControllerBase::ControllerBase;

    /// The name is taken as it comes: the rename window has checked it.
    ApiResponse ChangeName(std::string name);
    ApiResponse ChangeProfileIcon(uint16_t profileIconIndex);
    /// This service links no accounts.
    ApiResponse ConnectWithId(const ConnectionId&, EBoolean /*useCurrentProfile*/) {
        return EMessageStatus::IncorrectArguments;
    }
    /// The name, icon, public id and device of `main` stay.
    static void MergeInfos(InfoStore& main, const InfoStore& other, bool useOther);

private:
    InfoStore& Info() const { return Profile().InfoMut(); }
    void RenameNicknameLogic(std::string name);
};

/// What the client reports about the player's own play.
class StatsController final : public ControllerBase {
public:
    using ControllerBase::ControllerBase;

    /// Counts as a match played.
    ApiResponse SkipTutorial();
    /// The total, not an increment.
    ApiResponse ApplyTimeInGame(uint32_t time);
    ApiResponse ApplyFreeSkinSelected();
    /// May propose an offer, and rewards a player who was away for long.
    ApiResponse ApplyLaunchInGame();
};

/// This service keeps no friend lists: it accepts these requests and changes nothing.
class FriendsController final : public ControllerBase {
public:
    using ControllerBase::ControllerBase;

    ApiResponse Friend_ChangeStatus(std::string_view /*publicId*/, FriendsStore::EFriendStatus) { return {}; }
    ApiResponse Friend_SendInvite(std::string_view /*publicId*/) { return {}; }
    ApiResponse Friend_InviteToRoom(std::string_view /*publicId*/, std::string_view /*roomId*/) { return {}; }
};

}  // namespace profile
