#pragma once

#include "pve/layer.h"
#include "ui/binding/bindable_behaviour.h"

namespace pve {

/// A window's step-by-step tutorial: one overlay at a time, over an optional tint. How far the player got, and which
/// one-time groups have run, lasts in the stored preferences under the window's key.
class WindowTutorSequencer final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<WindowTutorSequencer>& type);

    /// Where the counter and the sub keys are stored.
    struct Internal {
        static std::string Key(std::string_view windowKey, std::string_view subKey);
        static void SetCounter(std::string_view windowKey, int value, const Object* context, std::string_view subKey);
        static uint8_t GetCounter(std::string_view windowKey, std::string_view subKey);
    };

    /// The counter moves to the step after this one, also backwards. Nothing is shown or hidden.
    void FinishStep(const Object* step);
    /// Moves the counter past the step that it has reached, while the tutorial is not over.
    void FinishCurrentStep();
    /// Moves on by one step the tutorial of a window that need not be open.
    static void AdvanceStep(std::string_view windowKey, const Object* context);
    /// Shows the step that the counter has reached, if the window is open and the tutorial not over.
    void LaunchCurrentSequence();
    void HideSequences();
    void ResetTutor();
    bool IsSubKeyShown(std::string_view name) const;
    void SetSubKeyShown(std::string_view name);
    uint8_t Counter() const { return Internal::GetCounter(_windowKey, kCounterKey); }
    static bool HaveTutor() { return false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr std::string_view kCounterKey = "counter";

    std::string _windowKey;
    uint8_t _counterResetValue = 0;
    Handle<Object> _tint;
    std::vector<Handle<Object>> _sequencesNew;
};

}  // namespace pve
