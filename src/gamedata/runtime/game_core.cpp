/*
 * Chooses the design data the program runs on and keeps it loaded. SetGdInfo compares the built-in
 * document with a cached download and imports the newer one; LoadGdInfo only refreshes the cache,
 * and LoadAndUpdateGdInfo does that and then chooses again. The running core and the paths are
 * held in services outside the core: Init registers the core there, and its destructor withdraws
 * it. Version 0 stands for no data.
 */
#include "gamedata/runtime/game_core.h"

#include <nlohmann/json.hpp>

#include "engine/frame/runtime.h"
#include "engine/frame/time.h"
#include "engine/log.h"
#include "engine/platform/assets.h"
#include "engine/platform/folders.h"
#include "engine/platform/http.h"
#include "engine/text/parse.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/json/server_settings.h"

namespace gamedata {

namespace {

/// The core that has started in this run, if any.
struct CurrentCore {
    GameCore* Core = nullptr;
};

struct CorePaths {
    std::optional<std::string> SaveDir;
    // A pattern, with {0} for the program's version and {1} for the data's. Until it is set,
    // LoadGdInfo answers false.
    std::string RemoteGdData;
    bool UseJsonInEditor = false;
};

/// Reads a document's tokens up to its first "_version".
class VersionFinder final : public nlohmann::json::json_sax_t {
public:
    int Version() const { return _version; }

    bool key(string_t& name) override {
        // Keys are compared at any depth, and the first hit in reading order wins:
        // {"a":{"_version":3},"_version":5} gives 3.
        _atVersion = name == "_version";
        return true;
    }
    bool null() override { return Value("0"); }
    bool string(string_t& text) override { return Value(text); }
    bool number_integer(number_integer_t number) override { return Value(std::to_string(number)); }
    bool number_unsigned(number_unsigned_t number) override { return Value(std::to_string(number)); }
    bool number_float(number_float_t, const string_t& text) override { return Value(text); }
    bool boolean(bool) override { return Value({}); }
    bool binary(binary_t&) override { return Value({}); }
    bool start_object(size_t) override { return Value({}); }
    bool start_array(size_t) override { return Value({}); }
    bool end_object() override { return true; }
    bool end_array() override { return true; }
    bool parse_error(size_t, const std::string&, const nlohmann::json::exception& error) override {
        // Thrown, because sax_parse would only return false, which it also does when Value stops
        // it on purpose.
        throw DesignDataError(error.what());
    }

private:
    /// Returns whether to read on.
    bool Value(std::string_view text) {
        if (_atVersion) _version = Parse<int>(text);
        // False ends the parse at the version, so the rest of the document stays unchecked.
        return !_atVersion;
    }

    bool _atVersion = false;
    int _version = 0;
};

/// The address comes from a peer, so it is no format string and may only name a web server.
std::string DocumentAddress(std::string_view pattern, std::string_view version) {
    // The data version goes in last, so a "{0}" inside it is left as it is. With program version
    // 1.2 and data version 57, "/{0}/gd_{1}.json" becomes "/1.2/gd_57.json".
    std::string address = Replace(Replace(pattern, "{0}", BuildInfo::Version()), "{1}", version);
    const std::string lower = ToLower(address);
    if (lower.starts_with("http://") || lower.starts_with("https://")) return address;
    throw std::invalid_argument("Design data comes only from http and https addresses, not from \"" + address + "\"");
}

}  // namespace

GameCore::~GameCore() {
    // A core that started later has taken the place and must stay registered.
    if (GameCore*& current = Service<CurrentCore>().Core; current == this) current = nullptr;
}

void GameCore::Init() {
    Service<CurrentCore>().Core = this;
    SetGdInfo();
    Debug::LogBoot("[GameCore]-[Init] Use gd info {0}", InfoVersion());
    SetSaveDir(Folders::Save());
    Files::CreateFolder(SaveDir());
}

void GameCore::SetGdInfo() {
    // Without a built-in document the text is empty and counts as version 0, so a cache of version
    // 1 or more is preferred.
    const std::string builtIn = Assets::Exists(kBuiltInDocument) ? Assets::ReadText(kBuiltInDocument) : std::string();
    if (!TryUseCache(GetGdInfoVersionFromJson(builtIn))) Use(builtIn);
}

bool GameCore::TryUseCache(int builtInVersion) {
    if (!Files::Exists(LocalGdDataPath())) return false;
    try {
        const std::string cached = Files::ReadText(LocalGdDataPath());
        // On a tie the built-in data wins: against built-in 57, cache 57 is ignored and 58 is
        // used.
        if (GetGdInfoVersionFromJson(cached) <= builtInVersion) return false;
        // Inside the try, so a cache that shows a good version but fails to import also falls
        // back.
        Use(cached);
        return true;
    } catch (const std::exception& error) {
        // A damaged cache would otherwise stop every start until someone deleted the file by hand.
        Debug::LogError(Modules::Boot, "[GameCore]-[SetGdInfo] {0} is damaged, using the built-in data: {1}",
                        LocalGdDataPath(), error);
        return false;
    }
}

void GameCore::Use(std::string_view document) {
    // Roots are added and not replaced, so pointers into earlier data stay valid after an update,
    // at the cost of its memory.
    _roots.push_back(Import(document));
}

std::unique_ptr<GDInfo> GameCore::Import(std::string_view document) {
    std::vector<MetaValue> created;
    std::unique_ptr<GDInfo> root = ServerSettingsImporter::Load(document, created);
    root->Init();
    const auto run = [](MetaValue object, std::string_view operation) {
        // The most derived class that declares it comes first.
        const auto methods = object.Type->FindMethods(object.Address, operation, EMethodRole::Command);
        // Only the first runs, so a base class's version runs only if the derived one calls it.
        if (!methods.empty()) methods.front()();
    };
    // Each object gets Awake and OnEnable together, so a hook cannot count on later objects being
    // awake.
    for (const MetaValue& object : created) {
        run(object, "Awake");
        run(object, "OnEnable");
    }
    return root;
}

Task<bool> GameCore::LoadGdInfo(std::string version) {
    const double start = Time::RealPrecise();
    try {
        const HttpResponse response =
            co_await HttpClient().Fetch(HttpRequest::Get(DocumentAddress(RemoteGdDataPath(), version)));
        // An error page or a cut-off body must not replace a good cache: the next start could not read it.
        if (!response.IsSuccess()) throw std::runtime_error("The design data was not downloaded: " + response.Error);
        // accept reads the whole body, which the version check alone does not, as it stops at
        // "_version".
        if (!nlohmann::json::accept(response.Body) || GetGdInfoVersionFromJson(response.Body) == 0) {
            throw DesignDataError("The download is no design document");
        }
        Files::WriteText(LocalGdDataPath(), response.Body);
    } catch (const std::exception& error) {
        Debug::LogException(error);
        co_return false;
    }
    Debug::Log("Loaded gdInfo from {0} to {1} in {2} msec", RemoteGdDataPath(), LocalGdDataPath(),
               RoundToInt((Time::RealPrecise() - start) * 1000));
    co_return true;
}

Task<> GameCore::LoadAndUpdateGdInfo(std::string version) {
    GameCore* core = Service<CurrentCore>().Core;
    if (!core) co_return;
    const bool downloaded = co_await core->LoadGdInfo(std::move(version));
    core = Service<CurrentCore>().Core;  // it may have gone while the download ran
    // A failed download changes nothing while data is loaded; with none loaded, the choice is
    // tried again. After a good download SetGdInfo still keeps to the built-in data unless the
    // cache is newer.
    if (!core || (!downloaded && !core->_roots.empty())) co_return;
    core->SetGdInfo();
    Debug::LogBoot("[GameCore]-[LoadAndUpdateGdInfo] Use gd info {0}", InfoVersion());
}

uint16_t GameCore::InfoVersion() {
    return GDInfo::TryCurrent() ? Info().Version() : 0;
}

uint32_t GameCore::UtcNowTime() {
    return Truncate<uint32_t>((DateTime::UtcNow() - UtcRefPoint).TotalSeconds());
}

BuildInfo GameCore::BuildInfo() {
    const GameCore* core = Service<CurrentCore>().Core;
    // The namespace is spelled out because BuildInfo alone names this method here.
    return core ? core->_buildInfo : gamedata::BuildInfo::Unknown();
}

std::string GameCore::SaveDir() {
    const std::optional<std::string>& chosen = Service<CorePaths>().SaveDir;
    return chosen ? *chosen : Folders::Save();
}

void GameCore::SetSaveDir(std::string folder) {
    Service<CorePaths>().SaveDir = std::move(folder);
}

std::string GameCore::LocalGdDataPath() {
    // Uses the default save folder and not SaveDir(), so SetSaveDir does not move the cache.
    return Files::Combine(Folders::Save(), "_GDInfo.json");
}

const std::string& GameCore::RemoteGdDataPath() {
    return Service<CorePaths>().RemoteGdData;
}

bool GameCore::UseJsonInEditor() {
    return Service<CorePaths>().UseJsonInEditor;
}

void GameCore::SetUseJsonInEditor(bool use) {
    Service<CorePaths>().UseJsonInEditor = use;
}

void GameCore::SetRemoteGdDataPath(std::string address) {
    Service<CorePaths>().RemoteGdData = std::move(address);
}

int GameCore::GetGdInfoVersionFromJson(std::string_view data) {
    VersionFinder finder;
    // Empty text would be a parse error; skipping it gives version 0.
    if (!data.empty()) nlohmann::json::sax_parse(data, &finder);
    return finder.Version();
}

}  // namespace gamedata
