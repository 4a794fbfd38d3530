#include "lobby_ui/feedback/user_reporting_popup.h"

#include "engine/platform/deployment.h"
#include "engine/platform/device.h"
#include "engine/platform/http.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"
#include "net/game/game.h"
#include "net/manager/network_manager.h"

namespace lobby_ui {

namespace {

constexpr std::string_view kReportAddressSetting = "USER_REPORT_URL";

std::string EncodeForm(const UserReportingPopup::Fields& fields) {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : fields) pairs.push_back(UrlEncode(name) + "=" + UrlEncode(value));
    return Join("&", pairs);
}

}  // namespace

void UserReportingPopup::Describe(TypeBuilder<UserReportingPopup>& type) {
    using Self = UserReportingPopup;
    type.Base<APropertyBindableBehaviour>()
        .Field("_categories", &Self::_categories)
        .Field("_summaryInput", &Self::_summaryInput)
        .Field("_descriptionInput", &Self::_descriptionInput)
        .Bindable("IsReportAvailable", &Self::IsAvailable)
        .Bindable("State", &Self::State)
        .Bindable("Category", &Self::_category, [](Self& popup, int index) { popup._category = index; })
        .Bindable("SubmittingProgress",
                  [](const Self& popup) { return static_cast<int>(std::ceil(popup._submittingProgress * 100)); })
        .Callable("CreateUserReport", &Self::CreateUserReport)
        .Callable("CancelUserReport", &Self::CancelUserReport)
        .Callable("SubmitUserReport", &Self::SubmitUserReport);
}

bool UserReportingPopup::IsAvailable() {
    return !Deployment::Get(kReportAddressSetting).empty();
}

UserReportingPopup::UserReportingState UserReportingPopup::State() const {
    if (!CurrentUserReport) return UserReportingState::Idle;
    return _isSubmitting ? UserReportingState::SubmittingForm : UserReportingState::ShowingForm;
}

void UserReportingPopup::CreateUserReport() {
    const Device& device = Device::Current();
    CurrentUserReport = Fields{{"Platform.Version", device.OperatingSystem + "." + gamedata::BuildInfo::Version()},
                               {"Processor", device.ProcessorType},
                               {"Graphics", device.GraphicsDeviceName}};
    RebindAll();
}

void UserReportingPopup::CancelUserReport() {
    CurrentUserReport.reset();
    ClearForm();
}

void UserReportingPopup::ClearForm() {
    _summaryInput->SetText("");
    _descriptionInput->SetText("");
    RebindAll();
}

std::string UserReportingPopup::SignedDescription() const {
    // The session's id and the account's key are credentials, so their places stay empty.
    const auto& account = NetworkManager::UserAuthorizedId();
    return Format("{0} Suid: _{1}\n", Game::BuildInfo().InfoString, account ? EnumName(account->Type) + ":" : "") +
           _descriptionInput->GetText();
}

Task<> UserReportingPopup::SubmitUserReport() {
    if (_isSubmitting || !CurrentUserReport) co_return;
    Fields report = *CurrentUserReport;
    report.emplace_back("Summary", _summaryInput->GetText());
    if (!_categories.empty()) report.emplace_back("Category", _categories.at(_category));
    report.emplace_back("Description", SignedDescription());
    _isSubmitting = true;
    ClearForm();
    UserReportSubmitting();

    HttpCall call = HttpClient().Send(HttpRequest::Post(Deployment::Get(kReportAddressSetting), EncodeForm(report),
                                                        "application/x-www-form-urlencoded"));
    while (!call.Poll()) {
        _submittingProgress = call.Progress();
        RebindProperty("SubmittingProgress");
        co_await NextFrame();
    }
    if (!call.Poll()->IsSuccess()) Game::LogError(Game::LocalizerFunc("Common/Dict/FeedBack"));
    CurrentUserReport.reset();
    _isSubmitting = false;
    RebindAll();
}

}  // namespace lobby_ui
