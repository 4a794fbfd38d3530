/*
 * Ends a controller's operation by storing what changed and telling the client. `Commit` compares
 * the profile with its last committed copy to find changed stores the caller did not list.
 */
#include "profile/requests/controller_base.h"

#include "framework/messages/links.h"
#include "lobby_service/messages/profile_api.h"

namespace profile {

IProfileClientApi& ControllerBase::ClientApi() const {
    return Linked(Context.ClientApi);
}

IProfileStorage& ControllerBase::Storage() const {
    return Linked(Context.Storage);
}

void ControllerBase::Commit(Stores saved, Stores synced, std::optional<WeaponItem> weapon) {
    // Loot reaches stores a request does not list (energy and tickets go to the matches): unsynced, they were lost.
    std::vector<EStore> unlisted;
    for (const EStore store : PlayerProfile::kFileOrder) {
        if (std::ranges::count(saved, store) == 0 && Profile().Differs(store, _committed)) unlisted.push_back(store);
    }
    // Must follow the comparison, which would otherwise find no difference. A second commit then
    // picks up only later changes.
    _committed = Profile();

    for (const EStore store : saved) Context.Save(store);
    for (const EStore store : unlisted) Context.Save(store);
    if (weapon) ClientApi().SyncWeapon(*weapon);
    // A changed store listed in `saved` but not in `synced` is stored without being sent.
    for (const EStore store : synced) Context.Sync(store);
    for (const EStore store : unlisted) Context.Sync(store);
}

void ControllerBase::Announce(EGainLootMessageType cause, const LootReward& reward) const {
    if (!reward.IsEmpty()) ClientApi().GainedLoot(cause, reward);
}

}  // namespace profile
