#pragma once

#include "engine/canvas/controls/button.h"
#include "pve/layer.h"

namespace pve::ButtonWatch {

/// Takes the button on the watcher's own object when none is named. Without one, says so in the log and switches the
/// watcher off.
void Find(Component& watcher, Handle<Button>& button);

/// Listens to the button's clicks, never twice.
template <class Watcher>
void Listen(const Handle<Button>& button, Watcher* watcher, void (Watcher::*pressed)()) {
    if (!button) return;
    button->Clicked.Disconnect(watcher);
    button->Clicked.Connect(watcher, pressed);
}

inline void Stop(const Handle<Button>& button, const Trackable* watcher) {
    if (button) button->Clicked.Disconnect(watcher);
}

}  // namespace pve::ButtonWatch
