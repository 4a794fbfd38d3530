/*
 * Filters typing in the nickname and public id fields: each Awake hooks a static Validate to the
 * input field on its object, and Validate inserts an accepted character itself, moves the caret
 * and returns true.
 */
#include "lobby_ui/identity/input_validators.h"

#include "engine/canvas/controls/input_field.h"
#include "engine/scene/object.h"
#include "gamedata/ids/public_id.h"

namespace lobby_ui {

bool InputFieldNicknameValidator::Validate(std::u32string& text, int& pos, char32_t character) {
    constexpr int kLongestName = 18;
    // The range test comes first because isalnum is undefined for values outside unsigned char.
    const bool plain = character < 0x80 && std::isalnum(static_cast<int>(character));
    if (pos >= kLongestName || (!plain && _validChars.find(character) == _validChars.npos)) return false;
    text.insert(pos++, 1, character);
    return true;
}

void InputFieldNicknameValidator::Awake() {
    if (auto* input = Owner().Get<InputField>()) input->Validator = &Validate;
}

bool PublicIdValidator::Validate(std::u32string& text, int& pos, char32_t character) {
    constexpr size_t kSeparatorAt = PublicId::SepCharPosition;
    constexpr size_t kLength = 2 * kSeparatorAt + 1;
    if (character >= 0x80 || !PublicId::CheckSymbol(static_cast<char>(character)) || text.size() >= kLength)
        return false;
    text.insert(pos++, 1, character);
    // Removing and reinserting the separator keeps it in place when typing in the middle. With the
    // separator at 4, adding D to "ABC" gives "ABCD-", and the caret moves from 4 to 5 to step
    // over it.
    std::erase(text, PublicId::SepChar);
    if (text.size() >= kSeparatorAt) text.insert(kSeparatorAt, 1, PublicId::SepChar);
    if (text.size() == kSeparatorAt + 1) ++pos;
    return true;
}

void PublicIdValidator::Awake() {
    if (auto* input = Owner().Get<InputField>()) input->Validator = &Validate;
}

}  // namespace lobby_ui
