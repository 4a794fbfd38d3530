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
    Task<> OnButtonConfirm();

private:
    Task<> ShowResult(EMessageStatus status);
    void SetStatusAlpha(float alpha);

    std::string _promocode;
    EMessageStatus _status = EMessageStatus::Ok;
    float _statusAlpha = 0;
    int _resultsShown = 0;
};

}  // namespace lobby_ui
