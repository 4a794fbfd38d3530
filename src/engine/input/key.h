#pragma once

#include "engine/basics.h"

namespace engine {

/// A key by its place on the keyboard, or a mouse button. Letters, digits, keypad digits and function keys are
/// contiguous.
// clang-format off
enum class Key : uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Escape, Enter, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End, Shift, Control, Alt,
    Minus, Equals, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, KeypadMinus,
    KeypadPlus,
    MouseLeft, MouseRight, MouseMiddle,
    Count
};
// clang-format on

/// The name that scene files use: "R", "1", "F5", "Space", "MouseLeft". `Key::None` is the empty name.
std::string KeyName(Key key);
std::optional<Key> TryParseKey(std::string_view name);

constexpr bool IsMouseButton(Key key) {
    return key >= Key::MouseLeft && key <= Key::MouseMiddle;
}

}  // namespace engine
