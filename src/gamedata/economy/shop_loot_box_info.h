#pragma once

#include "framework/util/range_int.h"
#include "gamedata/economy/loot_box_info.h"
#include "gamedata/economy/shop_loot_icon.h"
#include "gamedata/weapons/rarity.h"

namespace gamedata {

/// The shape of a shop entry. Each family of shapes owns a band of codes.
enum class EShopLootView : uint8_t {
    Mini = 0,
    SmallSquare = 1,
    Square = 30,
    Horizontal = 60,
    Vertical = 90,
    Billboard = 120,
    PopupBillboard = 150,
    PopupBillboardSkinPack = 151,
};

inline namespace EShopLootViewTypeExtensions {
constexpr bool IsMini(EShopLootView view) {
    return view == EShopLootView::Mini;
}
constexpr bool IsSmallSquare(EShopLootView view) {
    return view < EShopLootView::Square;
}
constexpr bool IsSquare(EShopLootView view) {
    return view >= EShopLootView::Square && view < EShopLootView::Horizontal;
}
constexpr bool IsHorizontal(EShopLootView view) {
    return view >= EShopLootView::Horizontal && view < EShopLootView::Vertical;
}
constexpr bool IsVertical(EShopLootView view) {
    return view >= EShopLootView::Vertical && view < EShopLootView::Billboard;
}
constexpr bool IsBillboard(EShopLootView view) {
    return view >= EShopLootView::Billboard && view < EShopLootView::PopupBillboard;
}
constexpr bool IsPopupBillboard(EShopLootView view) {
    return view >= EShopLootView::PopupBillboard && view < EShopLootView{255};
}
}  // namespace EShopLootViewTypeExtensions

enum class EShopOfferSign : uint8_t { Nothing, Special, Discount, Hot };
enum class EShopLootBoxType : int32_t { Bundle, SpecialOffer };
enum class EMultiplyBuy : int32_t { None = 1, X2 = 2, X5 = 5, X10 = 10 };
enum class ESpecialOfferTriggerType : int32_t { OnLaunchGame, OnBattleEnd };
enum class ESpecialOfferFilter : int32_t {
    None,
    TempWeaponOver,
    WeaponExist,
    NoMvpFewTimes,
    LoseSequence,
    OfferWithTagExist
};

/// Base of the tests that a player must pass to be made an offer.
class SpecialOfferFilter {
public:
    static void Describe(TypeBuilder<SpecialOfferFilter>& type);
    virtual ~SpecialOfferFilter() = default;
    virtual void OnValidate() {}

    std::string Name;

protected:
    explicit SpecialOfferFilter(std::string name) : Name(std::move(name)) {}
};

/// This temporary weapon has just run out.
class SpecialOfferFilterTempWeaponOver final : public SpecialOfferFilter {
public:
    static void Describe(TypeBuilder<SpecialOfferFilterTempWeaponOver>& type);
    SpecialOfferFilterTempWeaponOver() : SpecialOfferFilter("Temp Weapon Over") {}

    EntityType TempWeapon;
};

/// The player has bought this weapon.
class SpecialOfferFilterWeaponExist final : public SpecialOfferFilter {
public:
    static void Describe(TypeBuilder<SpecialOfferFilterWeaponExist>& type);
    SpecialOfferFilterWeaponExist() : SpecialOfferFilter("Weapon Exist") {}

    EntityType Weapon;
};

/// The player has not been the best for at least so many matches.
class SpecialOfferFilterNoMvpFewTimes final : public SpecialOfferFilter {
public:
    static void Describe(TypeBuilder<SpecialOfferFilterNoMvpFewTimes>& type);
    SpecialOfferFilterNoMvpFewTimes() : SpecialOfferFilter("No Mvp Few Times") {}

    int32_t Count = 0;
};

/// The player has lost at least so many matches in a row.
class SpecialOfferFilterLoseSequence final : public SpecialOfferFilter {
public:
    static void Describe(TypeBuilder<SpecialOfferFilterLoseSequence>& type);
    SpecialOfferFilterLoseSequence() : SpecialOfferFilter("Lose Sequence") {}

    int32_t Count = 0;
};

/// The player holds fewer than so many offers with the same tag.
class SpecialOfferFilterWithTagExist final : public SpecialOfferFilter {
public:
    static void Describe(TypeBuilder<SpecialOfferFilterWithTagExist>& type);
    SpecialOfferFilterWithTagExist() : SpecialOfferFilter("Offers With Tag Exist") {}

    int32_t MaxCount = 0;
};

/// Base of the settings that belong to one type of shop entry.
class ShopLootBoxInfoExt {
public:
    static void Describe(TypeBuilder<ShopLootBoxInfoExt>& type);
    virtual ~ShopLootBoxInfoExt() = default;
    virtual void OnValidate() {}
};

class ShopLootBoxInfoBundleExt final : public ShopLootBoxInfoExt {
public:
    static void Describe(TypeBuilder<ShopLootBoxInfoBundleExt>& type);

    int32_t FreeAfterTime = 0;
    EMultiplyBuy MultiplyBuyOpportunity = EMultiplyBuy::None;
};

class ShopLootBoxInfoExtSpecialOffer final : public ShopLootBoxInfoExt {
public:
    static void Describe(TypeBuilder<ShopLootBoxInfoExtSpecialOffer>& type);

    float TimeAvailable = 0;
    ESpecialOfferTriggerType EventType = ESpecialOfferTriggerType::OnLaunchGame;
    std::vector<std::unique_ptr<SpecialOfferFilter>> Filters;
};

/// A box that is sold in the shop or as a special offer.
class ShopLootBoxInfo final : public LootBoxInfo {
public:
    static void Describe(TypeBuilder<ShopLootBoxInfo>& type);

    /// Null when the box has no extension of that class.
    template <class T>
    const T* ExtensionAs() const {
        return dynamic_cast<const T*>(Extension.get());
    }

    uint8_t RewardsCount = 1;
    uint16_t Discount = 0;  // percent
    EShopLootView ShopView = EShopLootView::Mini;
    EShopLootView PopupView = EShopLootView::Mini;
    EShopLootIcon ShopIcon{};
    ERarity RarityBG = ERarity::Common;
    EShopOfferSign OfferSign = EShopOfferSign::Nothing;
    bool ShowDescription = false;
    bool ShowContentList = true;
    std::string Tag;
    RangeInt PlayerLevel{0, 100};
    EShopLootBoxType ShopLootBoxType = EShopLootBoxType::Bundle;
    std::unique_ptr<ShopLootBoxInfoExt> Extension;
};

}  // namespace gamedata
