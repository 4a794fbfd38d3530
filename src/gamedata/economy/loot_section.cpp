/*
 * Prepares the loot section for use: it sorts special offers by their trigger, converts resource
 * amounts into box pieces, and fills offers from a spreadsheet. Piece sizes and shop groups are
 * reached through tables of member pointers, so one loop or lookup serves all of them. For the
 * sheet, FillSpecialOffers finds the record by id and OfferRow writes the cells into it.
 * InitSection has to run before that, because the id index is empty until then.
 */
#include "gamedata/economy/loot_section.h"

#include "engine/text/parse.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"

namespace gamedata {

namespace {

// Ties a resource to the two section fields that describe it. Member pointers hold no values, so
// the numbers are read from the section at each call.
struct PieceRule {
    EResource Resource;
    float LootGdInfoSection::* Amount;
    uint8_t LootGdInfoSection::* PieceSize;
};

// A resource without a row here makes GetMaxPieces throw, unless it is a card. A new row also
// raises TotalFullBoxPieces.
constexpr PieceRule kPieceRules[] = {
    {EResource::MoneySoft, &LootGdInfoSection::SoftMoney, &LootGdInfoSection::SoftMoneyPiece},
    {EResource::MoneyHard, &LootGdInfoSection::HardMoney, &LootGdInfoSection::HardMoneyPiece},
    {EResource::PointsPerk, &LootGdInfoSection::PerkPoints, &LootGdInfoSection::PerkPointsPiece},
    {EResource::PointsQuality, &LootGdInfoSection::QualityPoints, &LootGdInfoSection::QualityPointsPiece},
    {EResource::SkinWeapon, &LootGdInfoSection::SkinWeapon, &LootGdInfoSection::SkinWeaponPiece},
    {EResource::SkinCharacter, &LootGdInfoSection::SkinCharacter, &LootGdInfoSection::SkinCharacterPiece},
    {EResource::ConsumablePiercingAmmo, &LootGdInfoSection::ConsumablesAmmo, &LootGdInfoSection::ConsumablesAmmoPiece},
    {EResource::ConsumableMedKit, &LootGdInfoSection::ConsumablesMedKit, &LootGdInfoSection::ConsumablesMedKitPiece},
    {EResource::ConsumableDrones, &LootGdInfoSection::ConsumablesDrones, &LootGdInfoSection::ConsumablesDronesPiece},
};
constexpr float kAmountsPerFullBox = 10;

// The order here is the order of the boxes in AllShopBundles.
constexpr ShopGroupInfo LootGdInfoSection::* kShopGroups[] = {
    &LootGdInfoSection::ShopArsenalGroup, &LootGdInfoSection::ShopSkinsGroup, &LootGdInfoSection::ShopConsumablesGroup,
    &LootGdInfoSection::ShopHardGroup,    &LootGdInfoSection::ShopSoftGroup,
};

const PieceRule* FindPieceRule(EResource resource) {
    const auto* rule = std::find_if(std::begin(kPieceRules), std::end(kPieceRules),
                                    [&](auto& each) { return each.Resource == resource; });
    return rule == std::end(kPieceRules) ? nullptr : rule;
}

// Cards have no row in the piece table; each counts as one piece.
bool IsCards(EResource resource) {
    return resource == EResource::CardsWeapon || resource == EResource::CardsSkin;
}

/// A row of the special-offer sheet.
class OfferRow {
public:
    // Keeps a reference to the cells, so the row must not outlive them.
    explicit OfferRow(const std::vector<std::string>& cells) : _cells(cells) {}

    // A cell that is not a number gives id 0.
    EntityType Id() const { return EntityType(TryParse<uint16_t>(Cell(kId)).value_or(0)); }

    void Fill(ShopLootBoxInfo& offer) const {
        const double amount = RoundHalfEven(TryParse<double>(Cell(kAmount)).value_or(0));
        offer.OpenPrice = {ECurrencyExtensions::Parse(Cell(kCurrency)), Truncate<uint32_t>(amount)};
        offer.PlayerLevel = {Parse<int>(Cell(kMinLevel)), Parse<int>(Cell(kMaxLevel))};
        offer.ShopLootBoxType = ParseAs<EShopLootBoxType>(Cell(kType));

        // The loot varies in length, so the columns after it are counted from its "]". With two
        // items that is column 13, which puts the discount in 15 and the tag in 16.
        const size_t end = FillLoot(offer);
        // Rounds to tenths and then stores hundredths: 0.24 becomes 2.4, 2, 0.2 and finally 20.
        const double discount = RoundHalfEven(TryParse<double>(Cell(end + kDiscountAfterEnd)).value_or(0) * 10) / 10;
        offer.Discount = Truncate<uint16_t>(discount * 100);
        offer.Tag = Cell(end + kTagAfterEnd);
    }

private:
    // Column 6 is not read; the loot starts at 7.
    enum Column : size_t { kId, kAmount, kCurrency, kMinLevel, kMaxLevel, kType, kFirstLoot = 7 };
    static constexpr size_t kCellsPerItem = 3;
    static constexpr size_t kDiscountAfterEnd = 2;
    static constexpr size_t kTagAfterEnd = 3;

    // A column past the end reads as empty, so a short row acts like one with blank cells.
    std::string_view Cell(size_t column) const { return column < _cells.size() ? _cells[column] : std::string_view(); }

    /// Returns the column of the "]" that ends the loot. Without one the offer keeps its loot, and the answer is 0.
    size_t FillLoot(ShopLootBoxInfo& offer) const {
        LootList list;
        size_t column = kFirstLoot;
        // Only every third column is tested for the "]", so it must stand at 7, 10, 13 and so on.
        for (; Cell(column) != "]"; column += kCellsPerItem) {
            // Has to come before the test for an empty cell: cells past the end are empty too, and
            // the loop would run on.
            if (column >= _cells.size()) return 0;
            // A blank reward skips its three cells, and the items after it are still read.
            if (Cell(column).empty()) continue;
            list.Loot.emplace_back(ParseAs<EReward>(Cell(column)),
                                   EntityType(TryParse<uint16_t>(Cell(column + 1)).value_or(0)),
                                   TryParse<int>(Cell(column + 2)).value_or(0));
        }
        if (list.Loot.size() > LootBoxInfo::MaxItemsCount) {
            list.Loot.resize(LootBoxInfo::MaxItemsCount);
            Debug::LogError("[Internal] - FillSpecialOffers: LootItems clamp by {0} items, {1} is max count",
                            list.Loot.size(), LootBoxInfo::MaxItemsCount);
        }
        // The cap of 32 items keeps this count within a uint8_t.
        offer.RewardsCount = static_cast<uint8_t>(list.Loot.size());
        // Replaces all earlier lists. The new one is alone and not limited to premium players, so
        // PickRandomMandatoryList returns it to everyone without a draw.
        offer.MandatoryLootLists = {list};
        return column;
    }

    const std::vector<std::string>& _cells;
};

}  // namespace

// The group keeps ownership of the boxes; the result only borrows them.
std::vector<const ShopLootBoxInfo*> ShopGroupInfo::Boxes() const {
    std::vector<const ShopLootBoxInfo*> boxes;
    for (const auto& box : ShopLootInfos) {
        if (box) boxes.push_back(box.get());
    }
    return boxes;
}

void ShopGroupInfo::OnValidate() {
    for (auto& box : ShopLootInfos) {
        if (!box || box->ShopLootBoxType != EShopLootBoxType::SpecialOffer) continue;
        // Leaves an empty slot instead of shrinking the list, which is why Boxes skips nulls.
        box.reset();
        Debug::Log("[ShopGroupInfo] - OnValidate: special offer was delete");
    }
}

void LootGdInfoSection::InitSection(GDInfo& info) {
    // Must run first, as TypesOf reads the records that it collects.
    GdInfoSection::InitSection(info);
    // The base does nothing on a repeated call but the loop below runs again, so without clearing
    // each offer would be listed twice.
    _offersOnLaunchGame.clear();
    _offersOnBattleEnd.clear();
    for (const ShopLootBoxInfo* box : TypesOf<ShopLootBoxInfo>()) {
        const auto* offer = box->ExtensionAs<ShopLootBoxInfoExtSpecialOffer>();
        if (box->ShopLootBoxType != EShopLootBoxType::SpecialOffer || !offer) continue;
        if (offer->EventType == ESpecialOfferTriggerType::OnLaunchGame) _offersOnLaunchGame.push_back(box);
        if (offer->EventType == ESpecialOfferTriggerType::OnBattleEnd) _offersOnBattleEnd.push_back(box);
    }
}

LootGdInfoSection::ShopBoxes LootGdInfoSection::AllShopBundles() const {
    ShopBoxes all;
    for (const auto group : kShopGroups) {
        const ShopBoxes boxes = (this->*group).Boxes();
        all.insert(all.end(), boxes.begin(), boxes.end());
    }
    return all;
}

// The amount is a share per box, scaled by ten: 25 with a piece size of 50 gives 250 / 50 = 5
// pieces. The design data must keep the result below 256.
uint8_t LootGdInfoSection::GetMaxPieces(EResource loot) const {
    if (IsCards(loot)) return 1;
    const PieceRule* rule = FindPieceRule(loot);
    if (!rule) throw std::out_of_range("loot");
    return Truncate<uint8_t>(this->*rule->Amount * kAmountsPerFullBox / static_cast<float>(this->*rule->PieceSize));
}

uint8_t LootGdInfoSection::GetAmountPerPiece(EResource loot) const {
    if (const PieceRule* rule = FindPieceRule(loot)) return this->*rule->PieceSize;
    // Unlike GetMaxPieces, an unknown resource is reported here and counted as single pieces.
    if (!IsCards(loot)) Debug::LogException(std::out_of_range("loot"));
    return 1;
}

// Cards add nothing, as they are not in the table. Nine rows of at most 255 make 2295, which fits
// the uint16_t.
uint16_t LootGdInfoSection::TotalFullBoxPieces() const {
    uint16_t total = 0;
    for (const PieceRule& rule : kPieceRules) total += GetMaxPieces(rule.Resource);
    return total;
}

void LootGdInfoSection::OnValidate() {
    PerTierShopBox.resize(ETierExt::kTableSize);
    for (LootItem& box : PerTierShopBox) {
        box.Reward = EReward::Lootbox;
        // Only the element of the old id survives; category and loot kind are forced, so that each
        // entry names a shop box.
        box.EntityType = {EntityType::EnityKind::Loot, static_cast<int>(ELoot::Shop), box.EntityType.Element()};
    }
    for (const auto group : kShopGroups) (this->*group).OnValidate();
}

// Changes the stored records in place. A row with an unknown id, or with the id of a record that
// is not a shop box, is logged and the rest still run.
void LootGdInfoSection::FillSpecialOffers(const TextTable& table) {
    for (const auto& cells : table) {
        const OfferRow row(cells);
        if (row.Id().IsNone()) continue;
        TypeInfo* record = Find(row.Id());
        if (!record) {
            Debug::LogError("[Internal] - FillSpecialOffers: lootBox not found {0}", row.Id().RawUid());
            continue;
        }
        Debug::Log("[Internal] - FillSpecialOffers: fill offer {0}", record->Name());
        if (auto* offer = dynamic_cast<ShopLootBoxInfo*>(record)) {
            row.Fill(*offer);
        } else {
            Debug::LogError("[Internal] - FillSpecialOffers: lootBox {0} is not shop", row.Id().RawUid());
        }
    }
}

}  // namespace gamedata
