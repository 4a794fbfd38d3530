/*
 * Brings the service's sync messages into the cached profile, and passes statuses, loot and other
 * news to the game. A profile sync replaces its part of the cache, saves it and then raises the
 * signal, so listeners find cache and storage up to date. Where a report needs the difference, the
 * old value is taken before it is overwritten. Which reports go out depends on the request being
 * handled at that moment. Loot is queued until someone asks for it.
 */
#include "lobby_service/host/profile_client_distributor.h"

#include "core/game/game.h"
#include "core/notifications/notifications_manager.h"
#include "engine/log.h"
#include "engine/scene/object.h"
#include "engine/types/type_builder.h"
#include "framework/containers/enumerable.h"
#include "framework/log/debug.h"
#include "framework/messages/binary_loop_back.h"
#include "lobby_service/host/free_bundle_notifications.h"
#include "services/analytics/analytics.h"
#include "services/outside/apps_flyer_integration.h"
#include "services/outside/crash_reports.h"

namespace lobby_service {
namespace {

/// Signing in and validating replace stores wholesale, which is not the player's progress; nor is `other`'s doing.
bool IsPlayersProgress(EProfileApiMessage other = EProfileApiMessage::Validate) {
    // The default for `other` repeats a test already made, so it excludes nothing more. SyncStats
    // passes ApplyLaunchInGame, for example, and a higher level that arrives during that request
    // is stored but not reported.
    const EProfileApiMessage request{CurrentMessage::Get()};
    return request != EProfileApiMessage::ConnectWithId && request != EProfileApiMessage::Validate && request != other;
}

std::string CurrentRequest() {
    return EnumName(EProfileApiMessage{CurrentMessage::Get()});
}

// Reads the level and money from the profile, so the new stats must already be in it. Without a
// notifications manager only the user property is skipped.
void ReportLevelUp(const PlayerProfile& profile) {
    Debug::Log("[ProfileClientDistributor] - SyncStats: LevelUp");
    const int level = profile.Stats().Level();
    if (GameNotificationsManager* manager = core::Game::GameNotificationsManager())
        manager->SetUserProperty(EUserProperty::Level, ToText(level));
    AppsFlyerIntegration::LevelAchieved(level, profile.Resources().HardMoney(), profile.Resources().SoftMoney());
}

void ReportNewContracts(const QuestsStore& before, const QuestsStore& after) {
    const auto sameCondition = [](const QuestData& a, const QuestData& b) { return a.Condition() == b.Condition(); };
    for (const EQuestGroup group : QuestsStore::kGroups) {
        const auto& items = after[group].Items;
        // Quests are compared by condition alone, position by position, so mere progress in a
        // quest reports nothing. Once a position differs, each active quest of the group is
        // reported with its index.
        if (std::equal(items.begin(), items.end(), before[group].Items.begin(), sameCondition)) continue;
        for (uint8_t i = 0; i < items.size(); ++i) {
            if (items[i].IsActive()) Analytics::Contract::Step(items[i].Condition(), group, i);
        }
    }
}

}  // namespace

void ProfileClientDistributor::SubscribeOnce(EProfileApiMessage msg, StatusCallback callback) {
    // The lookup creates an empty entry when there is none; an empty callback counts as nobody
    // waiting.
    if (_callbacks[msg])
        return Debug::LogWarning(
            "[ProfileClientDistributor] - SubscribeOnce: There are already subscriber for {0}. Do nothing.",
            EnumName(msg));
    _callbacks[msg] = std::move(callback);
}

void ProfileClientDistributor::AddSubscriber(EProfileApiMessage msg, Subscriber subscriber) {
    if (!subscriber.Call) throw std::invalid_argument("callback");
    std::vector<Subscriber>& list = _callbacks2[msg];
    // Entries whose callback has become empty are cleared on each new subscription, so they do not
    // pile up for a message whose status seldom comes.
    std::erase_if(list, [](const Subscriber& each) { return !each.Call; });
    // Subscribing an equal callback again changes nothing: the earlier entry keeps its place and
    // its owner.
    if (std::none_of(list.begin(), list.end(), [&](const Subscriber& each) { return each.Call == subscriber.Call; }))
        list.push_back(std::move(subscriber));
}

void ProfileClientDistributor::Unsubscribe(EProfileApiMessage msg, const StatusCallback& callback) {
    if (!callback) throw std::invalid_argument("callback");
    if (const auto list = _callbacks2.find(msg); list != _callbacks2.end())
        std::erase_if(list->second, [&](const Subscriber& each) { return each.Call == callback; });
}

void ProfileClientDistributor::StatusMessage(EProfileApiMessage msg, EMessageStatus status) {
    if (const auto once = _callbacks.find(msg); once != _callbacks.end()) {
        // Moved out and erased before the call, so the callback can subscribe once more to the
        // same message. Were the entry still there, that subscription would be refused or erased
        // with it.
        const StatusCallback callback = std::move(once->second);
        _callbacks.erase(once);
        if (callback) callback(status);
    }
    // Looked up after the one-time callback has run, so a lasting subscription made there already
    // hears this status.
    const auto list = _callbacks2.find(msg);
    if (list == _callbacks2.end()) return;
    // By index, with the length read afresh: a callback may subscribe or unsubscribe.
    std::vector<Subscriber>& subscribers = list->second;
    for (size_t at = 0; at < subscribers.size();) {
        if (!subscribers[at].Call) {  // its owner is gone
            subscribers.erase(subscribers.begin() + static_cast<ptrdiff_t>(at));
            continue;
        }
        // A copy, because the callback may change the list and leave a reference dangling. The
        // index moves on before the call for the next round.
        const Subscriber subscriber = subscribers[at++];
        // An inactive owner misses this status but stays subscribed; an entry without a component
        // owner is called regardless.
        if (!subscriber.Owner || subscriber.Owner->Owner().ActiveInHierarchy()) subscriber.Call(status);
    }
}

lobby_service::GainedLoot ProfileClientDistributor::GetGainedLoot(EGainLootMessageType msgType, EntityType lootBoxType,
                                                                  bool isStack, bool isPeek) {
    for (size_t step = 0; step < _gainedLoots.size(); ++step) {
        // With three entries, `isStack` visits indexes 2, 1, 0, and otherwise 0, 1, 2. The first
        // entry to pass both filters is taken.
        const auto entry = isStack ? _gainedLoots.end() - 1 - step : _gainedLoots.begin() + step;
        if (msgType != EGainLootMessageType::None && msgType != entry->Msg) continue;
        if (!lootBoxType.IsNone() && lootBoxType != entry->LootBoxType) continue;
        // Copied first, since erasing invalidates the iterator.
        const lobby_service::GainedLoot found = *entry;
        if (!isPeek) _gainedLoots.erase(entry);
        return found;
    }
    return {};
}

// The caller must have put the new store into the cache already: this saves what is there, then
// signals.
void ProfileClientDistributor::Synced(EProfileClientApiMessage id,
                                      void (PlayerProfile::*save)(IProfileStorage&) const) {
    (_profileCache.*save)(_storage);
    OnSyncProfile(id);
}

void ProfileClientDistributor::SyncInfo(const InfoStore& info) {
    // Both fallbacks are read before the store is replaced, which would wipe the cached values. An
    // empty incoming name keeps the known one.
    std::string name = info.Name.empty() ? _profileCache.NickName() : info.Name;
    // The lobby host keeps a guest's device id only as a digest and sends back none: the one that this device signed
    // in with stays, so that the next start signs the guest in again without asking.
    std::string deviceId = info.DeviceId().empty() ? _profileCache.Info().DeviceId() : info.DeviceId();
    _profileCache.InfoMut() = info;
    _profileCache.InfoMut().Name = std::move(name);
    _profileCache.InfoMut().SetDeviceId(std::move(deviceId));
    _profileCache.SaveInfo(_storage);
    SetCrashMetadata("Date", DateTime::UtcNow().ToString());
    // Read back from the cache after the merge, so a name that was kept is the one recorded.
    SetCrashMetadata("Player", _profileCache.NickName());
    SetCrashMetadata("PublicId", _profileCache.PublicId());
    OnSyncProfile(EProfileClientApiMessage::SyncInfo);
}

void ProfileClientDistributor::SyncStats(const StatsStore& stats) {
    // Compared before the overwrite: cached level 4 and incoming 5 is a level-up, while 5 and 5 is
    // not.
    const bool levelUp = stats.Level() > _profileCache.Stats().Level();
    _profileCache.StatsMut() = stats;
    _profileCache.SaveStats(_storage);
    if (IsPlayersProgress(EProfileApiMessage::ApplyLaunchInGame)) {
        Debug::Log("[ProfileClientDistributor] - SyncStats: {0}", CurrentRequest());
        if (levelUp) ReportLevelUp(_profileCache);
    }
    OnSyncProfile(EProfileClientApiMessage::SyncStats);
}

void ProfileClientDistributor::SyncLoot(const LootStore& loot) {
    _profileCache.LootMut() = loot;
    _profileCache.SaveLoot(_storage);
    // Guarded so that a failure in the notifications cannot keep the signal below from the
    // screens.
    Guarded("SyncLoot", [&] { UpdateFreeBundleNotifications(loot); });
    OnSyncProfile(EProfileClientApiMessage::SyncLoot);
}

void ProfileClientDistributor::SyncQuests(const QuestsStore& quests) {
    // Stores the new quests and keeps the old ones for the comparison below.
    const QuestsStore before = std::exchange(_profileCache.QuestsMut(), quests);
    _profileCache.SaveQuests(_storage);
    if (IsPlayersProgress(EProfileApiMessage::ContractsReset)) {
        Debug::Log("[ProfileClientDistributor] - SyncQuests: {0}", CurrentRequest());
        ReportNewContracts(before, quests);
    }
    OnSyncProfile(EProfileClientApiMessage::SyncQuests);
}

void ProfileClientDistributor::SyncResources(const ResourcesStore& resources) {
    _profileCache.ResourcesMut() = resources;
    Synced(EProfileClientApiMessage::SyncResources, &PlayerProfile::SaveResources);
}

void ProfileClientDistributor::SyncSync(const SyncStore& sync) {
    _profileCache.SyncMut() = sync;
    Synced(EProfileClientApiMessage::SyncSync, &PlayerProfile::SaveSync);
}

void ProfileClientDistributor::SyncArsenal(const ArsenalStore& arsenal) {
    _profileCache.ArsenalMut() = arsenal;
    Synced(EProfileClientApiMessage::SyncArsenal, &PlayerProfile::SaveArsenal);
}

void ProfileClientDistributor::SyncCharacters(const CharactersStore& characters) {
    _profileCache.CharactersMut() = characters;
    Synced(EProfileClientApiMessage::SyncCharacters, &PlayerProfile::SaveCharacters);
}

void ProfileClientDistributor::SyncMatches(const MatchStore& matches) {
    _profileCache.MatchesMut() = matches;
    Synced(EProfileClientApiMessage::SyncMatches, &PlayerProfile::SaveMatches);
}

void ProfileClientDistributor::SyncFriends(const FriendsStore& friends) {
    auto& list = (_profileCache.FriendsMut() = friends).List;
    // Orders friends by ascending status; being stable, it leaves those of equal status in the
    // order received. It precedes the save, so the stored list is sorted too.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.Status < b.Status; });
    // An empty invite becomes no invite, so readers need only check for presence. It is set before
    // the signal that Synced raises.
    RoomInvite = friends.RoomInvite && !friends.RoomInvite->empty() ? friends.RoomInvite : std::nullopt;
    Synced(EProfileClientApiMessage::SyncFriends, &PlayerProfile::SaveFriends);
}

void ProfileClientDistributor::SyncWeapon(const WeaponItem& weapon) {
    // Taken before SetWeapon, as the analytics event needs the old data next to the new. A weapon
    // whose old raw value was 0 sends no event.
    const WeaponData before = _profileCache.Arsenal().Weapon(weapon.Index());
    if (IsPlayersProgress() && before.Raw() != 0) Analytics::WeaponUpdate(weapon, before);
    _profileCache.ArsenalMut().SetWeapon(weapon.Index(), weapon.Data());
    // One weapon changes, but the whole arsenal is saved; the separate id lets listeners tell this
    // from a full arsenal sync.
    Synced(EProfileClientApiMessage::SyncArsenalWeapon, &PlayerProfile::SaveArsenal);
}

void ProfileClientDistributor::SyncLeaderboard(EntityType id, const ScoreResult& leaderboard) {
    Debug::Log("[ProfileClientDistributor]-[SyncLeaderboard] get live leaderboard \ntop: {0}.\nme: {1}",
               EnumerableExtensions::JoinToString(leaderboard.Top), leaderboard.Me);
    // Passed straight to listeners and not kept here, so one that connects later has missed it.
    OnSyncLeaderboard(id, leaderboard);
}

void ProfileClientDistributor::GainedLoot(EGainLootMessageType msg, const LootReward& lootResult) {
    // Appending keeps the queue oldest first, the order that GetGainedLoot relies on. No signal is
    // raised: the loot waits until it is asked for.
    _gainedLoots.push_back({msg, lootResult.Lootbox, lootResult});
}

// Listeners receive just the duplicate's data; `uid` goes no further than the log.
void ProfileClientDistributor::DuplicateInfo(uint64_t uid, const ProfileDuplicateData& duplicateData) {
    MessageDublicateProfileInfo(duplicateData);
    MessageDublicateProfileInfo.Clear();
    Debug::Log("[ProfileClientDistributor] - DuplicateInfo: uid: {0}, name: {1}, level: {2}", uid,
               duplicateData.NickName, duplicateData.Level);
}

void ProfileClientDistributor::LogError(const std::string& message) {
    core::Game::LogError(message);
}

}  // namespace lobby_service
