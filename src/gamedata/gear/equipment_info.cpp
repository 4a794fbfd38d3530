/*
 * Answers questions about upgrade tables and stepped armour lines, and lets the design tools fill
 * both. A row's index is its upgrade level, so row order matters: FillFromTable adds the rows, and
 * Init then numbers them. Lookups by level go through GetUpgradeInfo, which clamps, while the
 * armour lines are searched by armour value and rely on ascending order.
 */
#include "gamedata/gear/equipment_info.h"

#include "engine/text/parse.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"
#include "gamedata/design/clamped_at.h"
#include "gamedata/progression/tier.h"

namespace gamedata {

namespace {

// Divides a row's AccessLock into equipment tiers, counted from 1.
constexpr int kLevelsPerEquipmentTier = 15;  // player tiers are longer
constexpr size_t kHeaderRows = 4;
constexpr size_t kCommonArmorSteps = 33;
constexpr size_t kPremiumArmorSteps = 20;

using ArmorLine = std::vector<ArmorInfo::ArmorPieceInfo>;

const ArmorInfo::ArmorPieceInfo& BestPiece(const ArmorLine& line) {
    // On an empty line size() - 1 wraps to the largest size_t, so at() throws std::out_of_range.
    return line.at(line.size() - 1);
}

const ArmorInfo::ArmorPieceInfo& NextPiece(const ArmorLine& line, int currentArmor) {
    // Takes the first match, which is the smallest improvement only if the line ascends. With
    // armour 10, 20, 30 and a current value of 20, the result is 30.
    const auto better = std::find_if(line.begin(), line.end(), [&](auto& piece) { return piece.Armor > currentArmor; });
    return better != line.end() ? *better : BestPiece(line);
}

}  // namespace

std::string EquipmentInfo::UpgradeInfo::GetAccessLockGroupName(int accessLock) {
    return EnumName(ETierExt::FromLevel(static_cast<uint8_t>(accessLock)));
}

void EquipmentInfo::Init(GDInfo&) {
    // Until this runs, each row reports upgrade level 0.
    for (int level = 0; level < UpgradeCount(); ++level) _upgrades[level]._upgradeLevel = level;
}

const EquipmentInfo::UpgradeInfo& EquipmentInfo::GetUpgradeInfo(int upgradeLevel) const {
    return ClampedAt(_upgrades, upgradeLevel);
}

const EquipmentInfo::UpgradeInfo& EquipmentInfo::GetMaxUnlockedUpgradeInfo(LevelAndRank player) const {
    // Counts the unlocked rows from the start and stops at the first locked one, even if a later
    // row has a lower lock.
    int firstLocked = 0;
    while (firstLocked < UpgradeCount() && !IsLocked(firstLocked, player)) ++firstLocked;
    // When the first row is already locked this asks for level -1, which the clamp turns into the
    // first row. A result is thus no proof that the row is unlocked.
    return GetUpgradeInfo(firstLocked - 1);
}

Price EquipmentInfo::GetUpgradePrice(const UpgradeInfo& row) const {
    return {_useMoneyHard ? ECurrency::MoneyHard : ECurrency::MoneySoft, static_cast<uint32_t>(row.Price)};
}

uint8_t EquipmentInfo::GetTierByUpgradeLevel(uint8_t upgradeLevel) const {
    // Integer division: locks 0 to 14 give tier 1, 15 gives tier 2 and 30 gives tier 3.
    return static_cast<uint8_t>(GetUpgradeInfo(upgradeLevel).AccessLock / kLevelsPerEquipmentTier + 1);
}

EntityType EquipmentInfo::GetPerk(uint8_t index) const {
    if (index >= PERKS_COUNT) throw std::out_of_range("index was " + std::to_string(index));
    return index == 0 ? Perk1 : Perk2;
}

void EquipmentInfo::Internal::FillFromTable(EquipmentInfo& info, const TextTable& table) {
    std::vector<UpgradeInfo>& upgrades = info._upgrades;
    upgrades.clear();
    for (size_t i = kHeaderRows; i < table.size(); ++i) {
        const std::vector<std::string>& cells = table[i];
        // Rows with a blank lock or armour are skipped and take up no upgrade level. A row with
        // fewer than two cells throws here.
        if (IsBlank(cells.at(0)) || IsBlank(cells.at(1))) continue;
        UpgradeInfo& row = upgrades.emplace_back();
        row.AccessLock = Parse<int>(cells[0]);
        row.Armor = Parse<int>(cells[1]);
        row.Price = Parse<int>(cells.at(2));
    }
}

uint32_t EquipmentsGdInfoSection::MaxArmor(EWear subCategory) const {
    switch (subCategory) {
        case EWear::ArmorChest: return _maxChestArmor;
        case EWear::ArmorGlove: return _maxGlovesArmor;
        case EWear::ArmorPants: return _maxPantsArmor;
        case EWear::ArmorHead: return _maxHeadArmor;
        case EWear::ArmorBelt: return _maxBeltArmor;
        default: throw std::out_of_range("subCategory");
    }
}

bool ArmorInfo::IsCommonArmorMaxLevel(int currentArmor) const {
    // Tests for equality, so armour above the last piece's value does not count as the maximum.
    return currentArmor == BestPiece(_commonArmor).Armor;
}

bool ArmorInfo::IsPremiumArmorMaxLevel(int currentArmor) const {
    return currentArmor == BestPiece(_premiumArmor).Armor;
}

const ArmorInfo::ArmorPieceInfo& ArmorInfo::GetNextCommonArmorPiece(int currentArmor) const {
    return NextPiece(_commonArmor, currentArmor);
}

const ArmorInfo::ArmorPieceInfo& ArmorInfo::GetNextPremiumArmorPiece(int currentArmor) const {
    return NextPiece(_premiumArmor, currentArmor);
}

ArmorLine& ArmorInfo::Internal::GetCommonArmorArray(ArmorInfo& info) {
    // Keeps the pieces already there, cuts any beyond the 33rd and fills up with zeroed ones.
    // Those stand last, where BestPiece looks, until they are edited.
    info._commonArmor.resize(kCommonArmorSteps);
    return info._commonArmor;
}

ArmorLine& ArmorInfo::Internal::GetPremiumArmorArray(ArmorInfo& info) {
    info._premiumArmor.resize(kPremiumArmorSteps);
    return info._premiumArmor;
}

}  // namespace gamedata
