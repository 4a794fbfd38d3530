/*
 * Runs the form for a user report, from creating it through filling it in to sending it.
 * CreateUserReport fetches a report from the reporting client and keeps it in CurrentUserReport;
 * SubmitUserReport adds the form's texts and sends it, and CancelUserReport drops it. The layout
 * follows State, which is derived from that report and two flags, so the steps show as soon as a
 * rebind comes. Update passes the settings to the client and rebinds each frame.
 */
#include "lobby_ui/feedback/user_reporting_popup.h"

#include "engine/canvas/events/event_system.h"
#include "engine/platform/http.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"
#include "net/game/game.h"
#include "net/manager/network_manager.h"

namespace lobby_ui {

namespace {

using services::UserReport;

services::IUserReportingClient& Client() {
    return services::UserReportingClient();
}

}  // namespace

void UserReportingPopup::Describe(TypeBuilder<UserReportingPopup>& type) {
    using Self = UserReportingPopup;
    type.Base<APropertyBindableBehaviour>()
        .Field("_categoryDropdown", &Self::_categoryDropdown)
        .Field("_summaryInput", &Self::_summaryInput)
        .Field("_descriptionInput", &Self::_descriptionInput)
        .Field("_isSelfReporting", &Self::_isSelfReporting)
        .Field("_sendEventsToAnalytics", &Self::_sendEventsToAnalytics)
        .Field("_userReportingPlatform", &Self::_userReportingPlatform)
        .Bindable("State", &Self::State)
        .Bindable("SubmittingProgress", &Self::SubmittingProgress)
        .Callable("CreateUserReport", &Self::CreateUserReport)
        .Callable("CancelUserReport", &Self::CancelUserReport)
        .Callable("SubmitUserReport", &Self::SubmitUserReport);
}

UserReportingPopup::UserReportingState UserReportingPopup::State() const {
    // A report in hand decides first, and _isSubmitting then tells sending from editing. The
    // creating flag counts only while there is no report.
    if (CurrentUserReport) return _isSubmitting ? UserReportingState::SubmittingForm : UserReportingState::ShowingForm;
    return _isCreatingUserReport ? UserReportingState::CreatingUserReport : UserReportingState::Idle;
}

int UserReportingPopup::SubmittingProgress() const {
    // Rounds up, so the first bit of progress already shows: 0.253 gives 26, and 0 stays 0.
    return static_cast<int>(std::ceil(_submittingProgress * 100));
}

void UserReportingPopup::Start() {
    EventSystem::Start();  // the form takes pointers even where no canvas has started them
    // Async is used only if it is both asked for and supported by the client; otherwise the
    // default platform is configured.
    const bool async = _userReportingPlatform == services::EUserReportingPlatform::Async &&
                       Client().HasTransport(services::EUserReportingPlatform::Async);
    Client().Configure(async ? services::EUserReportingPlatform::Async : services::EUserReportingPlatform::Default);
    const std::string ping =
        Client().Endpoint(Format("api/userreporting/projects/{0}/ping", Client().ProjectIdentifier()));
    // Without an endpoint there is nothing to ping, and the form works on.
    if (!ping.empty()) StartRoutine(Ping(ping));
}

Task<> UserReportingPopup::Ping(std::string address) {
    // The inner quotes belong to the body, which is a JSON string.
    HttpCall call = HttpClient().Send(HttpRequest::Post(std::move(address), "\"Ping\"", "application/json"));
    while (!call.Poll()) co_await NextFrame();  // the answer says nothing that the form needs
}

void UserReportingPopup::Update() {
    // Copied each frame, so a change to either field reaches the client while the popup runs.
    Client().IsSelfReporting = _isSelfReporting;
    Client().SendEventsToAnalytics = _sendEventsToAnalytics;
    // This is what moves the progress bar: the callback in SubmitUserReport stores a number and
    // rebinds nothing.
    RebindAll();
    Client().Update();
}

Task<> UserReportingPopup::CreateUserReport() {
    // A second press while a report is being made is ignored; the flag is set before the first
    // wait for that reason.
    if (_isCreatingUserReport) co_return;
    _isCreatingUserReport = true;
    RebindAll();
    UserReport report = co_await Client().CreateUserReport();
    // Only a warning: the report is still kept and can be filled in.
    if (report.ProjectIdentifier.empty()) {
        EngineLog::Warning("[UserReportingPopup] - CreateUserReport: the report's project identifier is not set");
    }
    report.Attachments.push_back(
        {"Sample Attachment.txt", "SampleAttachment.txt", "text/plain", "This is a sample attachment."});
    // With platform Linux and version 6.1 the dimension reads Linux.6.1; with neither value known
    // it reads Unknown.0.0.
    const std::string platform = report.DeviceValue("Platform").value_or("Unknown");
    const std::string version = report.DeviceValue("Version").value_or("0.0");
    report.Dimensions.push_back({"Platform.Version", platform + "." + version});
    // The report is stored and the flag cleared before the rebind, so the layout goes from
    // CreatingUserReport straight to ShowingForm.
    CurrentUserReport = std::move(report);
    _isCreatingUserReport = false;
    RebindAll();
}

void UserReportingPopup::CancelUserReport() {
    // Dropped before the form is cleared, so the rebind in ClearForm already finds no report.
    CurrentUserReport.reset();
    ClearForm();
}

void UserReportingPopup::ClearForm() {
    _summaryInput->SetText("");
    // The description is optional in a layout, whereas the summary field must be set.
    if (_descriptionInput) _descriptionInput->SetText("");
    RebindAll();
}

std::string UserReportingPopup::SignedDescription() const {
    // The session's id and the account's key are credentials: the session's place stays empty, and of the account
    // only its kind is told.
    const auto& account = NetworkManager::UserAuthorizedId();
    // With build info X and an account kind K the text starts with "X Suid: _K:", and without an
    // account with "X Suid: _"; the player's words follow on the next line. Needs the description
    // field, which SubmitUserReport checks before the call.
    return Format("{0} Suid: {1}_{2}\n", Game::BuildInfo().InfoString, "",
                  account ? EnumName(account->Type) + ":" : "") +
           _descriptionInput->GetText();
}

Task<> UserReportingPopup::SubmitUserReport() {
    // Ignores a second press during sending, and a press with no report to send.
    if (_isSubmitting || !CurrentUserReport) co_return;
    _isSubmitting = true;
    UserReport& report = *CurrentUserReport;
    report.Summary = _summaryInput->GetText();
    if (_categoryDropdown) {
        const std::string category = _categoryDropdown->SelectedText();
        // The category goes in twice, as a dimension and as a field of the report.
        report.Dimensions.push_back({"Category", category});
        report.Fields.push_back({"Category", category});
    }
    if (_descriptionInput) report.Fields.push_back({"Description", SignedDescription()});
    // Must come after the texts have been read into the report, since it empties the inputs.
    ClearForm();
    // Called when the report is complete but before its sending starts.
    UserReportSubmitting();

    _submittingProgress = 0;  // else a second report would start at the full bar of the first
    // Upload and download each make up half of the bar: a finished upload with no answer yet shows
    // 50.
    const bool sent = co_await Client().SendUserReport(
        report, [this](float upload, float download) { _submittingProgress = upload * 0.5f + download * 0.5f; });
    if (!sent) Game::LogError(Game::LocalizerFunc("Common/Dict/FeedBack"));
    // Sent or not, the report is dropped and State returns to Idle, so another try starts with
    // CreateUserReport.
    CurrentUserReport.reset();
    _isSubmitting = false;
    RebindAll();
}

}  // namespace lobby_ui
