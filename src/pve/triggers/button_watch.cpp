/*
 * Find fills in the caller's own handle, so the same handle can then be passed to Listen and Stop.
 */
#include "pve/triggers/button_watch.h"

#include "engine/log.h"

namespace pve::ButtonWatch {

void Find(Component& watcher, Handle<Button>& button) {
    if (!button) button = watcher.Owner().Get<engine::Button>();
    if (button) return;
    EngineLog::Error("There is no button for trigger " + watcher.Owner().Name());
    watcher.SetEnabled(false);
}

}  // namespace pve::ButtonWatch
