/*
 * Draws a match for a quick battle by weighted chance and keeps the changed weights in the
 * preferences as JSON. DrawFastBattle reads the stored weights or falls back to the design list,
 * gives ineligible matches a weight of 0, draws an index, lowers the drawn weight, raises the
 * others and writes the result back. Entries are paired with the design list by index, so the
 * stored list must hold the same matches in the same order, which Read checks before it accepts a
 * text.
 */
#include "lobby_ui/shell/fast_battle.h"

#include <limits>
#include <numeric>

#include <nlohmann/json.hpp>

#include "core/bundles/bundle_manager.h"
#include "engine/platform/prefs.h"
#include "engine/random.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "gamedata/runtime/game_core.h"

namespace lobby_ui {
namespace {

using Randoms = std::vector<WeightedMatchInfo>;

/// None for a weight that does not fit in a byte, which is as damaged as a missing one.
std::optional<uint8_t> ReadWeight(const nlohmann::ordered_json& weight) {
    // Throws for a value that is not a number, which Read catches. The range is checked before the
    // cast, since 300 would otherwise wrap round to 44.
    const int value = weight.get<int>();
    if (value < 0 || value > std::numeric_limits<uint8_t>::max()) return std::nullopt;
    return static_cast<uint8_t>(value);
}

}  // namespace

// A damaged text, or one made from another list than the design's, would stop every fast battle or cap the weights by
// the wrong design entries: the design list serves instead.
std::optional<RandomsStorage> RandomsStorage::Read(const std::string& text) try {
    // The "{}" that DrawFastBattle passes when nothing is stored parses well, but the lookup of
    // GdVersion then throws, so it ends as None like a damaged text.
    const auto stored = nlohmann::ordered_json::parse(text);
    if (stored.at("GdVersion") != GameCore::InfoVersion()) return std::nullopt;
    std::vector<WeightedMatchInfo> randoms;
    for (const auto& entry : stored.at("Randoms")) {
        const auto& levels = entry.at("PlayerMinMaxLevel");
        const std::optional<uint8_t> least = ReadWeight(entry.at("MinWeight")), weight = ReadWeight(entry.at("Weight"));
        if (!least || !weight) return std::nullopt;
        randoms.push_back({RangeInt(levels.at("_min").get<int>(), levels.at("_max").get<int>()),
                           EntityType(entry.at("Match").at("_uid").get<uint16_t>()), *least, *weight});
    }
    const auto sameMatch = [](const WeightedMatchInfo& a, const WeightedMatchInfo& b) { return a.Match == b.Match; };
    const std::vector<WeightedMatchInfo>& design = GameCore::Info().Matches().Randoms();
    // Weights are left out of the comparison because they are meant to drift from the design. With
    // both ends given, a list of another length fails too.
    if (!std::equal(randoms.begin(), randoms.end(), design.begin(), design.end(), sameMatch)) return std::nullopt;
    return RandomsStorage{stored.at("GdVersion").get<int32_t>(), std::move(randoms)};
} catch (const nlohmann::json::exception&) {
    return std::nullopt;
}

// Must use the keys that Read looks up. An empty list would leave out "Randoms" altogether, but
// DrawFastBattle returns before it writes one.
std::string RandomsStorage::Write() const {
    nlohmann::ordered_json stored{{"GdVersion", GdVersion}};
    for (const WeightedMatchInfo& entry : Randoms) {
        stored["Randoms"].push_back(
            {{"PlayerMinMaxLevel", {{"_min", entry.PlayerMinMaxLevel.Min()}, {"_max", entry.PlayerMinMaxLevel.Max()}}},
             {"Match", {{"_uid", entry.Match.RawUid()}}},
             {"MinWeight", entry.MinWeight},
             {"Weight", entry.Weight}});
    }
    constexpr int kIndent = 2;
    return stored.dump(kIndent);
}

namespace {

// The upper level is exclusive: a range of 5 to 10 admits levels 5 to 9.
bool IsEligible(const WeightedMatchInfo& entry, uint8_t level, EMapAppearance appearance) {
    const MatchInfo& match = entry.Match.RequiredInfo<MatchInfo>();
    return level >= entry.PlayerMinMaxLevel.Min() && level < entry.PlayerMinMaxLevel.Max() &&
           match.HaveSettingsForLevel(level) &&
           BundleManager::IsBundlesDownloadedByAssetIds(MapAssetNames(match.MapId(), appearance));
}

/// The first when all are 0.
size_t DrawByWeight(const std::vector<int>& weights) {
    int draw = Random::Range(0, std::accumulate(weights.begin(), weights.end(), 0));
    for (size_t index = 0; index < weights.size(); ++index) {
        // With weights 3, 0, 5 a draw of 4 becomes 1 after the first entry, passes the 0 and stops
        // at index 2. An entry of 0 cannot be picked here, as the draw is never below 0.
        if (draw < weights[index]) return index;
        draw -= weights[index];
    }
    return 0;
}

}  // namespace

std::vector<std::string> MapAssetNames(EntityType map, EMapAppearance appearance) {
    const std::string& scene = map.RequiredInfo<MapInfo>().MapSceneName();
    return {scene, scene + ".Env." + EnumName(appearance)};
}

EntityType DrawFastBattle(uint8_t level, EMapAppearance appearance) {
    const MatchesGdInfoSection& design = GameCore::Info().Matches();
    RandomsStorage storage = RandomsStorage::Read(Prefs::GetString(MatchesGdInfoSection::PREFS_KEY, "{}"))
                                 .value_or(RandomsStorage{GameCore::InfoVersion(), design.Randoms()});
    Randoms& randoms = storage.Randoms;
    if (randoms.empty()) return EntityType::None;

    std::vector<int> weights;
    // Ineligible matches stay in as 0 rather than being skipped, so that the drawn index also fits
    // `randoms`.
    for (const WeightedMatchInfo& entry : randoms)
        weights.push_back(IsEligible(entry, level, appearance) ? entry.Weight : 0);
    const size_t chosen = DrawByWeight(weights);

    for (size_t index = 0; index < randoms.size(); ++index) {
        WeightedMatchInfo& entry = randoms[index];
        // Recovery stops at the design's weight: 10 with a step of 5 and a design weight of 12
        // gives 12. That cap also keeps the sum within a byte for the cast below. Ineligible
        // matches recover as well.
        const int recovered = std::min<int>(entry.Weight + design.WeightRecoveryStep(), design.Randoms()[index].Weight);
        entry.Weight = index == chosen ? entry.MinWeight : static_cast<uint8_t>(recovered);
    }
    const std::string json = storage.Write();
    Prefs::SetString(MatchesGdInfoSection::PREFS_KEY, json);
    Debug::Log("[MainWindow] - GoFightFast: json {0}", json);
    return randoms[chosen].Match;
}

}  // namespace lobby_ui
