/*
 * Stores each player's battle record with the profile service and sends the rewards to the clients
 * once they are back. StoreFinishedPlayer and StoreLeaverPlayer mark the player and build the
 * record; StoreAndNotify then waits on AddResult before it tells anyone. Records are kept per
 * session id in _matchResultStoreTask, each with a StoreTask that Settle completes.
 * IsAllStoreCompleted polls those tasks, and ClearMatchResults drops the session's entry, so it
 * belongs after the last read of the results.
 */
#include "modes/results/match_result_manager.h"

#include "battle/world/game_world.h"
#include "battle_protocol/messages/battle_client_api.h"
#include "framework/log/debug.h"
#include "gamedata/records/battle_profile_api.h"
#include "services/analytics/analytics.h"

namespace modes {
namespace {

constexpr double kDeliverySeconds = 1;  // for the results to reach the clients before the session is done
constexpr int kOnboardingAppliedStep = 110;

Task<Bytes> NoRewards() {
    co_return Bytes();
}

// Carries the store's end, error included, into the completion source, so a failure waits there
// for whoever reads the result. The source comes by value and has to share its state with the copy
// in _results, which AddResult and IsAllStoreCompleted read.
Task<> Settle(Task<Bytes> store, CompletionSource<Bytes> outcome) {
    try {
        outcome.SetResult(co_await store);
    } catch (...) {
        outcome.SetError(std::current_exception());
    }
}

/// Of a store that has ended.
bool HasFailed(const CompletionSource<Bytes>& store) {
    try {
        store.Result().Result();
        return false;
    } catch (const std::exception&) {
        return true;
    }
}

/// Every client of the session gets the record, so it must not say who the player is elsewhere.
BattleResults WithoutIdentity(BattleResults results) {
    // Changes a copy: StoreAndNotify still gives the full record to analytics afterwards.
    results.AdvertisingId = results.InstallId = results.SessionId = {};
    results.AppsflyerId.clear();
    return results;
}

}  // namespace

Task<Bytes> MatchResultManager::MatchResults::AddResult(const BattleResults& battleResult, const PlayerData& player) {
    const auto isTheSeat = [&](const MatchResult& result) { return result.Player.Id == player.Id; };
    if (std::ranges::any_of(_results, isTheSeat)) return NoRewards();
    return _results.emplace_back(StoreFinishedPlayer(player, battleResult)).StoreTask.Result();
}

MatchResultManager::MatchResult MatchResultManager::MatchResults::StoreFinishedPlayer(const PlayerData& player,
                                                                                      const BattleResults& result) {
    Debug::Log("[MatchResults] - StoreFinishedPlayer: {0}", player.Uid);
    MatchResult stored{result, player, {}};
    Spawn(Settle(ApplyBattleResults(player.Uid, result), stored.StoreTask));
    return stored;
}

Task<Bytes> MatchResultManager::MatchResults::ApplyBattleResults(uint64_t playerUid, BattleResults result) {
    // Without a Uid the profile service is not called, yet the store ends normally with empty
    // rewards, so it does not hold up IsAllStoreCompleted.
    if (playerUid == 0) co_return Bytes();
    const std::shared_ptr<IBattleProfileApi> profiles = Game::World()->BattleProfileApi();
    // Thrown inside the coroutine, this reaches Settle as a failed store, not the code that called
    // AddResult.
    if (!profiles) throw std::logic_error("The battle world has no profile service");
    co_return co_await profiles->ApplyResultsAsync(playerUid, std::move(result));
}

bool MatchResultManager::MatchResults::IsAllStoreCompleted() {
    // Once the deadline is set, the stores are not looked at again. The call that finds them all
    // ended sets it and still answers false: if that happens at 10.0 s, the answer turns true just
    // after 11.0 s. A session without results waits out the same second.
    if (_completeDelay) return DateTime::UtcNow() > *_completeDelay;
    for (const MatchResult& result : _results) {
        if (!result.StoreTask.IsDone()) return false;
        if (HasFailed(result.StoreTask)) {
            Debug::LogError("[GM_Session] - EndingWait: Some exception while store battle results for player {0}",
                            result.Player.Id);
        }
    }
    _completeDelay = DateTime::UtcNow().AddSeconds(kDeliverySeconds);
    return false;
}

Task<> MatchResultManager::StoreFinishedPlayer(const SafeEntityManager& manager, Entity playerEntity,
                                               Entity sessionEntity, GameModeData& session, ClientApi clientApi) {
    auto& player = manager.GetComponentData<PlayerData>(playerEntity);
    if (player.IsFinisher() || player.IsLeaver()) return {};

    session.SetState(GameMode::EState::Ending, player.Id);
    const BattleResults results = GetBattleResults(manager, sessionEntity, session, player);
    player.SetIsFinisher(true);
    GetMatchResultsStorage(session).PlayedToTheEnd.Set(player.Id.Player(),
                                                       session.State() > GameMode::EState::GameLoop);
    if (player.IsRealGamer()) return StoreAndNotify(manager, sessionEntity, player, results, std::move(clientApi));

    // Dropping the task only gives up the wait for the rewards. The store itself was spawned and
    // runs on, and IsAllStoreCompleted still counts it.
    static_cast<void>(AddResult(session, results, player));  // for the statistics alone
    return {};
}

Task<> MatchResultManager::StoreLeaverPlayer(const SafeEntityManager& manager, Entity playerEntity,
                                             Entity sessionEntity, GameModeData& session, ClientApi clientApi) {
    auto& player = manager.GetComponentData<PlayerData>(playerEntity);
    if (player.IsFinisher() || player.IsLeaver()) return {};

    // Must precede the call of StoreAndNotify, which copies the player: the flag in that copy
    // chooses between "left" and "success" and keeps leavers from the onboarding preload.
    player.SetIsLeaver(true);
    player.LeaveBattleTime = DateTime::UtcNow();
    const BattleResults results = GetLeaverResults(session, player);
    session.SetState(GameMode::EState::Ending, player.Id);
    return StoreAndNotify(manager, sessionEntity, player, results, std::move(clientApi));
}

Task<> MatchResultManager::StoreAndNotify(SafeEntityManager manager, Entity sessionEntity, PlayerData player,
                                          BattleResults results, ClientApi clientApi) {
    // A failed store throws here, and then neither the Done state nor the messages nor the
    // analytics follow.
    const Bytes rewards = co_await AddResult(manager.GetComponentData<GameModeData>(sessionEntity), results, player);
    // Looked up afresh, since a reference taken before the wait may no longer point at the
    // session's data.
    auto* session = &manager.GetComponentData<GameModeData>(sessionEntity);
    session->SetState(GameMode::EState::Done, player.Id);
    if (clientApi) {
        clientApi->TakeRewards(rewards, player.Id.Raw(), session->SessionId());
        clientApi->TakeResults(WithoutIdentity(results), session->SessionId(), session->BattleKey.ToString());
    }
    AnalyticsBattleFinish(player.Uid, *session, player, results, results.WinState,
                          player.IsLeaver() ? "left" : "success");
    if (!player.IsLeaver() && session->MatchId() == kOnboardingMatch) Analytics::Preload(kOnboardingAppliedStep);
}

Task<Bytes> MatchResultManager::AddResult(const GameModeData& session, const BattleResults& battleResult,
                                          const PlayerData& player) {
    return GetMatchResultsStorage(session).AddResult(battleResult, player);
}

MatchResultManager::MatchResults& MatchResultManager::GetMatchResultsStorage(const GameModeData& session) {
    // A session not seen before gets an empty entry, even if the caller only asks. The reference
    // stays good while other sessions are added, until this one is cleared.
    return _matchResultStoreTask[session.SessionId()];
}

const std::vector<MatchResultManager::MatchResult>& MatchResultManager::GetMatchResults(const GameModeData& session) {
    return GetMatchResultsStorage(session).Results();
}

bool MatchResultManager::IsAllStoreCompleted(const GameModeData& session) {
    return GetMatchResultsStorage(session).IsAllStoreCompleted();
}

void MatchResultManager::ClearMatchResults(const GameModeData& session) {
    _matchResultStoreTask.erase(session.SessionId());
}

}  // namespace modes
