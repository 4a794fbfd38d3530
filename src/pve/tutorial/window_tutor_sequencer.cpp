/*
 * Keeps a window's tutorial progress as one stored number, the index of the step to show next, and
 * switches step objects on and off to match it. Enabling the component hides the steps and then
 * shows the one that the number points at; disabling hides them again. The methods that finish or
 * advance a step change only the stored number, so a new step appears at the next launch, not at
 * once. One-time flags go through the same storage under other sub keys.
 */
#include "pve/tutorial/window_tutor_sequencer.h"

#include "engine/log.h"
#include "engine/platform/prefs.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"

namespace pve {

void WindowTutorSequencer::Describe(TypeBuilder<WindowTutorSequencer>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_windowKey", &WindowTutorSequencer::_windowKey)
        .Field("_counterResetValue", &WindowTutorSequencer::_counterResetValue)
        .Field("_tint", &WindowTutorSequencer::_tint)
        .Field("_sequencesNew", &WindowTutorSequencer::_sequencesNew)
        .Callable("ResetTutor", &WindowTutorSequencer::ResetTutor)
        .Bindable("HaveTutor", [](const WindowTutorSequencer&) { return HaveTutor(); });
}

std::string WindowTutorSequencer::Internal::Key(std::string_view windowKey, std::string_view subKey) {
    return Format("WindowTutorActivator_{0}_{1}", windowKey, subKey);
}

// Our log lines carry no context object, so the one given is not named.
void WindowTutorSequencer::Internal::SetCounter(std::string_view windowKey, int value, const Object* /*context*/,
                                                std::string_view subKey) {
    // Only the low eight bits are kept, so 255 is the highest value that can be stored and 256
    // would be stored as 0.
    Prefs::SetInt(Key(windowKey, subKey), value & 0xFF);
    EngineLog::Info(Format("[WindowTutorSequencer] - {0} - SaveStepAdvance: {1}", windowKey, value & 0xFF));
}

uint8_t WindowTutorSequencer::Internal::GetCounter(std::string_view windowKey, std::string_view subKey) {
    return static_cast<uint8_t>(Prefs::GetInt(Key(windowKey, subKey)) & 0xFF);
}

void WindowTutorSequencer::Awake() {
    APropertyBindableBehaviour::Awake();
    HideSequences();
}

void WindowTutorSequencer::OnEnable() {
    APropertyBindableBehaviour::OnEnable();
    HideSequences();
    LaunchCurrentSequence();
}

void WindowTutorSequencer::OnDisable() {
    HideSequences();
    APropertyBindableBehaviour::OnDisable();
}

void WindowTutorSequencer::FinishStep(const Object* step) {
    if (!step) return;
    // The index comes from the step's place in the list: for the second of three steps it is 1,
    // and 2 is stored. An object that is not in the list leaves the counter alone.
    const auto found = std::ranges::find(_sequencesNew, step, &Handle<Object>::Get);
    if (found == _sequencesNew.end()) return;
    const auto index = static_cast<int>(found - _sequencesNew.begin());
    EngineLog::Info(Format("[WindowTutorSequencer] - FinishStep: {0}", index));
    Internal::SetCounter(_windowKey, index + 1, &Owner(), kCounterKey);
}

void WindowTutorSequencer::FinishCurrentStep() {
    const uint8_t counter = Counter();
    // With three steps a counter of 2 becomes 3, which equals the list's size and ends the
    // tutorial; from then on this does nothing.
    if (counter < _sequencesNew.size()) Internal::SetCounter(_windowKey, counter + 1, &Owner(), kCounterKey);
}

void WindowTutorSequencer::AdvanceStep(std::string_view windowKey, const Object* context) {
    const uint8_t counter = Internal::GetCounter(windowKey, kCounterKey);
    // The number of steps is not known here, so the only limit is the byte: going on from 255
    // would wrap to 0 and start the tutorial again.
    if (counter < UINT8_MAX) Internal::SetCounter(windowKey, counter + 1, context, kCounterKey);
}

void WindowTutorSequencer::LaunchCurrentSequence() {
    // A reset can come while the window is closed. The counter is stored all the same, and the
    // step shows when the window is next enabled.
    if (!Owner().ActiveInHierarchy()) return;
    const uint8_t counter = Counter();
    if (counter >= _sequencesNew.size()) return;
    EngineLog::Info(Format("[WindowTutorSequencer] - {0} - LaunchSequence: {1}", _windowKey, counter));
    EngineLog::Info(Format("[WindowTutorSequencer] - ShowSequence: {0}", counter));
    if (_tint && !_tint->ActiveSelf()) _tint->SetActive(true);
    if (const Handle<Object>& step = _sequencesNew[counter]) step->SetActive(true);
}

void WindowTutorSequencer::HideSequences() {
    EngineLog::Info("[WindowTutorSequencer] - HideSequences all");
    for (const Handle<Object>& step : _sequencesNew) {
        if (step && step->ActiveSelf()) step->SetActive(false);
    }
    // Without any steps listed, the tint is left as it is.
    if (!_sequencesNew.empty() && _tint && _tint->ActiveSelf()) _tint->SetActive(false);
}

void WindowTutorSequencer::ResetTutor() {
    Internal::SetCounter(_windowKey, _counterResetValue, &Owner(), kCounterKey);
    LaunchCurrentSequence();
}

bool WindowTutorSequencer::IsSubKeyShown(std::string_view name) const {
    return Internal::GetCounter(_windowKey, name) != 0;
}

void WindowTutorSequencer::SetSubKeyShown(std::string_view name) {
    // The name must differ from the step counter's own sub key, or the flag would overwrite the
    // player's progress.
    Internal::SetCounter(_windowKey, 1, &Owner(), name);
}

}  // namespace pve
