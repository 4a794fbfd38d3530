/*
 * Keeps one language's texts as raw pairs and answers lookups from a map built out of them. The
 * map is made by the first lookup or by a Load that brings a newer version; line breaks are
 * unescaped and key copies applied at that point, while the raw pairs stay as parsed.
 */
#include "gamedata/localization/localization_asset.h"

#include "engine/platform/files.h"
#include "engine/text/strings.h"
#include "framework/log/debug.h"

namespace gamedata {

void LocalizationHackFixerAsset::Apply(TextsByKey& cache) const {
    TextsByKey copies;
    // All reads come first: a missing source fails the lookup that built the cache, which stays without the copies.
    for (const Pair& pair : Keys) {
        const auto source = cache.find(pair.KeyFrom);
        if (source == cache.end()) {
            throw std::out_of_range(Format("The given key '{0}' was not present in the dictionary.", pair.KeyFrom));
        }
        // Read from the unchanged table: with pairs A to B and B to C, C gets the old text of B.
        // Of two pairs with the same KeyTo the later wins.
        copies[pair.KeyTo] = source->second;
    }
    for (auto& [key, text] : copies) cache[key] = std::move(text);
}

std::vector<LocalizationAsset::Pair> LocalizationAsset::ParseTable(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in, the mark would become part of the first key, and lookups of that key would miss.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    std::vector<std::string> cells = Split(text, '\t');
    cells.pop_back();  // no tab has closed it
    std::vector<Pair> pairs;
    // "k1 TAB v1 TAB k2 TAB" leaves three cells after the pop, so k1 gets v1 and the loop stops
    // before k2.
    for (size_t i = 0; i + 1 < cells.size(); i += 2) pairs.push_back({std::move(cells[i]), std::move(cells[i + 1])});
    return pairs;
}

LocalizationAsset::LocalizationAsset(std::string code, std::vector<Pair> strings, LocalizationHackFixerAsset hack)
    : _code(std::move(code)), _strings(std::move(strings)), _hack(std::move(hack)) {}

std::string LocalizationAsset::GetString(std::string_view key) const {
    if (std::optional<std::string> text = TryGetString(key)) return std::move(*text);
    Debug::LogWarning("[L10n] - Missed Key: '{0}', locale {1}", key, _code);
    return std::string(key);
}

std::optional<std::string> LocalizationAsset::TryGetString(std::string_view key) const {
    if (!_cache) InitCache();
    const auto found = _cache->find(key);
    return key.empty() || found == _cache->end() ? std::nullopt : std::optional(found->second);
}

void LocalizationAsset::Load(std::string_view file, VersionNumber version) {
    if (version <= _version) return;
    // Read before the table changes: a file that cannot be read leaves the table as it was, not empty.
    _strings = ParseTable(Files::ReadText(file));
    _version = version;
    // Rebuilt at once, since an earlier lookup may have left a map of the old texts.
    InitCache();
    Debug::Log("[LocalizationAsset]-[Load] loaded {0} lines from file {1} to localization table {2}", _strings.size(),
               Files::NameOf(file), _code);
}

void LocalizationAsset::InitCache() const {
    // The map counts as built from here on: if Apply throws, later lookups use it as filled and do
    // not build it again.
    TextsByKey& cache = _cache.emplace();
    for (const Pair& pair : _strings) {
        // The first text of a repeated key is kept. A backslash followed by n, two characters,
        // becomes one line break.
        if (cache.try_emplace(pair.Key, Replace(pair.Value, "\\n", "\n")).second) continue;
        Debug::LogError("[LocalizationAsset] - InitCache: The same key '{0}' already exist, locale {1}", pair.Key,
                        _code);
    }
    _hack.Apply(cache);
}

std::string LocalizationAsset::ToString() const {
    return Format("Localization {0}, lines {1}", _code, _cache ? std::to_string(_cache->size()) : "null");
}

}  // namespace gamedata
