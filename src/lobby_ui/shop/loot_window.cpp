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

Task<bool> AgreeToPay(Price price) {
    co_return CheckCanPay(price) && co_await MetaGameView::Current().OpenConfirmPaymentPopup(price);
}

bool BoxRequestSucceeded(ApiResponse response, std::string_view operation) {
    if (!response.IsOk()) Debug::LogError("[{0}] - {1}: {2}", "LootWindow", operation, response.Status);
    return response.IsOk();
}

Task<> RebindAfter(Handle<UIWindow> window, Task<> request) {
    co_await request;
    window->WindowRebindAll();
}

}  // namespace

void LootBoxViewModel::Describe(TypeBuilder<LootBoxViewModel>& type) {
    using Self = LootBoxViewModel;
    type.Base<APropertyBindableBehaviour>()
        .Bindable("Name",
                  [](const Self& self) {
                      return self.Info() ? net::Game::LocalizerFunc(self._data.Box.Type.LocalizeNameKey()) : "";
                  })
        .Bindable(
            "Icon",
            [](const Self& self) { return self.Info() ? UIInfo::Current().GetLootIcon(self.Info()->Icon) : Sprite(); })
        .Bindable("IsBoxNull", [](const Self& self) { return self._data.Box.IsNone(); })
        .Bindable("TimerLootboxState", &Self::TimerLootboxState)
        .Bindable("TimeToOpen", [](const Self& self) { return ClockText(self.LeftTime()); })
        .Bindable("Progress", &Self::Progress)
        .Bindable("IsPaid", [](const Self& self) { return self.OpenPrice().Amount > 0; })
        .Bindable("OpenPayBoxPrice", &Self::OpenPrice)
        .Bindable("AcceleratePrice", &Self::AcceleratePrice)
        .Bindable("BuySlotPrice", [](const Self&) { return net::Game::Info().Loot().BuySlotPrice; })
        .Callable("OpenRewardInfo", [](Self& self) { OpenLootInfo(self.Owner(), self._data.Box.LootReward()); })
        .Callable("OpenLootbox", [](Self& self) { self.Run(Open(self._data, self.OpenPrice())); })
        .Callable("AccelerateLootboxClick",
                  [](Self& self) { self.Run(Accelerate(self._data.Index, self.AcceleratePrice())); })
        .Callable("BuySlot", [](Self& self) { self.Run(BuySlot()); });
}

void LootBoxViewModel::Setup(const LootboxViewModelData& data) {
    _data = data;
    MakeBindReadyAndRebindAll();
}

void LootBoxViewModel::Update() {
    if (Time::Now() < _nextTick) return;
    _nextTick = Time::Now() + 1;
    RebindProperty({"TimerLootboxState", "TimeToOpen", "Progress", "AcceleratePrice"});
}

ETimerLootboxState LootBoxViewModel::TimerLootboxState() const {
    using enum ETimerLootboxState;
    if (_data.Group == ELootBoxType::Timer && _data.Index >= net::Game::ProfileCache().Loot().AvailableTimerSlots())
        return BuySlot;
    if (_data.Box.IsNone()) return Empty;
    return LeftTime() > TimeSpan() ? Accelerate : Open;
}

const LootBoxInfo* LootBoxViewModel::Info() const {
    return _data.Box.IsNone() ? nullptr : _data.Box.Type.TypedInfo<LootBoxInfo>();
}

float LootBoxViewModel::Progress() const {
    if (!Info()) return 0;
    return Info()->TimeToOpen == 0 ? 1 : 1 - static_cast<float>(LeftTime().TotalSeconds()) / Info()->TimeToOpen;
}

Price LootBoxViewModel::OpenPrice() const {
    return Info() && !_data.Box.IsTimer() ? Info()->OpenPrice : Price();
}

Price LootBoxViewModel::AcceleratePrice() const {
    const float hours = static_cast<float>(LeftTime().TotalHours());
    return {ECurrency::MoneyHard, static_cast<uint32_t>(std::ceil(hours * net::Game::Info().Loot().HardMoneyPerHour))};
}

void LootBoxViewModel::Run(Task<> request) {
    const Handle<UIWindow> window = Owner().GetInParent<UIWindow>();
    window->Spawn(RebindAfter(window, std::move(request)));
}

Task<> LootBoxViewModel::Open(LootboxViewModelData slot, Price price) {
    if (price.Amount > 0 && !co_await AgreeToPay(price)) co_return;
    IProfileApi& api = net::Game::ProfileApi();
    Task<ApiResponse> request = slot.Index == LootboxViewModelData::kNotHeld ? api.BuyBox(slot.Box.Type, 1)
                                                                             : api.OpenBox(slot.Group, slot.Index);
    if (!BoxRequestSucceeded(co_await request, "OpenLootbox") || slot.Box.IsTimer()) co_return;
    Ingame::PurchaseIngame("lootbox_open", price, Ingame::PurchaseDetails::LootBox(1));
}

Task<> LootBoxViewModel::Accelerate(uint8_t index, Price price) {
    if (!co_await AgreeToPay(price)) co_return;
    const ApiResponse response = co_await net::Game::ProfileApi().AccelerateBox(index, true);
    if (response.Status == EMessageStatus::NotEnoughResources) {
        MetaGameView::Current().OpenNotEnoughMoneyPopup(price);
    } else if (BoxRequestSucceeded(response, "AccelerateLootbox")) {
        Ingame::PurchaseIngame("lootbox_accelerate", price, Ingame::PurchaseDetails::UnlockLootBox(1));
    }
}

Task<> LootBoxViewModel::BuySlot() {
    const Price price = net::Game::Info().Loot().BuySlotPrice;
    if (!co_await AgreeToPay(price) || !BoxRequestSucceeded(co_await net::Game::ProfileApi().BuySlot(), "BuySlot"))
        co_return;
    Ingame::PurchaseIngame("lootbox_buy_slot", price, Ingame::PurchaseDetails::BuySlot(1));
}

void LootWindow::Describe(TypeBuilder<LootWindow>& type) {
    type.Base<UIWindow>().Field("_leagueBox", &LootWindow::_leagueBox).Bindable("LootBoxes", &LootWindow::LootBoxes);
}

void LootWindow::Show(bool fromHistory) {
    const LootItem league =
        net::Game::Info().Loot().PerTierShopBox.at(static_cast<size_t>(net::Game::ProfileCache().Stats().Tier()));
    _leagueBox->Setup({BoxStore(league.EntityType, static_cast<uint8_t>(league.Value)), ELootBoxType::Pay,
                       LootboxViewModelData::kNotHeld});
    UIWindow::Show(fromHistory);
}

Collection LootWindow::LootBoxes() const {
    const LootStore& loot = net::Game::ProfileCache().Loot();
    std::vector<LootboxViewModelData> slots;
    for (uint8_t index = 0; index < LootStore::PayBoxesCount(); ++index) {
        if (!loot.GetPayBox(index).IsNone()) slots.push_back({loot.GetPayBox(index), ELootBoxType::Pay, index});
    }
    for (uint8_t index = 0; index < net::Game::Info().Loot().LimitTimerSlots; ++index) {
        slots.push_back({loot.GetTimerBox(index), ELootBoxType::Timer, index});
    }
    return Collection::Of<LootBoxViewModel>(
        slots, [](LootBoxViewModel& view, const LootboxViewModelData& slot) { view.Setup(slot); });
}

}  // namespace lobby_ui
