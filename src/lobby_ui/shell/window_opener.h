#pragma once

#include "lobby_ui/layer.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {

/// Opens whichever window the manager's file names, with any data; nothing, where it names none.
class WindowOpener final : public OpenerBase<UIWindow> {
public:
    WindowHandle Open(Boxed data = {}, EOpenType openType = EOpenType::Open) {
        return IsNull() ? WindowHandle() : OpenerRoot::Open(std::move(data), openType);
    }
};

}  // namespace lobby_ui
