/*
 * Runs the profile service and the match maker inside the client, behind the same interfaces that
 * another implementation can take over. The first Game component to wake builds the host and puts
 * it in a service slot, and the static accessors reach it there, so they throw before that and
 * after the owner is destroyed. Profile requests and match requests each have a chain, which the
 * Set calls point at another API with its message stack and the Reset calls bring back to the
 * local one.
 */
#include "lobby_service/host/game.h"

#include "core/entities/bootstrapper.h"
#include "engine/frame/runtime.h"
#include "engine/frame/time.h"
#include "engine/platform/files.h"
#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "lobby_service/host/local_chain.h"
#include "lobby_service/matches/match_analytics.h"
#include "lobby_service/matchmaker/match_maker.h"
#include "lobby_service/messages/mm_transcoders.h"
#include "lobby_service/messages/profile_api_transcoder.h"
#include "profile/requests/profile_api_router.h"
#include "profile/storage/profile_storage_disk.h"

namespace lobby_service {
namespace {

/// The lobby's services inside the client.
struct LocalHost : Pinned {
    // Wiring needs every member built, so it happens in the body, and loading comes after it. The
    // profile chain is given SyncPoint, which has the local API as its receiver; the match chain
    // is given its local API directly.
    LocalHost() {
        AsyncReceive& pump = *_lobbyWorld.GetExistingSystem<AsyncReceive>();
        SyncPoint.SetReceiver(&_localProfileApi);
        ProfileChain.Wire(_localProfileApi, ProfileReplies, SyncPoint, pump, &SyncPoint);
        _matchMaker.SetClientApi(&MatchReplies);
        MatchChain.Wire(_localMatchMakerApi, MatchReplies, _localMatchMakerApi, pump);
        Guarded("Loading the profile", [&] { LoadProfile(); });
    }

    /// The disk storage does its work within the call; only the end of its tasks comes later.
    void LoadProfile() {
        // Result() rethrows what the load threw, so a false from Guarded means that the file could
        // not be loaded.
        if (Task<> load = Disk.Load(_profileCache);
            load.IsDone() && !Guarded("The profile file", [&] { load.Result(); })) {
            // Kept beside, not overwritten by the fresh profile below, so that a career is not lost to one bad file.
            const std::string path = ProfileStorageDisk<>::GetUserFilePath();
            // The time in milliseconds keeps the names apart: a file "p" that fails at 1000
            // becomes "p.damaged-1000", and one that fails later gets a name of its own.
            if (Files::Exists(path)) Files::Move(path, Format("{0}.damaged-{1}", path, Time::UtcMilliseconds()));
        }
        // Reached after a good load too, which ends here. An empty cache, as after a load that
        // filled in nothing, is set up afresh and its arsenal saved at once.
        if (!_profileCache.IsEmpty()) return;
        _profileCache.SetupFreshProfile();
        _profileCache.SaveArsenal(Disk);
    }

    // Members are built in the order written and destroyed in reverse, and many take references to
    // earlier ones, so keep the order: the match maker, for one, dereferences BattleStorage while
    // it is being built.
    EntityWorld& _lobbyWorld = ECSBootstrapper::Create("Lobby", false, ECS_SystemFeatures::Lobby);

    ProfileStorageDisk<> Disk;
    // Not owned, and read only by ProfileStorage(). Pointing it elsewhere leaves the loading above
    // and the distributor on Disk.
    IProfileStorage* Storage = &Disk;
    PlayerProfile _profileCache;
    ProfileClientDistributor _profileClientDistributor{_profileCache, Disk};

    // The profile that requests work on, apart from the client's _profileCache. Its context gets
    // HostStorage, while Disk goes to the distributor, which the replies reach through
    // ProfileReplies.
    PlayerProfile _localHostProfile;
    ProfileStorageNull HostStorage;
    ProfileClientApiTranscoder<BinarySerializer> ProfileReplies{nullptr, &_profileClientDistributor};
    RequestContext Context{&_localHostProfile, &ProfileReplies, &HostStorage};
    ProfileApiRouter Router{Context, nullptr};
    ProfileApiTranscoder<BinarySerializer> _localProfileApi{nullptr, &Router};
    ProfileApiSyncPoint SyncPoint{_localHostProfile, _profileCache};
    ResendMessagesStack _localProfileMessageStack;
    LocalChain<IProfileApi> ProfileChain{_localProfileApi, _localProfileMessageStack};
    LocalBattleProfileApi _localBattleProfileApi{Context, _profileCache};

    MatchMakerCache _matchMakerCache{_profileCache};
    std::unique_ptr<IBattleStorage> BattleStorage = IBattleStorage::Create();
    ProfileStorageDisk<> MatchMakerDisk;  // the match maker's own
    MatchMaker _matchMaker{MatchMakerDisk, *BattleStorage};
    MmClientApiTranscoder<BinarySerializer> MatchReplies{nullptr, &_matchMakerCache};
    MmApiTranscoder<BinarySerializer> _localMatchMakerApi{nullptr, &_matchMaker};
    ResendMessagesStack _localMatchMakerMessageStack;
    LocalChain<IMatchMakerApi> MatchChain{_localMatchMakerApi, _localMatchMakerMessageStack};
};

struct LocalHostSlot {
    std::unique_ptr<LocalHost> Host;
    // Only compared with, to tell which component may take the host down.
    const Game* Owner = nullptr;
};

LocalHost& Host() {
    LocalHost* host = Service<LocalHostSlot>().Host.get();
    if (!host) throw std::logic_error("There is no local profile host");
    return *host;
}

}  // namespace

void LastMessageResult::Connect(Callback<EMessageStatus> callback) const {
    _stack.SubscribeForLastMessage(std::move(callback));
}

void LastMessageResult::Disconnect() const {
    Debug::LogError("[Game] - {0}: Can nor remove subscription", _name);
}

PlayerProfile& Game::Internal::GetProfileCacheRef() {
    return Host()._profileCache;
}

void Game::Describe(TypeBuilder<Game>& type) {
    type.Named("ProfileGame").Base<Component>();
}

bool Game::HasLocalHost() {
    return Service<LocalHostSlot>().Host != nullptr;
}

IProfileApi& Game::ProfileApi() {
    return Host().ProfileChain.Current();
}

IMatchMakerApi& Game::MatchMakerApi() {
    return Host().MatchChain.Current();
}

ProfileClientDistributor& Game::ProfileDistributor() {
    return Host()._profileClientDistributor;
}

MatchMakerCache& Game::MatchMakerCache() {
    return Host()._matchMakerCache;
}

// Bound to the stack in use at this call, so ask again after the API has been switched.
LastMessageResult Game::LastProfileMessageResult() {
    return LastMessageResult(ProfileResenderMessagesStack(), "LastProfileMessageResult");
}

LastMessageResult Game::LastMatchMakerMessageResult() {
    return LastMessageResult(MatchMakerResenderMessagesStack(), "LastMatchMakerMessageResult");
}

IProfileStorage& Game::ProfileStorage() {
    return *Host().Storage;
}

// Keeps the address only; the storage must outlive its use here.
void Game::SetProfileStorage(IProfileStorage& storage) {
    Host().Storage = &storage;
}

IBattleProfileApi& Game::LocalBattleProfileApi() {
    return Host()._localBattleProfileApi;
}

PlayerProfile& Game::LocalHostProfile() {
    return Host()._localHostProfile;
}

EntityWorld& Game::LobbyWorld() {
    return Host()._lobbyWorld;
}

// The API and its stack are switched together, so that the last message's result is looked up in
// the stack that belongs to the API in use.
void Game::SetProfileApi(IProfileApi& api, ResendMessagesStack& messageStack) {
    Host().ProfileChain.Use(api, messageStack);
}

void Game::SetMatchMakerApi(IMatchMakerApi& api, ResendMessagesStack& messageStack) {
    Host().MatchChain.Use(api, messageStack);
}

void Game::ResetProfileApi() {
    Host().ProfileChain.UseLocal();
}

void Game::ResetMatchMakerApi() {
    Host().MatchChain.UseLocal();
}

ResendMessagesStack& Game::ProfileResenderMessagesStack() {
    return Host().ProfileChain.CurrentStack();
}

ResendMessagesStack& Game::MatchMakerResenderMessagesStack() {
    return Host().MatchChain.CurrentStack();
}

uint64_t Game::GenerateNewUid() {
    // Takes the first eight of the GUID's sixteen bytes and clears the top bit, so that the id
    // also fits a signed 64-bit integer. Values below 2147483647 are drawn again: 5 is refused,
    // 2147483647 is accepted. The starting zero makes the loop run at least once.
    uint64_t uid = 0;
    while (uid < INT32_MAX) uid = std::bit_cast<std::array<uint64_t, 2>>(Guid::NewGuid().Data).front() & INT64_MAX;
    Debug::Log("[Game] - GenerateNewUid: Generated Id {0}", uid);
    return uid;
}

void Game::AnalyticsOfflineBattleStart(uint64_t uid, const BattleData& battle, const PlayerProfile& playerProfile,
                                       std::string installId, uint8_t protocolVersion, std::string appVersion,
                                       std::string appKey, std::string advertisingId, std::string sessionKey,
                                       std::string contractKey) {
    // Filled by position, and most fields are strings, so a swapped pair would still compile. The
    // empty braces leave the sixth field at its default.
    const ClientIdentity identity{std::move(installId),  protocolVersion,          std::move(appVersion),
                                  std::move(appKey),     std::move(advertisingId), {},
                                  std::move(sessionKey), std::move(contractKey)};
    const std::string& map = battle.MatchSetting.MapId().RequiredInfo<MapInfo>().MapSceneName();
    // The match that is starting is counted in: after 4 played matches, 5 is passed.
    AnalyticsBattleStart(battle, playerProfile, identity, playerProfile.Stats().MatchPlayed() + 1, map, uid);
}

void Game::Awake() {
    if (HasLocalHost()) return;
    // The host is complete before the slot is assigned, so code that runs during its construction
    // cannot reach it through the accessors.
    Service<LocalHostSlot>() = {std::make_unique<LocalHost>(), this};
}

void Game::OnDestroy() {
    LocalHostSlot& slot = Service<LocalHostSlot>();
    // A later Game found a host already there and does not own it, so its end must leave the host
    // running. When the owner ends, references handed out by the accessors end with the host.
    if (slot.Owner != this) return;
    slot = {};
}

}  // namespace lobby_service
