#pragma once

#include "gamedata/runtime/version_number.h"

namespace gamedata {

using TextsByKey = std::map<std::string, std::string, std::less<>>;

/// Copies texts from key to key after a table is built, so that a wrong key can be mended without a new table.
struct LocalizationHackFixerAsset {
    struct Pair {
        std::string KeyFrom;
        std::string KeyTo;
    };

    /// Reads every text before it writes any. A pair whose source is missing is logged and skipped.
    void Apply(TextsByKey& cache) const;

    std::vector<Pair> Keys;
};

/// The texts of one language.
class LocalizationAsset {
public:
    struct Pair {
        bool operator==(const Pair&) const = default;

        std::string Key;
        std::string Value;  // "\n" stands for a line break
    };

    /// Splits "key TAB value TAB key TAB value TAB". Nothing else separates, and an unfinished pair is dropped.
    static std::vector<Pair> ParseTable(std::string_view text);

    explicit LocalizationAsset(std::string code, std::vector<Pair> strings = {}, LocalizationHackFixerAsset hack = {});

    const std::string& Code() const { return _code; }
    const std::vector<Pair>& Strings() const { return _strings; }
    VersionNumber Version() const { return _version; }
    void SetVersion(VersionNumber version) { _version = version; }

    /// A missing key is logged and answered by itself.
    std::string GetString(std::string_view key) const;
    std::optional<std::string> TryGetString(std::string_view key) const;
    /// Takes the file's texts if its version is newer. When the file cannot be read, it throws and stays as it was.
    void Load(std::string_view file, VersionNumber version);
    void InitCache() const;
    std::string ToString() const;

private:
    std::string _code;
    std::vector<Pair> _strings;
    LocalizationHackFixerAsset _hack;
    VersionNumber _version;
    mutable std::optional<TextsByKey> _cache;  // built on first use
};

}  // namespace gamedata
