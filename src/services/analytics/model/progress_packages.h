/*
 * Plain records for the events that report the player's profile and its changes; each package
 * holds the sections of one event. RecordJson writes a record by walking its declaration, so field
 * names become the JSON keys and field order the key order: renaming or moving a field changes the
 * event. The senders in progress_events.cpp fill several sections by position with brace lists, so
 * swapping two fields of one type still compiles but mixes up their values. Lists marked Subevent
 * are also handed to SendPackage one by one under a name. The aliases at the end need the complete
 * packages and so must follow them.
 */
#pragma once

// The player's state and progress outside battle.

#include "services/analytics/model/common.h"

namespace services::HarrowlogDataModel {

/// "user_progress_slice": a snapshot of the whole profile.
struct UserProgressSlicePackage {
    using ResourcesSection = Common::ResourcesSection;
    using Attachments = Common::Attachments;

    struct IdentifiersSection {
        // SendSliceEvent sets only EventKey itself; SessionKey keeps what NewPackage put there.
        // Text left without a value is written as null, which stays distinct from an empty string.
        OptionalText SessionKey;
        OptionalText EventKey;
    };

    struct AuthSection {
        OptionalText FacebookId;
        OptionalText VkontakteId;
        OptionalText AppleId;
        OptionalText GameCenterId;
        OptionalText PlayServiceId;
        OptionalText LoginType;
    };

    struct LootboxSlot {
        // Ties the row to its snapshot. SendSliceEvent passes the text it uses as EventKey to the
        // getters for lootboxes, arsenal, contracts and abilities, and the rows of those lists
        // have this field for it.
        OptionalText ProgressSliceKey;
        OptionalText LootboxKey;
        int32_t SlotId = 0;
        OptionalText Type;
        int32_t EntityId = 0;
        OptionalText EntityName;
        OptionalText State;
        int32_t TimeLeft = 0;
        OptionalText Currency;
        uint32_t Cost = 0;
    };

    struct LootboxesSection {
        int32_t LootBoxesSlots = 0;
        int32_t LootBoxexSlotsBusy = 0;
        // A new list of this kind needs its own Subevent entry in the SendPackage call of
        // SendSliceEvent; the annotation alone does not add one there.
        [[clang::annotate("Subevent")]] std::vector<LootboxSlot> Lootboxes;
    };

    struct StatisticsSection {
        // RecordJson gives a float a decimal point or an exponent in any case: 0 becomes 0.0 and
        // 1.5 stays 1.5. An infinite or undefined ratio, such as a division by zero deaths would
        // give, is written as 0.0.
        float KillDeath = 0;
        int32_t WinStreak = 0;
        uint32_t Wins = 0;
        uint32_t Headshots = 0;
        uint32_t Kills = 0;
        int32_t BestStreak = 0;
        float Accuracy = 0;
        int32_t HighScore = 0;
    };

    // Written as a nested object, by default {"Current":0,"UpperLevel":0}. A zero that was
    // measured and a zero that was never set look the same in the event.
    struct PointLevel {
        int64_t Current = 0;
        int64_t UpperLevel = 0;
    };

    struct ProgressSection {
        PointLevel Experience;
        PointLevel RankPoints;
        int32_t UserLevel = 0;
        int32_t UserRank = 0;
        uint32_t UserLeague = 0;
    };

    struct TutorialSection {
        // SendSliceEvent fills this section by position from the tutorial category and two
        // preferences, the highest step and its name, so the three fields must keep this order.
        OptionalText CategoryBabyStep;
        int32_t BabyStep = 0;
        OptionalText BabyStepName;
    };

    struct HudElements {
        Common::Vector3 FireButton;
        Common::Vector3 AimButton;
        Common::Vector3 ReloadButton;
        Common::Vector3 ExplosiveAmmoButton;
        Common::Vector3 MedkitButton;
        Common::Vector3 NanobotsButton;
        Common::Vector3 CoverButton;
        Common::Vector3 MoveLeft;
        Common::Vector3 MoveRight;
        Common::Vector3 ActivePerk1;
        Common::Vector3 ActivePerk2;
        Common::Vector3 ActivePerk3;
        Common::Vector3 Wind;
    };

    struct SettingsSection {
        OptionalText GraphicQuality;
        float SoundLevel = 0;
        float MusicLevel = 0;
        float FistPersonSensivity = 0;
        float ThirdPersonSensivity = 0;
        OptionalText ZoomType;
        int32_t ScopeType = 0;
        // The type is written with its outer class because the field has the same name. An
        // unqualified HudElements would change its meaning inside SettingsSection, which C++ does
        // not allow. Weapon does the same for Attachments.
        UserProgressSlicePackage::HudElements HudElements;
        Common::XYStruct ScreenResolution;
        bool StickersOn = false;
        bool FpsOn = false;
        bool ShowLatency = false;
    };

    struct GameSection {
        OptionalText Character;
    };

    struct Weapon {
        OptionalText ProgressSliceKey;
        OptionalText WeaponKey;
        bool Equipped = false;
        OptionalText Subcategory;
        int32_t EntityId = 0;
        OptionalText EntityName;
        int32_t Level = 0;
        UserProgressSlicePackage::Attachments Attachments;
    };

    struct Equipment {
        OptionalText ProgressSliceKey;
        OptionalText EquipmentKey;
        bool Equipped = false;
        int32_t EntityId = 0;
        OptionalText EntityName;
        int32_t ArmorLevel = 0;
        int32_t ArmorPoints = 0;
    };

    struct ArsenalSection {
        [[clang::annotate("Subevent")]] std::vector<Weapon> Weapons;
        [[clang::annotate("Subevent")]] std::vector<Equipment> Equipments;
    };

    struct Contract {
        OptionalText ProgressSliceKey;
        OptionalText ContractKey;
        OptionalText ConditionKey;
        OptionalText Category;
        OptionalText ConditionName;
        int32_t ConditionCompleteCount = 0;
        int32_t ConditionTotalCount = 0;
        OptionalText Complexity;
        OptionalText Status;
    };

    struct ContractsSection {
        int32_t ContractRegularResetTime = 0;
        int32_t ContractMissionResetTime = 0;
        [[clang::annotate("Subevent")]] std::vector<Contract> Contracts;
    };

    struct Perk {
        OptionalText ProgressSliceKey;
        OptionalText PerkKey;
        OptionalText Character;
        int32_t EntityId = 0;
        OptionalText EntityName;
        int32_t Level = 0;
    };

    struct AbilitiesSection {
        [[clang::annotate("Subevent")]] std::vector<Perk> Perks;
    };

    IdentifiersSection Identifiers;
    Common::TechSection Tech;
    Common::ApplicationSection Application;
    Common::UserSection User;
    AuthSection Auth;
    ResourcesSection Resources;
    LootboxesSection Lootboxes;
    StatisticsSection Statistics;
    ProgressSection Progress;
    TutorialSection Tutorial;
    SettingsSection Settings;
    GameSection Game;
    ArsenalSection Arsenal;
    ContractsSection Contracts;
    AbilitiesSection Abilities;
    Common::UserProgressSection UserProgress;
    Common::NetworkSection Network;
    Common::ConnectionSection Connection;
};

// The values count from 0, so Level is 0 and Experience is 3; a new one goes at the end if these
// numbers are to stay. ProgressType below is text, so a value has to be converted before it is
// stored there.
enum class UserProgressType : int32_t { Level, League, Rank, Experience };

/// "user_progress"
struct UserProgressPackage {
    struct IdentifiersSection {
        OptionalText SessionKey;
        OptionalText ProgressKey;
    };

    struct ProgressDetailsSection {
        int64_t ProgressDate = 0;
        OptionalText ProgressType;
        uint32_t ProgressId = 0;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    Common::UserSection User;
    IdentifiersSection Identifiers;
    ProgressDetailsSection ProgressDetails;
    Common::ConnectionSection Connection;
    // Analytics::User::Progress sends this list as the subevent Rewards. An empty list is written
    // as [] and not as null.
    [[clang::annotate("Subevent")]] std::vector<Lootbox::Reward> Rewards;
};

/// "weapon_update"
struct WeaponUpdatePackage {
    struct IdentifiersSection {
        OptionalText SessionKey;
        OptionalText WeaponUpdateKey;
    };

    struct ProgressDetailsSection {
        int64_t WeaponUpdateDate = 0;
        OptionalText Category;
        OptionalText Subcategory;
        // Filled from RawUid inside a brace list, where C++ refuses a narrowing conversion. A
        // wider RawUid would therefore stop the build until this field is widened too.
        uint16_t EntityId = 0;
        OptionalText EntityName;
        OptionalText PartUpdated;
        // WeaponUpdate starts with "unknown", -1 and 0 in the three part fields, and they stay so
        // if no module level differs. The type has to remain signed for the -1.
        int32_t PartUpdateId = 0;
        uint16_t PartUpdateLevelId = 0;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    Common::UserSection User;
    IdentifiersSection Identifiers;
    ProgressDetailsSection ProgressDetails;
    Common::UserProgressSection UserProgress;
    Common::ConnectionSection Connection;
};

/// "equipment_update"
struct EquipmentUpdatePackage {
    struct IdentifiersSection {
        OptionalText SessionKey;
        // Comes straight from the caller of EquipmentUpdate and is written as null if that caller
        // passes no battle.
        OptionalText BattleKey;
        OptionalText EquipmentUpdateKey;
    };

    struct ProgressDetailsSection {
        int64_t EquipmentUpdateDate = 0;
        OptionalText Category;
        OptionalText Subcategory;
        uint16_t EntityId = 0;
        OptionalText EntityName;
        // Receives the equipLevel argument of EquipmentUpdate, so it carries the level reached and
        // not a key; the key of the event is EquipmentUpdateKey.
        uint16_t EquipmentUpdateId = 0;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    Common::UserSection User;
    IdentifiersSection Identifiers;
    ProgressDetailsSection ProgressDetails;
    Common::UserProgressSection UserProgress;
    Common::ConnectionSection Connection;
};

// The records of the packages above by the family names that the events give them.

namespace UserProgress {
using IdentifiersSection = UserProgressPackage::IdentifiersSection;
using ProgressDetailsSection = UserProgressPackage::ProgressDetailsSection;
}  // namespace UserProgress

namespace WeaponUpdate {
using IdentifiersSection = WeaponUpdatePackage::IdentifiersSection;
using ProgressDetailsSection = WeaponUpdatePackage::ProgressDetailsSection;
}  // namespace WeaponUpdate

namespace EquipmentUpdate {
using IdentifiersSection = EquipmentUpdatePackage::IdentifiersSection;
using ProgressDetailsSection = EquipmentUpdatePackage::ProgressDetailsSection;
}  // namespace EquipmentUpdate

}  // namespace services::HarrowlogDataModel
