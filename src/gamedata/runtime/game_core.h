#pragma once

#include "engine/calendar/date_time.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/runtime/build_info.h"

namespace engine {
template <class T>
class Task;
}

namespace gamedata {

/// Holds the design data of the run: the built-in document, or a newer one that was downloaded.
/// Code of every layer reads it as `GameCore::Info().Weapons()`.
class GameCore : Pinned {
public:
    /// Battle and match time stamps count whole seconds from here: 2020-01-01 00:00 UTC.
    static constexpr DateTime UtcRefPoint = DateTime::FromUnixSeconds(1'577'836'800);
    static constexpr std::string_view kBuiltInDocument = "design/game_settings.json";

    ~GameCore();

    /// Makes this the current core and loads the design data. Throws when the built-in document is bad.
    void Init();
    /// Loads the newer of the built-in and the cached document. Records of earlier roots stay valid.
    void SetGdInfo();
    /// Downloads a document into the cache, and says whether that worked.
    Task<bool> LoadGdInfo(std::string version);
    /// Downloads a document and switches to it.
    static Task<void> LoadAndUpdateGdInfo(std::string version);
    void SetBuildInfo(gamedata::BuildInfo buildInfo) { _buildInfo = std::move(buildInfo); }

    /// Throws while no design data is loaded.
    static const GDInfo& Info() { return GDInfo::Current(); }
    /// 0 while no design data is loaded: no editor sets a root of its own beforehand, as `_editorGdInfoRef` would.
    static uint16_t InfoVersion();
    static uint32_t UtcNowTime();
    static gamedata::BuildInfo BuildInfo();
    static std::string SaveDir();
    static void SetSaveDir(std::string folder);
    static std::string LocalGdDataPath();
    /// The address of the document, in which {0} stands for the application's version and {1} for the data's.
    static const std::string& RemoteGdDataPath();
    static void SetRemoteGdDataPath(std::string address);
    /// The start-up's choice of design data read from its JSON text, off unless the start scene switches it on. The
    /// design data is JSON in every build, so nothing changes with it.
    static bool UseJsonInEditor();
    static void SetUseJsonInEditor(bool use);

    /// Reads a document and initialises its tree, then lets each object that the reading made prepare what it derives
    /// (its "Awake", then its "OnEnable", where its class or a base declares them), in the order made.
    static std::unique_ptr<GDInfo> Import(std::string_view document);

    /// The first member named "_version", found without building the tree; 0 when there is none. Throws for a text
    /// that is not JSON up to there.
    static int GetGdInfoVersionFromJson(std::string_view data);

private:
    bool TryUseCache(int builtInVersion);
    void Use(std::string_view document);

    // The last is `_gdInfo`, the one in use. The others are kept, as anybody may still hold records of them.
    std::vector<std::unique_ptr<GDInfo>> _roots;
    gamedata::BuildInfo _buildInfo = gamedata::BuildInfo::Unknown();
};

}  // namespace gamedata
