/*
 * Answers the match maker's requests by choosing a room set for the player's country and handing
 * the request to it. The room sets sit in one Regions object for the process: in server mode a
 * loop fills it from the live battle servers, and offline it holds a single set. Starting, joining
 * and leaving load the player's profile first, and keep their own copy of the client link because
 * the member may change during that wait. The registry is emptied with the match maker, and a
 * request that finds it empty runs an update itself.
 */
#include "lobby_service/matchmaker/match_maker.h"

#include <map>
#include <optional>

#include "engine/frame/runtime.h"
#include "engine/log.h"
#include "engine/text/strings.h"
#include "framework/log/debug.h"
#include "framework/messages/links.h"
#include "lobby_service/matchmaker/room_set.h"

namespace lobby_service {
namespace {

// Waited after each update, so a round takes five seconds plus the time of the update itself.
constexpr float kServerRefreshSeconds = 5;
// Handed by LaunchMatch to the room set as the length of the countdown.
constexpr TimeSpan kRoomCountdown = TimeSpan::FromSeconds(15);

/// The room sets of the process. They go with its match maker, whose storage they use.
struct Regions {
    RoomSet& ForCountrySet(const std::string& key, IBattleStorage& storage) {
        // A known key keeps its room set and the rooms in it. Entries of a std::map do not move
        // when others are added, so the pointers stored below stay valid.
        RoomSet& rooms = _roomSetByCountrySet.try_emplace(key, storage, key).first->second;
        for (const auto& code : Split(key, ';')) {
            // For the key "us; ca;" both "us" and "ca" lead to this set, and the empty piece at
            // the end is skipped. A country that two keys name belongs to the one registered last.
            if (!Trim(code).empty()) _roomSetByCountry[std::string(Trim(code))] = &rooms;
        }
        return rooms;
    }
    /// Offline, one room set serves every country. No refresh knows it, as no battle server serves it.
    void ForOffline(IBattleStorage& storage) {
        if (!_offlineRooms) _offlineRooms.emplace(storage, std::string(kDefaultCountry));
        // Under the default key it is also found for countries that have no entry, since
        // ChooseRoomSet falls back on that key.
        _roomSetByCountry[std::string(kDefaultCountry)] = &*_offlineRooms;
    }
    RoomSet* Find(const std::string& countryCode) const {
        const auto found = _roomSetByCountry.find(countryCode);
        return found == _roomSetByCountry.end() ? nullptr : found->second;
    }

    std::string BattleServerHost{MatchMaker::kOfflineHost};
    std::map<std::string, RoomSet> _roomSetByCountrySet;
    // Points into the map above or at the offline set and owns nothing, so it must not be used
    // once they are cleared.
    std::map<std::string, RoomSet*> _roomSetByCountry;
    std::optional<RoomSet> _offlineRooms;
    bool _updaterRunned = false;
};

/// A battle counts for each slot's contract; a condition that two contracts share is counted once.
/// Filled, not left empty: a battle counts only the conditions named here, so no battle would advance a contract.
StructArray18<BattleScoreTypeId> InterestedConditionsOf(const QuestsStore& quests) {
    StructArray18<BattleScoreTypeId> conditions;
    int slot = 0;
    for (const QuestData& contract : quests.ContractsEasyCuba.Items) {
        // An inactive contract takes no slot, so the active ones are numbered without gaps for it.
        if (!contract.IsActive()) continue;
        if (std::find(conditions.begin(), conditions.end(), contract.Condition()) == conditions.end())
            conditions[slot] = contract.Condition();
        // Moves on for a repeated condition too: active contracts with conditions A, A and B fill
        // slots 0 and 2, and slot 1 keeps its default.
        ++slot;
    }
    return conditions;
}

}  // namespace

const std::string& MatchMaker::BattleServerHost() {
    return Service<Regions>().BattleServerHost;
}

void MatchMaker::SetBattleServerHost(std::string host) {
    Service<Regions>().BattleServerHost = std::move(host);
}

std::string MatchMaker::GetRoomSetInfoForCountry(const std::string& countryCode) {
    const RoomSet* rooms = Service<Regions>().Find(countryCode);
    // A country without a set reports the default region. If that has none either, the text gives
    // the default name and a count of 0.
    if (!rooms) rooms = Service<Regions>().Find(kDefaultCountry);
    return Format("'{0}'   battle count: {1}", rooms ? rooms->ServiceCountries() : kDefaultCountry,
                  rooms ? rooms->LiveBattlesCount() : 0);
}

BattlePlayerData MatchMaker::ExtractBattlePlayerData(const PlayerProfile& pp, EQuestGroup /*group*/,
                                                     std::string appVersion, std::string installId,
                                                     std::string sessionKey, std::string appKey,
                                                     std::string advertisingId, std::string appsFlyerId,
                                                     uint32_t battleNumber) {
    const ResourcesStore& resources = pp.Resources();
    // A picture of the player at this moment. The join time and JoinKey are made anew on each
    // call, so two calls for one player give different keys.
    return {
        .JoinBattleTime = DateTime::UtcNow(),
        .PublicId = PublicId::Parse(pp.PublicId()),
        .Name = pp.NickName(),
        .AppVersion = std::move(appVersion),
        .InstallId = std::move(installId),
        .SessionKey = std::move(sessionKey),
        .AppKey = std::move(appKey),
        .AdvertisingId = std::move(advertisingId),
        .AppsflyerId = std::move(appsFlyerId),
        .BattleNumber = battleNumber,
        .InterestedConditions = InterestedConditionsOf(pp.Quests()),
        .CharacterData = pp.ConstructBattleCharacterData(),
        .Health = pp.Stats().Health(),
        .HardMoney = resources.HardMoney(),
        .SoftMoney = resources.SoftMoney(),
        .Consumables = {resources.ConsumableAmmoKit(), resources.ConsumableMedKit(), resources.ConsumableDrone()},
        .Skin = pp.Characters().GetMobViewSkinData(),
        .Level = pp.Stats().Level(),
        .Rank = pp.Stats().Rank(),
        .JoinKey = Guid::NewGuid(),
    };
}

MatchMaker::MatchMaker(IProfileStorage& profileStorage, IBattleStorage& battleStorage)
    : _profileStorage(profileStorage), _battleStorage(battleStorage) {
    // The host is read only here, so changing it later does not switch the mode of a match maker
    // that exists.
    if (BattleServerHost() == kOfflineHost) {
        Service<Regions>().ForOffline(_battleStorage);
    } else {
        Spawn(RunPeriodicBattlesUpdate());
    }
}

MatchMaker::~MatchMaker() {
    Regions& regions = Service<Regions>();
    // The index by country goes first, because it points at the room sets that the next two lines
    // destroy.
    regions._roomSetByCountry.clear();
    regions._roomSetByCountrySet.clear();
    regions._offlineRooms.reset();
    // Lets the next match maker start an update loop of its own.
    regions._updaterRunned = false;
}

Task<ApiResponse> MatchMaker::StartMatch(EntityType matchType, PublicId publicId, EPrivateMode privateMode,
                                         std::string installId, uint8_t protocolVersion, std::string appVersion,
                                         std::string appKey, std::string advertisingId, std::string appsFlyerId,
                                         std::string sessionKey, std::string contractKey, int32_t /*clientHash*/,
                                         std::string countryCode) {
    const ClientIdentity identity{std::move(installId),  protocolVersion,          std::move(appVersion),
                                  std::move(appKey),     std::move(advertisingId), std::move(appsFlyerId),
                                  std::move(sessionKey), std::move(contractKey)};
    // Taken before the first wait: the next request may name others.
    const std::string request = std::exchange(_request, {});
    // Copied for the same reason: SetClientApi may name another client while the profile loads.
    IMatchMakerClientApi* const client = _clientApi;
    Debug::Log("[MatchMaker] - StartMatch: player:{0} match:{1} region:{2}", publicId, matchType, countryCode);
    const auto profile = co_await LoadProfile(publicId, "StartMatch");
    if (!profile) co_return EMessageStatus::ProfileLoadFail;
    const auto& info = matchType.RequiredInfo<MatchInfo>();
    // Checked before a room set is chosen, so a level for which the match has no variant is
    // refused without touching any room.
    if (const uint8_t level = profile->Stats().Level(); !info.HaveSettingsForLevel(level)) {
        Debug::LogError(Modules::Matchmaker,
                        "[MatchMaker] - StartMatch: Match {0} doesnt have settings for player level {1}", matchType,
                        level);
        co_return EMessageStatus::SessionIncorrect;
    }
    // The map is passed so that a region without a live battle for it gives way to the default
    // one. The profile belongs to this coroutine and lives until the room set has answered.
    co_return co_await ChooseRoomSet(countryCode, info.MapId())
        .StartMatch(Linked(client), {*profile, publicId, identity, request}, matchType, EMapAppearance::Day,
                    privateMode);
}

Task<ApiResponse> MatchMaker::JoinMatch(uint32_t matchId, PublicId publicId, std::string installId,
                                        uint8_t protocolVersion, std::string appVersion, std::string appKey,
                                        std::string advertisingId, std::string appsFlyerId, std::string sessionKey,
                                        std::string contractKey, std::string countryCode) {
    const ClientIdentity identity{std::move(installId),  protocolVersion,          std::move(appVersion),
                                  std::move(appKey),     std::move(advertisingId), std::move(appsFlyerId),
                                  std::move(sessionKey), std::move(contractKey)};
    // Copied before the profile is awaited, as the member may name another client by then.
    IMatchMakerClientApi* const client = _clientApi;
    Debug::Log("[MatchMaker] - JoinMatch: player:{0} match:{1} region:{2}", publicId, matchId, countryCode);
    const auto profile = co_await LoadProfile(publicId, "JoinMatch");
    if (!profile) co_return EMessageStatus::ProfileLoadFail;
    // The empty last value is the request name, which only StartMatch fills.
    co_return co_await ChooseRoomSet(countryCode)
        .JoinMatch(Linked(client), {*profile, publicId, identity, {}}, matchId);
}

Task<ApiResponse> MatchMaker::LaunchMatch(uint32_t matchId, PublicId publicId, std::string countryCode) {
    Debug::Log("[MatchMaker] - LaunchMatch: player:{0} match:{1} region:{2}", publicId, matchId, countryCode);
    // Launching, setting up and setting ready work from ids alone, so they load no profile and
    // wait for nothing before the room set.
    co_return co_await ChooseRoomSet(countryCode).LaunchMatch(Linked(_clientApi), matchId, publicId, kRoomCountdown);
}

Task<ApiResponse> MatchMaker::SetupMatch(uint32_t matchId, PublicId publicId, EntityType matchType,
                                         CustomSettings customSettings, std::string countryCode) {
    Debug::Log("[MatchMaker] - SetupMatch: player:{0} match:{1} type:{2} region:{3}", publicId, matchId, matchType,
               countryCode);
    co_return co_await ChooseRoomSet(countryCode).Setup(matchId, publicId, matchType, customSettings);
}

Task<ApiResponse> MatchMaker::SetReady(uint32_t matchId, PublicId publicId, bool readyStatus, std::string countryCode) {
    Debug::Log("[MatchMaker] - SetReady: player:{0} match:{1} ready:{2} region:{3}", publicId, matchId, readyStatus,
               countryCode);
    co_return co_await ChooseRoomSet(countryCode).SetReady(matchId, publicId, readyStatus);
}

Task<ApiResponse> MatchMaker::LeaveMatch(uint32_t matchId, PublicId publicId, std::string countryCode) {
    IMatchMakerClientApi* const client = _clientApi;
    Debug::Log("[MatchMaker] - LeaveMatch: player:{0} match:{1} region:{2}", publicId, matchId, countryCode);
    // The profile itself is not used. The load only has to succeed, and a failure ends the request
    // before any room set is asked.
    if (!co_await LoadProfile(publicId, "LeaveMatch")) co_return EMessageStatus::ProfileLoadFail;
    co_return co_await ChooseRoomSet(countryCode).LeaveMatch(Linked(client), matchId, publicId);
}

Task<ApiResponse> MatchMaker::GetPublicMatches(uint8_t level, std::string countryCode) {
    co_return co_await ChooseRoomSet(countryCode).GetPublicMatches(_clientApi, level);
}

Task<ApiResponse> MatchMaker::GetPrivateMatches(uint32_t matchId, std::string countryCode) {
    co_return co_await ChooseRoomSet(countryCode).GetPrivateMatches(_clientApi, matchId);
}

Task<ApiResponse> MatchMaker::RunCheat(std::string, int32_t, int32_t) {
    // Not a coroutine: it ignores its arguments and returns an answer directly.
    return Answered();
}

Task<> MatchMaker::RunPeriodicBattlesUpdate() {
    // The exchange sets the flag and returns its old value, so the first caller gets false and
    // goes on, while a later one gets true, logs and ends.
    if (std::exchange(Service<Regions>()._updaterRunned, true)) {
        co_return Debug::LogError("[MatchMaker] - RunPeriodicBattlesUpdate: Try to Run second Update Loop!!!");
    }
    // Gives way before the first update, which keeps that work out of the constructor that spawned
    // the loop. A request that comes in between is covered by ChooseRoomSet.
    co_await Yield();
    while (true) {
        UpdateBattles();
        co_await DelayUnscaled(kServerRefreshSeconds);
    }
}

void MatchMaker::UpdateBattles() {
    Guarded("[MatchMaker] - UpdateBattles", [&] {
        Regions& regions = Service<Regions>();
        const IBattleStorage::BattleServers servers = _battleStorage.GetAllBattleServers();
        Debug::Log("[MatchMaker] - UpdateBattles: {0} servers are known", servers.size());
        Debug::Log("[MatchMaker] - UpdateBattles: {0} of them are live",
                   std::ranges::count_if(servers, [](const auto& entry) { return entry.second->IsAlive(); }));
        for (const auto& [name, server] : servers) {
            // A server that is not alive neither creates a room set nor reports to one.
            if (!server->IsAlive()) continue;
            // "US;CA" and " us;ca" become the same key. The order still counts, so "ca;us" makes a
            // second set.
            const std::string key = ToLower(Trim(server->ServiceCountries));
            // A server that names no countries serves the default region.
            regions.ForCountrySet(key.empty() ? kDefaultCountry : key, _battleStorage).UpdateBattleServer(*server);
        }
        // Runs after all live servers have reported, as several may share one set. It also reaches
        // sets for which no server reported this time; the offline set is not in this map.
        for (auto& [key, rooms] : regions._roomSetByCountrySet) rooms.ReplaceBattleServers();
    });
}

RoomSet& MatchMaker::ChooseRoomSet(const std::string& countryCode, EntityType mapId) {
    const Regions& regions = Service<Regions>();
    if (regions._roomSetByCountry.empty()) {
        Debug::LogWarning("[MatchMaker] - ChooseRoomSet: the registry was empty");
        // Fills the same object that regions refers to, so the search below sees the new entries.
        UpdateBattles();
    }
    RoomSet* rooms = regions.Find(countryCode);
    // The default region takes over for an unknown country, and for a known one without a live
    // battle for the given map. It is not itself checked for the map.
    if (!rooms || (!mapId.IsNone() && !rooms->HaveLiveBattlesFor(mapId))) rooms = regions.Find(kDefaultCountry);
    // Reached when not even the default region has an entry, for example when no live server names
    // it or leaves its countries empty.
    if (!rooms) throw std::out_of_range("[MatchMaker] - ChooseRoomSet: no battle server serves the default region");
    Debug::Log("[MatchMaker] - ChooseRoomSet: {0}", rooms->ServiceCountries());
    return *rooms;
}

// The request name is only a view and is used after the wait, so its text must outlive the load;
// the callers pass literals.
Task<std::unique_ptr<PlayerProfile>> MatchMaker::LoadProfile(PublicId publicId, std::string_view request) {
    auto profile = std::make_unique<PlayerProfile>();
    try {
        co_await _profileStorage.Load(*profile, publicId);
    } catch (const std::exception& error) {
        Debug::LogError("[MatchMaker] - {0}: Can not load profile uid:{1}", request, publicId);
        Debug::LogException(error);
        // Dropped, as a failed load could leave it partly filled. The callers take null for the
        // failure and answer ProfileLoadFail.
        profile.reset();
    }
    co_return profile;
}

}  // namespace lobby_service
