/*
 * Gives notification keys their equality, their hashes and the text names under which they are
 * stored. Each StoredName has a ReadStoredName that must accept what it writes, so the two change
 * together. Entities, contracts and slots are named by a decimal number, battle variants by a
 * small JSON object.
 */
#include "lobby_ui/badges/notification_keys.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "gamedata/matches/match_info.h"

namespace lobby_ui {

void ContractNotificationKey::Describe(TypeBuilder<ContractNotificationKey>& type) {
    type.Field("Group", &ContractNotificationKey::Group).Field("Index", &ContractNotificationKey::Index);
}

void MatchSettingNotificationKey::Describe(TypeBuilder<MatchSettingNotificationKey>& type) {
    using Key = MatchSettingNotificationKey;
    type.Field("MapId", &Key::MapId)
        .Field("GameMode", &Key::GameMode)
        .Field("ShootingLine1", &Key::ShootingLine1)
        .Field("ShootingLine2", &Key::ShootingLine2)
        .Field("Players", &Key::Players)
        .Field("WithWind", &Key::WithWind)
        .Field("Duration", &Key::Duration);
}

// WithWind looks at the lower end of the wind range, so a range that starts at 0 counts as no
// wind.
MatchSettingNotificationKey::MatchSettingNotificationKey(const BattleMatchSetting& setting)
    : MapId(setting.MapId().RawUid()),
      GameMode(setting.Mode()),
      ShootingLine1(setting.LinesTeamR()),
      ShootingLine2(setting.LinesTeamB()),
      Players(setting.Players()),
      WithWind(setting.GetMatchSetting().Wind.Min() > 0),
      Duration(setting.Duration()) {}

namespace {

constexpr size_t kHashMultiplier = 397;

/// A whole number in decimal that fills the whole name.
template <class Number>
Number ReadNumber(std::string_view name) {
    Number value{};
    const auto [end, fault] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The end check refuses trailing text, such as "12a". An empty name, a sign or a number too
    // big for the type, such as 70000 for uint16_t, is refused through the error code.
    if (fault != std::errc() || end != name.data() + name.size())
        throw std::invalid_argument(Format("No key is named {0}", name));
    return value;
}

}  // namespace

bool MatchSettingNotificationKey::operator==(const MatchSettingNotificationKey& other) const {
    // NaN is unequal to itself, so without the second test a key with such a duration would not
    // even equal its own copy.
    const bool sameDuration = Duration == other.Duration || (std::isnan(Duration) && std::isnan(other.Duration));
    return MapId == other.MapId && GameMode == other.GameMode && ShootingLine1 == other.ShootingLine1 &&
           ShootingLine2 == other.ShootingLine2 && Players == other.Players && WithWind == other.WithWind &&
           sameDuration;
}

size_t NotificationKeyHash::operator()(ContractNotificationKey key) const {
    // The product is taken before the xor, so the group is spread out before the index is mixed
    // in.
    return std::hash<uint8_t>()(key.Index) ^ static_cast<size_t>(key.Group) * kHashMultiplier;
}

size_t NotificationKeyHash::operator()(const MatchSettingNotificationKey& key) const {
    size_t hash = std::hash<uint16_t>()(key.MapId);
    // These are the fields that operator== compares. A field hashed here but not compared there
    // could give equal keys different hashes.
    for (const size_t field : {static_cast<size_t>(key.GameMode), static_cast<size_t>(key.ShootingLine1),
                               static_cast<size_t>(key.ShootingLine2), static_cast<size_t>(key.Players),
                               std::hash<bool>()(key.WithWind), std::hash<float>()(key.Duration)}) {
        // Multiplying at each step makes the order matter, so two variants with their shooting
        // lines swapped do not simply cancel out to one hash.
        hash = hash * kHashMultiplier ^ field;
    }
    return hash;
}

std::string StoredName(EntityType key) {
    return std::to_string(key.RawUid());
}

// Group 2 with index 3 is packed as 2 * 16 + 3 and named "35"; reading splits it again into 2 and
// 3. The index has four bits, so this holds for 0 to 15.
std::string StoredName(ContractNotificationKey key) {
    return std::to_string(key.RawUid());
}

std::string StoredName(const MatchSettingNotificationKey& key) {
    // The outer braces are added outside Format, where braces mark placeholders. Enums are written
    // as numbers, so renumbering one changes what stored names mean. A duration of 90 is written
    // as 90.0.
    return "{" +
           Format(
               R"("MapId":{0},"GameMode":{1},"ShootingLine1":{2},"ShootingLine2":{3},"Players":{4},"WithWind":{5},"Duration":{6:F1})",
               key.MapId, static_cast<int>(key.GameMode), static_cast<int>(key.ShootingLine1),
               static_cast<int>(key.ShootingLine2), static_cast<int>(key.Players), key.WithWind ? "true" : "false",
               key.Duration) +
           "}";
}

std::string StoredName(uint8_t slot) {
    // to_string takes the slot as an int, so slot 3 gives the digit "3" and not a character code.
    return std::to_string(slot);
}

void ReadStoredName(std::string_view name, EntityType& key) {
    key = EntityType::FromUid(ReadNumber<uint16_t>(name));
}

void ReadStoredName(std::string_view name, ContractNotificationKey& key) {
    key = ContractNotificationKey(ReadNumber<uint16_t>(name));
}

void ReadStoredName(std::string_view name, uint8_t& slot) {
    slot = ReadNumber<uint8_t>(name);
}

void ReadStoredName(std::string_view name, MatchSettingNotificationKey& key) {
    try {
        // The fields are filled one after another, so after a throw the key may be partly
        // overwritten and should not be used.
        const auto stored = nlohmann::json::parse(name);
        key.MapId = stored.at("MapId").get<uint16_t>();
        key.GameMode = static_cast<EGameMode>(stored.at("GameMode").get<int>());
        key.ShootingLine1 = static_cast<EShootingLine>(stored.at("ShootingLine1").get<int>());
        key.ShootingLine2 = static_cast<EShootingLine>(stored.at("ShootingLine2").get<int>());
        key.Players = static_cast<EPlayerCount>(stored.at("Players").get<int>());
        key.WithWind = stored.at("WithWind").get<bool>();
        key.Duration = stored.at("Duration").get<float>();
    } catch (const nlohmann::json::exception&) {
        // Broken JSON, an absent field and a value of the wrong type all end here, so callers
        // handle the same exception as for the numeric names.
        throw std::invalid_argument(Format("No battle variant is named {0}", name));
    }
}

}  // namespace lobby_ui
