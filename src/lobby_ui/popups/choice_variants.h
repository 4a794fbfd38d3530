#pragma once

#include "gamedata/economy/price.h"
#include "lobby_ui/layer.h"
#include "ui/windows/choose_popup_view.h"

namespace lobby_ui {

/// Tells the player that the account is banned.
class BanPopupView final : public ChoosePopupView {
public:
    static void Describe(TypeBuilder<BanPopupView>& type);
};

/// Says which resource is missing.
class NotEnoughMoneyPopup final : public ChoosePopupView {
public:
    enum class StateType : int32_t {
        NotEnoughSoftMoney = 0,
        NotEnoughHardMoney = 1,
        NotEnoughResources = 5,
        NotEnoughPveEnergy = 6,
        NotEnoughPvpTickets = 7
    };

    static void Describe(TypeBuilder<NotEnoughMoneyPopup>& type);

    void Open(EResource resource, Data data);
    StateType State() const;

private:
    EResource _resource = EResource::MoneySoft;
};

}  // namespace lobby_ui
