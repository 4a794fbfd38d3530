#pragma once

#include "engine/scene/component.h"
#include "lobby_ui/layer.h"

namespace lobby_ui {

/// Lets only the characters of a nickname into the input field of its object.
class InputFieldNicknameValidator final : public Component {
public:
    /// Puts an allowed character at `pos` and moves that on.
    static bool Validate(std::u32string& text, int& pos, char32_t character);

    void Awake() override;

private:
    /// Allowed besides Latin letters and digits.
    static constexpr std::u32string_view _validChars = U"!@#$&_-\u2019*";
};

/// The same for a public id, whose separator it puts in as the player types.
class PublicIdValidator final : public Component {
public:
    static bool Validate(std::u32string& text, int& pos, char32_t character);

    void Awake() override;
};

}  // namespace lobby_ui
