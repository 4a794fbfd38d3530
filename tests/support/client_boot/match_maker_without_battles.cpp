/*
 * Takes the place of the game's match maker and turns every request down, counting some kinds. A
 * request gets a slot in `_requests` and its id goes into `_unanswered`; the task stays pending
 * until `AnswerAll` completes it, at the end of the frame or on destruction.
 */
#include "support/client_boot/match_maker_without_battles.h"

#include "engine/frame/frame_loop.h"
#include "lobby_service/host/game.h"

namespace boot {

/// The network manager puts its own match maker back every now and then.
MatchMakerWithoutBattles::MatchMakerWithoutBattles() {
    TakeOver();
    FrameLoop::At(EPhase::EndOfFrame).Connect(this, &MatchMakerWithoutBattles::TakeOver);
}

MatchMakerWithoutBattles::~MatchMakerWithoutBattles() {
    // Pending callers get their answer while `_requests` still exists, since members are destroyed
    // only after this body.
    AnswerAll();
    lobby_service::Game::ResetMatchMakerApi();
}

MatchMakerWithoutBattles::Reply MatchMakerWithoutBattles::JoinMatch(uint32_t, PublicId, std::string, uint8_t,
                                                                    std::string, std::string, std::string, std::string,
                                                                    std::string, std::string, std::string) {
    ++Joins;
    return Absent();
}

MatchMakerWithoutBattles::Reply MatchMakerWithoutBattles::StartMatch(EntityType, PublicId, EPrivateMode, std::string,
                                                                     uint8_t, std::string, std::string, std::string,
                                                                     std::string, std::string, std::string, int32_t,
                                                                     std::string) {
    ++Starts;
    return Absent();
}

MatchMakerWithoutBattles::Reply MatchMakerWithoutBattles::GetPublicMatches(uint8_t, std::string) {
    ++PublicMatchRequests;
    return Absent();
}

void MatchMakerWithoutBattles::TakeOver() {
    AnswerAll();
    lobby_service::Game::SetMatchMakerApi(*this, _requests);
}

MatchMakerWithoutBattles::Reply MatchMakerWithoutBattles::Absent() {
    const uint32_t id = _requests.GetNextMessageIndex([](MessageHeader) {});
    _requests.SetLastMessageIndex(id);
    ResendMessagesStack::Message& slot = *_requests.Find(id);
    slot.Clear();
    slot.BytesToSend = 1;
    CompletionSource<ApiResponse> reply;
    // The slot and the returned task share this source, so completing the slot later wakes whoever
    // awaits the reply.
    slot.TaskSource = reply;
    _unanswered.push_back(id);
    return reply.Result();
}

void MatchMakerWithoutBattles::AnswerAll() {
    // The exchange empties the list before the first completion. If answering id 4 makes its
    // caller send a new request, that id lands in the fresh list and waits for the next call, and
    // the loop's own list stays unchanged.
    for (const uint32_t id : std::exchange(_unanswered, {})) _requests.Take(id).Complete(EMessageStatus::SessionAbsent);
}

}  // namespace boot
