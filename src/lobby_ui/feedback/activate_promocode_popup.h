#pragma once

#include "framework/messages/api_response.h"
#include "lobby_ui/layer.h"
#include "ui/binding/bindable_behaviour.h"

namespace lobby_ui {

/// Sends a promo code to the profile service and shows its answer.
class ActivatePromocodePopup final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<ActivatePromocodePopup>& type);

    void Open();
    void Close() { Owner().SetActive(false); }
    void SetPromocode(std::string code);
    bool MayConfirm() const;
    /// Sends the code; its status comes back through the profile distributor.
    void OnButtonConfirm();

private:
    void OnPromocodeStatus(EMessageStatus status);
    Task<> ShowResult(EMessageStatus status);
    void SetStatusAlpha(float alpha);

    std::string _promocode;
    EMessageStatus _status = EMessageStatus::Ok;
    float _statusAlpha = 0;
    int _resultsShown = 0;
    int _blackout = 0;  // while the code is on its way
};

}  // namespace lobby_ui
