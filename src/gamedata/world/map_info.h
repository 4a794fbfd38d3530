#pragma once

#include "gamedata/design/asset_ref.h"
#include "gamedata/matches/game_mode.h"
#include "gamedata/progression/tier.h"
#include "gamedata/rewards/quest_kinds.h"
#include "gamedata/world/bot_info.h"

namespace gamedata {

/// A map: its scenes and the distances across it.
class MapInfo final : public TypeInfo {
public:
    struct Difficulty {
        static void Describe(TypeBuilder<Difficulty>& type);

        std::vector<EGameMode> Mode;
        std::vector<EPlayerCount> Players;
        std::vector<EShootingLine> Lines;
        std::vector<uint32_t> Time;
        std::vector<RangeInt> Wind;
        std::vector<float> K_HeadHit;
        std::vector<float> K_RealDamage;
        std::vector<ProbableBot> BotTypes;
    };

    /// Carried in the data; battles take these values from the match.
    struct TierSettings {
        static void Describe(TypeBuilder<TierSettings>& type);
        const Difficulty& GetDifficulty() const { return Difficulty_Easy; }

        Difficulty Difficulty_Easy;
        Difficulty Difficulty_Normal;
        Difficulty Difficulty_Hard;
    };

    static void Describe(TypeBuilder<MapInfo>& type);

    const std::string& MapSceneName() const { return MapAssetRef.SceneName(); }
    const std::string& GetMapAppearanceSceneName(EMapAppearance appearance) const;

    AssetRefScene MapAssetRef;
    AssetRefScene DayAppearanceScene;
    AssetRefScene NightAppearanceScene;
    RangeInt NearLine_MinMaxDistances{15, 70};  // m
    RangeInt FarLine_MinMaxDistances{40, 200};  // m
    std::vector<TierSettings> PerTierSettings{ETierExt::kTableSize};
    float FakeOnlineWeight = 1;
};

/// All maps.
class MapsGdInfoSection final : public GdInfoSection {
public:
    static void Describe(TypeBuilder<MapsGdInfoSection>& type);

    /// The contracts that are played on the map.
    static EQuestGroup GetGroup(EntityType mapId);
};

}  // namespace gamedata
