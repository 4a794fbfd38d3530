#pragma once

#include "gamedata/economy/loot_box_info.h"
#include "lobby_ui/layer.h"
#include "profile/loot/box_store.h"
#include "ui/binding/collection.h"
#include "ui/widgets/custom_scroll_rect.h"
#include "ui/windows/choose_popup_view.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {

class LootWindow;

enum class ETimerLootboxState : int32_t { Empty, BuySlot, Accelerate, Open };

/// A slot for a box.
struct LootboxViewModelData {
    static constexpr uint8_t kNotHeld = 255;  // as index: it is bought when it is opened

    /// The box's design record, looked up on first use; null for an empty slot.
    const LootBoxInfo* Info() const {
        if (!_info && !IsNone()) _info = BoxStore.Type.TypedInfo<LootBoxInfo>();
        return _info;
    }
    bool IsNone() const { return BoxStore.IsNone(); }

    profile::BoxStore BoxStore;
    ELootBoxType Group = ELootBoxType::Timer;
    uint8_t Index = 0;
    mutable const LootBoxInfo* _info = nullptr;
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
    const LootBoxInfo* Info() const { return _data.Info(); }
    TimeSpan LeftTime() const { return _data.BoxStore.IsTimer() ? _data.BoxStore.LeftTime() : TimeSpan(); }
    Price OpenPrice() const;
    Price AcceleratePrice() const;
    Sprite Icon() const;
    /// The window that the slot stands in; null outside one, where a slot asks nothing and rebinds nothing.
    LootWindow* Window() const;

    void BuyLootbox();
    void AccelerateLootboxClick();
    /// Asks in one of the window's popups whether to pay the price, and sends the request on a yes. Says so at once
    /// when the money is short.
    void AskThenRun(ChoosePopupView& (LootWindow::*popup)() const, Price price,
                    std::function<Task<>(Handle<LootWindow>, Price)> request);

    // The slot may be made anew while these wait, so they belong to its window, if any, and take what they need. The
    // window is rebound after a request that went through, and only then.
    void Run(Task<> request);
    static Task<> Open(Handle<LootWindow> window, LootboxViewModelData slot, Price price);
    static Task<> Accelerate(Handle<LootWindow> window, uint8_t index, Price price);
    static Task<> BuySlot(Handle<LootWindow> window);

    LootboxViewModelData _data;
    float _nextTick = 0;
};

/// The player's boxes, and the box of the player's league.
class LootWindow final : public SimpleOpenUIWindow<LootWindow> {
public:
    static void Describe(TypeBuilder<LootWindow>& type);

    void Show(bool fromHistory) override;
    void Update() override;

    ChoosePopupView& AccelerateBoxPopup() const { return *_accelerateBoxPopup; }
    ChoosePopupView& BuyBoxPopup() const { return *_buyBoxPopup; }

    // The arrows at the ends of the strip of slots, and the push that they give it.
    bool LeftArrowActive() const;
    bool RightArrowActive() const;
    void MoveLeftButton();
    void MoveRightButton();

private:
    Collection LootBoxes() const;
    static void SetupLootboxView(LootBoxViewModel& view, const LootboxViewModelData& data);

    Handle<ChoosePopupView> _accelerateBoxPopup;
    Handle<ChoosePopupView> _buyBoxPopup;
    Handle<CustomScrollRect> _containerScrollRect;
    Handle<LootBoxViewModel> _leagueBox;
};

}  // namespace lobby_ui
