/*
 * Shows a question whose variable parts come from the record that a caller hands to Open. The
 * bound methods fill the screen's templates from that record, and a press goes through LeftChoice
 * or RightChoice to Choose, which runs the reaction and then closes. While the popup is open,
 * Update polls the record's closing condition and refreshes the periodic line. Everything reads
 * the one _data, so replacing it changes texts, icon and reactions together.
 */
#include "ui/windows/choose_popup_view.h"

#include "engine/types/type_builder.h"
#include "services/analytics/analytics.h"

namespace ui {
namespace {

std::string FillPopupText(std::string_view pattern, const std::optional<TextParams>& params) {
    return params ? FormatParams(pattern, *params) : std::string(pattern);
}

}  // namespace

void ChoosePopupView::Describe(TypeBuilder<ChoosePopupView>& type) {
    using Popup = ChoosePopupView;
    // An absent parameter set reaches its binding as an empty one, so a binding cannot tell the
    // two apart.
    type.Base<APropertyBindableBehaviour>()
        .Field("_customObject", &Popup::_customObject)
        .Bindable("Title", &Popup::Title)
        .Bindable("Message", &Popup::Message)
        .Bindable("PeriodicMessage", &Popup::PeriodicMessage)
        .Bindable("LeftButtonText", &Popup::LeftButtonText)
        .Bindable("RightButtonText", &Popup::RightButtonText)
        .Bindable("TitleParameters", [](const Popup& popup) { return popup._data.TitleParams.value_or(TextParams()); })
        .Bindable("MessageParameters",
                  [](const Popup& popup) { return popup._data.MessageParams.value_or(TextParams()); })
        .Bindable("LeftButtonParameters",
                  [](const Popup& popup) { return popup._data.LeftButtonTextParams.value_or(TextParams()); })
        .Bindable("RightButtonParameters",
                  [](const Popup& popup) { return popup._data.RightButtonTextParams.value_or(TextParams()); })
        .Bindable("PeriodicMessageParameters", &Popup::PeriodicMessageParameters)
        .Bindable("MessageIcon", &Popup::MessageIcon)
        .Bindable("CustomData", &Popup::CustomData)
        .Callable("Close", &Popup::Close)
        .Callable("LeftChoice", &Popup::LeftChoice)
        .Callable("RightChoice", &Popup::RightChoice);
}

void ChoosePopupView::Open(Data data) {
    // The record is in place before activation, so whatever runs on enable already reads the new
    // one. On a popup that is open already, the rebind below is what brings the new texts to the
    // screen.
    _data = std::move(data);
    Owner().SetActive(true);
    MakeBindReadyAndRebindAll();
    Analytics::UI::WindowOpen(Owner().Name());
}

void ChoosePopupView::Open() {
    // With an empty record the templates show unfilled and no condition closes the popup.
    Open(Data());
}

void ChoosePopupView::Choose(const Callback<ChoosePopupView&>& reaction) {
    // The reaction runs with the popup still open, so it can read CustomData and CustomObject. One
    // that reopens this popup for a second question must set KeepViewOnChoice in the new record,
    // or the next line closes it at once.
    reaction(*this);
    if (!_data.KeepViewOnChoice) Close();  // of the record now held: the reaction may have opened another
}

std::string ChoosePopupView::Title(std::string_view pattern) const {
    return FillPopupText(pattern, _data.TitleParams);
}
std::string ChoosePopupView::Message(std::string_view pattern) const {
    return FillPopupText(pattern, _data.MessageParams);
}
std::string ChoosePopupView::PeriodicMessage(std::string_view pattern) const {
    return _data.PeriodicMessageParams ? FormatParams(pattern, _data.PeriodicMessageParams()) : std::string(pattern);
}
std::string ChoosePopupView::LeftButtonText(std::string_view pattern) const {
    return FillPopupText(pattern, _data.LeftButtonTextParams);
}
std::string ChoosePopupView::RightButtonText(std::string_view pattern) const {
    return FillPopupText(pattern, _data.RightButtonTextParams);
}

TextParams ChoosePopupView::PeriodicMessageParameters() const {
    // PeriodicMessage calls the function as well, so it may run twice in a frame and should be
    // cheap and free of side effects.
    return _data.PeriodicMessageParams ? _data.PeriodicMessageParams() : TextParams();
}

void ChoosePopupView::Update() {
    // The function is tested before the call, because calling an empty std::function throws. Close
    // only deactivates the object and leaves the record, so the rest of this update can still use
    // it.
    if (_data.AutoCloseCondition && _data.AutoCloseCondition()) Close();
    // The popup's file shows the periodic line through its parameters, which would stand still without a rebind.
    if (_data.PeriodicMessageParams) RebindProperty({"PeriodicMessage", "PeriodicMessageParameters"});
}

}  // namespace ui
