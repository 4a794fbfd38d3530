// The player's progress, contracts, boxes, purchases and adverts.

#include <nlohmann/json.hpp>

#include "engine/platform/prefs.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "gamedata/design/type_info.h"
#include "gamedata/perks/buff_kinds.h"
#include "services/analytics/reporting.h"
#include "services/analytics/unsent_events.h"

namespace services {
namespace {

using Purchased = report::PurchaseInGame::Received_PurchaseDetails;

/// In the order in which a change is looked for. The trigger shares the stock's level.
constexpr std::array kReportedModules{EWeaponModule::Body,  EWeaponModule::Barrel, EWeaponModule::Magazine,
                                      EWeaponModule::Scope, EWeaponModule::Stock,  EWeaponModule::Trigger};
/// Leaves "unknown" where no module changed.
void GetUpdatedWeaponPart(report::WeaponUpdatePackage::ProgressDetailsSection& details, const WeaponItem& weapon,
                          WeaponData oldWeaponData) {
    // The weapon must already carry its new levels, and oldWeaponData must be a copy taken before
    // the change. If both describe the same state, no module differs and the details stay as the
    // caller set them.
    const WeaponData now = weapon.Data();
    for (const EWeaponModule module : kReportedModules) {
        // The first difference ends the search, so one event names one module. If the barrel goes
        // from 2 to 3 and the scope from 1 to 2, only the barrel is reported, because it comes
        // first in kReportedModules.
        if (now.GetModuleLevel(module) == oldWeaponData.GetModuleLevel(module)) continue;
        details.PartUpdated = ToLower(EnumName(module));
        details.PartUpdateId = static_cast<int>(module);
        // The body reports its own level, cut to 16 bits. Other modules pass their level through
        // GetWeaponPartLevel, so the two kinds of number are not produced the same way.
        details.PartUpdateLevelId = module == EWeaponModule::Body
                                        ? static_cast<uint16_t>(now.BodyLevel())
                                        : GetWeaponPartLevel(weapon, now.GetModuleLevel(module));
        return;
    }
}

/// The preferences that hold one contract.
struct StoredContract {
    // Group and index together select the slot, and the last part is Key or Data. Preferences
    // outlive the process, so a change to this pattern would cut off contracts that are already
    // stored.
    std::string PrefOf(std::string_view what) const {
        return Format("Analytics/Contract/{0}/{1}/{2}", EnumName(Group), Index, what);
    }

    void Store(const AnalyticsQuestData& data) const {
        nlohmann::ordered_json json;
        // Positions are stored from 1: Conditions[0] goes to Condition1 and Complexities[0] to
        // Complexity1. GetQuestParams counts the same way, so the names and the starting number
        // must change together.
        for (size_t i = 0; i < data.Conditions.size(); ++i) json[Format("Condition{0}", i + 1)] = data.Conditions[i].Id;
        for (size_t i = 0; i < data.Complexities.size(); ++i)
            json[Format("Complexity{0}", i + 1)] = data.Complexities[i];
        // Each store makes a new key and overwrites the slot. The events that follow for this
        // group and index then share the new key until the next store or until Stop deletes it.
        Prefs::SetString(PrefOf("Key"), NewKeyText());
        Prefs::SetString(PrefOf("Data"), json.dump());
    }

    // Rebuilds the package from the preferences, not from this object, so Step and Stop can report
    // a contract that an earlier run started. Without stored data the text "{}" is parsed instead
    // and the list of parameters comes out empty.
    report::ContractPackage NewContractPackage() const {
        auto package = NewPackage<report::ContractPackage>();
        package.Identifiers.ContractKey = Prefs::GetString(PrefOf("Key"));
        package.Details.ContractDate = Time::UtcMilliseconds();
        package.Details.QuestParameters =
            GetQuestParams(nlohmann::ordered_json::parse(Prefs::GetString(PrefOf("Data"), "{}")));
        return package;
    }

    /// The stored quest's conditions that are not empty, with their complexities.
    static std::vector<report::Contract::QuestParams> GetQuestParams(const nlohmann::ordered_json& analyticsQuestData) {
        std::vector<report::Contract::QuestParams> parameters;
        // A default AnalyticsQuestData supplies the number of slots to look at. The stored JSON
        // does not decide it, so entries numbered beyond that count are ignored.
        for (size_t number = 1; number <= AnalyticsQuestData().Conditions.size(); ++number) {
            // The second argument of value is both the fallback for a missing name and the type to
            // read, so an absent condition reads as 0.
            const BattleScoreTypeId condition(analyticsQuestData.value(Format("Condition{0}", number), uint8_t()));
            const auto complexity = analyticsQuestData.value(Format("Complexity{0}", number), EQuestComplexity());
            // An empty condition is dropped with its complexity, and later ones move up: if only
            // the first and third conditions are set, the list has two entries.
            if (condition != BattleScoreTypeId()) parameters.push_back({condition.ToString(), EnumName(complexity)});
        }
        return parameters;
    }

    // StoredContract{group, index} fills these by position, so their order matters.
    EQuestGroup Group;
    uint8_t Index;
};

}  // namespace

// Sends on every call, since the once-only check is in Analytics::UserProgressSlice. Without a
// data provider it returns before anything is reported, because nearly the whole snapshot is read
// from it.
void SendSliceEvent() {
    if (!TheSession().DataProvider) return;
    Reporting("UserProgressSlice", [] {
        IGameDataProvider& game = Provider();
        // One key for the whole snapshot: it becomes EventKey and is passed to the getters whose
        // rows carry a ProgressSliceKey. A second call to NewKeyText would break that link.
        const std::string key = NewKeyText();
        auto package = NewPackage<report::UserProgressSlicePackage>();
        package.Identifiers.EventKey = key;
        package.Auth = game.GetUserAuth();
        package.Resources = game.GetUserResources();
        package.Lootboxes = game.GetUserLootboxes(key);
        package.Statistics = game.GetUserStatistics();
        package.Progress = game.GetUserTotalProgress();
        package.Tutorial = {TUTORIAL_CATEGORY, Prefs::GetInt(kTutorialMaxStepKey),
                            Prefs::GetString(kTutorialMaxStepNameKey)};
        package.Settings = game.GetUserSettings();
        package.Game.Character = game.GetUserCharacter();
        package.Arsenal = game.GetUserArsenal(key);
        package.Contracts = game.GetUserContracts(key);
        package.Abilities = game.GetUserAbilities(key);
        // The subevents refer to lists inside the package, so they can be built only after the
        // sections above are filled.
        SendPackage("user_progress_slice", package,
                    {Subevent("Lootboxes", package.Lootboxes.Lootboxes),
                     Subevent("Contracts", package.Contracts.Contracts), Subevent("Weapons", package.Arsenal.Weapons),
                     Subevent("Equipments", package.Arsenal.Equipments), Subevent("Perks", package.Abilities.Perks)});
    });
}

void Analytics::UserProgressSlice() {
    // std::exchange sets the flag and returns its old value in one step, so only the first call
    // gets through while the flag stays set.
    if (!std::exchange(TheSession()._sliceSent, true)) SendSliceEvent();
}

void Analytics::User::Progress(report::UserProgressPackage package, Guid /*appKey*/, const std::string& /*appVersion*/,
                               uint16_t /*gdVersion*/) {
    Reporting("UserProgress", [&] {
        // User and Identifiers are assigned after the common part is filled, so the values set
        // here are the ones that stand. The lambda works on the parameter by reference, so it has
        // to run before this method returns.
        FillCommon(package);
        package.User = Provider().GetUser(0);
        package.Identifiers = {SessionKey(), NewKeyText()};
        SendPackage("user_progress", package, {Subevent("Rewards", package.Rewards)});
    });
}

void Analytics::WeaponUpdate(const WeaponItem& weapon, WeaponData oldWeaponData) {
    Reporting("WeaponUpdate", [&] {
        const EntityType type = weapon.Type();
        auto package = NewPackage<report::WeaponUpdatePackage>();
        package.User = Provider().GetUser(0);
        package.Identifiers.WeaponUpdateKey = NewKeyText();
        package.ProgressDetails = {Time::UtcMilliseconds(),
                                   EnumName(type.Category()),
                                   Ingame::GetSubcategory(type),
                                   type.RawUid(),
                                   type.RequiredInfo<TypeInfo>().Name(),
                                   "unknown",
                                   -1,
                                   0};
        // Must follow the brace list above, which resets every detail including the three part
        // fields. Run earlier, its findings would be overwritten with "unknown", -1 and 0.
        GetUpdatedWeaponPart(package.ProgressDetails, weapon, oldWeaponData);
        SendPackage("weapon_update", package);
    });
}

// The level is passed in and not looked up, so the caller decides which level the event reports.
// It is stored as EquipmentUpdateId.
void Analytics::EquipmentUpdate(EntityType equipment, uint16_t equipLevel, report::OptionalText battleKey) {
    Reporting("EquipmentUpdate", [&] {
        auto package = NewPackage<report::EquipmentUpdatePackage>();
        package.Identifiers = {SessionKey(), battleKey, NewKeyText()};
        package.ProgressDetails = {Time::UtcMilliseconds(),
                                   EnumName(equipment.Category()),
                                   Ingame::GetSubcategory(equipment),
                                   equipment.RawUid(),
                                   equipment.RequiredInfo<TypeInfo>().Name(),
                                   equipLevel};
        SendPackage("equipment_update", package);
    });
}

void Analytics::ContractStart(const AnalyticsQuestData& analyticsQuestData, EQuestGroup group, uint8_t index) {
    Reporting("ContractStart", [&] {
        const StoredContract contract{group, index};
        // Has to come before NewContractPackage, which reads the key and the quest back from the
        // preferences. In the other order the event would carry whatever the slot held before.
        contract.Store(analyticsQuestData);
        auto package = contract.NewContractPackage();
        package.User = Provider().GetUser(0);
        SendPackage("contract", package);
    });
}

// Relies on ContractStart having stored this group and index. The key and the quest parameters
// come from there, and only the date and the finished condition are new.
void Analytics::Contract::Step(BattleScoreTypeId conditionDone, EQuestGroup group, uint8_t index) {
    Reporting("ContractStep", [&] {
        auto package = StoredContract{group, index}.NewContractPackage();
        package.User = Provider().GetUser(0);
        package.Details.Step = conditionDone.ToString();
        SendPackage("contract", package);
    });
}

void Analytics::Contract::Stop(std::vector<report::Contract::RewardStruct> reward, EQuestGroup group, uint8_t index) {
    Reporting("ContractStop", [&] {
        const StoredContract contract{group, index};
        auto package = contract.NewContractPackage();
        package.Details.Reward = std::move(reward);
        SendPackage("contract", package);
        // Deleted last, because the package is read from these two preferences. Afterwards the
        // slot is empty, and a later Step for it would find no key or quest until ContractStart
        // fills it again.
        Prefs::DeleteKey(contract.PrefOf("Key"));
        Prefs::DeleteKey(contract.PrefOf("Data"));
    });
}

// The caller supplies the details, including any keys of the contracts; only the common part is
// added here.
void Analytics::ContractTaken(report::ContractTakenPackage package) {
    Reporting("ContractTaken", [&] {
        FillCommon(package);
        SendPackage("contract_taken", package, {Subevent("Contracts", package.Details.Contracts)});
    });
}

void Analytics::Contract::ConditionCompleted(report::ContractConditionCompletedPackage package, Guid /*appKey*/,
                                             const std::string& /*appVersion*/, uint16_t /*gdVersion*/) {
    Reporting("ContractConditionCompleted", [&] {
        FillCommon(package);
        SendPackage("contract_condition_completed", package, {Subevent("Conditions", package.Details.Conditions)});
    });
}

void Analytics::Contract::Delivered(report::ContractDeliveredPackage package, Guid /*appKey*/,
                                    const std::string& /*appVersion*/, uint16_t /*gdVersion*/) {
    Reporting("ContractDelivered", [&] {
        FillCommon(package);
        SendPackage("contract_delivered", package,
                    {Subevent("Contracts", package.Details.Contracts), Subevent("Rewards", package.Details.Rewards)});
    });
}

// The identifiers are filled by position: the session, the box as the caller knows it, and a new
// key for this one event. Any identifiers the caller put into the package are replaced.
void Analytics::Lootbox::Receive(report::LootboxReceivePackage package, Guid lootboxKey,
                                 const std::string& /*appVersion*/, uint16_t /*gdVersion*/) {
    Reporting("LootboxReceive", [&] {
        FillCommon(package);
        package.User = Provider().GetUser(0);
        package.Identifiers = {SessionKeyGuid(), lootboxKey, Guid::NewGuid()};
        SendPackage("lootbox_receive", package, {Subevent("Lootboxes", package.LootboxesStats.Lootboxes)});
    });
}

// Unlike Receive, this assigns no identifiers itself, so the caller has to put the key of the box
// into the package.
void Analytics::Lootbox::Open(report::LootboxOpenPackage package, Guid /*appKey*/, const std::string& /*appVersion*/,
                              uint16_t /*gdVersion*/) {
    Reporting("LootboxOpen", [&] {
        FillCommon(package);
        package.User = Provider().GetUser(0);
        SendPackage(
            "lootbox_open", package,
            {Subevent("Rewards", package.Action.Rewards), Subevent("Lootboxes", package.LootboxesStats.Lootboxes)});
    });
}

// The event is named reset_perks, not after the method. Only the session key is replaced, and the
// other identifiers are left to the caller.
void Analytics::PerkReset(report::PerkResetPackage package) {
    Reporting("PerkReset", [&] {
        FillCommon(package);
        package.Identifiers.SessionKey = SessionKeyGuid();
        SendPackage("reset_perks", package, {Subevent("Perks", package.Abilities.Perks)});
    });
}

void Analytics::Ingame::PurchaseIngame(std::string purchaseId, Price price, Items items,
                                       report::OptionalText battleKey) {
    Reporting("PurchaseIngame", [&] {
        const Guid key = Guid::NewGuid();
        // The list must be present: value() throws on an empty optional, and the uses of *items
        // below depend on that. All items get the same PurchaseKey but a ReceiveKey each, so a
        // purchase of two items has one purchase key and two receive keys. This must happen before
        // the list is copied into the package.
        for (Purchased& item : items.value()) {
            item.PurchaseKey = key;
            item.ReceiveKey = Guid::NewGuid();
        }
        auto package = NewPackage<report::PurchaseInGamePackage>();
        package.User = Provider().GetUser(0);
        package.Identifiers = {SessionKey(), battleKey, key.ToString()};
        package.PurchaseDetails = {
            purchaseId, Time::UtcMilliseconds(), {EnumName(price.Currency), static_cast<float>(price.Amount)}, *items};
        SendPackage("purchase_ingame", package, {Subevent("Received", *items)});
    });
}

// The subcategory is a bare number whose meaning depends on the category, so the category picks
// the enum that names it. A new category needs a case here, or its events carry an empty
// subcategory.
std::string Analytics::Ingame::GetSubcategory(EntityType entityType) {
    using Kind = EntityType::EnityKind;
    const int subcategory = entityType.SubCategory();
    switch (entityType.Category()) {
        case Kind::Weapon: return EnumName(static_cast<ToolKind>(subcategory));
        case Kind::Wear: return EnumName(static_cast<EWear>(subcategory));
        // Shares the next line: consumables and buffs are both numbered by BuffKind.
        case Kind::Consumable:
        case Kind::Buff: return EnumName(static_cast<BuffKind>(subcategory));
        case Kind::WeaponPart: return EnumName(static_cast<EWeaponPart>(subcategory));
        default: return {};
    }
}

Analytics::Ingame::Items Analytics::Ingame::PurchaseDetails::Get(EntityType entityType, float amount) {
    const TypeInfo* info = entityType.Info();
    // An unknown entity gives no list at all, not an empty one, so a caller has to test the result
    // before passing it to PurchaseIngame.
    if (!info) return std::nullopt;
    return std::vector{Purchased{.Category = EnumName(entityType.Category()),
                                 .Subcategory = GetSubcategory(entityType),
                                 .EntityId = std::to_string(entityType.RawUid()),
                                 .EntityName = info->Name(),
                                 .Amount = amount,
                                 .PurchaseType = "new"}};
}

// For things that are not entities: the text serves as both id and name, nothing is looked up, and
// the result always holds one item. Category, subcategory and purchase type keep their defaults.
Analytics::Ingame::Items Analytics::Ingame::PurchaseDetails::Get(const std::string& item, float amount) {
    return std::vector{Purchased{.EntityId = item, .EntityName = item, .Amount = amount}};
}

Analytics::Ingame::Items Analytics::Ingame::PurchaseDetails::GetUpgradeItem(EntityType entityType, std::string partName,
                                                                            int partId, int level, float amount) {
    Items items = Get(entityType, amount);
    if (!items) return items;
    // Get returns exactly one item when it returns a list, so front() is valid here. The item
    // arrives marked "new" and is changed to "upgrade" below.
    Purchased& item = items->front();
    item.PartUpdated = std::move(partName);
    item.PartUpdateId = partId;
    // Keeps the low 16 bits, so levels from 0 to 65535 survive and 65537 would become 1.
    item.PartUpdateLevelId = static_cast<uint16_t>(level);
    item.PurchaseType = "upgrade";
    return items;
}

void Analytics::Ad::Ads(Guid adsId, report::OptionalText battleKind, int64_t battleNum, int battleIdent,
                        EAdsPlacement adsPlace, EAdsState adsState, std::optional<Guid> battleKey) {
    Reporting("Ads", [&] {
        auto package = NewPackage<report::AdsPackage>();
        package.User = Provider().GetUser(0);
        package.Identifiers.AdsKey = adsId.ToString();
        // Without a battle the field keeps what NewPackage left in it. In the section below the
        // placement is sent as a number and the state as a name, so renumbering EAdsPlacement or
        // renaming a value of EAdsState changes the data sent.
        if (battleKey) package.Identifiers.BattleKey = battleKey->ToString();
        package.Ads = {battleKind,         battleNum,
                       battleIdent,        static_cast<int>(adsPlace),
                       EnumName(adsState), Time::UtcMilliseconds()};
        SendPackage("ads", package);
    });
}

}  // namespace services
