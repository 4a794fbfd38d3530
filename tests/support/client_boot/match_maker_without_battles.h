#pragma once

#include "boot/layer.h"
#include "lobby_service/messages/client_message_resender.h"
#include "lobby_service/messages/match_maker_api.h"

namespace boot {

/// The game's match maker for as long as it lives: it answers every request with `SessionAbsent`, so no start finds
/// a battle.
class MatchMakerWithoutBattles final : public IMatchMakerApi, public Trackable {
public:
    using Reply = Task<ApiResponse>;

    MatchMakerWithoutBattles();
    ~MatchMakerWithoutBattles() override;

    Reply JoinMatch(uint32_t, PublicId, std::string, uint8_t, std::string, std::string, std::string, std::string,
                    std::string, std::string, std::string) override;
    Reply StartMatch(EntityType, PublicId, EPrivateMode, std::string, uint8_t, std::string, std::string, std::string,
                     std::string, std::string, std::string, int32_t, std::string) override;
    Reply LaunchMatch(uint32_t, PublicId, std::string) override { return Absent(); }
    Reply SetupMatch(uint32_t, PublicId, EntityType, CustomSettings, std::string) override { return Absent(); }
    Reply SetReady(uint32_t, PublicId, bool, std::string) override { return Absent(); }
    Reply LeaveMatch(uint32_t, PublicId, std::string) override { return Absent(); }
    Reply GetPublicMatches(uint8_t, std::string) override;
    Reply GetPrivateMatches(uint32_t, std::string) override { return Absent(); }
    Reply RunCheat(std::string, int32_t, int32_t) override { return Absent(); }

    int Joins = 0;
    int Starts = 0;
    int PublicMatchRequests = 0;

private:
    void TakeOver();
    /// Numbered as the game's request layer numbers them, so that the last one's status may be subscribed to; the
    /// status comes at the end of the frame.
    Reply Absent();
    void AnswerAll();

    ResendMessagesStack _requests;
    std::vector<uint32_t> _unanswered;
};

}  // namespace boot
