#pragma once

#include "engine/canvas/controls/input_field.h"
#include "lobby_ui/layer.h"
#include "services/outside/user_reporting.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/widgets/dropdown.h"

namespace lobby_ui {

/// The form for a problem report. The report service collects a screenshot, the recent log and the device's data,
/// and the player adds a summary, a category and a description before it is sent.
class UserReportingPopup final : public APropertyBindableBehaviour {
public:
    enum class UserReportingState : int32_t { Idle, CreatingUserReport, ShowingForm, SubmittingForm };

    static void Describe(TypeBuilder<UserReportingPopup>& type);

    UserReportingState State() const;
    int SubmittingProgress() const;
    Task<> CreateUserReport();
    void CancelUserReport();
    Task<> SubmitUserReport();

    void Start() override;
    void Update() override;

    std::optional<services::UserReport> CurrentUserReport;
    Signal<> UserReportSubmitting;

private:
    Task<> Ping(std::string address);
    std::string SignedDescription() const;
    void ClearForm();

    Handle<ui::Dropdown> _categoryDropdown;
    Handle<InputField> _summaryInput, _descriptionInput;
    bool _isSelfReporting = false;
    bool _sendEventsToAnalytics = false;
    services::EUserReportingPlatform _userReportingPlatform = services::EUserReportingPlatform::Default;
    bool _isCreatingUserReport = false;
    bool _isSubmitting = false;
    float _submittingProgress = 0;
};

}  // namespace lobby_ui
