#pragma once

#include "engine/animation/animation.h"
#include "framework/audio/audio_item.h"
#include "lobby_ui/rewards/reward_strip.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {

/// Base of the windows that hail a step up a ladder and list what it brought.
class PromotionWindow : public UIWindow {
public:
    static void Describe(TypeBuilder<PromotionWindow>& type);

    /// The coins of the rewards are heard once the opening clip has ended.
    void OnOpenAnimationFinish();
    /// Shows one reward of the step as a gain.
    static void ItemSetup(RewardViewModel& widget, LootItem record);

protected:
    /// `items` come first. Boxes are not listed; in the lobby each gets a window of its own.
    void Present(std::vector<LootItem> items, const LootReward& loot, bool fromHistory);

private:
    Task<> PlayOpening();

    Handle<ScrollRect> _scroll;  // of the reward cards
    ObjectTemplate _rewardPrefab;
    Handle<Animation> _openAnimation;  // played as the window shows; may be absent
    LootReward _lootResult;
};

/// The player has reached a new level.
class LevelUpWindow final : public PromotionWindow {
public:
    struct Data {
        bool operator==(const Data&) const = default;

        LootReward Reward;
        EntityType MatchId;
    };

    struct Opener : OpenerBase<LevelUpWindow> {
        WindowHandle Open(const LootReward& reward, EntityType matchId, EOpenType openType = EOpenType::Open) {
            return OpenerRoot::Open(Data{reward, matchId}, openType);
        }
    };

    static void Describe(TypeBuilder<LevelUpWindow>& type);

    void Show(bool fromHistory) override;

private:
    Sprite LocationImage() const;

    EntityType _matchId;
    float _scrollWidth_VOMK = -463;  // offered to the scene
};

/// The player has reached a new rank.
class RankUpWindow final : public PromotionWindow {
public:
    struct Opener : OpenerBase<RankUpWindow> {
        WindowHandle Open(const LootReward& reward) { return OpenerRoot::Open(reward); }
    };

    static void Describe(TypeBuilder<RankUpWindow>& type);

    void Show(bool fromHistory) override;

private:
    int Rank() const;
};

}  // namespace lobby_ui
