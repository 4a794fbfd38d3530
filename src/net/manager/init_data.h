#pragma once

#include <optional>
#include <string>

#include "engine/tasks/task.h"
#include "gamedata/runtime/version_number.h"
#include "net/layer.h"

namespace net {

enum class ServerStatus : int32_t { Unknown, Online, Support, NeedClientUpdate };

/// What the init service tells a client before it connects. The members are named as the document's keys.
struct InitData {
    static constexpr float kDefaultInitTimeout = 5;
    static constexpr int kDefaultHarrowlogTimeout = 10;

    /// Throws for a text that is not such a document.
    static InitData FromJson(std::string_view json);

    net::ServerStatus ServerStatus() const;
    /// Parsed on its first read; empty when the text is no version.
    std::optional<VersionNumber> LocalizationVersion() const {
        if (!_localizationVersion) _localizationVersion = VersionNumber::TryParse(localization_version);
        return *_localizationVersion;
    }
    std::string ToString() const;

    bool active = false;
    std::string servers_status;
    float servers_support_timeout = 0;
    float init_timeout = kDefaultInitTimeout;
    std::string harrowlog_url;
    int harrowlog_timeout = kDefaultHarrowlogTimeout;
    std::string profile_url;
    std::string matchmaker_url;
    bool google_play_auth_enable = false;
    std::string localization_version;

private:
    mutable std::optional<std::optional<VersionNumber>> _localizationVersion;  // not part of the document
};

/// Fetches the init document and keeps the last good one.
class InitDataManager {
public:
    static constexpr std::string_view InitTimeoutKey = "INIT_TIMEOUT";

    static const std::optional<InitData>& LastInitData();
    /// A failed fetch gives the last document; one that cannot be parsed throws.
    static Task<std::optional<InitData>> GetInitData();
    static void DiscardInitData();
};

}  // namespace net
