/*
 * Edits a line or block of text from the frame's input events while the field holds the keyboard,
 * which one field has at a time. Focus connects ReadKeyboard to the frame loop and watches for
 * presses elsewhere; Unfocus undoes both and reports the end of the edit. Typing, pasting and
 * deleting go through Replace, which filters the input and hands the result to SetText. The caret
 * counts code points, not bytes, and MoveCaret keeps it within the text.
 */
#include "engine/canvas/controls/input_field.h"

#include "engine/canvas/events/event_system.h"
#include "engine/frame/time.h"
#include "engine/input/input.h"
#include "engine/text/utf.h"
#include "engine/types/type_builder.h"

namespace engine {
namespace {

struct Keyboard {
    Handle<InputField> Holder;
};

}  // namespace

void InputField::Describe(TypeBuilder<InputField>& type) {
    type.Base<Selectable>()
        .Field("label", &InputField::_label)
        .Field("placeholder", &InputField::_placeholder)
        .Field("text", &InputField::_text)
        .Field("limit", &InputField::_limit)
        .Field("multiline", &InputField::_multiline)
        .Field("digitsOnly", &InputField::_digitsOnly);
}

void InputField::SetText(std::string_view text) {
    if (_text == text) return;
    _text = text;
    // Fits the caret to the new text before listeners run: a caret at 5 in a text cut to 3
    // characters goes to 3.
    MoveCaret(_caret);
    ValueChanged(std::string(_text));
}

void InputField::Focus() {
    if (_focused || !IsUsable()) return;
    // The old holder must let go first, since its Unfocus turns text input off and the lines below
    // turn it on again. Unfocus does not clear Holder, so this may find a field that has already
    // let go, even this one; its Unfocus then returns at once.
    if (InputField* holder = std::exchange(Service<Keyboard>().Holder, this)) holder->Unfocus();
    _focused = true;
    Input::SetWantsText(true);
    FrameLoop::At(EPhase::Pointers).Connect(this, &InputField::ReadKeyboard);
    EventSystem::Pressed().Connect(this, [this](Object* hit) {
        if (hit && hit->IsInside(Owner())) return;
        ReadKeyboard();  // what was typed in the frame of the click elsewhere, which comes before the keyboard's turn
        Unfocus();
    });
    MoveCaret(Length());
}

void InputField::Unfocus() {
    if (!std::exchange(_focused, false)) return;
    Input::SetWantsText(false);
    FrameLoop::At(EPhase::Pointers).Disconnect(this);
    EventSystem::Pressed().Disconnect(this);
    MoveCaret(_caret);
    EndEdit(std::string(_text));
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    Unfocus();
}

void InputField::OnPointerDown(PointerEventData& event) {
    if (!Accepts(event)) return;
    Focus();
    // Comes after Focus, which puts the caret at the end.
    if (_label) MoveCaret(_label->IndexAt(_label->Rectangle().ScreenToLocal(event.Position).value_or(Vec2())));
}

void InputField::ReadKeyboard() {
    using enum InputEvent::Kind;
    // A press elsewhere and the frame loop can both call this in one frame; the second call must
    // not type the same events again.
    if (std::exchange(_readInFrame, Time::FrameCount()) == Time::FrameCount()) return;
    // Control counts as held at the start when it was let go in this frame, so a V struck before
    // the release still pastes.
    bool control = Input::IsHeld(Key::Control) || Input::WentUp(Key::Control);
    if (Input::WentDown(Key::Control)) control = false;  // not before its event, below
    for (const InputEvent& event : Input::Events()) {
        // Enter or Escape earlier in the loop may have ended the edit.
        if (!_focused) return;
        const bool struck = event.Type == KeyDown || event.Type == KeyRepeat;
        if (event.Code == Key::Control) {
            control = struck;
        } else if (event.Type == Text) {
            Replace(_caret, _caret, event.Text);
        } else if (struck && !control) {
            TakeKey(event);
        } else if (struck && event.Code == Key::V) {
            Replace(_caret, _caret, Input::Clipboard());
        } else if (struck && event.Code == Key::C) {
            Input::SetClipboard(_text);
        } else if (struck && event.Code == Key::A) {
            _allSelected = true;
            Show();
        }
    }
}

void InputField::TakeKey(const InputEvent& event) {
    switch (event.Code) {
        case Key::Backspace: return Replace(std::max(_caret - 1, 0), _caret, "");
        case Key::Delete: return Replace(_caret, _caret + 1, "");
        case Key::Left: return MoveCaret(_caret - 1);
        case Key::Right: return MoveCaret(_caret + 1);
        case Key::Home: return MoveCaret(0);
        case Key::End: return MoveCaret(Length());
        case Key::Enter:
            if (_multiline) return Replace(_caret, _caret, "\n");
            // EndEdit therefore fires before Submitted.
            Unfocus();
            return Submitted(std::string(_text));
        case Key::Escape: Input::Consume(Key::Escape); return Unfocus();
        default: return;
    }
}

void InputField::Replace(int from, int to, std::string_view typed) {
    std::u32string text = _allSelected ? U"" : ToUtf32(_text);
    from = std::min(from, static_cast<int>(text.size()));
    // Delete at the end of a text of 3 asks for the character from 3 to 4, and erase finds nothing
    // to remove.
    text.erase(from, to - from);

    std::u32string added = ToUtf32(typed);
    std::erase_if(added, [this](char32_t character) {
        if (_digitsOnly) return character < '0' || character > '9';
        return character < ' ' && !(_multiline && character == '\n');
    });
    // With a limit of 5 and 3 characters left, only the first 2 of a paste get in.
    if (_limit > 0) added = added.substr(0, std::max(0, _limit - static_cast<int>(text.size())));
    _caret = from;
    for (const char32_t character : added) {
        if (Validator) {
            Validator(text, _caret, character);
            _caret = std::min(_caret, static_cast<int>(text.size()));
        } else {
            text.insert(_caret++, 1, character);
        }
    }
    SetText(ToUtf8(text));
    // Needed even after SetText, which returns early when the text is unchanged and would leave
    // the selection standing.
    MoveCaret(_caret);
}

void InputField::MoveCaret(int index) {
    _caret = Clamp(index, 0, Length());
    _allSelected = false;
    Show();
}

int InputField::Length() const {
    return static_cast<int>(CountCodePoints(_text));
}

void InputField::Show() {
    if (_placeholder) _placeholder->SetActive(_text.empty());
    if (!_label) return;
    _label->SetRich(false);
    _label->SetText(_text);
    _label->SetCaret(_focused ? std::optional(_caret) : std::nullopt, _allSelected);
}

}  // namespace engine
