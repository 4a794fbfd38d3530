/*
 * Gives the battle and frame-rate events their message shapes as plain records without logic. The
 * code that raises an event fills a package, which then goes out as JSON: sections become nested
 * objects and field names become keys, so renaming or moving a field changes the message. Sections
 * that several events share come from Common, while those that differ are nested in their package
 * or kept in the BattleFinish and BattleStats namespaces. Numbers start at 0 and texts at null, so
 * a field that was forgotten looks like a real zero or a missing text.
 */
#pragma once

// A battle, from the attempt to join it to its end, and the frame rate.

#include "services/analytics/model/common.h"

namespace services::HarrowlogDataModel {

// Both battle_try and fps_battle alias this record, so a field added here appears in both
// messages. battle_start has its own, with ContractKey between these two keys.
struct BattleIdentifiers {
    OptionalText SessionKey;
    OptionalText BattleKey;
};

/// "battle_try"
struct BattleTryPackage {
    using IdentifiersSection = BattleIdentifiers;

    // A shorter relative of Common::GameModeStruct. Unqualified, the name means this one
    // throughout the package, and a field added to the common record does not reach battle_try.
    struct GameModeStruct {
        OptionalText GameMode;
        int32_t GameTime = 0;
        OptionalText Map;
        int32_t Difficulty = 0;
    };

    struct GameSection {
        int64_t BattleStartDate = 0;
        // The record and the text inside it share a name, so the text ends up at
        // Game.GameMode.GameMode in the JSON.
        GameModeStruct GameMode;
        OptionalText BattleKind;
        uint32_t BattleNum = 0;
    };

    // Takes the place of Common::ConnectionSection, which has no Address.
    struct ConnectionSection {
        OptionalText ConnectionType;
        OptionalText Address;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    IdentifiersSection Identifiers;
    Common::UserSection User;
    Common::UserProgressSection UserProgress;
    GameSection Game;
    ConnectionSection Connection;
};

/// "battle_start"
struct BattleStartPackage {
    struct IdentifiersSection {
        OptionalText SessionKey;
        OptionalText ContractKey;
        OptionalText BattleKey;
    };

    // Unlike battle_try, this event carries the full common mode record.
    struct GameSection {
        int64_t BattleStartDate = 0;
        Common::GameModeStruct GameMode;
        OptionalText BattleKind;
        uint32_t BattleNum = 0;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    Common::UserSection User;
    IdentifiersSection Identifiers;
    GameSection Game;
    Common::UserProgressSection UserProgress;
    Common::ConnectionSection Connection;
};

namespace BattleFinish {

using Attachments = Common::Attachments;

// EarnedStruct is an alias of this type, not a second record: a field added here shows up in both
// lists, and no overload can tell the two apart. Only the list that holds an entry says whether it
// was spent or earned.
struct SpentStruct {
    OptionalText Category;
    OptionalText Subcategory;
    int32_t Count = 0;
};

using EarnedStruct = SpentStruct;

struct ResourcesStruct {
    std::vector<SpentStruct> Spent;
    std::vector<EarnedStruct> Earned;
};

struct GameSection {
    OptionalText BattleType;
    int64_t BattleStartDate = 0;
    int64_t BattleFinishDate = 0;
    OptionalText BattleStatus;
    OptionalText FinishStatus;
    Common::GameModeStruct GameMode;
    ResourcesStruct Resources;
    OptionalText BattleKind;
    // Signed here but unsigned in battle_try and battle_start, so a number above 2147483647 fits
    // there and not here.
    int32_t BattleNum = 0;
    int32_t BattleIdent = 0;
};

struct Character {
    OptionalText Join;
    int32_t Commando = 0;
    int32_t Spy = 0;
    int32_t Agent = 0;
};

struct Weapon {
    OptionalText Subcategory;
    int32_t EntityId = 0;
    OptionalText EntityName;
    int32_t Level = 0;
    // The type is qualified because the field takes its name: a plain Attachments would change its
    // meaning inside the struct, which C++ does not allow. The same goes for the fields of
    // GameStats and StatisticsSection.
    BattleFinish::Attachments Attachments;
};

struct GameStats {
    BattleFinish::Character Character;
    BattleFinish::Weapon Weapon;
    int32_t LivePlayers = 0;
};

}  // namespace BattleFinish

/// "battle_finish": one for each player.
struct BattleFinishPackage {
    // battle_achievements uses this record too, so a change here alters both messages.
    // PlayerBattleKey can tell apart the messages of players who share a BattleKey.
    struct IdentifiersSection {
        OptionalText SessionKey;
        OptionalText BattleKey;
        OptionalText PlayerBattleKey;
    };

    struct Used {
        int32_t Medkits = 0;
        int32_t Ammo = 0;
        int32_t PiercingAmmo = 0;
        int32_t Drones = 0;
    };

    struct KillStreaks {
        int32_t Kill = 0;
        int32_t Finish = 0;
        int32_t Assist = 0;
        int32_t ClearKill = 0;
        int32_t Liquidation = 0;
        int32_t Headshot = 0;
        int32_t KillseriesX = 0;
        int32_t DoubleKill = 0;
        int32_t TripleKill = 0;
        int32_t UltraKill = 0;
        int32_t Revenge = 0;
        int32_t Rescue = 0;
    };

    struct Actions {
        int32_t Movements = 0;
        int32_t AimUsed = 0;
        int32_t CoverJoin = 0;
        int32_t Deaths = 0;
        int32_t Kills = 0;
        int32_t Hits = 0;
        int32_t HitsHead = 0;
        int32_t Shots = 0;
        int32_t CoverJoinTime = 0;
    };

    struct StatisticsSection {
        BattleFinishPackage::Used Used;
        BattleFinishPackage::KillStreaks KillStreaks;
        BattleFinishPackage::Actions Actions;
    };

    struct AchievementsSection {
        int32_t BattlePoints = 0;
        int32_t BattlePlace = 0;
        // A player without rewards gives an empty list, never null, because the vector is not
        // optional.
        [[clang::annotate("Subevent")]] std::vector<Lootbox::Reward> Rewards;
    };

    // SoftMoney and Xp are unsigned, so a negative difference must not be stored in them: -1 would
    // become 4294967295.
    struct OfflineRestrictionSection {
        int32_t PoolRewards = 0;
        uint32_t SoftMoney = 0;
        uint32_t Xp = 0;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    Common::UserSection User;
    IdentifiersSection Identifiers;
    BattleFinish::GameSection Game;
    BattleFinish::GameStats GameStats;
    StatisticsSection Statistics;
    AchievementsSection Achievements;
    OfflineRestrictionSection OfflineRestriction;
    Common::UserProgressSection UserProgress;
    Common::NetworkSection Network;
    Common::ConnectionSection Connection;
};

namespace BattleStats {

// A Key has no null state, unlike the text that battle_finish uses for BattleKey: left unset, it
// holds the default Guid.
struct IdentifiersSection {
    Key BattleKey;
};

// A plain member of the game section, so ordinary battles carry it too, with IsAutoTest false and
// zeros by default.
struct AutoTest {
    bool IsAutoTest = false;
    int32_t UserLevel = 0;
    int32_t Boiler = 0;
    Key AutoTestKey;
};

struct GameSection {
    OptionalText BattleType;
    int64_t BattleStartDate = 0;
    int64_t BattleFinishDate = 0;
    Common::GameModeStruct GameMode;
    BattleStats::AutoTest AutoTest;
};

// One flat row for each player, repeating by name much of what battle_finish nests:
// Weapon.Attachments.Scope becomes WeaponAttachmentScope and KillStreaks.Kill becomes
// KillStreakKill. A counter added there has to be added here as well to be reported in both. The
// Used and Action fields stand in another order than in battle_finish, and since they are all
// int32_t, filling them by position would compile and mix them up.
struct Player {
    Key AutoTestKey;
    Key BattleKey;
    Key PlayerBattleKey;
    Key SessionKey;
    OptionalText PlayerType;
    Key AdvertisingId;
    int64_t GameUserId = 0;
    OptionalText InstallId;
    OptionalText PlayerName;
    OptionalText BotAIType;
    int32_t TeamId = 0;
    int32_t JoinTime = 0;
    int32_t LeaveTime = 0;
    int32_t GameTime = 0;
    OptionalText BattleStatus;
    OptionalText FinishStatus;
    OptionalText WeaponSubcategory;
    int32_t WeaponEntityId = 0;
    OptionalText WeaponEntityName;
    int32_t WeaponLevel = 0;
    int32_t WeaponAttachmentScope = 0;
    int32_t WeaponAttachmentTrigger = 0;
    int32_t WeaponAttachmentBarrel = 0;
    int32_t WeaponAttachmentMagazine = 0;
    int32_t WeaponAttachmentStock = 0;
    int32_t UserHp = 0;
    int32_t UserArmor = 0;
    int32_t UserDamage = 0;
    int32_t UserLevel = 0;
    int32_t UserRank = 0;
    int32_t UserLeague = 0;
    int32_t UsedMedkits = 0;
    int32_t UsedDrones = 0;
    int32_t UsedAmmo = 0;
    int32_t UsedPiercingAmmo = 0;
    int32_t KillStreakKill = 0;
    int32_t KillStreakFinish = 0;
    int32_t KillStreakAssist = 0;
    int32_t KillStreakClearKill = 0;
    int32_t KillStreakLiquidation = 0;
    int32_t KillStreakHeadshot = 0;
    int32_t KillStreakKillseriesX = 0;
    int32_t KillStreakDoubleKill = 0;
    int32_t KillStreakTripleKill = 0;
    int32_t KillStreakUltraKill = 0;
    int32_t KillStreakRevenge = 0;
    int32_t KillStreakRescue = 0;
    int32_t ActionMovements = 0;
    int32_t ActionDeaths = 0;
    int32_t ActionKills = 0;
    int32_t ActionAimUsed = 0;
    int32_t ActionHits = 0;
    int32_t ActionHitsHead = 0;
    int32_t ActionShots = 0;
    int32_t ActionCoverJoin = 0;
    int32_t ActionCoverJoinTime = 0;
    int32_t BattlePoints = 0;
    int32_t BattlePointsTotal = 0;
    int32_t BattlePlace = 0;
    [[clang::annotate("Subevent")]] std::vector<Lootbox::Reward> Rewards;
};

struct BattleSection {
    [[clang::annotate("Subevent")]] std::vector<Player> Players;
};

}  // namespace BattleStats

/// "battle_stats": one for each battle.
struct BattleStatsPackage {
    // There is no user or progress section, because the message covers the whole battle: the
    // identity, level and results of each player are in the rows of Battle.Players.
    Common::TechSection Tech;
    Common::ApplicationSection Application;
    BattleStats::IdentifiersSection Identifiers;
    BattleStats::GameSection Game;
    BattleStats::BattleSection Battle;
};

/// "battle_achievements"
struct BattleAchievementsPackage {
    // The date is a thousandth of the battle dates in scale: a BattleStartDate of 1700000000000 is
    // the same moment as 1700000000 here.
    struct AchievementsSection {
        int64_t AchievementsDate = 0;  // Unix seconds
        int32_t BattlePoints = 0;
        int32_t BattlePlace = 0;
        [[clang::annotate("Subevent")]] std::vector<Lootbox::Reward> Rewards;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    Common::UserSection User;
    BattleFinishPackage::IdentifiersSection Identifiers;
    AchievementsSection Achievements;
    Common::NetworkSection Network;
    Common::ConnectionSection Connection;
    Common::UserProgressSection UserProgress;
};

/// "fps_battle"
struct FpsBattlePackage {
    using IdentifiersSection = BattleIdentifiers;

    struct FpsSection {
        int64_t FpsBeginDate = 0;
        OptionalText Map;
        OptionalText GraphicQuality;
    };

    // The rates are whole numbers, so a measured 59.9 becomes 59 on plain conversion unless the
    // caller rounds it.
    struct SampleStruct {
        int32_t StateTime = 0;
        int32_t FpsMin = 0;
        int32_t FpsMinTime = 0;
        int32_t FpsMax = 0;
        int32_t FpsMaxTime = 0;
        int32_t FpsMain = 0;
    };

    struct SamplesSection {
        SampleStruct Main;
        SampleStruct Scope;
        SampleStruct Third;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    IdentifiersSection Identifiers;
    Common::UserSection User;
    Common::UserProgressSection UserProgress;
    FpsSection Fps;
    SamplesSection Samples;
    Common::ConnectionSection Connection;
};

/// "fps_lobby"
struct FpsLobbyPackage {
    using IdentifiersSection = Common::SessionIdentifiers;

    struct SampleStruct {
        int32_t FpsMain = 0;
    };

    // Samples is a single record within Fps here, giving Fps.Samples.FpsMain. In fps_battle it is
    // a section of the package with three records, giving Samples.Main.FpsMain.
    struct FpsSection {
        int64_t FpsBeginDate = 0;
        OptionalText Place;
        SampleStruct Samples;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    IdentifiersSection Identifiers;
    Common::UserSection User;
    Common::UserProgressSection UserProgress;
    FpsSection Fps;
    Common::ConnectionSection Connection;
};

// The records of the packages above by the family names that the events give them.

namespace BattleStart {
using IdentifiersSection = BattleStartPackage::IdentifiersSection;
using GameSection = BattleStartPackage::GameSection;
}  // namespace BattleStart

}  // namespace services::HarrowlogDataModel
