/*
 * Presents one consumable pack: its texts, price, the player's stock and what the buy button can
 * do. Setup picks the pack and makes the bindings ready, which the constructor had left unready.
 * The stock and the ability to pay are read from the profile cache whenever a property is
 * evaluated, and purchases pass through a gate that admits one request at a time.
 */
#include "lobby_ui/gear/consumable_view_model.h"

#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/weapons/weapon_3d_model.h"
#include "lobby_ui/widgets/look_around.h"

namespace lobby_ui {

void ConsumableViewModel::Describe(TypeBuilder<ConsumableViewModel>& type) {
    using Self = ConsumableViewModel;
    type.Base<APropertyBindableBehaviour>()
        .Field("_orbitDragPanel", &Self::_orbitDragPanel)
        .Field("_useOnly2D", &Self::_useOnly2D)
        .Field("OnBuySound", &Self::OnBuySound)
        .Bindable("Name", [](Self& self) { return NameOf(self._consumablePack); })
        .Bindable("Description", [](Self& self) { return DescriptionOf(self._consumablePack); })
        .Bindable("Icon", [](Self& self) { return UIInfo::Current().GetConsumablePackIcon(self._consumablePack); })
        .Bindable("Price",
                  [](Self& self) {
                      // The text is a sprite tag that names the currency, then a space and the
                      // amount.
                      const Price price = self.Pack().Price;
                      return Format(R"(<sprite="currency" name="{0}"> {1})",
                                    ECurrencyExtensions::GetLocalizationKey(price.Currency), price.Amount);
                  })
        .Bindable("PriceAmount", [](Self& self) { return self.Pack().Price.Amount; })
        .Bindable("PriceCurrencyIcon",
                  [](Self& self) { return UIInfo::Current().GetResourceIcon(self.Pack().Price.Curr()); })
        .Bindable("CountAmount", [](Self& self) { return self.Pack().Count; })
        .Bindable("HaveCount", &Self::HaveCount)
        .Bindable("IsSelected", &Self::IsSelected)
        .Bindable("CurrentAction", &Self::CurrentAction)
        .Bindable("BuyLockedBy", &Self::BuyLockedBy)
        .Callable("SelectConsumablePack", [](Self& self) { self.OnSelectAction(self._consumablePack); })
        .Callable("Buy", &Self::Buy)
        .Callable("BuyLocked", &Self::BuyLocked)
        .Callable("OpenLeaguesAndRanks", [](Self&) {});
}

// Both the pack and its record are replaced before the rebind, since nearly every bound property
// reads one of them.
void ConsumableViewModel::Setup(EntityType consPack) {
    _consumablePack = consPack;
    _consumablePackInfo = dynamic_cast<const ConsumablePackInfo*>(consPack.Info());
    // The model loads on its own while the texts and price are bound without waiting for it.
    if (!_useOnly2D && _orbitDragPanel) Spawn(LoadDisplayModel(consPack, _orbitDragPanel->OrbitTransform()));
    MakeBindReadyAndRebindAll();
}

void ConsumableViewModel::UpdateSelected(EntityType selectedItem) {
    IsSelected = _consumablePack == selectedItem;
    RebindProperty("IsSelected");
}

void ConsumableViewModel::ResetWeapon3DRotation() {
    if (_orbitDragPanel) _orbitDragPanel->ResetRotationToDefault();
}

// The count belongs to the consumable inside the pack, so packs of different sizes with the same
// content show the same stock.
int ConsumableViewModel::HaveCount() const {
    return Game::ProfileCache().Resources().GetConsumableCount(
        Pack().Consumable.RequiredInfo<ConsumableSettings>().Kind);
}

// Buying needs both room under the cap and enough of the currency; failing either gives the locked
// action.
ConsumableViewModel::EProductAction ConsumableViewModel::CurrentAction() const {
    const bool canBuy =
        BuyLockedBy() != EProductLockedBy::Count && Game::ProfileCache().Resources().CanPayPrice(Pack().Price);
    return canBuy ? EProductAction::Buy : EProductAction::BuyLock;
}

// Price is the answer whenever the cap is not reached, even if the player can pay. With a cap of
// 10, a stock of 9 gives Price and 10 gives Count.
ConsumableViewModel::EProductLockedBy ConsumableViewModel::BuyLockedBy() const {
    return HaveCount() >= ResourcesStore::ConsumablesCap ? EProductLockedBy::Count : EProductLockedBy::Price;
}

Task<> ConsumableViewModel::Buy() {
    // The record is taken before the await, so the report names the pack that was asked for even
    // if the card is set up anew meanwhile.
    const ConsumablePackInfo& pack = Pack();
    if (!_gate.IsOpen()) co_return;
    if (!co_await _gate.Pass(Game::ProfileApi().BuyConsumable(_consumablePack))) co_return;
    OnBuySound.PlayOneShot(this);
    ReportPurchase("arsenal_buy_consumable", pack.Price, pack.Consumable);
}

// At the cap nothing opens, because more money would not help; nor does it while a purchase awaits
// its reply.
void ConsumableViewModel::BuyLocked() {
    if (_gate.IsOpen() && BuyLockedBy() == EProductLockedBy::Price) ShowNotEnoughMoney(Pack().Price);
}

void ConsumableItem::Describe(TypeBuilder<ConsumableItem>& type) {
    type.Bindable("IsEnabled", &ConsumableItem::IsEnabled)
        .Bindable("Level", [](const ConsumableItem&) { return 1; })
        .Bindable("Count", &ConsumableItem::Count)
        .Bindable("LevelName", &ConsumableItem::LevelName);
}

void ConsumableItem::Init(const ConsumableSettings* perk, bool selected, int count) {
    // The check comes first, so a failed call leaves the fields unchanged.
    if (!perk) throw std::invalid_argument("perk");
    IsEnabled = selected;
    Count = count;
}

}  // namespace lobby_ui
