#include "lobby_ui/assets/icon_tables.h"

#include "engine/types/editor_attributes.h"

namespace lobby_ui {

void WeaponIcons::IconsByWeapon::Describe(TypeBuilder<IconsByWeapon>& type) {
    type.Field("Type", &IconsByWeapon::Type)
        .Field("SolidIcon", &IconsByWeapon::SolidIcon)
        .Field("RenderIcon", &IconsByWeapon::RenderIcon);
}

void MobSkinsIcons::Describe(TypeBuilder<MobSkinsIcons>& type) {
    type.Field("_bodyIcons", &MobSkinsIcons::_bodyIcons)
        .With(TableAttribute{})
        .Field("_headIcons", &MobSkinsIcons::_headIcons)
        .With(TableAttribute{})
        .Field("_glovesIcons", &MobSkinsIcons::_glovesIcons)
        .With(TableAttribute{})
        .Field("_hatsIcons", &MobSkinsIcons::_hatsIcons)
        .With(TableAttribute{})
        .Field("_glassesIcons", &MobSkinsIcons::_glassesIcons)
        .With(TableAttribute{})
        .Field("_weaponsIcons", &MobSkinsIcons::_weaponsIcons)
        .With(TableAttribute{});
}

Sprite MobSkinsIcons::GetIcon(EntityType type) const {
    switch (static_cast<ESkinCategory>(type.SubCategory())) {
        case ESkinCategory::Body: return IconOrNone(_bodyIcons, type);
        case ESkinCategory::Heads: return IconOrNone(_headIcons, type);
        case ESkinCategory::Hats: return IconOrNone(_hatsIcons, type);
        case ESkinCategory::Glasses: return IconOrNone(_glassesIcons, type);
        case ESkinCategory::Gloves: return IconOrNone(_glovesIcons, type);
        case ESkinCategory::Weapon: return IconOrNone(_weaponsIcons, type);
    }
    return {};
}

void WeaponIcons::Describe(TypeBuilder<WeaponIcons>& type) {
    type.Field("_iconByWeapons", &WeaponIcons::_iconByWeapons).With(TableAttribute{});
}

Sprite WeaponIcons::GetIcon(EntityType type, TypeWeaponIcon icon) const {
    const IconsByWeapon* row = FindRow(_iconByWeapons, type);
    if (row && icon == TypeWeaponIcon::Solid) return row->SolidIcon;
    if (row && icon == TypeWeaponIcon::Renderer) return row->RenderIcon;
    return {};
}

void MatchIcons::MatchIconAsset::Describe(TypeBuilder<MatchIconAsset>& type) {
    type.Field("IconName", &MatchIconAsset::IconName).Field("IconSprite", &MatchIconAsset::IconSprite);
}

void MatchIcons::Describe(TypeBuilder<MatchIcons>& type) {
    type.Field("_locationIcons", &MatchIcons::_locationIcons).Field("_matchIconsList", &MatchIcons::_matchIconsList);
}

Sprite MatchIcons::GetSpriteByMatch(EMatchImage image) const {
    const auto row = std::ranges::find(_matchIconsList, image, &MatchIconAsset::IconName);
    return row == _matchIconsList.end() ? _matchIconsList.at(_matchIconsList.size() - 1).IconSprite : row->IconSprite;
}

void LootUIInfo::BoxIcons::Describe(TypeBuilder<BoxIcons>& type) {
    type.Field("Type", &BoxIcons::Type).Field("Closed", &BoxIcons::Closed).Field("Opened", &BoxIcons::Opened);
}

void LootUIInfo::RarityBackgrounds::Describe(TypeBuilder<RarityBackgrounds>& type) {
    type.Field("Type", &RarityBackgrounds::Type)
        .Field("Mini", &RarityBackgrounds::Mini)
        .Field("SmallSquare", &RarityBackgrounds::SmallSquare)
        .Field("Square", &RarityBackgrounds::Square)
        .Field("Vertical", &RarityBackgrounds::Vertical)
        .Field("Horizontal", &RarityBackgrounds::Horizontal)
        .Field("Billboard", &RarityBackgrounds::Billboard)
        .Field("PopupBillboard", &RarityBackgrounds::PopupBillboard);
}

void LootUIInfo::ShopView::Describe(TypeBuilder<ShopView>& type) {
    type.Field("Type", &ShopView::Type).Field("Prefab", &ShopView::Prefab);
}

void LootUIInfo::Describe(TypeBuilder<LootUIInfo>& type) {
    type.Field("_shopIcons", &LootUIInfo::_shopIcons)
        .Field("_boxIcons", &LootUIInfo::_boxIcons)
        .With(TableAttribute{})
        .Field("_rarityBackgrounds", &LootUIInfo::_rarityBackgrounds)
        .With(TableAttribute{})
        .Field("_shopViews", &LootUIInfo::_shopViews)
        .With(TableAttribute{});
}

Sprite LootUIInfo::GetShopLootRarityBb(ERarity rarity, EShopLootView shopView) const {
    const RarityBackgrounds& row = RowOrLast(_rarityBackgrounds, rarity);
    if (IsMini(shopView)) return row.Mini;
    if (IsSmallSquare(shopView)) return row.SmallSquare;
    if (IsVertical(shopView)) return row.Vertical;
    if (IsHorizontal(shopView)) return row.Horizontal;
    if (IsBillboard(shopView)) return row.Billboard;
    if (IsPopupBillboard(shopView)) return row.PopupBillboard;
    return row.Square;
}

const ObjectTemplate& LootUIInfo::GetShopLootViewPrefab(EShopLootView type) const {
    const ShopView* row = FindRow(_shopViews, type);
    return (row ? *row : _shopViews.at(0)).Prefab;
}

}  // namespace lobby_ui
