#include "lobby_ui/badges/notification_keys.h"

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

MatchSettingNotificationKey::MatchSettingNotificationKey(const BattleMatchSetting& setting)
    : MapId(setting.MapId().RawUid()),
      GameMode(setting.Mode()),
      ShootingLine1(setting.LinesTeamR()),
      ShootingLine2(setting.LinesTeamB()),
      Players(setting.Players()),
      WithWind(setting.GetMatchSetting().Wind.Min() > 0),
      Duration(setting.Duration()) {}

std::string StoredName(EntityType key) {
    return std::to_string(key.RawUid());
}

std::string StoredName(ContractNotificationKey key) {
    return std::to_string(key.RawUid());
}

std::string StoredName(const MatchSettingNotificationKey& key) {
    return "{" +
           Format(
               R"("MapId":{0},"GameMode":{1},"ShootingLine1":{2},"ShootingLine2":{3},"Players":{4},"WithWind":{5},"Duration":{6:F1})",
               key.MapId, static_cast<int>(key.GameMode), static_cast<int>(key.ShootingLine1),
               static_cast<int>(key.ShootingLine2), static_cast<int>(key.Players), key.WithWind ? "true" : "false",
               key.Duration) +
           "}";
}

std::string StoredName(uint8_t slot) {
    return std::to_string(slot);
}

}  // namespace lobby_ui
