/*
 * Works out what a point on a map picture shows: whether a group's matches open that map, from
 * which level, and how many players to display there. The queries turn the index into a map
 * through MapAt and scan the group's matches afresh on each call, so nothing is cached between
 * them. The crossfade stands apart and keeps its state in tweens tied to an owner.
 */
#include "lobby_ui/world_map/map_points.h"

#include "engine/canvas/canvas.h"
#include "engine/tween/tween.h"
#include "gamedata/design_data.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/window_header.h"

namespace lobby_ui {

EntityType MapAt(int index) {
    return EntityType::GetMapType(static_cast<uint8_t>(index));
}

// With locks 7 and 4 on the map the result goes 255, 7, 4; a map without matches keeps the
// starting 255.
int MapOpeningLevel(const MatchGroupInfo& group, int index) {
    int level = kMapNeverOpens;
    for (const MatchInfo* match : group.GetMatches()) {
        if (match->MapId() == MapAt(index)) level = std::min(level, match->LevelLock());
    }
    return level;
}

bool HasMatchesOnMap(const MatchGroupInfo& group, int index) {
    const auto& matches = group.GetMatches();
    return std::any_of(matches.begin(), matches.end(),
                       [&](const MatchInfo* match) { return match->MapId() == MapAt(index); });
}

bool IsMapLockedFor(const MatchGroupInfo& group, int index) {
    // The match test is needed beside the level test: for a map without matches a player of level
    // 255 would pass, as 255 < 255 is false.
    return !HasMatchesOnMap(group, index) || PlayerLevel() < MapOpeningLevel(group, index);
}

std::string MapOnlineCount(int index) {
    if (IsOffline()) return "-";
    const float players =
        static_cast<float>(Game::Network().OnlineCount()) * MapAt(index).RequiredInfo<MapInfo>().FakeOnlineWeight;
    return WindowHeaderViewModel::FormatOnlineCount(Truncate(RoundHalfEven(players)));
}

void CrossfadeMapPictures(const Trackable* owner, CanvasGroup& shown, CanvasGroup& hidden) {
    constexpr float kFadeSeconds = 0.5f;
    Tween::KillOwnedBy(owner, true);
    // Must follow the kill: finishing an earlier fade switches off the picture it was hiding,
    // which on a quick reversal is the one to show now.
    shown.Owner().SetActive(true);
    Tween::To(owner, shown.Alpha(), 1.0f, kFadeSeconds,
              [shownGroup = Handle<CanvasGroup>(&shown), hiddenGroup = Handle<CanvasGroup>(&hidden)](float alpha) {
                  shownGroup->SetAlpha(alpha);
                  hiddenGroup->SetAlpha(1 - alpha);
              })
        .OnComplete([hiddenGroup = Handle<CanvasGroup>(&hidden)] {
            if (hiddenGroup) hiddenGroup->Owner().SetActive(false);
        })
        .SetId(owner);
}

}  // namespace lobby_ui
