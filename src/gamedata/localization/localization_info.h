#pragma once

#include "engine/tasks/task.h"
#include "gamedata/ids/entity_type.h"
#include "gamedata/localization/locale.h"
#include "gamedata/localization/localization_asset.h"

namespace gamedata {

/// Every text that the player reads: a table for each language, built in or replaced by a newer download.
class LocalizationInfo : Pinned {
public:
    /// The table that a stored file belongs to, and the file's version.
    struct StoredTable {
        LocalizationAsset* Table;
        VersionNumber Version;
    };

    /// The run's texts, loaded on first use.
    static LocalizationInfo& Current();
    static std::string LocalizationStorePath();
    static std::string EncodeLocalizationFilename(std::string_view locCode, VersionNumber version);

    /// Loads the built-in tables (texts/<code>.tsv; English stands in for a missing one) and then the stored ones.
    LocalizationInfo();

    /// The table of the chosen language.
    const LocalizationAsset& CurrentLocale() const;
    /// A key that the chosen language lacks is logged and answered by itself, so that the screen shows it.
    std::string GetString(std::string_view key) const { return CurrentLocale().GetString(key); }
    std::string GetString(EntityType key, std::string_view subKey) const {
        return GetString(key.ToLocaleString(subKey));
    }
    std::optional<std::string> TryGetString(std::string_view key) const { return CurrentLocale().TryGetString(key); }

    /// Does nothing the second time, unless forced.
    void Init(bool force);
    /// Raises the tables to the stored files, and clears the store when it holds nothing newer than the built-in texts.
    void LoadLocalizations();
    /// Fetches, stores and loads each table that is older. Failures are logged.
    Task<> DownloadLocalization(VersionNumber versionToDownload);
    void StoreLocalization(std::string_view code, VersionNumber version, std::string_view data);
    std::optional<StoredTable> DecodeLocalizationFilename(std::string_view path);
    VersionNumber LocalizationVersion() const;
    std::array<LocalizationAsset*, 4> EnumerateLocalizations() { return {&_en, &_ru, &_de, &_tr}; }
    /// Raises `Version` to the application's, written with four parts.
    void OnValidate();

    /// That of the built-in tables.
    std::string Version;
    /// The address of the localization service; nothing is downloaded while it is empty.
    std::string LocalizationDownloadPath;
    /// Asked on every lookup. The player's settings install it; until then the language is English.
    std::function<SystemLanguage()> Language;
    /// Whether the client game view that holds these tables is there; text elements wait for it. The view installs
    /// it, so a battle server never localizes.
    std::function<bool()> HasGameView;

private:
    Task<> DownloadTable(std::string code, VersionNumber version);

    LocalizationAsset _en;
    LocalizationAsset _de;
    LocalizationAsset _ru;
    LocalizationAsset _tr;
    [[maybe_unused]] const LocalizationAsset* _ua = nullptr;  // a fifth table, for a language that nothing offers yet
    std::optional<VersionNumber> _embeddedVersion;
    VersionNumber _loadedVersion;
};

}  // namespace gamedata
