/*
 * Takes the typed cheat name and two values, sends them to the profile service and shows the
 * status that comes back. Edits go through SetText, which refreshes whether a run is allowed;
 * RunCheat turns the values into numbers and rebinds the panel before and after the wait.
 */
#include "lobby_ui/shell/cheats_panel.h"

#include <charconv>

#include "engine/types/type_builder.h"
#include "lobby_service/messages/profile_api.h"
#include "net/game/game.h"

namespace lobby_ui {

void CheatsPanel::Describe(TypeBuilder<CheatsPanel>& type) {
    using Self = CheatsPanel;
    // Before the first answer the status reads as Ok, so only `HasAnswer` tells a real Ok from
    // none.
    type.Base<APropertyBindableBehaviour>()
        .Bindable("CheatName", &Self::_cheatName,
                  [](Self& panel, std::string text) { panel.SetText(&Self::_cheatName, std::move(text)); })
        .Bindable("Value1", &Self::_value1,
                  [](Self& panel, std::string text) { panel.SetText(&Self::_value1, std::move(text)); })
        .Bindable("Value2", &Self::_value2,
                  [](Self& panel, std::string text) { panel.SetText(&Self::_value2, std::move(text)); })
        .Bindable("MayRun", &Self::MayRun)
        .Bindable("IsRunning", &Self::_isRunning)
        .Bindable("HasAnswer", [](const Self& panel) { return panel._lastStatus.has_value(); })
        .Bindable("LastStatus", [](const Self& panel) { return panel._lastStatus.value_or(EMessageStatus::Ok); })
        .Bindable(
            "LastStatusName",
            [](const Self& panel) { return std::string(EnumName(panel._lastStatus.value_or(EMessageStatus::Ok))); })
        .Bindable("LastCheat", &Self::_lastCheat)
        .Callable("RunCheat", &Self::RunCheat);
}

int32_t CheatsPanel::ParseValue(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "-5" gives -5, while "12a", an empty text and "3000000000",
    // which overflows, give 0.
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

void CheatsPanel::SetText(std::string CheatsPanel::* field, std::string text) {
    this->*field = std::move(text);
    RebindProperty("MayRun");
}

Task<> CheatsPanel::RunCheat() {
    if (!MayRun()) co_return;
    _isRunning = true;
    // The name can be edited during the wait, so the one sent is kept for display.
    _lastCheat = _cheatName;
    RebindAll();
    const ApiResponse response =
        co_await Game::ProfileApi().RunCheat(_cheatName, ParseValue(_value1), ParseValue(_value2));
    _lastStatus = response.Status;
    _isRunning = false;
    RebindAll();
}

}  // namespace lobby_ui
