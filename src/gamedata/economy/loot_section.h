#pragma once

#include "gamedata/design/text_table.h"
#include "gamedata/economy/shop_loot_box_info.h"

namespace gamedata {

/// One shelf of the shop. Its entries are copies of the section's records: compare them by id.
struct ShopGroupInfo {
    static void Describe(TypeBuilder<ShopGroupInfo>& type);

    /// The entries, without holes.
    std::vector<const ShopLootBoxInfo*> Boxes() const;
    /// Takes special offers off the shelf.
    void OnValidate();

    std::vector<std::unique_ptr<ShopLootBoxInfo>> ShopLootInfos;
};

/// All boxes, the shop's shelves, the daily rewards, and how a full box divides into pieces.
class LootGdInfoSection final : public GdInfoSection {
public:
    using ShopBoxes = std::vector<const ShopLootBoxInfo*>;

    static void Describe(TypeBuilder<LootGdInfoSection>& type);
    void InitSection(GDInfo& info) override;

    const ShopBoxes& SpecialOffersOnLaunchGame() const { return _offersOnLaunchGame; }
    const ShopBoxes& SpecialOffersOnBattleEnd() const { return _offersOnBattleEnd; }
    ShopBoxes AllShopBundles() const;

    /// Throws for a resource that does not come in pieces.
    uint8_t GetMaxPieces(EResource loot) const;
    uint8_t GetAmountPerPiece(EResource loot) const;
    uint16_t TotalFullBoxPieces() const;
    uint8_t SoftMoneyPieceCount() const { return GetMaxPieces(EResource::MoneySoft); }
    uint8_t HardMoneyPieceCount() const { return GetMaxPieces(EResource::MoneyHard); }
    uint8_t PerkPointsPieceCount() const { return GetMaxPieces(EResource::PointsPerk); }
    uint8_t QualityPointsPieceCount() const { return GetMaxPieces(EResource::PointsQuality); }
    uint8_t SkinWeaponPieceCount() const { return GetMaxPieces(EResource::SkinWeapon); }
    uint8_t SkinCharacterPieceCount() const { return GetMaxPieces(EResource::SkinCharacter); }
    uint8_t ConsumablesAmmoPieceCount() const { return GetMaxPieces(EResource::ConsumablePiercingAmmo); }
    uint8_t ConsumablesMedKitPieceCount() const { return GetMaxPieces(EResource::ConsumableMedKit); }
    uint8_t ConsumablesDronesPieceCount() const { return GetMaxPieces(EResource::ConsumableDrones); }

    void OnValidate();
    /// Updates offers from rows of: id, price, currency, levels, type, (unused), loot triples, "]", (unused),
    /// discount, tag.
    void FillSpecialOffers(const TextTable& table);

    ShopGroupInfo ShopArsenalGroup;
    ShopGroupInfo ShopSkinsGroup;
    ShopGroupInfo ShopConsumablesGroup;
    ShopGroupInfo ShopHardGroup;
    ShopGroupInfo ShopSoftGroup;
    std::vector<LootItem> DailyRewardLoot;
    uint8_t LimitSpecialOfferBoxes = 3;
    uint8_t LimitSpecialOfferPopups = 3;
    uint8_t LimitTimerSlots = 5;
    uint8_t ClosedTimerSlots = 4;
    float HardMoneyPerHour = 0.5f;
    float MinutesPerVideoAd = 30;
    Price BuySlotPrice{ECurrency::MoneyHard, 50};
    std::vector<LootItem> PerTierShopBox{ETierExt::kTableSize};

    // A tenth of what a full box holds.
    float SoftMoney = 100;
    float HardMoney = 2;
    float PerkPoints = 0.1f;
    float QualityPoints = 5;
    float TechPoints = 11;
    float SkinWeapon = 0.5f;
    float SkinCharacter = 0.7f;
    float ConsumablesAmmo = 1;
    float ConsumablesMedKit = 0.5f;
    float ConsumablesDrones = 1;

    // The size of one piece.
    uint8_t SoftMoneyPiece = 100;
    uint8_t HardMoneyPiece = 2;
    uint8_t PerkPointsPiece = 1;
    uint8_t QualityPointsPiece = 5;
    uint8_t SkinWeaponPiece = 1;
    uint8_t SkinCharacterPiece = 1;
    uint8_t ConsumablesAmmoPiece = 2;
    uint8_t ConsumablesMedKitPiece = 2;
    uint8_t ConsumablesDronesPiece = 2;

private:
    ShopBoxes _offersOnLaunchGame;
    ShopBoxes _offersOnBattleEnd;
};

}  // namespace gamedata
