#include "lobby_ui/badges/notification_stores.h"

#include <nlohmann/json.hpp>

#include "engine/platform/prefs.h"

namespace lobby_ui {

namespace {

using Status = UINotificationStatus;

bool IsNew(const UINotificationState& state) {
    return state.Status == Status::New;
}

}  // namespace

void BaseNotifications::CollectNotifications() {
    if (!std::exchange(_isLoad, true)) Load();
    States fresh = CollectNotificationsLogic();
    CarryOver(fresh);
    _dictNotifications = std::move(fresh);
    Save();
}

std::optional<UINotificationState> BaseNotifications::GetMatchingNotification(
    const std::vector<UINotificationState>& states, int stateId, std::string_view keyWord) {
    const auto same = std::find_if(states.begin(), states.end(), [&](const UINotificationState& state) {
        return state.StateId == stateId && state.KeyWord == keyWord;
    });
    return same == states.end() ? std::nullopt : std::optional(*same);
}

void BaseNotifications::CarryOver(States& fresh) const {
    for (auto& [key, states] : fresh) {
        const auto stored = _dictNotifications.find(key);
        if (stored == _dictNotifications.end()) continue;
        for (UINotificationState& state : states) {
            const auto seen = GetMatchingNotification(stored->second, state.StateId, state.KeyWord);
            if (seen && seen->Status == Status::Outdated) state.Status = Status::Outdated;
        }
    }
    if (!_keepsHistory) return;
    for (const auto& [key, storedStates] : _dictNotifications) {
        std::vector<UINotificationState>& states = fresh[key];
        for (const UINotificationState& stored : storedStates) {
            if (!GetMatchingNotification(states, stored.StateId, stored.KeyWord))
                states.push_back({stored.StateId, IsNew(stored) ? Status::None : stored.Status, stored.KeyWord});
        }
    }
}

void BaseNotifications::MarkAsOutdatedNotification(const std::string& key, std::string_view keyWord) {
    const auto found = _dictNotifications.find(key);
    if (found == _dictNotifications.end()) return;
    for (UINotificationState& state : found->second) {
        if (IsNew(state) && state.KeyWord == keyWord) state.Status = Status::Outdated;
    }
    Save();
}

void BaseNotifications::MarkAsOutdatedAllNotification() {
    for (auto& [key, states] : _dictNotifications) {
        for (UINotificationState& state : states) {
            if (IsNew(state)) state.Status = Status::Outdated;
        }
    }
    Save();
}

int BaseNotifications::GetCountNewNotifications() const {
    int count = 0;
    for (const auto& [key, states] : _dictNotifications) count += std::any_of(states.begin(), states.end(), IsNew);
    return count;
}

bool BaseNotifications::IsHaveNewNotificationByKey(const std::string& key, std::string_view keyWord) const {
    const auto found = _dictNotifications.find(key);
    return found != _dictNotifications.end() &&
           std::any_of(found->second.begin(), found->second.end(),
                       [&](const UINotificationState& state) { return IsNew(state) && state.KeyWord == keyWord; });
}

void BaseNotifications::Save() const {
    auto stored = nlohmann::ordered_json::object();
    for (const auto& [key, states] : _dictNotifications) {
        auto& list = stored[key] = nlohmann::ordered_json::array();
        for (const UINotificationState& state : states) {
            list.push_back({{"StateId", state.StateId}, {"Status", state.Status}, {"KeyWord", state.KeyWord}});
        }
    }
    Prefs::SetString(_playerPrefsKey, stored.dump());
}

void BaseNotifications::Load() {
    try {
        const auto stored = nlohmann::ordered_json::parse(Prefs::GetString(_playerPrefsKey, "{}"));
        for (const auto& entry : stored.items()) {
            for (const auto& state : entry.value()) {
                _dictNotifications[entry.key()].push_back({state.at("StateId").get<int32_t>(),
                                                           state.at("Status").get<Status>(),
                                                           state.at("KeyWord").get<std::string>()});
            }
        }
    } catch (const nlohmann::json::exception&) {
        _dictNotifications.clear();
    }
}

}  // namespace lobby_ui
