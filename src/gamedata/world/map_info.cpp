/*
 * Looks up a map's scene name for day or night, and turns a map id into the quest group played
 * there.
 */
#include "gamedata/world/map_info.h"

#include "framework/log/debug.h"

namespace gamedata {

const std::string& MapInfo::GetMapAppearanceSceneName(EMapAppearance appearance) const {
    switch (appearance) {
        case EMapAppearance::Day: return DayAppearanceScene.SceneName();
        case EMapAppearance::Night: return NightAppearanceScene.SceneName();
    }
    throw std::out_of_range("appearance");
}

EQuestGroup MapsGdInfoSection::GetGroup(EntityType mapId) {
    switch (mapId.Element()) {
        case 1:
        case 4:
        case 6: return EQuestGroup::Cuba;
        case 2: return EQuestGroup::Hotel;
        case 3: return EQuestGroup::Airport;
        default:
            // An unlisted element, such as 5, is logged but still yields Cuba, so the caller gets
            // a valid group instead of an exception.
            Debug::LogError("[MapsGdInfoSection] - GetGroup: Incorrect Argument {0}", mapId);
            return EQuestGroup::Cuba;
    }
}

}  // namespace gamedata
