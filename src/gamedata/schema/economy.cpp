// The stored members of the economy records, in the order of the design document.

#include "engine/canvas/graphics/sprite.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "gamedata/economy/loot_box_info.h"
#include "gamedata/economy/loot_item.h"
#include "gamedata/economy/loot_section.h"
#include "gamedata/economy/price.h"
#include "gamedata/economy/promocode_infos.h"
#include "gamedata/economy/shop_loot_box_info.h"

namespace gamedata {

// The registered name is a string of its own, not derived from the C++ type, so renaming or moving
// the struct leaves it as it is. It has to be changed on purpose, together with whatever refers to
// it.
void Price::Describe(TypeBuilder<Price>& type) {
    type.Named("Brasswhistle.GDI.Loot.Price").Field("Currency", &Price::Currency).Field("Amount", &Price::Amount);
}

// Inside this class the plain name EntityType means the member, which hides the type of the same
// name; code here that needs the type has to write gamedata::EntityType.
void LootItem::Describe(TypeBuilder<LootItem>& type) {
    type.Field("Value", &LootItem::Value)
        .Field("EntityType", &LootItem::EntityType)
        .Field("Reward", &LootItem::Reward)
        .Field("Weight", &LootItem::Weight);
}

// The list has a Weight of its own, separate from the Weight that a LootItem carries, so changing
// one leaves the other as it is. The table attribute applies to Loot, the member before it, and
// not to the list as a whole.
void LootList::Describe(TypeBuilder<LootList>& type) {
    type.Field("Weight", &LootList::Weight)
        .Field("_maxLootToGet", &LootList::_maxLootToGet)
        .Field("_onlyForPrem", &LootList::_onlyForPrem)
        .Field("Loot", &LootList::Loot)
        .With(TableAttribute{});
}

// Base brings in _id and _name from TypeInfo, which is why they are not repeated here. An
// attribute reaches just the member before it: TimeToOpen is in seconds, so an hour is 3600, and
// the sprite type has to be given once for CustomIconClosed and again for CustomIconOpen. Icon
// carries no such attribute.
void LootBoxInfo::Describe(TypeBuilder<LootBoxInfo>& type) {
    type.Base<TypeInfo>()
        .Field("LootboxType", &LootBoxInfo::LootboxType)
        .Field("OpenPrice", &LootBoxInfo::OpenPrice)
        .Field("TimeToOpen", &LootBoxInfo::TimeToOpen)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("Icon", &LootBoxInfo::Icon)
        .Field("RewardOutOfTierLoot", &LootBoxInfo::RewardOutOfTierLoot)
        .Field("EquipAfterApply", &LootBoxInfo::EquipAfterApply)
        .Field("CustomIconClosed", &LootBoxInfo::CustomIconClosed)
        .With(AssetTypeAttribute(typeid(Sprite)))
        .Field("CustomIconOpen", &LootBoxInfo::CustomIconOpen)
        .With(AssetTypeAttribute(typeid(Sprite)))
        .Field("Loot", &LootBoxInfo::Loot)
        .With(TableAttribute{})
        .Field("MandatoryTrySequential", &LootBoxInfo::MandatoryTrySequential)
        .Field("MandatoryLootLists", &LootBoxInfo::MandatoryLootLists)
        .With(TableAttribute{});
}

// Common base of the offer filters. The five filters below take Name from here through Base and
// add one member each; a new filter that leaves out Base would lose Name.
void SpecialOfferFilter::Describe(TypeBuilder<SpecialOfferFilter>& type) {
    type.Field("Name", &SpecialOfferFilter::Name);
}

void SpecialOfferFilterTempWeaponOver::Describe(TypeBuilder<SpecialOfferFilterTempWeaponOver>& type) {
    type.Base<SpecialOfferFilter>().Field("TempWeapon", &SpecialOfferFilterTempWeaponOver::TempWeapon);
}

// Stores its weapon under the key Weapon, while the filter above uses TempWeapon, so a record of
// one does not fit the other.
void SpecialOfferFilterWeaponExist::Describe(TypeBuilder<SpecialOfferFilterWeaponExist>& type) {
    type.Base<SpecialOfferFilter>().Field("Weapon", &SpecialOfferFilterWeaponExist::Weapon);
}

// Count is declared by this class and not by the base, so code that holds a SpecialOfferFilter has
// to find out the concrete type before it can read it.
void SpecialOfferFilterNoMvpFewTimes::Describe(TypeBuilder<SpecialOfferFilterNoMvpFewTimes>& type) {
    type.Base<SpecialOfferFilter>().Field("Count", &SpecialOfferFilterNoMvpFewTimes::Count);
}

// Has the same stored members as SpecialOfferFilterNoMvpFewTimes, Name and Count. Their content
// cannot tell the two apart; only the concrete type does.
void SpecialOfferFilterLoseSequence::Describe(TypeBuilder<SpecialOfferFilterLoseSequence>& type) {
    type.Base<SpecialOfferFilter>().Field("Count", &SpecialOfferFilterLoseSequence::Count);
}

// The key here is MaxCount, not Count as in the two filters above.
void SpecialOfferFilterWithTagExist::Describe(TypeBuilder<SpecialOfferFilterWithTagExist>& type) {
    type.Base<SpecialOfferFilter>().Field("MaxCount", &SpecialOfferFilterWithTagExist::MaxCount);
}

// Stores nothing itself, but has to be described so that the two extensions below can name it as
// their Base. The parameter is unnamed because it is not used.
void ShopLootBoxInfoExt::Describe(TypeBuilder<ShopLootBoxInfoExt>&) {}

// FreeAfterTime is in seconds, so a box that is free after four hours holds 14400.
void ShopLootBoxInfoBundleExt::Describe(TypeBuilder<ShopLootBoxInfoBundleExt>& type) {
    type.Base<ShopLootBoxInfoExt>()
        .Field("FreeAfterTime", &ShopLootBoxInfoBundleExt::FreeAfterTime)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("MultiplyBuyOpportunity", &ShopLootBoxInfoBundleExt::MultiplyBuyOpportunity);
}

// TimeAvailable is in seconds as well: an offer of one day holds 86400. The unit does not carry on
// to EventType or Filters, which are added after it.
void ShopLootBoxInfoExtSpecialOffer::Describe(TypeBuilder<ShopLootBoxInfoExtSpecialOffer>& type) {
    type.Base<ShopLootBoxInfoExt>()
        .Field("TimeAvailable", &ShopLootBoxInfoExtSpecialOffer::TimeAvailable)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("EventType", &ShopLootBoxInfoExtSpecialOffer::EventType)
        .Field("Filters", &ShopLootBoxInfoExtSpecialOffer::Filters);
}

// The third level of a chain: TypeInfo gives _id and _name, LootBoxInfo the opening time, icons
// and loot, and this class what the shop adds. A member added to LootBoxInfo therefore shows up
// here too. The percent unit belongs to Discount alone.
void ShopLootBoxInfo::Describe(TypeBuilder<ShopLootBoxInfo>& type) {
    type.Base<LootBoxInfo>()
        .Field("RewardsCount", &ShopLootBoxInfo::RewardsCount)
        .Field("Discount", &ShopLootBoxInfo::Discount)
        .With(UnitsAttribute(UnitKind::Percent))
        .Field("ShopView", &ShopLootBoxInfo::ShopView)
        .Field("PopupView", &ShopLootBoxInfo::PopupView)
        .Field("ShopIcon", &ShopLootBoxInfo::ShopIcon)
        .Field("RarityBG", &ShopLootBoxInfo::RarityBG)
        .Field("OfferSign", &ShopLootBoxInfo::OfferSign)
        .Field("ShowDescription", &ShopLootBoxInfo::ShowDescription)
        .Field("ShowContentList", &ShopLootBoxInfo::ShowContentList)
        .Field("Tag", &ShopLootBoxInfo::Tag)
        .Field("PlayerLevel", &ShopLootBoxInfo::PlayerLevel)
        .Field("ShopLootBoxType", &ShopLootBoxInfo::ShopLootBoxType)
        .Field("Extension", &ShopLootBoxInfo::Extension);
}

void ShopGroupInfo::Describe(TypeBuilder<ShopGroupInfo>& type) {
    type.Field("ShopLootInfos", &ShopGroupInfo::ShopLootInfos);
}

// Takes the _types table from GdInfoSection and adds the shop groups, limits and single entries.
// MinutesPerVideoAd is in minutes while LootBoxInfo::TimeToOpen is in seconds, so code that sets
// one against the other has to convert: 30 minutes are 1800 seconds.
void LootGdInfoSection::Describe(TypeBuilder<LootGdInfoSection>& type) {
    // Nine of the ten entries from SoftMoney to ConsumablesDrones have a partner whose name ends
    // in Piece. TechPoints has none, so code that pairs them has to allow for that gap.
    type.Base<GdInfoSection>()
        .Field("ShopArsenalGroup", &LootGdInfoSection::ShopArsenalGroup)
        .Field("ShopSkinsGroup", &LootGdInfoSection::ShopSkinsGroup)
        .Field("ShopConsumablesGroup", &LootGdInfoSection::ShopConsumablesGroup)
        .Field("ShopHardGroup", &LootGdInfoSection::ShopHardGroup)
        .Field("ShopSoftGroup", &LootGdInfoSection::ShopSoftGroup)
        .Field("DailyRewardLoot", &LootGdInfoSection::DailyRewardLoot)
        .With(TableAttribute{})
        .Field("LimitSpecialOfferBoxes", &LootGdInfoSection::LimitSpecialOfferBoxes)
        .Field("LimitSpecialOfferPopups", &LootGdInfoSection::LimitSpecialOfferPopups)
        .Field("LimitTimerSlots", &LootGdInfoSection::LimitTimerSlots)
        .Field("ClosedTimerSlots", &LootGdInfoSection::ClosedTimerSlots)
        .Field("HardMoneyPerHour", &LootGdInfoSection::HardMoneyPerHour)
        .Field("MinutesPerVideoAd", &LootGdInfoSection::MinutesPerVideoAd)
        .With(UnitsAttribute(UnitKind::minutes))
        .Field("BuySlotPrice", &LootGdInfoSection::BuySlotPrice)
        .Field("PerTierShopBox", &LootGdInfoSection::PerTierShopBox)
        .Field("SoftMoney", &LootGdInfoSection::SoftMoney)
        .Field("HardMoney", &LootGdInfoSection::HardMoney)
        .Field("PerkPoints", &LootGdInfoSection::PerkPoints)
        .Field("QualityPoints", &LootGdInfoSection::QualityPoints)
        .Field("TechPoints", &LootGdInfoSection::TechPoints)
        .Field("SkinWeapon", &LootGdInfoSection::SkinWeapon)
        .Field("SkinCharacter", &LootGdInfoSection::SkinCharacter)
        .Field("ConsumablesAmmo", &LootGdInfoSection::ConsumablesAmmo)
        .Field("ConsumablesMedKit", &LootGdInfoSection::ConsumablesMedKit)
        .Field("ConsumablesDrones", &LootGdInfoSection::ConsumablesDrones)
        .Field("SoftMoneyPiece", &LootGdInfoSection::SoftMoneyPiece)
        .Field("HardMoneyPiece", &LootGdInfoSection::HardMoneyPiece)
        .Field("PerkPointsPiece", &LootGdInfoSection::PerkPointsPiece)
        .Field("QualityPointsPiece", &LootGdInfoSection::QualityPointsPiece)
        .Field("SkinWeaponPiece", &LootGdInfoSection::SkinWeaponPiece)
        .Field("SkinCharacterPiece", &LootGdInfoSection::SkinCharacterPiece)
        .Field("ConsumablesAmmoPiece", &LootGdInfoSection::ConsumablesAmmoPiece)
        .Field("ConsumablesMedKitPiece", &LootGdInfoSection::ConsumablesMedKitPiece)
        .Field("ConsumablesDronesPiece", &LootGdInfoSection::ConsumablesDronesPiece);
}

// Has no TypeInfo base, unlike the loot boxes, so a promocode carries no _id or _name and Code is
// what names it.
void PromocodeInfo::Describe(TypeBuilder<PromocodeInfo>& type) {
    type.Field("Code", &PromocodeInfo::Code)
        .Field("ActivationLimit", &PromocodeInfo::ActivationLimit)
        .Field("StartDate", &PromocodeInfo::StartDate)
        .Field("EndDate", &PromocodeInfo::EndDate)
        .Field("Reward", &PromocodeInfo::Reward);
}

// The codes sit in _promocodes of this wrapper, not in the _types table of a GdInfoSection, so
// code that walks the sections' types does not meet them.
void PromocodeInfos::Describe(TypeBuilder<PromocodeInfos>& type) {
    type.Field("_promocodes", &PromocodeInfos::_promocodes).With(TableAttribute{});
}

}  // namespace gamedata
