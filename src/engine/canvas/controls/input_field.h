#pragma once

#include "engine/canvas/controls/selectable.h"
#include "engine/canvas/text/text.h"

namespace engine {

struct InputEvent;

/// Text that the player types or pastes. It counts as selected while it has the keyboard.
class InputField final : public Selectable {
public:
    static void Describe(TypeBuilder<InputField>& type);

    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text);
    /// In characters; 0 for none.
    void SetCharacterLimit(int limit) { _limit = limit; }
    bool IsFocused() const { return _focused; }
    void Focus();
    void Unfocus();

    bool IsSelected() const override { return _focused; }
    void OnEnable() override { Show(); }
    void OnDisable() override;
    void OnPointerDown(PointerEventData& event) override;

    /// When set, it gets each typed character, and puts it into the text at the caret or refuses it.
    std::function<bool(std::u32string& text, int& caret, char32_t character)> Validator;
    /// Fires whenever the text changes, by the player or by code.
    Signal<const std::string&> ValueChanged;
    /// The player pressed Enter.
    Signal<const std::string&> Submitted;
    /// It lost the keyboard, for whatever reason.
    Signal<const std::string&> EndEdit;

private:
    void ReadKeyboard();
    void TakeKey(const InputEvent& event);
    /// Puts `typed` in place of the characters between the two, or of all when all is selected.
    void Replace(int from, int to, std::string_view typed);
    void MoveCaret(int index);
    int Length() const;
    void Show();

    Handle<Text> _label;
    Handle<Object> _placeholder;
    std::string _text;
    int _limit = 0;
    bool _multiline = false;
    bool _digitsOnly = false;

    bool _focused = false;
    bool _allSelected = false;
    int _caret = 0;
    int _readInFrame = -1;
};

}  // namespace engine
