#pragma once

#include "gamedata/economy/loot_box_info.h"
#include "lobby_ui/layer.h"
#include "profile/loot/box_store.h"
#include "ui/binding/collection.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {

enum class ETimerLootboxState : int32_t { Empty, BuySlot, Accelerate, Open };

/// A slot for a box.
struct LootboxViewModelData {
    static constexpr uint8_t kNotHeld = 255;  // as index: it is bought when it is opened

    BoxStore Box;
    ELootBoxType Group = ELootBoxType::Timer;
    uint8_t Index = 0;
};

/// One slot of the player's boxes, and what can be done with it.
class LootBoxViewModel final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<LootBoxViewModel>& type);

    void Setup(const LootboxViewModelData& data);
    ETimerLootboxState TimerLootboxState() const;
    /// How far the box's timer has run, from 0 to 1; 0 for an empty slot.
    float Progress() const;

    void Update() override;

private:
    const LootBoxInfo* Info() const;
    TimeSpan LeftTime() const { return _data.Box.IsTimer() ? _data.Box.LeftTime() : TimeSpan(); }
    Price OpenPrice() const;
    Price AcceleratePrice() const;

    // The slot may be made anew while these wait, so they belong to its window and take what they need.
    void Run(Task<> request);
    static Task<> Open(LootboxViewModelData slot, Price price);
    static Task<> Accelerate(uint8_t index, Price price);
    static Task<> BuySlot();

    LootboxViewModelData _data;
    float _nextTick = 0;
};

/// The player's boxes, and the box of the player's league.
class LootWindow final : public SimpleOpenUIWindow<LootWindow> {
public:
    static void Describe(TypeBuilder<LootWindow>& type);

    void Show(bool fromHistory) override;

private:
    Collection LootBoxes() const;

    Handle<LootBoxViewModel> _leagueBox;
};

}  // namespace lobby_ui
