#pragma once

#include <map>
#include <vector>

#include "engine/lifetime/signal.h"
#include "engine/scene/component.h"
#include "lobby_service/messages/profile_api.h"
#include "profile/storage/profile_storage.h"

namespace lobby_service {

/// Loot that waits for a screen to show it. The default one stands for nothing found.
struct GainedLoot {
    EGainLootMessageType Msg = EGainLootMessageType::None;
    EntityType LootBoxType;
    LootReward LootResult;
};

/// The game's end of the profile service: keeps the cached profile and its file up to date, and tells the screens.
class ProfileClientDistributor final : public IProfileClientApi, public Trackable {
public:
    using StatusCallback = Callback<EMessageStatus>;

    ProfileClientDistributor(PlayerProfile& profileCache, IProfileStorage& storage)
        : _storage(storage), _profileCache(profileCache) {}

    IProfileStorage& Storage() const { return _storage; }

    /// For the next status of that request. While one waits, a second is refused.
    void SubscribeOnce(EProfileApiMessage msg, StatusCallback callback);
    /// For every status of that request. An owner that is a component hears nothing while its object is inactive.
    template <class Owner, class Function>
    void Subscribe(EProfileApiMessage msg, Owner* owner, Function function) {
        AddSubscriber(msg, {{owner, std::move(function)}, dynamic_cast<Component*>(owner)});
    }
    void Subscribe(EProfileApiMessage msg, StatusCallback callback) { AddSubscriber(msg, {std::move(callback), {}}); }
    void Unsubscribe(EProfileApiMessage msg, const StatusCallback& callback);

    const std::vector<lobby_service::GainedLoot>& GainedLoots() const { return _gainedLoots; }
    /// The oldest match, or with `isStack` the newest; `None` matches anything. It leaves the queue unless `isPeek`.
    lobby_service::GainedLoot GetGainedLoot(EGainLootMessageType msgType, EntityType lootBoxType, bool isStack,
                                            bool isPeek);

    void StatusMessage(EProfileApiMessage msg, EMessageStatus status) override;
    void SyncInfo(const InfoStore& info) override;
    void SyncStats(const StatsStore& stats) override;
    void SyncResources(const ResourcesStore& resources) override;
    void SyncLoot(const LootStore& loot) override;
    void SyncSync(const SyncStore& sync) override;
    void SyncArsenal(const ArsenalStore& arsenal) override;
    void SyncCharacters(const CharactersStore& characters) override;
    void SyncQuests(const QuestsStore& quests) override;
    void SyncMatches(const MatchStore& matches) override;
    void SyncFriends(const FriendsStore& friends) override;
    void SyncWeapon(const WeaponItem& weapon) override;
    void SyncLeaderboard(EntityType id, const ScoreResult& leaderboard) override;
    void GainedLoot(EGainLootMessageType msg, const LootReward& lootResult) override;
    void DuplicateInfo(uint64_t uid, const ProfileDuplicateData& duplicateData) override;
    void LogError(const std::string& message) override;

    std::optional<std::string> RoomInvite;
    /// Loses its listeners each time it fires.
    Signal<const ProfileDuplicateData&> MessageDublicateProfileInfo;
    Signal<EProfileClientApiMessage> OnSyncProfile;
    Signal<EntityType, const ScoreResult&> OnSyncLeaderboard;

private:
    struct Subscriber {
        StatusCallback Call;
        Handle<Component> Owner;
    };

    void AddSubscriber(EProfileApiMessage msg, Subscriber subscriber);
    /// Saves the cached profile, which writes the whole file, and tells the screens.
    void Synced(EProfileClientApiMessage id, void (PlayerProfile::*save)(IProfileStorage&) const);

    IProfileStorage& _storage;
    PlayerProfile& _profileCache;
    std::vector<lobby_service::GainedLoot> _gainedLoots;
    std::map<EProfileApiMessage, StatusCallback> _callbacks;
    std::map<EProfileApiMessage, std::vector<Subscriber>> _callbacks2;
};

}  // namespace lobby_service
