#pragma once

// A game made for fingers, played at a desk: keys and the captured mouse stand in for them.

#include "engine/canvas/canvas_element.h"
#include "engine/input/key.h"

namespace engine {

/// A finger that lands on its object while a key is held, unless the object is covered or the player is typing.
/// A mouse button is such a key only while the mouse is captured.
class KeyBinding final : public CanvasElement {
public:
    static void Describe(TypeBuilder<KeyBinding>& type);
    static const std::vector<KeyBinding*>& Active();

    Key GetKey() const { return _key.Code; }
    void SetKey(Key key) { _key.Code = key; }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct NamedKey {
        static void Describe(TypeBuilder<NamedKey>& type);
        Key Code = Key::None;
    };

    NamedKey _key;
};

/// Captures the mouse while it is active, as a finger that rests on its object and reports the mouse's movement as
/// one drag a frame.
class MouseCapture final : public CanvasElement {
public:
    /// The one that has the mouse now, if any.
    static MouseCapture* Current();

    void OnEnable() override;
    void OnDisable() override;
};

/// Keeps the cursor free while it is active: for menus and popups over a captured mouse.
class FreeCursor final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
