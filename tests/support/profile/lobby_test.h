#pragma once

#include "engine/platform/files.h"
#include "gamedata/records/battle_results.h"
#include "lobby_service/host/game.h"
#include "lobby_service/matches/battle_rewards.h"
#include "support/core/core_test.h"

namespace lobby_service {

/// A client with its local host running, and a save folder that outlasts `Restart`.
class LobbyTest : public CoreTest {
public:
    LobbyTest() { StartHost(); }
    /// The run ends while the save folder is still there.
    ~LobbyTest() override { RestartEngine(); }

    void Restart();
    static IProfileApi& Api() { return Game::ProfileApi(); }
    /// What the screens see.
    static const PlayerProfile& Profile() { return Game::Internal::GetProfileCacheRef(); }
    static PlayerProfile ProfileOnDisk();
    EMessageStatus StatusOf(Task<ApiResponse> request) { return Await(std::move(request)).Status; }
    /// Changes the service's profile, and syncs it to the client.
    void Arrange(const std::function<void(PlayerProfile&)>& change);
    /// Applies the results, and syncs as the game does after a battle.
    BattleRewards FinishBattle(const BattleResults& results);

private:
    void StartHost();

    TemporaryFolder _saveFolder;
};

}  // namespace lobby_service
