#pragma once

#include "engine/canvas/controls/input_field.h"
#include "lobby_ui/layer.h"
#include "ui/binding/bindable_behaviour.h"

namespace lobby_ui {

/// The form for a problem report, which is posted to the deployment setting USER_REPORT_URL with the device's data.
class UserReportingPopup final : public APropertyBindableBehaviour {
public:
    enum class UserReportingState : int32_t { Idle, CreatingUserReport, ShowingForm, SubmittingForm };
    using Fields = std::vector<std::pair<std::string, std::string>>;

    static void Describe(TypeBuilder<UserReportingPopup>& type);
    static bool IsAvailable();

    UserReportingState State() const;
    void CreateUserReport();
    void CancelUserReport();
    Task<> SubmitUserReport();

    std::optional<Fields> CurrentUserReport;
    Signal<> UserReportSubmitting;

private:
    std::string SignedDescription() const;
    void ClearForm();

    std::vector<std::string> _categories;
    Handle<InputField> _summaryInput, _descriptionInput;
    int _category = 0;
    bool _isSubmitting = false;
    float _submittingProgress = 0;
};

}  // namespace lobby_ui
