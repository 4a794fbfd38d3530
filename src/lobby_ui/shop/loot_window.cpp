/*
 * Shows the player's boxes as slots and carries out what a click on one asks for. The window
 * builds a list of slot data from the cached profile, and each entry is copied into a view whose
 * bound properties are worked out from that copy and the profile when read. Clicks that cost money
 * go through a check of the player's funds and a question, then a static task sends the request
 * and, on success, rebinds the window so that the list is built afresh. The league's box is a
 * separate view, filled when the window is shown and not part of the list. Timers and scroll
 * arrows have no event behind them here, so the Update methods poll them.
 */
#include "lobby_ui/shop/loot_window.h"

#include "engine/frame/time.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/rewards/reward_links.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/shop/shop_item_view_model.h"
#include "services/analytics/analytics.h"

namespace lobby_ui {
namespace {

namespace Ingame = Analytics::Ingame;

// Logs a failure under the operation's name and hands the result back, so a caller can await, log
// and leave in a single condition.
bool BoxRequestSucceeded(ApiResponse response, std::string_view operation) {
    if (!response.IsOk()) Debug::LogError("[{0}] - {1}: {2}", "LootWindow", operation, response.Status);
    return response.IsOk();
}

// The order matters to the text patterns: the amount is the first parameter and the currency's key
// the second.
TextParams AmountAndCurrency(Price price) {
    return {price.Amount, ECurrencyExtensions::GetLocalizationKey(price.Currency)};
}

/// How much of one thing the player has.
template <auto Count>
int StockOf(const LootWindow&) {
    // The getter is a template argument, so each binding gets a plain function of its own. The
    // window is not used: the figure comes from the cached profile at the moment of reading.
    return (net::Game::ProfileCache().Resources().*Count)();
}

// Does nothing outside the lobby, where the lobby view that owns the popup is not asked for.
void OpenNotEnoughMoney(Price price) {
    if (IsInLobby()) MetaGameView::Current().OpenNotEnoughMoneyPopup(price);
}

}  // namespace

void LootBoxViewModel::Describe(TypeBuilder<LootBoxViewModel>& type) {
    using Self = LootBoxViewModel;
    type.Base<APropertyBindableBehaviour>()
        .Bindable("Icon", &Self::Icon)
        .Bindable("TimerBoxIndex",
                  [](const Self& self) -> int {
                      // A box without a timer has no place among the timer slots, so it reports
                      // 255 in place of its index.
                      return self._data.BoxStore.IsTimer() ? self._data.Index : LootboxViewModelData::kNotHeld;
                  })
        .Bindable("LootboxType",
                  [](const Self& self) {
                      // The missing record is tested before the next line reads it: an empty slot
                      // has none, and is shown as a timer box.
                      if (self._data.Group == ELootBoxType::Timer || !self.Info()) return ELootboxType::Timer;
                      return self.Info()->LootboxType;
                  })
        .Bindable("LootRewardCount",
                  [](const Self& self) { return std::to_string(self._data.BoxStore.RewardsCount()); })
        .Bindable("ShowTimer",
                  [](const Self& self) { return self._data.BoxStore.IsTimer() && self.LeftTime() > TimeSpan(); })
        .Bindable("IsOffline", [](const Self&) { return !net::Game::Network().IsOnline(); })
        .Bindable("IsBoxNull", [](const Self& self) { return self._data.IsNone(); })
        .Bindable("TimerLootboxState", &Self::TimerLootboxState)
        // The hours run on past a day: wrapped at 24, a box of a day and more showed the hours of its last day alone.
        .Bindable("TimeToOpen", [](const Self& self) { return ClockText(self.LeftTime()); })
        .Bindable("Progress", &Self::Progress)
        .Bindable("OpenPayBoxPrice",
                  [](const Self& self, std::string_view pattern) {
                      // An empty slot has no record to take a price from, so a default price fills
                      // the pattern.
                      return FormatParams(pattern, AmountAndCurrency(self.Info() ? self.Info()->OpenPrice : Price()));
                  })
        .Bindable("AcceleratePrice",
                  [](const Self& self, std::string_view pattern) {
                      return FormatParams(pattern, AmountAndCurrency(self.AcceleratePrice()));
                  })
        .Bindable("BuySlotPrice",
                  [](const Self&) { return static_cast<int>(net::Game::Info().Loot().BuySlotPrice.Amount); })
        .Callable("OpenRewardInfo", [](Self& self) { OpenLootInfo(self.Owner(), self._data.BoxStore.LootReward()); })
        .Callable("OpenLootbox", [](Self& self) { self.Run(Open(self.Window(), self._data, self.OpenPrice())); })
        .Callable("BuyLootbox", &Self::BuyLootbox)
        .Callable("AccelerateLootboxClick", &Self::AccelerateLootboxClick)
        .Callable("BuySlot", [](Self& self) { self.Run(BuySlot(self.Window())); });
}

// Replaces the whole slot, the cached design record included, so nothing of the box shown before
// is left. The data must be in place before the rebind, which reads it.
void LootBoxViewModel::Setup(const LootboxViewModelData& data) {
    _data = data;
    MakeBindReadyAndRebindAll();
}

// Refreshes what changes with the clock about once a second, not on every frame: after a refresh
// at 12.3 the next comes at 13.3 or on the first frame after it.
void LootBoxViewModel::Update() {
    if (Time::Now() < _nextTick) return;
    _nextTick = Time::Now() + 1;
    RebindProperty({"TimerLootboxState", "TimeToOpen", "Progress", "AcceleratePrice"});
}

// The order of the tests decides the state. A slot still to be bought holds no box either, so it
// must be caught before the test for an empty one. With 2 slots available, index 2 gives BuySlot,
// while index 1 goes on to be Empty, Accelerate or Open. A box without a timer has no time left
// and so comes out as Open.
ETimerLootboxState LootBoxViewModel::TimerLootboxState() const {
    using enum ETimerLootboxState;
    if (_data.Group == ELootBoxType::Timer && _data.Index >= net::Game::ProfileCache().Loot().AvailableTimerSlots())
        return BuySlot;
    if (_data.BoxStore.IsNone()) return Empty;
    return LeftTime() > TimeSpan() ? Accelerate : Open;
}

// With 3600 seconds to open and 900 left this gives 1 - 0.25 = 0.75. The cast keeps the division
// in floating point; in whole numbers the bar would stand still until the end.
float LootBoxViewModel::Progress() const {
    if (!Info()) return 0;
    // A box that opens at once is all the way: divided by its zero time, the bar read as no number at all.
    return Info()->TimeToOpen == 0 ? 1 : 1 - static_cast<float>(LeftTime().TotalSeconds()) / Info()->TimeToOpen;
}

// Opening a timer box costs nothing, since the player pays with time, so it gets the default
// price, as an empty slot does.
Price LootBoxViewModel::OpenPrice() const {
    return Info() && !_data.BoxStore.IsTimer() ? Info()->OpenPrice : Price();
}

// The price falls as the timer runs, and a started unit counts in full: at 10 per hour, an hour
// and a half costs 15, and 1.55 hours come to 15.5 and cost 16. With no time left it is 0.
Price LootBoxViewModel::AcceleratePrice() const {
    const float hours = static_cast<float>(LeftTime().TotalHours());
    return {ECurrency::MoneyHard, static_cast<uint32_t>(std::ceil(hours * net::Game::Info().Loot().HardMoneyPerHour))};
}

Sprite LootBoxViewModel::Icon() const {
    return Info() ? UIInfo::Current().GetLootIcon(Info()->Icon) : Sprite();
}

LootWindow* LootBoxViewModel::Window() const {
    return Owner().GetInParent<LootWindow>();
}

// The slot is copied into the request, because this view may be given another box while the popup
// waits for an answer.
void LootBoxViewModel::BuyLootbox() {
    AskThenRun(&LootWindow::BuyBoxPopup, OpenPrice(),
               [slot = _data](Handle<LootWindow> window, Price price) { return Open(window, slot, price); });
}

// The price is fixed when the popup opens, so the figure the player agreed to is the one reported
// later, even if the timer has run on. The request itself carries the index and no price.
void LootBoxViewModel::AccelerateLootboxClick() {
    AskThenRun(
        &LootWindow::AccelerateBoxPopup, AcceleratePrice(),
        [index = _data.Index](Handle<LootWindow> window, Price price) { return Accelerate(window, index, price); });
}

void LootBoxViewModel::AskThenRun(ChoosePopupView& (LootWindow::*popup)() const, Price price,
                                  std::function<Task<>(Handle<LootWindow>, Price)> request) {
    // Funds are checked before the window is looked up, so a player who is short is told so even
    // where the slot stands outside a window.
    if (!net::Game::ProfileCache().Resources().CanPayPrice(price)) return OpenNotEnoughMoney(price);
    LootWindow* window = Window();
    if (!window) return;
    (window->*popup)().Open(
        {.TitleParams = AmountAndCurrency(price),
         .MessageIcon = Icon(),
         .OnRightChoiceClick = [window = Handle<LootWindow>(window), request, price](ChoosePopupView&) {
             // The answer may come after the window is gone, hence a handle tested at the click.
             // The lambda holds copies and not this view, which may have been set up anew by then.
             if (window) window->Spawn(request(window, price));
         }});
}

// A task given to the window does not depend on the slot that started it; without a window the
// slot has to carry it itself.
void LootBoxViewModel::Run(Task<> request) {
    if (LootWindow* window = Window())
        window->Spawn(std::move(request));
    else
        Spawn(std::move(request));
}

// A static coroutine with its parameters by value: the slot and the price live in its own frame
// and stay valid across the wait, whatever happens to the view.
Task<> LootBoxViewModel::Open(Handle<LootWindow> window, LootboxViewModelData slot, Price price) {
    IProfileApi& api = net::Game::ProfileApi();
    // The index tells the two cases apart: 255 marks a box not held yet, bought by type, one at a
    // time, while any other index names a box the player already has in that group.
    Task<ApiResponse> request = slot.Index == LootboxViewModelData::kNotHeld ? api.BuyBox(slot.BoxStore.Type, 1)
                                                                             : api.OpenBox(slot.Group, slot.Index);
    if (!BoxRequestSucceeded(co_await request, "OpenLootbox")) co_return;
    if (window) window->WindowRebindAll();
    // A timer box is opened without payment, so it is not reported as a purchase.
    if (!slot.BoxStore.IsTimer()) Ingame::PurchaseIngame("lootbox_open", price, Ingame::PurchaseDetails::LootBox(1));
}

Task<> LootBoxViewModel::Accelerate(Handle<LootWindow> window, uint8_t index, Price price) {
    const ApiResponse response = co_await net::Game::ProfileApi().AccelerateBox(index, true);
    // A failure ends in the popup about missing money, for the price agreed to, with no rebind and
    // no purchase reported.
    if (!response.IsOk()) co_return OpenNotEnoughMoney(price);
    if (window) window->WindowRebindAll();
    Ingame::PurchaseIngame("lootbox_accelerate", price, Ingame::PurchaseDetails::UnlockLootBox(1));
}

// The price is read once, so the same figure is checked, confirmed and reported. Each step ends
// the task if it fails, and the request is sent after all of them.
Task<> LootBoxViewModel::BuySlot(Handle<LootWindow> window) {
    const Price price = net::Game::Info().Loot().BuySlotPrice;
    if (!CheckCanPay(price)) co_return;
    // Outside the lobby there is no view to ask through, so the question is skipped and the
    // purchase goes ahead.
    if (IsInLobby() && !co_await MetaGameView::Current().OpenConfirmPaymentPopup(price)) co_return;
    if (!BoxRequestSucceeded(co_await net::Game::ProfileApi().BuySlot(), "BuySlot")) co_return;
    Ingame::PurchaseIngame("lootbox_buy_slot", price, Ingame::PurchaseDetails::BuySlot(1));
    if (window) window->WindowRebindAll();
}

void LootWindow::Describe(TypeBuilder<LootWindow>& type) {
    using Self = LootWindow;
    type.Base<UIWindow>()
        .Field("_accelerateBoxPopup", &Self::_accelerateBoxPopup)
        .Field("_buyBoxPopup", &Self::_buyBoxPopup)
        .Field("_containerScrollRect", &Self::_containerScrollRect)
        .Field("_leagueBox", &Self::_leagueBox)
        .Bindable("SoftMoney", &StockOf<&ResourcesStore::SoftMoney>)
        .Bindable("PremMoney", &StockOf<&ResourcesStore::HardMoney>)
        .Bindable("QualityPoints", &StockOf<&ResourcesStore::QualityPoints>)
        .Bindable("PerkPoints", &StockOf<&ResourcesStore::PerkPoints>)
        .Bindable("WeaponSkin", &StockOf<&ResourcesStore::SkinSchemesWeapon>)
        .Bindable("CharacterSkinScheme", &StockOf<&ResourcesStore::SkinSchemesCharacter>)
        .Bindable("Consumable_MedKit", &StockOf<&ResourcesStore::ConsumableMedKit>)
        .Bindable("Consumable_Drones", &StockOf<&ResourcesStore::ConsumableDrone>)
        .Bindable("Consumable_AmmoKit", &StockOf<&ResourcesStore::ConsumableAmmoKit>)
        .Bindable("LeftArrowActive", &Self::LeftArrowActive)
        .Bindable("RightArrowActive", &Self::RightArrowActive)
        .Bindable("LootBoxes", &Self::LootBoxes)
        .Callable("MoveLeftButton", &Self::MoveLeftButton)
        .Callable("MoveRightButton", &Self::MoveRightButton);
}

void LootWindow::Show(bool fromHistory) {
    UIWindow::Show(fromHistory);
    // The list holds one box per tier, with the tier as its index; a tier beyond its end throws.
    const LootItem league =
        net::Game::Info().Loot().PerTierShopBox.at(static_cast<size_t>(net::Game::ProfileCache().Stats().Tier()));
    // Marked as not held, so opening it sends a purchase by type rather than a request for a
    // stored box.
    _leagueBox->Setup({BoxStore(league.EntityType, static_cast<uint8_t>(league.Value)), ELootBoxType::Pay,
                       LootboxViewModelData::kNotHeld});
    WindowRebindAll();
}

void LootWindow::Update() {
    // The strip can move on any frame, so the arrows are read again on each.
    RebindProperty({"LeftArrowActive", "RightArrowActive"});
}

bool LootWindow::LeftArrowActive() const {
    return _containerScrollRect->HasMoreLeft();
}

bool LootWindow::RightArrowActive() const {
    return _containerScrollRect->HasMoreRight();
}

void LootWindow::MoveLeftButton() {
    _containerScrollRect->PushLeft();
}

void LootWindow::MoveRightButton() {
    _containerScrollRect->PushRight();
}

Collection LootWindow::LootBoxes() const {
    const LootStore& loot = net::Game::ProfileCache().Loot();
    std::vector<LootboxViewModelData> slots;
    for (uint8_t index = 0; index < LootStore::PayBoxesCount(); ++index) {
        // Empty places are left out, but a box keeps its index in the store, which the open
        // request needs: boxes in places 0 and 2 are listed with indices 0 and 2, not 0 and 1.
        if (!loot.GetPayBox(index).IsNone()) slots.push_back({loot.GetPayBox(index), ELootBoxType::Pay, index});
    }
    // Timer slots are listed up to the design limit even when empty or not yet bought, since the
    // view has a state to show for both.
    for (uint8_t index = 0; index < net::Game::Info().Loot().LimitTimerSlots; ++index) {
        slots.push_back({loot.GetTimerBox(index), ELootBoxType::Timer, index});
    }
    return Collection::Of<LootBoxViewModel>(slots, &LootWindow::SetupLootboxView);
}

// Fits the view's Setup to the two arguments that the collection passes for each slot.
void LootWindow::SetupLootboxView(LootBoxViewModel& view, const LootboxViewModelData& data) {
    view.Setup(data);
}

}  // namespace lobby_ui
