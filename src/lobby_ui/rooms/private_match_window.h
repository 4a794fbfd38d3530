#pragma once

#include "framework/messages/api_response.h"
#include "lobby_service/matchmaker/running_match.h"
#include "lobby_ui/layer.h"
#include "ui/binding/collection.h"
#include "ui/windows/choose_popup_view.h"
#include "ui/windows/ui_window.h"

namespace gamedata {
class MatchInfo;
}

namespace lobby_ui {

class GlobalMapWindow_MatchTab;
class MetaGameView;

/// One member of a private room.
class PrivateMatchPlayerViewModel final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<PrivateMatchPlayerViewModel>& type);

    void Setup(const RunningMatch::Player& player);

private:
    RunningMatch::Player _player;
};

/// A private room, in which players gather by its code until the first of them, the leader, launches the battle.
/// Its data is the room's BattleConnectData.
class PrivateMatchWindow final : public UIWindow {
public:
    static void Describe(TypeBuilder<PrivateMatchWindow>& type);

    static bool IsInviteValid(const std::string& matchCodeString);
    static bool IsInRoom(const std::string& matchCodeString);
    // These end with the window on view. Spawn them on something that the lobby outlives.
    static Task<> CreateMatchAsync(MetaGameView& metaGameView);
    static Task<EMessageStatus> JoinMatchAsync(MetaGameView& metaGameView, std::string matchCodeString);

    /// The code, in lower case.
    std::string MatchId() const;
    bool Joined() const;
    bool IsAdmin() const;
    bool IsAdminReady() const;
    bool IsMatchStarting() const { return _isStartingMatch || _match.State != EMatchState::Prepare; }
    std::string MatchTimer() const;
    int MatchPlayType() const { return static_cast<int>(_customSettings.PlayType); }
    void SetMatchPlayType(int playType);

    Task<> SetReadyAsync();
    Task<> LaunchMatchAsync();
    Task<> LeaveMatchAsync();

    bool TryGoBack() override;
    void Show(bool fromHistory) override;
    void Hide(bool toHistory) override;
    void Update() override;

    std::string InputMatchId;

private:
    Collection Players() const;
    void EnterRoom();
    Task<> SetupAsync();
    void RefreshPlayersList() { Spawn(RefreshPlayersListAsync(_refreshCancel.Renew())); }
    Task<> RefreshPlayersListAsync(CancellationToken token);
    void MatchMakerCacheOnMatchListUpdated();
    void TakeListing(const RunningMatch& listing);
    /// Out of a room that is gone, or that the player is no longer in.
    void ForgetRoom();
    void OnMatchPicked(const MatchInfo& match);
    void JoinBattleUnlessJustTried();

    /// The window that shows the player's room; a lobby left for a battle takes it with it.
    static Handle<PrivateMatchWindow> _activeWindow;

    Handle<GlobalMapWindow_MatchTab> _matchTab;
    Handle<ChoosePopupView> _confirmLeavePopup;

    /// In the service's order, the leader first; empty until a listing of the room arrives, and again after a leave.
    std::vector<RunningMatch::Player> _players;
    RunningMatch _match;  // the last listing
    EntityType _matchType;
    BattleMatchSetting::CustomSettings _customSettings;
    CancellationSource _refreshCancel;
    std::optional<bool> _isAdminCache;
    float _setupAsyncTime = 0;
    int _pendingSetups = 0;
    std::optional<float> _loadBattleStartedTime;
    bool _isStartingMatch = false;
};

}  // namespace lobby_ui
