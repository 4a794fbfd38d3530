/*
 * Fetches leaderboards and hands them to windows through one cache that is shared for the run. A
 * synced board first reaches BoardCache, which merges it with generated entries and stamps the
 * time, and then the windows that are connected, which read the merged result back from the cache.
 * This depends on the cache connecting to the sync signal before a window does.
 * GetLeaderboardScoreResult serves callers that wait for a value, while GetLeaderBoard reports
 * through UpdateScore.
 */
#include "lobby_ui/leaderboards/leaderboard_window_base.h"

#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "lobby_service/matches/leaderboard.h"
#include "net/game/game.h"

namespace lobby_ui {

namespace {

// A board whose sync never comes (the service is offline or knows no such board) asked again for ever.
constexpr int kMostBoardRequests = 3;

/// The merged boards of the run.
class BoardCache : public Trackable {
public:
    // Gives null for a board that is unknown or too old: 179 seconds still count as fresh, 180 do
    // not. The pointer leads into the map, where Expect erases the entry and Merge overwrites it,
    // so copy the result before waiting.
    const ScoreResult* Fresh(EntityType id) const {
        const auto entry = _scores.find(id);
        const bool fresh = entry != _scores.end() && Time::Now() - entry->second.Time < kFreshSeconds;
        return fresh ? &entry->second.Result : nullptr;
    }

    /// The cache hears of the board before any window that subscribes after this call.
    void Expect(EntityType id) {
        // With the old entry gone, Fresh stays null until a new sync is merged. The cache connects
        // on the first call alone and then listens for the rest of the run.
        _scores.erase(id);
        if (!std::exchange(_listening, true))
            Game::ProfileDistributor().OnSyncLeaderboard.Connect(this, &BoardCache::Merge);
    }

private:
    static constexpr float kFreshSeconds = 180;
    static constexpr int kRows = 100;

    struct Entry {
        float Time = 0;
        ScoreResult Result;
    };

    void Merge(EntityType id, const ScoreResult& synced) {
        const auto& activity = id.RequiredInfo<RewardedActivityInfo>();
        if (activity.GetAllAffectedBoards().empty()) return;  // an activity without boards read past its list
        const std::string& myId = Game::ProfileCache().PublicId();
        FakeLeaderboard filler(EPeriodExt::GetStartTime(activity.Period(), id),
                               EPeriodExt::GetEndTime(activity.Period(), id), id);
        // An own id that does not parse is replaced by a default PublicId.
        _scores[id] = {Time::Now(),
                       filler.GenerateFakeResult(synced, kRows, activity.GetAllAffectedBoards().front()->TopFakedScore,
                                                 PublicId::IsValid(myId) ? PublicId::Parse(myId) : PublicId())};
    }

    std::unordered_map<EntityType, Entry> _scores;
    bool _listening = false;
};

}  // namespace

void LeaderboardWindowBase::Describe(TypeBuilder<LeaderboardWindowBase>& type) {
    type.Base<UIWindow>();
}

Task<ScoreResult> LeaderboardWindowBase::GetLeaderboardScoreResult(EntityType id) {
    BoardCache& cache = Service<BoardCache>();
    // Stops as soon as a sync has been merged. One good answer means one request, and three
    // answers without the board end in an empty result.
    for (int request = 0; request < kMostBoardRequests && !cache.Fresh(id); ++request) {
        cache.Expect(id);
        co_await Game::ProfileApi().GetLeaderboard(id);
    }
    co_return cache.Fresh(id) ? *cache.Fresh(id) : ScoreResult();
}

Task<> LeaderboardWindowBase::GetLeaderBoard(EntityType id) {
    ShowStandby =
        id.RequiredInfo<RewardedActivityInfo>().Period() == EPeriod::Season && Game::Info().Matches().SeasonInStandby();
    // Standby applies to season boards alone, and nothing is requested during it.
    if (ShowStandby) co_return;
    ShowLoader = true;
    BoardCache& cache = Service<BoardCache>();
    if (cache.Fresh(id)) {
        // A copy, because the entry may be erased or overwritten during the two frames of waiting.
        const ScoreResult cached = *cache.Fresh(id);
        co_await DelayFrames(2);
        ShowLoader = false;
        co_return UpdateScore(id, cached);
    }
    cache.Expect(id);
    auto& synced = Game::ProfileDistributor().OnSyncLeaderboard;
    // Disconnecting first leaves one connection however often boards are requested, so a sync is
    // not handled twice.
    synced.Disconnect(this);
    synced.Connect(this, &LeaderboardWindowBase::ProfileDistributor_OnSyncLeaderboard);
    co_await Game::ProfileApi().GetLeaderboard(id);
}

void LeaderboardWindowBase::ProfileDistributor_OnSyncLeaderboard(EntityType id, const ScoreResult& score) {
    constexpr const char* kLine = "[LeaderboardWindowBase] - ProfileDistributor_OnSyncLeaderboard: ";
    EngineLog::Info(Format("{0}{1}", kLine, id));
    const ScoreItem& me = score.Me;
    EngineLog::Info(Format("{0}my score: uid:{1} empty:{2} nick:{3} place:{4} score: {5}", kLine,
                           me.PublicId.ToString(), me.IsEmpty(), me.Nick, me.Place, me.Score));
    for (const ScoreItem& row : score.Top) {
        EngineLog::Info(Format("{0}uid:{1} empty:{2} nick:{3}  place:{4} score: {5}", kLine, row.PublicId.ToString(),
                               row.IsEmpty(), row.Nick, row.Place, row.Score));
    }
    // The raw result is only logged. What the window shows is the merged one, which is null if
    // Merge skipped the activity.
    const ScoreResult* merged = Service<BoardCache>().Fresh(id);
    if (!merged) return;
    std::string top;
    for (const ScoreItem& row : merged->Top) top += row.ToString();
    Debug::Log("[ContractWindow]: Get fake leaderboard. \nTop: {0} \nMe: {1} ", top, merged->Me.ToString());
    ShowLoader = false;
    UpdateScore(id, *merged);
}

}  // namespace lobby_ui
