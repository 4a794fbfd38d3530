#pragma once

#include "engine/animation/animation.h"
#include "engine/tween/tween.h"
#include "framework/audio/audio_item.h"
#include "gamedata/economy/shop_loot_box_info.h"
#include "lobby_service/host/profile_client_distributor.h"
#include "lobby_ui/rewards/reward_strip.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {

/// Shows what the player has just gained. A box waits for a click before it opens.
class LootBoxRewardsWindow : public UIWindow {
public:
    struct Opener : OpenerBase<LootBoxRewardsWindow> {
        /// Loot that comes while the window is open waits its turn.
        WindowHandle Open(const GainedLoot& loot);
    };

    static void Describe(TypeBuilder<LootBoxRewardsWindow>& type);

    static constexpr std::string_view kIdleClip = "LootboxRewardsWindowAnimationIdle";
    static constexpr std::string_view kOpenClip = "LootboxRewardsWindowAnimationOpen";

    void Awake() override;
    void Show(bool fromHistory) override;
    bool IsAnimationDone() const { return _isAnimationDone; }
    /// The text key of the heading.

    /// The opening's steps: the closed box waits, frozen, for a tap, and bursts; at the opening's end the list fills.
    Task<> WaitTapOnWindow();
    void AnimationDone() { BindScrollRewards(); }
    /// Runs or freezes every clip of the window.
    void WindowAnimationState(bool value);
    /// Nothing for an empty loot.
    std::vector<LootItem> LootItemsEnumerator() const;
    /// Sets up the card of one item of the list.
    void ItemSetup(RewardViewModel& widget, LootItem item) const;

protected:
    virtual GainedLoot ShownLoot() const { return HistoryData().As<GainedLoot>(); }

private:
    const LootBoxInfo* Box() const;
    /// False where the window lacks the clip.
    bool PlayClip(std::string_view name);
    Task<> OpenBox();
    void BindScrollRewards();
    /// Presents each temporary weapon, and then closes.
    Task<> Leave();

    Handle<ScrollRect> _scroll;
    ObjectTemplate _rewardPrefab;  // a RewardViewModel
    Handle<Object> _closedBox;
    Handle<Animation> _animation;  // none where the window has no clips
    AudioItem _openLootboxAudio;
    float _shakePower = 0.015f;
    float _shakeDuration = 0.15f;  // seconds

    GainedLoot _gainedLoot;
    bool _isAnimationDone = false;
};

/// Shows what a box holds for sure apart from what it may draw, and sells it if it is the shop's.
class LootInfoWindow final : public UIWindow {
public:
    enum class ELabelState : int32_t { ItemsInLootbox, ObtainNewLootbox };

    struct Data {
        bool operator==(const Data&) const = default;

        LootItem Box;
        ELabelState Label = ELabelState::ItemsInLootbox;
    };

    struct Opener : OpenerBase<LootInfoWindow> {
        WindowHandle Open(LootItem box, ELabelState label = ELabelState::ItemsInLootbox);
    };

    static void Describe(TypeBuilder<LootInfoWindow>& type);

    void Show(bool fromHistory) override;

private:
    const ShopLootBoxInfo* ShopBox() const { return dynamic_cast<const ShopLootBoxInfo*>(_lootBoxInfo); }
    Task<> Buy(EMultiplyBuy amount);
    Sprite Icon() const;
    EMultiplyBuy MultiplyBuyState() const;
    int MultiplyBuyCount() const { return static_cast<int>(MultiplyBuyState()); }
    Price PriceOf(int boxes) const { return _lootBoxInfo ? _lootBoxInfo->OpenPrice * boxes : Price(); }
    /// What buying that many takes from the player now.
    Price ChargedFor(int boxes) const;

    Handle<ScrollRect> _scroll;
    ObjectTemplate _rewardPrefab;  // a RewardViewModel
    LootItem _lootReward;          // the box, with the count as its value
    ELabelState _labelState = ELabelState::ItemsInLootbox;
    const LootBoxInfo* _lootBoxInfo = nullptr;
};

}  // namespace lobby_ui
