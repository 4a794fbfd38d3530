/*
 * Two variants of the choice popup that differ in what they bind: one hides the offline mode
 * button, the other turns a resource into a state for the view.
 */
#include "lobby_ui/popups/choice_variants.h"

#include "engine/types/type_builder.h"

namespace lobby_ui {

void BanPopupView::Describe(TypeBuilder<BanPopupView>& type) {
    type.Base<ChoosePopupView>().Bindable("ShowButtonOfflineMode", [](const BanPopupView&) { return false; });
}

void NotEnoughMoneyPopup::Describe(TypeBuilder<NotEnoughMoneyPopup>& type) {
    type.Base<ChoosePopupView>().Bindable("State", &NotEnoughMoneyPopup::State);
}

void NotEnoughMoneyPopup::Open(EResource resource, Data data) {
    // Stored before the base class opens, so that State already answers for the new resource.
    _resource = resource;
    ChoosePopupView::Open(std::move(data));
}

NotEnoughMoneyPopup::StateType NotEnoughMoneyPopup::State() const {
    switch (_resource) {
        case EResource::MoneySoft: return StateType::NotEnoughSoftMoney;
        case EResource::MoneyHard: return StateType::NotEnoughHardMoney;
        case EResource::PveEnergy: return StateType::NotEnoughPveEnergy;
        case EResource::PvpTickets: return StateType::NotEnoughPvpTickets;
        // Resources without a message of their own share the general one.
        default: return StateType::NotEnoughResources;
    }
}

}  // namespace lobby_ui
