#pragma once

#include <memory>

#include "core/game/game.h"
#include "gamedata/records/battle_data.h"
#include "gamedata/records/battle_profile_api.h"
#include "lobby_service/host/match_maker_cache.h"
#include "lobby_service/host/profile_client_distributor.h"

namespace engine {
class EntityWorld;
}

namespace lobby_service {

class ResendMessagesStack;

/// The status of the request that was sent last. Connect right after sending it, in the same frame.
class LastMessageResult {
public:
    LastMessageResult(ResendMessagesStack& stack, std::string_view name) : _stack(stack), _name(name) {}

    void Connect(Callback<EMessageStatus> callback) const;
    /// A subscriber cannot be removed: it hears once, and is dropped then. Only logs.
    void Disconnect() const;
    template <class Owner, class Function>
    void Connect(Owner* owner, Function function) const {
        Connect(Callback<EMessageStatus>(owner, std::move(function)));
    }

private:
    ResendMessagesStack& _stack;
    std::string_view _name;
};

/// The client's own profile service and match maker, and the way to whichever of them, local or online, is current.
/// Its name in scenes is ProfileGame. It needs the core object; the static members throw until it is awake.
class Game : public core::Game {
public:
    struct Internal {
        /// What the screens read and the file holds.
        static PlayerProfile& GetProfileCacheRef();
    };

    static void Describe(TypeBuilder<Game>& type);

    static bool HasLocalHost();
    static IProfileApi& ProfileApi();
    static IMatchMakerApi& MatchMakerApi();
    static ProfileClientDistributor& ProfileDistributor();
    static lobby_service::MatchMakerCache& MatchMakerCache();
    static LastMessageResult LastProfileMessageResult();
    static LastMessageResult LastMatchMakerMessageResult();

    static IProfileStorage& ProfileStorage();
    static void SetProfileStorage(IProfileStorage& storage);
    static IBattleProfileApi& LocalBattleProfileApi();
    /// The in-process service's working profile. Once cleared, it is filled from the cache again.
    static PlayerProfile& LocalHostProfile();
    static EntityWorld& LobbyWorld();

    // The requests of the API that stops being current are abandoned. Reset an API before destroying it.
    static void SetProfileApi(IProfileApi& api, ResendMessagesStack& messageStack);
    static void SetMatchMakerApi(IMatchMakerApi& api, ResendMessagesStack& messageStack);
    static void ResetProfileApi();
    static void ResetMatchMakerApi();
    static ResendMessagesStack& ProfileResenderMessagesStack();
    static ResendMessagesStack& MatchMakerResenderMessagesStack();

    /// At least 2,147,483,647, with the top bit clear.
    static uint64_t GenerateNewUid();
    /// For a battle that no match maker handed out.
    static void AnalyticsOfflineBattleStart(uint64_t uid, const BattleData& battle, const PlayerProfile& playerProfile,
                                            std::string installId, uint8_t protocolVersion, std::string appVersion,
                                            std::string appKey, std::string advertisingId, std::string sessionKey,
                                            std::string contractKey);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace lobby_service
