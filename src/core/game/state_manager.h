#pragma once

#include "core/layer.h"
#include "engine/scene/object.h"
#include "gamedata/design/asset_ref.h"
#include "gamedata/matches/game_mode.h"
#include "gamedata/records/battle_connect_data.h"
#include "gamedata/records/stats_store.h"

namespace gamedata {
class MatchInfo;
}

namespace core {

enum class LoadKind : int32_t { LoadMetaGame, LoadCoreGame };
enum class CoreGameLoadingStageKind : uint8_t { None, InitWorld, LoadingMap, SpawnHero, StartPlay, Finish = 255 };
enum class MetaGameLoadingStageKind : uint8_t { None, StopTheWorld, LoadMainMenu, Finish = 255 };

/// What a battle world is entered with.
struct WorldStateEnterData {
    bool IsOfflineGame() const;

    EntityType MatchId;
    std::string MapName;
    EGameMode PotentialGameMode{};
    BattleConnectData StartData;
    uint32_t OfflineModeXpPool = 0;
    bool IsLocalOnlineMode = false;
    EMapAppearance Appearance = EMapAppearance::Day;
};

/// Switches the program between the lobby and a battle, and tells the loading screen how far it is.
class StateManager final : public Component {
public:
    /// The host that marks a connection record as an offline battle's.
    static constexpr std::string_view OfflineHostName = "Offline";
    static constexpr std::string_view kEmptyScene = "x.Dummy";
    static constexpr std::string_view kLobbyScene = "1.MetaGame";

    static void Describe(TypeBuilder<StateManager>& type);

    // Both loads destroy the scene that asks for them, but run to their end even if nobody waits any more.
    Task<> LoadLobby();
    /// Ends when the world object exists; that reports the later stages.
    Task<> LoadWorld(EntityType matchId, EMapAppearance appearance, std::string publicId, std::string mapName,
                     EGameMode mode, BattleConnectData data, uint32_t offlineModeXpPool, bool isLocalOnlineMode,
                     StatsStore statsStore);
    void ReloadBattle(bool isForceOffline) const { ProcessReloadRequest(isForceOffline); }
    /// None: the match that follows the last one played.
    void LoadNextMatch(const MatchInfo* match) const { ProcessLoadNextMatchRequest(match); }
    static Task<> ClearMemory();

    /// 0 before the first load, 255 when one is done.
    uint32_t Stage() const { return _stage; }
    float OverallProgress() const { return _overallProgress; }
    bool IsLoading() const;
    void SetProgress(CoreGameLoadingStageKind stage, float progress) { Report(static_cast<uint32_t>(stage), progress); }
    void SetProgress(MetaGameLoadingStageKind stage, float progress) { Report(static_cast<uint32_t>(stage), progress); }

    /// Survives a restart.
    EntityType LastMatchId() const;
    void SetLastMatchId(EntityType match);
    /// The template of the world object.
    void SetWorld(AssetRef world) { _world = std::move(world); }

    // Of the current or last load.
    LoadKind CurrentLoadKind = LoadKind::LoadMetaGame;
    WorldStateEnterData WorldData;
    std::string LocalProfilePid;
    StatsStore LastKnownStatsStore;
    /// Kept here because each new attempt reloads the world.
    int32_t EnterMatchAttemptsCount = 0;

    // Overrides for testing; -1 for none.
    int8_t BotsAmount = -1;
    int8_t TeamId = -1;
    /// A server adds the empty scene instead of replacing what is loaded.
    bool LoadSyncAdditive = false;

    Callback<bool> ProcessReloadRequest;
    Callback<const MatchInfo*> ProcessLoadNextMatchRequest;
    Signal<> ProgressChanged;

private:
    Task<> EnterLobby();
    Task<> EnterWorld();
    Task<> RunToItsEnd(Task<> flow);
    void Report(uint32_t stage, float progress);
    void RaiseProgressChanged();

    AssetRef _world;
    uint32_t _stage = 0;
    float _overallProgress = 0;
};

}  // namespace core
