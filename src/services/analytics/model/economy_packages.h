/*
 * Gives the economy events their message shapes as plain records: the code that raises an event
 * fills a package, whose fields are written as JSON in declared order. Contract, Lootbox and
 * PurchaseInGame first open a namespace for the rows and identifiers their packages need. The
 * packages follow, and the namespaces at the end alias the sections nested in them. That order
 * matters, because an alias can only name a member of a package that is already defined. Rows of
 * the lists marked Subevent carry keys that tie them to their event or to what produced them.
 */
#pragma once

// Contracts, loot boxes, perks, purchases and adverts. The dates of contracts, boxes and perks are Unix seconds,
// `ContractDate` excepted.

#include "services/analytics/model/common.h"

namespace services::HarrowlogDataModel {

namespace Contract {

/// One condition of a contract.
struct Contract {
    // The row holds the keys of its event and contract itself, so it can still be matched when it
    // is sent apart from the package. The contract_condition_completed event lists the same rows
    // under the name Conditions, so a change here reaches that message too.
    Key EventKey;
    Key ContractKey;
    Key ConditionKey;
    bool Current = false;
    OptionalText ConditionStatus;
    OptionalText Category;
    OptionalText ConditionName;
    int32_t ConditionCompleteCount = 0;
    int32_t ConditionTotalCount = 0;
    OptionalText Complexity;
    OptionalText Status;
};

// EntityId is text here but a number in Lootbox::Reward: entity 42 is written as "42" in this
// record and as 42 in the other. A missing one is null here and 0 there.
struct RewardStruct {
    OptionalText Category;
    OptionalText Subcategory;
    OptionalText EntityId;
    OptionalText EntityName;
    int32_t Amount = 0;
};

struct QuestParams {
    OptionalText Condition;
    OptionalText Complexity;
};

// Has the ContractKey that Common::EventIdentifiers lacks. Taken and Delivered use this record,
// while ConditionCompleted and Reset name the common one explicitly, because the plain name inside
// this namespace means this one.
struct EventIdentifiers {
    Key SessionKey;
    Key ContractKey;
    Key EventKey;
};

// Serves as the details of contract_taken and as both lists of ContractsResetPackage, so a field
// added here appears in each of them.
struct ListSection {
    int32_t ContractRegularResetTime = 0;
    int32_t ContractMissionResetTime = 0;
    [[clang::annotate("Subevent")]] std::vector<Contract> Contracts;
};

namespace Taken {
using IdentifiersSection = EventIdentifiers;
using DetailsSection = ListSection;
}  // namespace Taken

namespace ConditionCompleted {
using IdentifiersSection = Common::EventIdentifiers;
}  // namespace ConditionCompleted

namespace Delivered {
using IdentifiersSection = EventIdentifiers;
}  // namespace Delivered

namespace Reset {
using IdentifiersSection = Common::EventIdentifiers;
using DetailsSection = ListSection;
}  // namespace Reset

}  // namespace Contract

/// "contract": its start, a step or its end.
struct ContractPackage {
    // These keys are texts and may be null, while the other contract events hold theirs as Key,
    // which has no null state.
    struct IdentifiersSection {
        OptionalText SessionKey;
        OptionalText ContractKey;
    };

    struct DetailsSection {
        std::vector<Contract::QuestParams> QuestParameters;
        int64_t ContractDate = 0;
        // Has three states: no value, an empty list and a filled list. QuestParameters is a plain
        // vector and can only be empty or filled, so code that reads Reward must check for a value
        // first.
        std::optional<std::vector<Contract::RewardStruct>> Reward;
        OptionalText Step;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    Common::UserSection User;
    IdentifiersSection Identifiers;
    DetailsSection Details;
    Common::UserProgressSection UserProgress;
    Common::ConnectionSection Connection;
};

/// "contract_taken"
struct ContractTakenPackage {
    Common::TechSection Tech;
    Common::ApplicationSection Application;
    Common::UserSection User;
    Contract::Taken::IdentifiersSection Identifiers;
    Contract::Taken::DetailsSection Details;
    Common::UserProgressSection UserProgress;
    Common::ConnectionSection Connection;
};

/// "contract_condition_completed"
struct ContractConditionCompletedPackage {
    // Status belongs to the event as a whole. Each row in Conditions has a Status and a
    // ConditionStatus of its own.
    struct DetailsSection {
        int32_t ContractRegularResetTime = 0;
        int32_t ContractMissionResetTime = 0;
        OptionalText Status;
        [[clang::annotate("Subevent")]] std::vector<Contract::Contract> Conditions;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    Common::UserSection User;
    Contract::ConditionCompleted::IdentifiersSection Identifiers;
    DetailsSection Details;
    Common::UserProgressSection UserProgress;
    Common::ConnectionSection Connection;
};

/// "contract_delivered"
struct ContractDeliveredPackage {
    // The rewards are Lootbox::Reward rows, not the simpler Contract::RewardStruct of the contract
    // event, so each has its own keys and a numeric EntityId.
    struct DetailsSection {
        int64_t ContractDeliveredDate = 0;
        int32_t ContractRegularResetTime = 0;
        int32_t ContractMissionResetTime = 0;
        [[clang::annotate("Subevent")]] std::vector<Contract::Contract> Contracts;
        [[clang::annotate("Subevent")]] std::vector<Lootbox::Reward> Rewards;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    Common::UserSection User;
    Contract::Delivered::IdentifiersSection Identifiers;
    DetailsSection Details;
    Common::UserProgressSection UserProgress;
    Common::ConnectionSection Connection;
};

/// Not sent.
struct ContractsResetPackage {
    struct ActionSection {
        // Thirty-two bits are enough for seconds but not for milliseconds: 1700000000 fits below
        // the limit of 2147483647, and 1700000000000 does not.
        int32_t ResetDate = 0;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    Common::UserSection User;
    Contract::Reset::IdentifiersSection Identifiers;
    ActionSection Action;
    // Before and After have the same type, and their rows hold no mark of which list they came
    // from. Only the field name tells the two states apart.
    Contract::Reset::DetailsSection Before;
    Contract::Reset::DetailsSection After;
    Common::NetworkSection Network;
    Common::UserProgressSection UserProgress;
    Common::ConnectionSection Connection;
};

namespace Lootbox {

/// One slot.
struct Lootbox {
    // Inside the namespace of the same name, Lootbox followed by two colons means this struct.
    // That is why the aliases in Receive and Open start from HarrowlogDataModel: without it the
    // compiler would look for the sections in this struct and fail.
    Key EventKey;
    Key LootboxKey;
    int32_t SlotId = 0;
    OptionalText Type;
    int32_t EntityId = 0;
    OptionalText EntityName;
    OptionalText State;
    OptionalText Currency;
    int32_t Cost = 0;
    int32_t TimeLeft = 0;
};

// The slot counts are stored and not worked out from Lootboxes, so whoever fills the list has to
// set them to match.
struct LootboxesStats {
    int32_t LootboxesSlots = 0;
    int32_t LootboxesSlotsBusy = 0;
    [[clang::annotate("Subevent")]] std::vector<Lootbox> Lootboxes;
};

// Shared by the receive, open and buy packages. Buying a slot uses the common identifiers, which
// have no LootboxKey.
struct IdentifiersSection {
    Key SessionKey;
    Key LootboxKey;
    Key EventKey;
};

namespace BuySlot {
using IdentifiersSection = Common::EventIdentifiers;
}  // namespace BuySlot

}  // namespace Lootbox

/// "lootbox_receive"
struct LootboxReceivePackage {
    struct ActionSection {
        int32_t ReceiveDate = 0;
        int32_t TotalTime = 0;
        OptionalText Type;
        OptionalText Type2;
        // The box key is also in Identifiers.LootboxKey. Nothing copies one to the other, so both
        // have to be filled.
        Key LootboxKey;
        OptionalText Category;
        OptionalText Subcategory;
        int32_t EntityId = 0;
        OptionalText EntityName;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    Common::UserSection User;
    Lootbox::IdentifiersSection Identifiers;
    ActionSection Action;
    Lootbox::LootboxesStats LootboxesStats;
    Common::NetworkSection Network;
    Common::ConnectionSection Connection;
    Common::UserProgressSection UserProgress;
};

/// "lootbox_open"
struct LootboxOpenPackage {
    struct ActionSection {
        // Seconds like ReceiveDate, though the field is 64 bits wide: the width does not tell the
        // unit.
        int64_t LootboxOpenDate = 0;
        int32_t OpenTime = 0;
        int32_t TotalTime = 0;
        OptionalText Type;
        OptionalText Type2;
        Key LootboxKey;
        OptionalText Category;
        OptionalText Subcategory;
        int32_t EntityId = 0;
        OptionalText EntityName;
        // Outside the namespace, Lootbox:: means the namespace, so this is the reward record from
        // common.h. Its constructor with arguments makes a new RewardKey, so two equal rewards
        // stay distinct. A default-constructed Reward does not get one.
        [[clang::annotate("Subevent")]] std::vector<Lootbox::Reward> Rewards;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    Common::UserSection User;
    Lootbox::IdentifiersSection Identifiers;
    ActionSection Action;
    Lootbox::LootboxesStats LootboxesStats;
    // The player's balances are in the open and the two buying packages, but not in
    // lootbox_receive.
    Common::ResourcesSection Resources;
    Common::NetworkSection Network;
    Common::ConnectionSection Connection;
    Common::UserProgressSection UserProgress;
};

/// Not sent.
struct LootboxBuySlotPackage {
    struct ActionSection {
        OptionalText Currency;
        int32_t Cost = 0;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    Common::UserSection User;
    Lootbox::BuySlot::IdentifiersSection Identifiers;
    ActionSection Action;
    Lootbox::LootboxesStats LootboxesStats;
    Common::ResourcesSection Resources;
    Common::NetworkSection Network;
    Common::ConnectionSection Connection;
    Common::UserProgressSection UserProgress;
};

/// Not sent.
struct LootboxBuyPackage {
    // Unlike the slot purchase, this action has a Cost but no Currency.
    struct ActionSection {
        int32_t BuyTime = 0;
        int32_t TotalTime = 0;
        OptionalText Type;
        OptionalText Type2;
        Key LootboxKey;
        OptionalText Category;
        OptionalText Subcategory;
        int32_t EntityId = 0;
        OptionalText EntityName;
        int32_t Cost = 0;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    Common::UserSection User;
    Lootbox::IdentifiersSection Identifiers;
    ActionSection Action;
    Lootbox::LootboxesStats LootboxesStats;
    Common::ResourcesSection Resources;
    Common::NetworkSection Network;
    Common::ConnectionSection Connection;
    Common::UserProgressSection UserProgress;
};

/// "reset_perks"
struct PerkResetPackage {
    // This section is declared before Identifiers, so it also comes first in the JSON. Character
    // is repeated in each Perk row.
    struct ActionSection {
        OptionalText Character;
        int32_t ResetDate = 0;
    };

    struct IdentifiersSection {
        Key SessionKey;
        Key ResetKey;
    };

    // The row has no session or event key. ResetKey, which is also in Identifiers, is what links
    // it to its reset.
    struct Perk {
        Key ResetKey;
        Key PerkKey;
        OptionalText Character;
        OptionalText Type;
        int32_t EntityId = 0;
        OptionalText EntityName;
        int32_t Level = 0;
    };

    struct AbilitiesSection {
        [[clang::annotate("Subevent")]] std::vector<Perk> Perks;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    Common::UserSection User;
    ActionSection Action;
    IdentifiersSection Identifiers;
    AbilitiesSection Abilities;
    Common::NetworkSection Network;
    Common::ConnectionSection Connection;
    Common::UserProgressSection UserProgress;
};

namespace PurchaseInGame {

// A float holds whole numbers exactly only up to 16777216: an amount of 16777217 is stored as
// 16777216. The same limit applies to Amount in the received rows.
struct Spent_PurchaseDetails {
    OptionalText Currency;
    float Amount = 0;
};

// PurchaseKey is the same for all rows of one purchase, and ReceiveKey can tell them apart.
// PartUpdateLevelId is 16 bits wide, so 65535 is its highest value and 65536 would wrap to 0.
struct Received_PurchaseDetails {
    Key PurchaseKey;
    Key ReceiveKey;
    OptionalText Category;
    OptionalText Subcategory;
    OptionalText EntityId;
    OptionalText EntityName;
    float Amount = 0;
    OptionalText PartUpdated;
    int32_t PartUpdateId = 0;
    uint16_t PartUpdateLevelId = 0;
    OptionalText PurchaseType;
};

// One purchase has a single price but can bring several things, so Spent is one record and
// Received a list. PurchaseDate is in milliseconds, since the exception for seconds covers
// contracts, boxes and perks only.
struct PurchaseDetailsSection {
    OptionalText Identifier;
    int64_t PurchaseDate = 0;
    Spent_PurchaseDetails Spent;
    [[clang::annotate("Subevent")]] std::vector<Received_PurchaseDetails> Received;
};

}  // namespace PurchaseInGame

/// "purchase_ingame"
struct PurchaseInGamePackage {
    // As texts, these can be null, so a purchase outside a battle can leave BattleKey unset. The
    // received rows hold PurchaseKey as a Key, so the same purchase key is needed in both forms.
    struct IdentifiersSection {
        OptionalText SessionKey;
        OptionalText BattleKey;
        OptionalText PurchaseKey;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    Common::UserSection User;
    IdentifiersSection Identifiers;
    PurchaseInGame::PurchaseDetailsSection PurchaseDetails;
    Common::ConnectionSection Connection;
    Common::UserProgressSection UserProgress;
};

/// "ads"
struct AdsPackage {
    struct IdentifiersSection {
        OptionalText AdsKey;
        OptionalText SessionKey;
        OptionalText BattleKey;
    };

    // BattleNum is 64 bits wide, so it takes the signed and unsigned 32-bit numbers of the battle
    // packages without loss. AdsDate is in milliseconds.
    struct AdsSection {
        OptionalText BattleKind;
        int64_t BattleNum = 0;
        int32_t BattleIdent = 0;
        int32_t AdsPlace = 0;
        OptionalText AdsState;
        int64_t AdsDate = 0;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    IdentifiersSection Identifiers;
    Common::UserSection User;
    AdsSection Ads;
    Common::UserProgressSection UserProgress;
    Common::NetworkSection Network;
    Common::ConnectionSection Connection;
};

// The records of the packages above by the family names that the events give them.

namespace Contract {
using IdentifiersSection = ContractPackage::IdentifiersSection;
using DetailsSection = ContractPackage::DetailsSection;

namespace ConditionCompleted {
using DetailsSection = ContractConditionCompletedPackage::DetailsSection;
}  // namespace ConditionCompleted

namespace Delivered {
using DetailsSection = ContractDeliveredPackage::DetailsSection;
}  // namespace Delivered

namespace Reset {
using ActionSection = ContractsResetPackage::ActionSection;
}  // namespace Reset
}  // namespace Contract

namespace Lootbox {
namespace Receive {
using IdentifiersSection = HarrowlogDataModel::Lootbox::IdentifiersSection;
using ActionSection = LootboxReceivePackage::ActionSection;
using LootboxesStats = HarrowlogDataModel::Lootbox::LootboxesStats;
}  // namespace Receive

namespace Open {
using IdentifiersSection = HarrowlogDataModel::Lootbox::IdentifiersSection;
using ActionSection = LootboxOpenPackage::ActionSection;
}  // namespace Open

namespace BuySlot {
using ActionSection = LootboxBuySlotPackage::ActionSection;
}  // namespace BuySlot

namespace Buy {
using ActionSection = LootboxBuyPackage::ActionSection;
}  // namespace Buy
}  // namespace Lootbox

namespace Perk::Reset {
using ActionSection = PerkResetPackage::ActionSection;
using IdentifiersSection = PerkResetPackage::IdentifiersSection;
using AbilitiesSection = PerkResetPackage::AbilitiesSection;
using Perk = PerkResetPackage::Perk;
}  // namespace Perk::Reset

namespace PurchaseInGame {
using IdentifiersSection = PurchaseInGamePackage::IdentifiersSection;
}  // namespace PurchaseInGame

namespace Ads {
using IdentifiersSection = AdsPackage::IdentifiersSection;
using AdsSection = AdsPackage::AdsSection;
}  // namespace Ads

}  // namespace services::HarrowlogDataModel
