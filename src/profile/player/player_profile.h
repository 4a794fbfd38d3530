#pragma once

#include "gamedata/records/stats_store.h"
#include "lobby_service/matches/match_store.h"
#include "profile/loot/loot_store.h"
#include "profile/quests/quests_store.h"
#include "profile/stores/arsenal_store.h"
#include "profile/stores/characters_store.h"
#include "profile/stores/connection_id.h"
#include "profile/stores/friends_store.h"
#include "profile/stores/info_store.h"
#include "profile/stores/resources_store.h"
#include "profile/stores/sync_store.h"

namespace gamedata {
class BattleCharacterData;
}

namespace profile {

class IProfileStorage;

/// The ten stores of a profile. The names are those of their sections in the stored forms.
enum class EStore : uint8_t { Info, Stats, Resources, Loot, Sync, Arsenal, Characters, Quests, Matches, Friends };

/// The whole state of one player. A copy shares nothing with its source.
class PlayerProfile {
public:
    /// For the profile service's own use.
    struct Internal {
        static void ClearProfile(PlayerProfile& profile) { profile = {}; }
        static void CopyProfile(const PlayerProfile& from, PlayerProfile& to) { to = from; }
        static void SetFullFlush(PlayerProfile& profile) { profile._stats.SetNeedFullFlush(true); }
        static void ClearFullFlash(PlayerProfile& profile) { profile._stats.SetNeedFullFlush(false); }
        static void CopyInfo(const PlayerProfile&, PlayerProfile&) {}
        static void InitIds(PlayerProfile&, uint64_t) {}
    };

    static constexpr uint16_t ProfileVersion = kProfileVersion;
    static constexpr std::string_view Unnamed;
    /// The order of the sections in the profile file.
    static constexpr std::array kFileOrder{EStore::Info,       EStore::Stats,   EStore::Resources, EStore::Loot,
                                           EStore::Characters, EStore::Arsenal, EStore::Quests,    EStore::Matches,
                                           EStore::Friends,    EStore::Sync};

    static PlayerProfile CreateEmpty(uint64_t /*uid*/ = 0) { return {}; }
    /// Makes this the profile of a new player; its ids stay. It counts as empty until it has been saved and loaded.
    void SetupFreshProfile();
    /// Counts the onboarding matches as won, as the design data's bypass does, and marks their group done, as for a
    /// player who knows the game.
    void SkipOnboarding();
    /// Whether fresh profiles skip onboarding in this run, whatever the design data says: the setting
    /// FRESH_PROFILES_SKIP_ONBOARDING, for test runs and test servers, unless a test sets it.
    static bool& FreshProfilesSkipOnboarding();

    const InfoStore& Info() const { return _info; }
    const StatsStore& Stats() const { return _stats; }
    const ResourcesStore& Resources() const { return _resources; }
    const LootStore& Loot() const { return _loot; }
    const SyncStore& Sync() const { return _sync; }
    const ArsenalStore& Arsenal() const { return _arsenal; }
    const CharactersStore& Characters() const { return _characters; }
    const QuestsStore& Quests() const { return _quests; }
    const MatchStore& Matches() const { return _matches; }
    const FriendsStore& Friends() const { return _friends; }

    InfoStore& InfoMut() { return _info; }
    StatsStore& StatsMut() { return _stats; }
    ResourcesStore& ResourcesMut() { return _resources; }
    LootStore& LootMut() { return _loot; }
    SyncStore& SyncMut() { return _sync; }
    ArsenalStore& ArsenalMut() { return _arsenal; }
    CharactersStore& CharactersMut() { return _characters; }
    QuestsStore& QuestsMut() { return _quests; }
    MatchStore& MatchesMut() { return _matches; }
    FriendsStore& FriendsMut() { return _friends; }

    bool IsEmpty() const { return _stats.Version == 0; }
    const std::string& NickName() const { return _info.Name; }
    const std::string& PublicId() const { return _info.PublicId; }
    /// The loadout that the player takes into a battle.
    BattleCharacterData ConstructBattleCharacterData() const;
    /// The next moment at which something of the profile is due.
    DateTime GetNearestTimer() const;
    /// Whether the two profiles differ in that store.
    bool Differs(EStore store, const PlayerProfile& other) const;

    void SetSliceTimeToNow() { _info.SetLastSliceDateTime(DateTime::UtcNow()); }
    void IncreasePlayDays() { ++_stats.DaysInGame; }
    void UpdateTimeInGame(uint8_t deltaTime) { _stats.TimeInGame += deltaTime; }
    void ClearLeaderboardRewards() { _matches.ClearLeaderboardRewards(); }
    void ChangePublicId(std::string id) { _info.PublicId = std::move(id); }
    void ChangeDeviceId(std::string id) { _info.SetDeviceId(std::move(id)); }
    void MakeAsServerProfile() { _stats.SetServerProfile(true); }
    /// Links the profile to that account.
    void UpdateInfoIds(const ConnectionId& id);
    void CleanFriendsList() { _friends.Clean(); }

    /// Starts the save and leaves it to finish by itself; a failure is logged.
    void SaveStore(EStore store, IProfileStorage& storage) const;
    void SaveInfo(IProfileStorage& storage) const { SaveStore(EStore::Info, storage); }
    void SaveStats(IProfileStorage& storage) const { SaveStore(EStore::Stats, storage); }
    void SaveResources(IProfileStorage& storage) const { SaveStore(EStore::Resources, storage); }
    void SaveLoot(IProfileStorage& storage) const { SaveStore(EStore::Loot, storage); }
    void SaveSync(IProfileStorage& storage) const { SaveStore(EStore::Sync, storage); }
    void SaveArsenal(IProfileStorage& storage) const { SaveStore(EStore::Arsenal, storage); }
    void SaveCharacters(IProfileStorage& storage) const { SaveStore(EStore::Characters, storage); }
    void SaveQuests(IProfileStorage& storage) const { SaveStore(EStore::Quests, storage); }
    void SaveMatches(IProfileStorage& storage) const { SaveStore(EStore::Matches, storage); }
    void SaveFriends(IProfileStorage& storage) const { SaveStore(EStore::Friends, storage); }

    void Save(ISerializer& out) const;
    void Load(ISerializer& in);
    /// One store, as an object of its name.
    void SaveSection(EStore store, ISerializer& out) const;
    void LoadSection(EStore store, ISerializer& in);

private:
    /// The onboarding group's match count, taken in a byte.
    static uint8_t OnboardingWins();
    /// Calls `visit` with the member that holds the store.
    static auto WithStore(EStore store, const auto& visit);

    InfoStore _info;
    StatsStore _stats;
    ResourcesStore _resources;
    LootStore _loot;
    SyncStore _sync;
    ArsenalStore _arsenal;
    CharactersStore _characters;
    QuestsStore _quests;
    MatchStore _matches;
    FriendsStore _friends;
};

}  // namespace profile
