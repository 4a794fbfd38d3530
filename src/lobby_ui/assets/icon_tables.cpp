/*
 * Describes the layout of the lobby's picture tables to the type system and looks pictures up in
 * them. The Describe functions name the fields of a row; the getters search a table from its start
 * and take the first row with the wanted key. They differ in what a missing row gives: an empty
 * sprite for skins and weapons, the last row's picture for matches, boxes and shop entries, and
 * the first row's prefab for shop cards. The order of the rows therefore matters.
 */
#include "lobby_ui/assets/icon_tables.h"

#include "engine/types/editor_attributes.h"
#include "gamedata/ids/entity_type_attributes.h"

namespace lobby_ui {

void WeaponIcons::IconsByWeapon::Describe(TypeBuilder<IconsByWeapon>& type) {
    // With applies to the field named just before it, so the weapon filter belongs to Type and not
    // to the icons.
    type.Field("Type", &IconsByWeapon::Type)
        .With(EntityTypeFilterAttribute(EntityType::EnityKind::Weapon))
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
    // The subcategory only picks the table; the row must then equal the whole type. The kind is
    // not looked at here, so a type of another kind may reach a table but finds a picture only if
    // a row holds that very type.
    switch (static_cast<ESkinCategory>(type.SubCategory())) {
        case ESkinCategory::Body: return IconOrNone(_bodyIcons, type);
        case ESkinCategory::Heads: return IconOrNone(_headIcons, type);
        case ESkinCategory::Hats: return IconOrNone(_hatsIcons, type);
        case ESkinCategory::Glasses: return IconOrNone(_glassesIcons, type);
        case ESkinCategory::Gloves: return IconOrNone(_glovesIcons, type);
        case ESkinCategory::Weapon: return IconOrNone(_weaponsIcons, type);
    }
    // Reached by a subcategory without a case above.
    return {};
}

void WeaponIcons::Describe(TypeBuilder<WeaponIcons>& type) {
    type.Field("_iconByWeapons", &WeaponIcons::_iconByWeapons).With(TableAttribute{});
}

Sprite WeaponIcons::GetIcon(EntityType type, TypeWeaponIcon icon) const {
    const IconsByWeapon* row = FindRow(_iconByWeapons, type);
    // A weapon without a row and an icon value other than these two both end in the empty sprite.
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
    // The key of these rows is IconName, so FindRow, which compares Type, does not fit.
    const auto row = std::ranges::find(_matchIconsList, image, &MatchIconAsset::IconName);
    // The last row doubles as the default picture, so a new row belongs before it. In an empty
    // list size() - 1 wraps round to the largest size_t, which makes at() throw.
    return row == _matchIconsList.end() ? _matchIconsList.at(_matchIconsList.size() - 1).IconSprite : row->IconSprite;
}

void LootUIInfo::LootBoxIconAsset::Describe(TypeBuilder<LootBoxIconAsset>& type) {
    using Self = LootBoxIconAsset;
    type.Field("Icon", &Self::Icon)
        .FormerName("Type")
        .Field("ClosedIcon", &Self::ClosedIcon)
        .FormerName("Closed")
        .Field("OpenedIcon", &Self::OpenedIcon)
        .FormerName("Opened");
}

void LootUIInfo::ShopLootIconAsset::Describe(TypeBuilder<ShopLootIconAsset>& type) {
    // Icon is the key's name here and also the former name of the picture field, so a change to
    // these names has to keep the two apart.
    type.Field("Icon", &ShopLootIconAsset::Icon)
        .FormerName("Type")
        .Field("Sprite", &ShopLootIconAsset::Sprite)
        .FormerName("Icon");
}

void LootUIInfo::ShopLootRarityAsset::Describe(TypeBuilder<ShopLootRarityAsset>& type) {
    using Self = ShopLootRarityAsset;
    // PopupBack breaks the pattern of the other backs: its former name is PopupBillboard, not
    // Popup.
    type.Field("Rarity", &Self::Rarity)
        .FormerName("Type")
        .Field("MiniBack", &Self::MiniBack)
        .FormerName("Mini")
        .Field("SmallSquareBack", &Self::SmallSquareBack)
        .FormerName("SmallSquare")
        .Field("SquareBack", &Self::SquareBack)
        .FormerName("Square")
        .Field("VerticalBack", &Self::VerticalBack)
        .FormerName("Vertical")
        .Field("HorizontalBack", &Self::HorizontalBack)
        .FormerName("Horizontal")
        .Field("BillboardBack", &Self::BillboardBack)
        .FormerName("Billboard")
        .Field("PopupBack", &Self::PopupBack)
        .FormerName("PopupBillboard");
}

void LootUIInfo::ShopLootViewAsset::Describe(TypeBuilder<ShopLootViewAsset>& type) {
    // The key member has to be called Type, since GetShopLootViewPrefab searches with FindRow.
    type.Field("Type", &ShopLootViewAsset::Type).Field("Prefab", &ShopLootViewAsset::Prefab);
}

void LootUIInfo::Describe(TypeBuilder<LootUIInfo>& type) {
    type.Field("_shopLootIconAssets", &LootUIInfo::_shopLootIconAssets)
        .FormerName("_shopIcons")
        .With(TableAttribute{})
        .Field("_lootBoxIcons", &LootUIInfo::_lootBoxIcons)
        .FormerName("_boxIcons")
        .With(TableAttribute{})
        .Field("_shopLootRarityAssets", &LootUIInfo::_shopLootRarityAssets)
        .FormerName("_rarityBackgrounds")
        .With(TableAttribute{})
        .Field("_shopLootView", &LootUIInfo::_shopLootView)
        .FormerName("_shopViews")
        .With(TableAttribute{});
}

namespace {

/// The first row whose `key` is `value`, else the last one. Throws for an empty table.
template <class Row, class Key>
const Row& RowByOrLast(const std::vector<Row>& rows, Key Row::* key, Key value) {
    // The search compares the member that key points to, so tables keyed by Icon and by Rarity can
    // share it. With rows for Common and Rare only, in that order, Epic finds none and gets
    // Rare's.
    const auto row = std::ranges::find(rows, value, key);
    return row != rows.end() ? *row : rows.at(rows.size() - 1);
}

}  // namespace

Sprite LootUIInfo::GetShopLootIcon(EShopLootIcon icon) const {
    return RowByOrLast(_shopLootIconAssets, &ShopLootIconAsset::Icon, icon).Sprite;
}

Sprite LootUIInfo::GetLootIcon(ELootType icon) const {
    // The closed and the opened picture sit in one row, so a box without a row borrows both from
    // the same last row.
    return RowByOrLast(_lootBoxIcons, &LootBoxIconAsset::Icon, icon).ClosedIcon;
}

Sprite LootUIInfo::GetGainedLootIcon(ELootType icon) const {
    return RowByOrLast(_lootBoxIcons, &LootBoxIconAsset::Icon, icon).OpenedIcon;
}

Sprite LootUIInfo::GetShopLootRarityBb(ERarity rarity, EShopLootView shopView) const {
    const ShopLootRarityAsset& row = RowByOrLast(_shopLootRarityAssets, &ShopLootRarityAsset::Rarity, rarity);
    // The first shape that fits decides. Square has no test of its own: a view that none of these
    // tests claims gets SquareBack, and so does a new shape until it has a test here.
    if (IsMini(shopView)) return row.MiniBack;
    if (IsSmallSquare(shopView)) return row.SmallSquareBack;
    if (IsVertical(shopView)) return row.VerticalBack;
    if (IsHorizontal(shopView)) return row.HorizontalBack;
    if (IsBillboard(shopView)) return row.BillboardBack;
    if (IsPopupBillboard(shopView)) return row.PopupBack;
    return row.SquareBack;
}

const ObjectTemplate& LootUIInfo::GetShopLootViewPrefab(EShopLootView type) const {
    const ShopLootViewAsset* row = FindRow(_shopLootView, type);
    // Both arms are lvalues of one type, so the result refers to the table's own row and not to a
    // copy. It stays valid only while the table is unchanged. An empty table makes at(0) throw.
    return (row ? *row : _shopLootView.at(0)).Prefab;
}

}  // namespace lobby_ui
