#pragma once

#include "framework/audio/audio_item.h"
#include "hud/results/ladder_bar.h"
#include "hud/results/match_outcome.h"
#include "services/analytics/analytics.h"
#include "ui/binding/collection.h"
#include "ui/binding/data_store.h"

namespace engine {
class TimelinePlayer;
}

namespace hud {

class PlayerUI;

/// The last screen of a battle: the player's figures, the goals and what they paid, and the ways on.
class MatchSummaryWindow final : public UIWindow {
public:
    struct Opener : OpenerBase<MatchSummaryWindow> {
        WindowHandle Open(const MatchInfo& info, MatchData prevData, const BattleResults& battleStats,
                          const Bytes& battleRewards, bool inQueue);
    };

    static void Describe(TypeBuilder<MatchSummaryWindow>& type);

    void Awake() override;
    void Show(bool fromHistory) override;
    void Hide(bool toHistory) override;
    /// Behind it lies an empty battle.
    bool TryGoBack() override { return false; }
    /// Filled up to the coins paid, out of the most that the match can pay.
    const DeltaProp& CoinsRewarded() const { return _coinsRewarded; }
    /// As granted, and tripled by a watched advert.
    const BattleRewards& Rewards() const { return _outcome.Rewards; }

private:
    PlayerUI& Screen() const;
    std::string ModeName() const;
    std::string MapModeName() const;
    bool IsOnboardingGroup() const;
    bool ShowNextBattle() const;
    Collection RewardConditions();
    Collection Flags();
    /// A flag's text stands on one line.
    std::string GoalText(const SimpleReward& goal, bool isFlag) const;

    // The reveal
    Task<> AnimateWindow();
    Task<> FillBarsAsync();
    /// From the right, to where it rests.
    void MoveIn(BindableDataStore& widget, Vec3 rest);
    void SetupRewards();

    // The buttons
    Task<> ShowAllMatchRewards();
    void BattleNext();
    Task<> BattleRestart();
    void OpenStats();
    Task<> ShowAds();
    void AnalyticsShowAds(Analytics::EAdsState showResult) const;

    AudioItem _onOpen;
    Handle<TimelinePlayer> _animation;  // plays the window's clip while enabled
    Handle<BindableDataStore> _coinsRewardPrefab, _xpRewardPrefab, _xp2RewardPrefab, _mainRewardPrefab;
    Vec3 _initialCoinsPos, _initialXpPos, _initialXp2Pos, _initialMainPos;  // where they rest, from their anchors

    MatchOutcome _outcome;
    DeltaProp _coinsRewarded;
    LadderBar _expPoints;
    int _initialCoins = 0;  // -1 once an advert has been broken off
    bool _isStartBattleInProgress = false;
};

}  // namespace hud
