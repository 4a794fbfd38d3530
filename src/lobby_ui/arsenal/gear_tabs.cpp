#include "lobby_ui/arsenal/gear_tabs.h"

#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "lobby_ui/shell/lobby_game.h"

namespace lobby_ui {

bool IsSoldToPlayers(EntityType wear) {
    return wear.IsSubCategory(EWear::ArmorBelt) ? wear.Element() == 1 : !wear.IsSubCategory(EWear::ArmorBots);
}

bool IsListedEquipment(EntityType wear) {
    // The belt that loadouts name (element 0) has no stored level, and a card reading one would fail; it is left out
    // with the bots' armour.
    if (wear.IsSubCategory(EWear::ArmorBelt)) return wear.Element() != 0;
    return !wear.IsSubCategory(EWear::ArmorBots);
}

template <class Card>
void GearTab<Card>::Describe(TypeBuilder<GearTab>& type) {
    type.template Base<APropertyBindableBehaviour>()
        .Field("_viewModel", &GearTab::_viewModel)
        // Until the first choice the panel has no design record to read, and each of its members would fail: this
        // keeps it hidden, with the totals in its place, until then.
        .Bindable("HasSelection", [](GearTab& tab) { return !tab.Selected().IsNone(); })
        .Callable("MoveLeftButton", [](GearTab& tab) { tab.OnSelect(tab._strip.Beside(-1)); })
        .Callable("MoveRightButton", [](GearTab& tab) { tab.OnSelect(tab._strip.Beside(1)); });
}

template <class Card>
Collection GearTab<Card>::Cards() {
    _isCollectionWasUpdated = !_strip.Items.empty();  // the binder reports nothing for an empty list
    _buttons.clear();
    return Collection::Of<Card>(_strip.Items, [this](Card& card, EntityType item) { SetupCard(card, item); }, {},
                                {this, [this](CollectionBinder&) { _isCollectionWasUpdated = false; }});
}

template <class Card>
void GearTab<Card>::SetupCard(Card& card, EntityType item) {
    card.Setup(item);
    card.OnSelectAction = {this, &GearTab::OnSelect};
}

template <class Card>
const std::vector<Handle<Card>>& GearTab<Card>::CardButtons() {
    if (!_buttons.empty() || !_scrollRect || !_scrollRect->Content()) return _buttons;
    Object& content = _scrollRect->Content()->Owner();
    for (int i = 0; i < content.ChildCount(); ++i) {
        if (auto* card = content.Child(i).template Get<Card>()) _buttons.emplace_back(*card);
    }
    return _buttons;
}

template <class Card>
void GearTab<Card>::OnEnable() {
    for (const EProfileApiMessage reply : _replies)
        Game::ProfileDistributor().Subscribe(reply, this, &GearTab<Card>::RebindWindow);
    // The window makes only its rifles ready, so a page that its tab switches on would stay empty until then.
    MakeBindReadyAndRebindAll();
}

template <class Card>
void GearTab<Card>::OnDisable() {
    for (const EProfileApiMessage reply : _replies)
        Game::ProfileDistributor().Unsubscribe(reply, {this, &GearTab<Card>::RebindWindow});
}

template <class Card>
void GearTab<Card>::RebindWindow(EMessageStatus) {
    Owner().template GetInParent<UIWindow>()->WindowRebindAll();
}

template <class Card>
void GearTab<Card>::OnSelect(EntityType item) {
    _strip.Selected = item;
    RebindAll({_listMember});
    Spawn(UpdateSelected());
    Spawn(SetCentringTarget(false));
}

template <class Card>
void GearTab<Card>::MakeBindReadyAndRebindAll() {
    APropertyBindableBehaviour::MakeBindReadyAndRebindAll();
    Spawn(UpdateSelected());
}

template <class Card>
Task<> GearTab<Card>::UpdateSelected() {
    // With nothing chosen yet the panel stays hidden: set up with the empty type it threw, and no card was marked.
    if (_strip.Selected.IsNone()) co_return;
    _viewModel->Setup(_strip.Selected);
    _viewModel->ResetWeapon3DRotation();
    co_await WaitWhile([this] { return _isCollectionWasUpdated; });
    for (const Handle<Card>& card : CardButtons()) {
        if (card) card->UpdateSelected(_strip.Selected);
    }
}

template <class Card>
Task<> GearTab<Card>::SetCentringTarget(bool instant) {
    co_await WaitWhile([this] { return _isCollectionWasUpdated; });
    const std::vector<Handle<Card>>& cards = CardButtons();
    const auto found = std::ranges::find_if(
        cards, [this](const Handle<Card>& card) { return card && card->Item() == _strip.Selected; });
    if (!_scrollRect || found == cards.end()) co_return;
    const auto index = static_cast<int>(found - cards.begin());
    instant ? _scrollRect->SetCurrentSelectedItem(index) : _scrollRect->SetCenteringTarget(index);
}

template class GearTab<EquipmentViewModel>;
template class GearTab<ConsumableViewModel>;

void ArsenalWindow_EquipmentTab::Describe(TypeBuilder<ArsenalWindow_EquipmentTab>& type) {
    using Self = ArsenalWindow_EquipmentTab;
    type.Base<GearTab>()
        .Field("_equipmentScrollRect", &Self::_scrollRect)
        .Bindable("Equipments", [](Self& self) { return self.Cards(); })
        .Bindable("EquipmentLeftArrowActive", [](Self& self) { return self._strip.HasLeft(); })
        .Bindable("EquipmentRightArrowActive", [](Self& self) { return self._strip.HasRight(); })
        .Bindable("TotalArmor", [](Self&) { return PlayerArmor(); })
        .Bindable("TotalMedkits", [](Self&) { return Game::ProfileCache().Resources().ConsumableMedKit(); })
        .Bindable("TotalAmmo", [](Self&) { return Game::ProfileCache().Resources().ConsumableAmmoKit(); });
}

void ArsenalWindow_EquipmentTab::Awake() {
    RebindOn(EProfileApiMessage::EquipWear);
    RebindOn(EProfileApiMessage::BuyWear);
}

void ArsenalWindow_EquipmentTab::MakeBindReadyAndRebindAll() {
    // The list is made before the rebind, so that the arrows read it whichever binder comes first.
    _equipments.clear();
    for (const TypeInfo* record : GDInfo::Current().Equipment().Types()) {
        if (IsListedEquipment(record->Type())) _equipments.push_back(record->Type());
    }
    GearTab::MakeBindReadyAndRebindAll();
}

void ArsenalWindow_ConsumablesTab::Describe(TypeBuilder<ArsenalWindow_ConsumablesTab>& type) {
    using Self = ArsenalWindow_ConsumablesTab;
    type.Base<GearTab>()
        .Field("_consumablesScrollRect", &Self::_scrollRect)
        .Bindable("Consumables", [](Self& self) { return self.Cards(); })
        .Bindable("ConsumablesLeftArrowActive", [](Self& self) { return self._strip.HasLeft(); })
        .Bindable("ConsumablesRightArrowActive", [](Self& self) { return self._strip.HasRight(); });
}

void ArsenalWindow_ConsumablesTab::Awake() {
    RebindOn(EProfileApiMessage::BuyConsumable);
}

void ArsenalWindow_ConsumablesTab::MakeBindReadyAndRebindAll() {
    const auto place = [](EntityType pack) {
        const auto& info = pack.RequiredInfo<ConsumablePackInfo>();
        return std::pair(info.Consumable.Element(), info.Count);
    };
    std::vector<EntityType>& packs = _consumables = GDInfo::Current().Consumables().ConsumablePacks();
    std::stable_sort(packs.begin(), packs.end(), [&](EntityType a, EntityType b) { return place(a) < place(b); });
    if (_strip.Selected.IsNone() && !packs.empty()) _strip.Selected = packs.front();
    GearTab::MakeBindReadyAndRebindAll();
}

}  // namespace lobby_ui
