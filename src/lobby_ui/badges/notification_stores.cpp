/*
 * Turns a badge store's states into one JSON text in the preferences and back: an object with an
 * array of states under each stored name. The ordered JSON type keeps the names in the order
 * written.
 */
#include "lobby_ui/badges/notification_stores.h"

#include <nlohmann/json.hpp>

#include "engine/platform/prefs.h"

namespace lobby_ui {

void WriteStoredNotifications(const std::string& playerPrefsKey, const StoredNotifications& stored) {
    auto text = nlohmann::ordered_json::object();
    for (const auto& [name, states] : stored) {
        auto& list = text[name] = nlohmann::ordered_json::array();
        for (const UINotificationState& state : states) {
            list.push_back({{"StateId", state.StateId}, {"Status", state.Status}, {"KeyWord", state.KeyWord}});
        }
    }
    // The whole text is replaced, so a name missing from `stored` is forgotten.
    Prefs::SetString(playerPrefsKey, text.dump());
}

StoredNotifications ReadStoredNotifications(const std::string& playerPrefsKey) {
    const std::string text = Prefs::GetString(playerPrefsKey, "");
    if (text.empty()) return {};
    try {
        StoredNotifications stored;
        const auto parsed = nlohmann::ordered_json::parse(text);
        for (const auto& entry : parsed.items()) {
            auto& states = stored.emplace_back(entry.key(), std::vector<UINotificationState>()).second;
            for (const auto& state : entry.value()) {
                states.emplace_back(state.at("StateId").get<int32_t>(), state.at("KeyWord").get<std::string>(),
                                    state.at("Status").get<UINotificationStatus>());
            }
        }
        return stored;
    } catch (const nlohmann::json::exception& fault) {
        // A syntax error, a missing field and a wrong value type all end here, as the one
        // exception that BaseNotifications::Load catches to start empty.
        throw std::invalid_argument(fault.what());
    }
}

}  // namespace lobby_ui
