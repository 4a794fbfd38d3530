#include "battle/map/map.h"
#include "battle/world/game_world.h"
#include "boot/client_boot.h"
#include "core/game/state_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "engine/text/parse.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "gamedata/storage/battle_storage_ram.h"
#include "net/game/game.h"
#include "net/game/offline_battle.h"

// The ends of the client's boot that pass the lobby by.
namespace boot {
namespace {

const MatchInfo& NextOnboardingMatch() {
    const MatchGroupInfo& group = Game::Info().Matches().OnBoardingGroup();
    for (const MatchInfo* match : group.GetMatches()) {
        if (!Game::ProfileCache().Matches()[match->Type()].IsPartialgDone(*match)) return *match;
    }
    return group.First();
}

/// The match to play on a map opened as a scene: the start scene's own when it is on that map, else the first match
/// on it. Mends a battle on one map by the match of another, whose looks, lines and record would not be the map's.
const MatchInfo& MatchOnMap(EntityType preferred, std::string_view mapScene) {
    const auto isOn = [&](const MatchInfo& match) {
        return match.MapId().RequiredInfo<MapInfo>().MapSceneName() == mapScene;
    };
    const auto& match = preferred.RequiredInfo<MatchInfo>();
    if (mapScene.empty() || isOn(match)) return match;
    for (const MatchGroupInfo* group : Game::Info().Matches().AllGroups()) {
        for (const MatchInfo* other : group->GetMatches()) {
            if (isOn(*other)) return *other;
        }
    }
    return match;
}

}  // namespace

Task<> ClientBoot::LoadBattle(bool isOnboardingMatch, std::string battleAddress) {
    const MatchInfo& match =
        isOnboardingMatch ? NextOnboardingMatch() : Game::Info().Matches().MultiplayerGroup().First();
    const BattleData battle = OfflineMatchRecord(match, 1, EMapAppearance::Day);
    BattleStorageRam::SetMatch(battle);
    const ClientIdentity me = ClientIdentity::Current();
    lobby_service::Game::AnalyticsOfflineBattleStart(0, battle, Game::ProfileCache(), me.InstallId, me.ProtocolVersion,
                                                     me.AppVersion, me.AppKey, me.AdvertisingId, me.SessionKey,
                                                     me.ContractKey);

    BattleConnectData data = OfflineConnectData(battle, battle.MatchSetting.SettingIndex());
    if (!battleAddress.empty()) {
        const size_t colon = battleAddress.find(':');
        data.Host = battleAddress.substr(0, colon);
        if (colon != std::string::npos) {
            const std::string rest = battleAddress.substr(colon + 1);
            data.Port = Parse<uint16_t>(rest.substr(0, rest.find(':')));
        }
    }
    return LoadBattleWorld(std::move(data), EMapAppearance::Day, 0);
}

void ClientBoot::FreezeCurrentMap() {
    // Our scenes have no build order to tell the start scene by: a start from a map's scene is told by its map.
    if (!Scenes::Find<Map>()) return;
    _mapEditorStartedFrom = Scenes::Active().Name();
    Debug::LogBoot("[GameLoader] - Started from the map {0}", _mapEditorStartedFrom);
    for (Object* root : Scenes::Roots()) {
        if (root == &Owner() || !root->ActiveSelf()) continue;
        _activeMapRootsArray.emplace_back(root);
        Guarded("Boot", [&] { root->SetActive(false); });
    }
}

Task<> ClientBoot::StartFromCustomMap(std::string mapName) {
    Debug::LogBoot("[GameLoader] - StartFromCustomMap: Map name is  {0}", mapName);
    if (MapMatchToStart.IsNone())
        throw std::invalid_argument("[GameLoader]-[StartFromCustomMap] Custom match is not defined!");
    const MatchInfo& match = MatchOnMap(MapMatchToStart, mapName);
    if (!_activeMapRootsArray.empty()) {
        // The world takes the scene that is open rather than loading the map's scene again.
        Debug::LogBoot("[GameLoader] - StartFromCustomMap: From Local Map {0}", Scenes::Active().Name());
        GameWorld::ReplacedMapLoader() = [boot = Handle(this)] { return boot->ActivateCurrentMap(); };
    }

    // Mends a start that the battle refuses: a player below the match's lowest level is turned away, so a map opened as
    // a scene is played at that level.
    const uint8_t own = Game::ProfileCache().Stats().Level();
    const auto level = match.HaveSettingsForLevel(own) ? own : static_cast<uint8_t>(match.LevelLock());
    BattleData battle = OfflineMatchRecord(match, level, match.MapAppearance());
    BattlePlayerData player = LocalPlayerRecord(match);
    player.Level = level;
    // A map started from its scene belongs to no session of the analytics: it carries keys of its own.
    for (std::string* key : {&player.InstallId, &player.SessionKey, &player.AppKey, &player.AdvertisingId})
        *key = Guid::NewGuid().ToString();
    player.AppsflyerId.clear();
    battle.Players = {};
    battle.AddPlayer(player);
    battle.BattleKey = {};
    battle.SetMatchEndTime(DateTime::UtcNow().AddSeconds(battle.MatchSetting.Duration()));
    BattleStorageRam::SetMatch(battle);
    Game::StateManager().LoadSyncAdditive = true;
    return LoadBattleWorld(OfflineConnectData(battle, battle.MatchSetting.SettingIndex()), match.MapAppearance(),
                           OfflineXpPool(), std::move(mapName));
}

Task<> ClientBoot::ActivateCurrentMap() {
    co_await NextFrame();
    for (AudioListener* listener : Scenes::FindAll<AudioListener>()) listener->Destroy();
    for (const Handle<Object>& root : std::exchange(_activeMapRootsArray, {})) {
        Guarded("Boot", [&] { root->SetActive(true); });
    }
    co_await Game::World()->LoadEnvironment();  // a map's scene holds no looks of its own
    Game::World()->LoadMatchScript();           // nor a mission's cast
    co_await NextFrame();
}

}  // namespace boot
