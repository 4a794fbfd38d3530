#pragma once

#include "framework/messages/api_response.h"
#include "lobby_ui/layer.h"
#include "ui/binding/bindable_behaviour.h"

namespace lobby_ui {

/// The content of the testers' cheats window: a cheat's name and its two numbers, sent to the profile service, and
/// the service's answer. The lobby rebinds every screen when the answer comes.
class CheatsPanel final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<CheatsPanel>& type);

    /// A number as typed, or 0 for one that is no 32-bit number.
    static int32_t ParseValue(std::string_view text);

    bool MayRun() const { return !_isRunning && !_cheatName.empty(); }
    Task<> RunCheat();

private:
    void SetText(std::string CheatsPanel::* field, std::string text);

    std::string _cheatName, _value1, _value2;
    std::optional<EMessageStatus> _lastStatus;
    std::string _lastCheat;
    bool _isRunning = false;
};

}  // namespace lobby_ui
