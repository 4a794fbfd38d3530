#pragma once

#include "engine/tasks/task.h"
#include "lobby_ui/layer.h"

namespace lobby_ui {

/// A player's letter to the support address of the deployment settings (SUPPORT_*).
struct SupportMail {
    static bool IsConfigured();

    /// Headers and body. Throws for a malformed sender; control characters in the subject become blanks.
    std::string Compose(std::string_view recipient) const;

    std::string Sender;
    std::string Subject;
    std::string Body;
};

/// By SMTP. Throws for any failure.
Task<> SendSupportMail(SupportMail mail);

}  // namespace lobby_ui
