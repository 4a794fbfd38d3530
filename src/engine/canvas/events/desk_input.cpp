/*
 * Keeps the enabled key bindings, mouse captures and cursor claims in one shared record, which
 * their OnEnable and OnDisable calls fill and empty and from which the event system takes them.
 */
#include "engine/canvas/events/desk_input.h"

#include "engine/input/input.h"
#include "engine/types/type_builder.h"

namespace engine {
namespace {

struct Desk {
    std::vector<KeyBinding*> Keys;
    std::vector<MouseCapture*> Captures;
    // A count, so that of two open menus the first to close does not give the mouse back to the
    // capture.
    int CursorClaims = 0;
};

}  // namespace

void KeyBinding::NamedKey::Describe(TypeBuilder<NamedKey>& type) {
    type.Parser([](std::string_view name) {
        if (const std::optional<Key> key = TryParseKey(name)) return NamedKey{*key};
        throw std::invalid_argument("no key is named " + std::string(name));
    });
}

void KeyBinding::Describe(TypeBuilder<KeyBinding>& type) {
    type.Base<CanvasElement>().Field("key", &KeyBinding::_key);
}

const std::vector<KeyBinding*>& KeyBinding::Active() {
    return Service<Desk>().Keys;
}
void KeyBinding::OnEnable() {
    Service<Desk>().Keys.push_back(this);
}
void KeyBinding::OnDisable() {
    std::erase(Service<Desk>().Keys, this);
}

MouseCapture* MouseCapture::Current() {
    const Desk& desk = Service<Desk>();
    // The latest capture wins; when it goes, the one enabled before it takes over.
    return desk.Captures.empty() || desk.CursorClaims > 0 || !Input::HasFocus() ? nullptr : desk.Captures.back();
}

void MouseCapture::OnEnable() {
    Service<Desk>().Captures.push_back(this);
}
void MouseCapture::OnDisable() {
    std::erase(Service<Desk>().Captures, this);
}
void FreeCursor::OnEnable() {
    ++Service<Desk>().CursorClaims;
}
void FreeCursor::OnDisable() {
    --Service<Desk>().CursorClaims;
}

}  // namespace engine
