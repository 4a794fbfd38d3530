#pragma once

#include "lobby_service/matchmaker/running_match.h"
#include "lobby_ui/layer.h"
#include "ui/binding/collection.h"
#include "ui/windows/ui_window.h"

namespace gamedata {
class MatchInfo;
}

namespace lobby_ui {

/// One public match that the match maker lists.
class MatchBrowserItemViewModel final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<MatchBrowserItemViewModel>& type);

    void Setup(const RunningMatch& match, Callback<EntityType> onJoinMatch);
    std::string PlayersCount() const;
    std::string TimeToJoin() const;
    void OnClickJoin() { _onClickJoinMatch(_match.MatchType); }

private:
    RunningMatch _match;
    Callback<EntityType> _onClickJoinMatch;
    const MatchInfo* _info = nullptr;
    const MatchSetting* _settings = nullptr;
};

/// The running public matches of the match maker that this release knows, each joined through `onJoinMatch`.
Collection RunningMatchItems(const Callback<EntityType>& onJoinMatch);

/// The public matches that can be joined, and the ways into a private room.
class MatchBrowserWindow final : public SimpleOpenUIWindow<MatchBrowserWindow> {
public:
    static void Describe(TypeBuilder<MatchBrowserWindow>& type);

    Collection MatchBrowserItems() const;
    Task<> Refresh();
    void JoinMatch();
    void OpenPrivateMatch();

    void Show(bool fromHistory) override;

    std::string InputMatchId;
};

}  // namespace lobby_ui
