/*
 * Chooses the table for the player's language and keeps the tables current from a folder of
 * downloaded files. Init stamps the tables with the built-in version and then loads the stored
 * files that are newer; the constructor runs it once. A download writes files to that folder and
 * forces Init again, so new texts reach the tables by the same path as at the start. File names
 * carry language code and version, so their encoding and decoding must stay in step.
 */
#include "gamedata/localization/localization_info.h"

#include "engine/frame/runtime.h"
#include "engine/frame/time.h"
#include "engine/math/math.h"
#include "engine/platform/assets.h"
#include "engine/platform/device.h"
#include "engine/platform/folders.h"
#include "engine/platform/http.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "engine/types/meta_type.h"
#include "engine/version.h"
#include "framework/log/debug.h"

namespace gamedata {

namespace {

constexpr float kTableDownloadTimeout = 5;
// A stored file whose code has another length is not recognised as a table.
constexpr size_t kLocaleCodeLength = 2;

// The table keeps the requested code even when English texts stand in, so stored files and
// downloads for that language still find it.
LocalizationAsset BuiltInTable(const std::string& code) {
    const std::string own = Format("texts/{0}.tsv", code);
    return LocalizationAsset(
        code, LocalizationAsset::ParseTable(Assets::ReadText(Assets::Exists(own) ? own : "texts/en.tsv")));
}

}  // namespace

LocalizationInfo& LocalizationInfo::Current() {
    return Service<LocalizationInfo>();
}

std::string LocalizationInfo::LocalizationStorePath() {
    // Worked out at each call, not once: the save folder changes between runs of one process, and a path kept from the
    // first run would store the tables in another run's folder.
    return Files::Combine(Folders::Save(), "Localization");
}

std::string LocalizationInfo::EncodeLocalizationFilename(std::string_view locCode, VersionNumber version) {
    return Format("{0}_{1}.tsv", ToUpper(locCode), version);
}

LocalizationInfo::LocalizationInfo()
    : Version(engine::Version()),
      _en(BuiltInTable("en")),
      _de(BuiltInTable("de")),
      _ru(BuiltInTable("ru")),
      _tr(BuiltInTable("tr")) {
    // Runs in full, as _embeddedVersion is still empty. It needs Version and the tables, which are
    // constructed by now.
    Init(false);
}

const LocalizationAsset& LocalizationInfo::CurrentLocale() const {
    // Calling an empty function would throw, so English is assumed until one is installed.
    // Ukrainian and Belarusian share the Russian table, and a language without a case gets
    // English.
    switch (Language ? Language() : SystemLanguage::English) {
        case SystemLanguage::Russian:
        case SystemLanguage::Ukrainian:
        case SystemLanguage::Belarusian: return _ru;
        case SystemLanguage::German: return _de;
        case SystemLanguage::Turkish: return _tr;
        default: return _en;
    }
}

void LocalizationInfo::Init(bool force) {
    if (_embeddedVersion && !force) return;
    _embeddedVersion = VersionNumber::Parse(Version);
    // The stamp comes before loading because Load skips a file that is not newer than its table. A
    // forced Init thus measures the stored files against the built-in version again.
    for (LocalizationAsset* table : EnumerateLocalizations()) table->SetVersion(*_embeddedVersion);
    LoadLocalizations();
    Debug::LogUtil("[LocalizationInfo]-[Init] Used {0} localization, version {1}",
                   _loadedVersion > *_embeddedVersion ? "loaded" : "embedded", LocalizationVersion());
}

void LocalizationInfo::LoadLocalizations() {
    const std::string store = LocalizationStorePath();
    const std::vector<std::string> names = Files::List(store);
    // Starts at the built-in version, so a higher value after the loop means that a newer file was
    // found. Init must have set that version, or value() throws.
    _loadedVersion = _embeddedVersion.value();
    for (const std::string& name : names) {
        try {
            const std::optional<StoredTable> stored = DecodeLocalizationFilename(name);
            if (!stored) {
                const std::string stem = Files::StemOf(name);
                // Both positions are clamped because substr throws beyond the end: for "RU"
                // without a separator the code is "RU" and the version is empty.
                const size_t separator = std::min(stem.find('_'), stem.size());
                throw std::invalid_argument(Format("Incorrect local code or version: {0}, {1}",
                                                   Trim(stem.substr(0, separator)),
                                                   Trim(stem.substr(std::min(separator + 1, stem.size())))));
            }
            // Raised before Load, so a newer file that cannot be read still counts and keeps the
            // folder from being cleared below. Files for one table may come in whatever order, as
            // Load passes over those that are not newer.
            _loadedVersion = std::max(_loadedVersion, stored->Version);
            stored->Table->Load(Files::Combine(store, name), stored->Version);
        } catch (const std::exception& error) {
            Debug::LogError(Modules::Utils,
                            "[LocalizationInfo]-[LoadLocalization] error {0} while load localization file {1}, skip "
                            "it\n{2}: {0}",
                            error, name, ShortTypeName(typeid(error)));
        }
    }
    if (names.empty() || _loadedVersion > _embeddedVersion) return;
    for (const std::string& name : names) Files::Delete(Files::Combine(store, name));
    Debug::LogUtil("[LocalizationInfo]-[LoadLocalization] new localizations not found, cleared localization folder");
}

Task<> LocalizationInfo::DownloadLocalization(VersionNumber versionToDownload) {
    // Each table below the version is asked for, not all or none: a table whose download failed would otherwise stay
    // old for good, as the others already carry the version.
    std::vector<std::string> outdated;
    for (const LocalizationAsset* table : EnumerateLocalizations()) {
        if (table->Version() < versionToDownload) outdated.push_back(table->Code());
    }
    if (outdated.empty()) {
        Debug::LogUtil(
            "[LocalizationInfo]-[DownloadLocalization] do not downloading localization from cloud because requested "
            "version {0} is not new",
            versionToDownload);
        co_return;
    }
    // A deployment without a localization service names no address, and there is no one to ask.
    if (LocalizationDownloadPath.empty() || Device::Current().Reachability == ENetworkReachability::NotReachable)
        co_return;
    // The tables are fetched one after another. DownloadTable logs an unsuccessful response and
    // returns, so the next table is still tried.
    for (const std::string& code : outdated) co_await DownloadTable(code, versionToDownload);
    // Forced, since the constructor has already run Init and a plain call would return at once.
    Init(true);
}

// The code is taken by value because the coroutine still uses it after its suspension, when a view
// could point at a string that is gone.
Task<> LocalizationInfo::DownloadTable(std::string code, VersionNumber version) {
    const double start = Time::RealPrecise();
    const std::string address = LocalizationDownloadPath + "/" + EncodeLocalizationFilename(code, version);
    Debug::LogUtil("[LocalizationInfo]-[DownloadLocalization] loading localization from {0}...", address);
    const HttpResponse response =
        co_await HttpClient().Fetch({.Url = address, .TimeoutSeconds = kTableDownloadTimeout});
    if (!response.IsSuccess()) {
        Debug::LogError(Modules::Utils, "[LocalizationInfo]-[DownloadLocalization] failed to load {0}: {1}", address,
                        response.Error);
        co_return;
    }
    // The body is stored as it came; it is parsed when Init loads the folder.
    StoreLocalization(code, version, response.Body);
    Debug::LogUtil("[LocalizationInfo]-[DownloadLocalization] loaded and stored localization from {0} in {1} msec",
                   address, RoundToInt((Time::RealPrecise() - start) * 1000));
}

void LocalizationInfo::StoreLocalization(std::string_view code, VersionNumber version, std::string_view data) {
    const std::string store = LocalizationStorePath();
    const std::string newName = EncodeLocalizationFilename(code, version);
    try {
        // The new file is written before the older ones go, where deleting first would leave no stored table when the
        // write fails.
        Files::WriteText(Files::Combine(store, newName), data);
        for (const std::string& name : Files::List(store)) {
            const std::optional<StoredTable> older = DecodeLocalizationFilename(name);
            // The file just written is spared, as are other languages and names that cannot be
            // decoded. Versions are not compared: another file of this language goes even if its
            // version is higher.
            if (name != newName && older && EqualsIgnoreCase(older->Table->Code(), code))
                Files::Delete(Files::Combine(store, name));
        }
        Debug::LogUtil("[LocalizationInfo]-[StoreLocalization] localization code {0} ({1}), length {2} stored to {3}",
                       code, version, Utf16Length(data), Files::Combine(store, newName));
    } catch (const std::exception& error) {
        Debug::LogError(Modules::Utils,
                        "[LocalizationInfo]-[StoreLocalization] error {0} while storing localization data length {1}, "
                        "code {2}, version {3}",
                        error, Utf16Length(data), code, version);
    }
}

std::optional<LocalizationInfo::StoredTable> LocalizationInfo::DecodeLocalizationFilename(std::string_view path) {
    const std::string stem = Files::StemOf(path);
    const size_t separator = stem.find('_');
    if (separator == std::string::npos) return std::nullopt;
    const std::string code = Trim(stem.substr(0, separator));
    const std::optional<VersionNumber> version = VersionNumber::TryParse(Trim(stem.substr(separator + 1)));
    if (code.size() != kLocaleCodeLength || !version) return std::nullopt;
    for (LocalizationAsset* table : EnumerateLocalizations()) {
        if (EqualsIgnoreCase(table->Code(), code)) return StoredTable{table, *version};
    }
    return std::nullopt;
}

VersionNumber LocalizationInfo::LocalizationVersion() const {
    return std::max(_loadedVersion, _embeddedVersion.value());
}

void LocalizationInfo::OnValidate() {
    const auto own = VersionNumber::TryParse(Version);
    const auto application = VersionNumber::TryParse(engine::Version());
    // If either version cannot be parsed there is nothing to compare, and the application's text
    // is taken as it stands.
    if (!own || !application) {
        Version = engine::Version();
        return;
    }
    const VersionNumber higher = std::max(*own, *application);
    Version =
        VersionNumber{higher.Major, higher.Minor, std::max(higher.Build, 0), std::max(higher.Revision, 0)}.ToString();
}

}  // namespace gamedata
