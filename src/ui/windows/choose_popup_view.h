#pragma once

#include <optional>

#include "engine/canvas/graphics/sprite.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/boxed.h"

namespace ui {

/// A modal question with up to two answers. It stands inactive in its screen, outside the manager's history; the file
/// (parts/choice) gives the texts, and the caller what varies.
class ChoosePopupView : public APropertyBindableBehaviour {
public:
    struct Data {
        // Absent parameters leave their template as it stands; present ones, even none, fill every placeholder.
        std::optional<TextParams> TitleParams;
        std::optional<TextParams> MessageParams;
        /// Asked every frame, for countdowns.
        std::function<TextParams()> PeriodicMessageParams;
        Sprite MessageIcon;
        std::optional<TextParams> LeftButtonTextParams;
        std::optional<TextParams> RightButtonTextParams;
        /// Asked every frame; true closes the popup without a reaction.
        std::function<bool()> AutoCloseCondition;
        bool KeepViewOnChoice = false;
        int CustomData = 0;
        // The name is written with a Latin C throughout, so callers can type it.
        Callback<ChoosePopupView&> OnLeftChoiceClick;
        Callback<ChoosePopupView&> OnRightChoiceClick;
    };

    static void Describe(TypeBuilder<ChoosePopupView>& type);

    /// Opening an open popup replaces its record.
    void Open(Data data);
    void Open();
    void Close() { Owner().SetActive(false); }
    void LeftChoice() { Choose(_data.OnLeftChoiceClick); }
    void RightChoice() { Choose(_data.OnRightChoiceClick); }

    // Each fills the template that its binder gives.
    std::string Title(std::string_view pattern) const;
    std::string Message(std::string_view pattern) const;
    std::string PeriodicMessage(std::string_view pattern) const;
    std::string LeftButtonText(std::string_view pattern) const;
    std::string RightButtonText(std::string_view pattern) const;

    TextParams PeriodicMessageParameters() const;
    Sprite MessageIcon() const { return _data.MessageIcon; }
    int CustomData() const { return _data.CustomData; }
    /// A widget inside the popup that a reaction may read, such as an input field.
    Component* CustomObject() const { return _customObject; }

    void Update() override;

private:
    void Choose(const Callback<ChoosePopupView&>& reaction);

    Handle<Component> _customObject;
    Data _data;
};

}  // namespace ui
