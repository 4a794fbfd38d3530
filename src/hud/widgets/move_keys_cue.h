#pragma once

#include "engine/scene/component.h"
#include "hud/layer.h"

namespace engine {
class Text;
}
namespace pve {
class UIHint;
}

namespace hud {

/// Keeps a cue about moving along the line to the keys that move the pawn from where it stands. At an end of the
/// line, or beside a taken post, A or D goes nowhere and its button is greyed, so the cue names the other alone.
class MoveKeysCue final : public Component {
public:
    static void Describe(TypeBuilder<MoveKeysCue>& type);

    /// `key` names both keys; with "Left" or "Right" after it, the words name only that one.
    static std::string KeyFor(const std::string& key, bool canGoLeft, bool canGoRight);

    void Update() override;

private:
    std::string _key;
    Handle<Text> _text;                  // the cue's own words, if it has them
    Handle<pve::UIHint> _hint;           // or the hint whose words it picks
    Handle<Object> _leftKey, _rightKey;  // their key caps, if it shows them
};

}  // namespace hud
