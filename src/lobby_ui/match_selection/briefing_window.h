#pragma once

#include "engine/canvas/graphics/sprite.h"
#include "gamedata/ids/entity_type.h"
#include "gamedata/weapons/weapon_item.h"
#include "lobby_ui/layer.h"
#include "lobby_ui/leaderboards/leaderboard_view_models.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {

class LobbyLookAround;
class MatchSettingViewModel;
class WeaponViewModel;

/// The last screen before a match: its card, the player's kit, and the way in. It keeps asking for a match that is
/// still gathering its players.
class BriefingWindow final : public UIWindow {
public:
    struct HistoryDataClass {
        EntityType MatchId;
        bool AutoPlay = false;
    };

    struct Opener : OpenerBase<BriefingWindow> {
        WindowHandle Open(EntityType matchId, bool autoPlay) {
            return OpenerBase::Open(std::make_shared<HistoryDataClass>(HistoryDataClass{matchId, autoPlay}));
        }
    };

    static void Describe(TypeBuilder<BriefingWindow>& type);

    BriefingWindow() { MakeBindUnready(); }

    int Consumables_MedKit() const;
    int Consumables_Ammo() const;
    int Consumables_Drone() const;
    float XpCoinMultiplier() const;
    bool IsArenaAndOffline() const;

    /// 0 for the match's rewards, 1 for its leaderboard.
    int RewardView() const { return _rewardView; }
    void SelectRewardView(int view);

    /// Does nothing while an attempt is under way.
    void Play();
    bool AutoPlayActive() const { return _timeWhenAutoPlay != kInfinity; }
    int AutoPlaySecondsLeft() const;
    void DisableAutoPlay();
    bool IsWaitingArenaStart() const { return _arenaStartWaitTime.has_value(); }
    int WaitingArenaSeconds() const;
    void CancelWait();

    void OpenWeaponUpgrade();
    void OpenArsenal();
    void OpenArmorUpgrade();
    void OpenSkinsWindow();
    void OpenBordWindow();

    void Show(bool fromHistory) override;
    void Hide(bool toHistory) override;
    void MakeBindReadyAndRebindAll() override;
    void Update() override;

private:
    Task<> AttemptToPlay();
    void UpdateBoard();

    Handle<WeaponViewModel> _weaponViewModel;  // may be absent
    Handle<MatchSettingViewModel> _matchViewModel;
    Handle<LeaderboardViewModelLite> _boardViewModel;
    Handle<LobbyLookAround> _lobbyLookAround;
    uint8_t _secondsForAutoPlay = 5;

    EntityType _matchId;
    WeaponItem _weaponItem;
    int _rewardView = 0;
    float _timeWhenAutoPlay = kInfinity;
    std::optional<float> _arenaStartWaitTime;  // when the first wait began, on the unscaled clock
    /// Cancels the latest play attempt's retry.
    std::function<void()> RequestCancelWait;
};

/// A long wait is cut short, so that the match maker keeps the player's place.
float SecondsUntilRetry(uint8_t prepareTime);

}  // namespace lobby_ui
