#pragma once

#include "framework/messages/api_response.h"
#include "profile/requests/request_context.h"

namespace lobby_service {
enum class EGainLootMessageType : uint8_t;
}

namespace profile {

/// Base of the controllers, each of which lives for one request. An operation checks its arguments, changes the
/// stores, commits them and answers, all within the call. A refusal changes nothing. What it throws is answered
/// `ServerFail` and is not rolled back, so check before you change.
class ControllerBase {
public:
    using Stores = std::initializer_list<EStore>;

    explicit ControllerBase(RequestContext context) : Context(std::move(context)), _committed(Context.Profile()) {}

    PlayerProfile& Profile() const { return Context.Profile(); }
    IProfileClientApi& ClientApi() const;
    IProfileStorage& Storage() const;
    StatsStore& Stats() const { return Profile().StatsMut(); }
    ResourcesStore& Resources() const { return Profile().ResourcesMut(); }
    LootStore& Loot() const { return Profile().LootMut(); }
    ArsenalStore& Arsenal() const { return Profile().ArsenalMut(); }
    CharactersStore& Characters() const { return Profile().CharactersMut(); }
    QuestsStore& Quests() const { return Profile().QuestsMut(); }

    const RequestContext Context;

protected:
    /// Saves, then syncs, in the given orders; any other store that the request has changed follows the listed ones.
    /// A `weapon` is synced first, in place of the whole arsenal.
    void Commit(Stores saved, Stores synced, std::optional<WeaponItem> weapon = {});
    void Commit(Stores stores) { Commit(stores, stores); }
    /// Tells the client what was gained, unless that is nothing.
    void Announce(EGainLootMessageType cause, const LootReward& reward) const;

private:
    PlayerProfile _committed;  // as it was at the start, or at the last commit
};

}  // namespace profile
