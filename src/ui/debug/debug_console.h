#pragma once

#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/collection.h"

namespace ui {

/// The in-game debug console: an overlay of the recent log lines with their level, over the lobby and the battle.
/// Nothing shows until it is initialised, which the player's hidden logs switch does; a game started from the desktop
/// has no standard error to read.
class DebugConsole final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<DebugConsole>& type);

    /// Keeps more of the log and offers the console; `open` also shows it.
    static void Init(bool open);
    /// Hides the console and keeps as much of the log as before it was initialised.
    static void Shut();
    static bool IsInitialised();
    /// What the process keeps of its log when no console is on: the last lines, for a player's report.
    static void KeepDefaultHistory();

    bool IsAvailable() const { return IsInitialised(); }
    bool IsOpen() const;
    Collection Lines() const;
    int LineCount() const;

    void Toggle();
    void Close();
    void Clear();

    void Update() override;

private:
    uint64_t _shownVersion = 0;
    float _lastRefresh = 0;  // unscaled seconds
    bool _wasAvailable = false;
    bool _wasOpen = false;
};

}  // namespace ui
