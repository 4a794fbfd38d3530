/*
 * Runs a local host and its client on a temporary save folder. Changes are made on the host's side
 * and reach the client's cached profile by a sync.
 */
#include "support/profile/lobby_test.h"

#include "engine/platform/folders.h"
#include "engine/scene/object.h"
#include "engine/types/type_builder.h"
#include "lobby_service/host/local_battle_profile_api.h"
#include "lobby_service/register_types.h"
#include "profile/storage/profile_file_text.h"
#include "profile/storage/profile_storage_disk.h"

namespace lobby_service {

void LobbyTest::StartHost() {
    Folders::SetSave(_saveFolder.Path());
    GameCore::SetSaveDir(_saveFolder.Path());
    lobby_service::RegisterTypes(TypeRegistry::Current());
    Object::Create("Profile").Add<Game>();
}

void LobbyTest::Restart() {
    // The fixture object, and with it the save folder, lives on, so the new host starts from the
    // files that the old one left.
    RestartEngine();
    StartCore();
    StartHost();
}

PlayerProfile LobbyTest::ProfileOnDisk() {
    return ProfileFileText::Decode(Files::Read(ProfileStorageDisk<>::GetUserFilePath()));
}

void LobbyTest::Arrange(const std::function<void(PlayerProfile&)>& change) {
    // The host's record is first filled from the client's profile, so `change` edits the state
    // that the client has now.
    FillHostProfile(Game::LocalHostProfile(), Profile());
    change(Game::LocalHostProfile());
    StatusOf(Api().SyncProfile());
}

BattleRewards LobbyTest::FinishBattle(const BattleResults& results) {
    const Bytes rewards = Await(Game::LocalBattleProfileApi().ApplyResultsAsync(0, results));
    // Synced before returning, so a test can compare the rewards with the client's profile at
    // once.
    StatusOf(Api().SyncProfile());
    return BattleRewards::FromBytes(rewards);
}

}  // namespace lobby_service
