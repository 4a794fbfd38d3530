#pragma once

// Plays the interface through the events that a mouse and a keyboard would send, stepping frames as it goes.
// An object is named by the end of its path, gaps allowed: "Buy", or "Shop/Buy" for the Buy somewhere under Shop.

#include "engine/input/input.h"
#include "engine/scene/object.h"

namespace engine {

class Text;

/// The first active object of that name on any canvas, or null.
Object* FindShown(std::string_view name);
/// The same, but throws.
Object& Shown(std::string_view name);
inline bool IsShown(std::string_view name) {
    return FindShown(name) != nullptr;
}
/// What the label says, as the player sees it.
std::string SeenText(const Text& label);
/// What the active labels at and under the object say, as the player sees it, joined by "|".
std::string TextOf(std::string_view name);
std::string TextOf(const Object& object);
/// The middle of its rectangle, in pixels.
Vec2 MiddleOf(Object& object);

/// Lets a quarter of a second pass, as buttons ignore hasty clicks; scrolls the object into view; clicks its middle.
/// Throws when something else would take the click.
void Click(std::string_view name);
void Click(Object& object);
void ClickAt(Vec2 pixel);
void MoveMouseTo(Vec2 pixel);
/// As a captured mouse reports it.
void MoveMouseBy(Vec2 pixels);
void Drag(Vec2 from, Vec2 to, int frames = 10);
void TurnWheel(float notches);

void HoldKey(Key key);
void ReleaseKey(Key key);
void PressKey(Key key);
void TypeText(std::string_view text);

}  // namespace engine
