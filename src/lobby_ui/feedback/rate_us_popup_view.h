#pragma once

#include "lobby_ui/layer.h"
#include "ui/binding/bindable_behaviour.h"

namespace lobby_ui {

/// Asks for a rating in stars, until one has been given, and sends a content player to the store's page.
class RateUsPopupView final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<RateUsPopupView>& type);

    void Open();
    void Close() { Owner().SetActive(false); }
    void ChooseRate(int rate);
    void Rate();

    void Awake() override;

private:
    int _currentRate = 5;
    std::string _applicationUrl;  // the game's page in the store
};

}  // namespace lobby_ui
