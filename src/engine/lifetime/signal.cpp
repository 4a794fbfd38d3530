#include "engine/lifetime/signal.h"

#include <algorithm>

namespace engine {

void SignalBase::Disconnect(const Trackable* owner) {
    std::erase_if(_connections, [&](const auto& each) { return each->Ended |= each->Target.OwnedBy(*owner); });
}

void SignalBase::Clear() {
    for (const auto& connection : std::exchange(_connections, {})) connection->Ended = true;
}

bool SignalBase::Empty() const {
    return std::all_of(_connections.begin(), _connections.end(),
                       [](const auto& each) { return each->Ended || !each->Target.Alive(); });
}

void SignalBase::Add(std::shared_ptr<Connection> connection) {
    std::erase_if(_connections, [](const auto& each) { return each->Ended || !each->Target.Alive(); });
    _connections.push_back(std::move(connection));
}

void SignalBase::Remove(const CallbackTarget& target) {
    if (!target.IsMethod()) return;
    std::erase_if(_connections, [&](const auto& each) { return each->Ended |= each->Target == target; });
}

void SignalBase::RemoveFirst(const CallbackTarget& target) {
    if (!target.IsMethod()) return;
    const auto first =
        std::ranges::find_if(_connections, [&](const auto& each) { return !each->Ended && each->Target == target; });
    if (first == _connections.end()) return;
    (*first)->Ended = true;
    _connections.erase(first);
}

void SignalBase::Visit(Visitor visitor, void* context, bool guarded) const {
    const auto call = [&](Connection& connection) {
        if (connection.Ended) return;
        connection.Ended = connection.Once;
        if (guarded) {
            Guarded("a listener", [&] { visitor(connection, context); });
        } else {
            visitor(connection, context);
        }
    };
    // Copies: from the first call on, this signal may be changed or gone. Most signals have one listener or none.
    if (_connections.size() == 1) {
        const std::shared_ptr<Connection> only = _connections.front();
        return call(*only);
    }
    if (_connections.empty()) return;
    for (const auto& connection : std::vector(_connections)) call(*connection);
}

}  // namespace engine
