#pragma once

#include "engine/canvas/graphics/sprite.h"
#include "engine/scene/instantiate.h"
#include "engine/types/type_builder.h"
#include "gamedata/economy/shop_loot_box_info.h"
#include "gamedata/matches/match_image.h"
#include "lobby_ui/layer.h"

namespace lobby_ui {

enum class TypeWeaponIcon : int32_t { Solid, Renderer };

/// The picture of one thing: <Row Type="..." Icon="..."/>.
template <class Key>
struct IconRow {
    static void Describe(TypeBuilder<IconRow>& type) {
        type.Field("Type", &IconRow::Type).Field("Icon", &IconRow::Icon);
    }

    Key Type{};
    Sprite Icon;
};

template <class Key>
using IconRows = std::vector<IconRow<Key>>;

/// The first row of that type, or null.
template <class Row, class Key>
const Row* FindRow(const std::vector<Row>& rows, Key type) {
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& each) { return each.Type == type; });
    return row == rows.end() ? nullptr : &*row;
}

/// The same with the last row in place of null. Throws for an empty table.
template <class Row, class Key>
const Row& RowOrLast(const std::vector<Row>& rows, Key type) {
    const Row* row = FindRow(rows, type);
    return row ? *row : rows.at(rows.size() - 1);
}

template <class Row, class Key>
Sprite IconOrNone(const std::vector<Row>& rows, Key type) {
    const Row* row = FindRow(rows, type);
    return row ? row->Icon : Sprite();
}

/// An icon row whose two fields the files name otherwise: <Row resource="..." Icon="..."/>.
template <class Key, class Names>
struct NamedIconRow : IconRow<Key> {
    static void Describe(TypeBuilder<NamedIconRow>& type) {
        type.Field(Names::kKey, static_cast<Key NamedIconRow::*>(&NamedIconRow::Type))
            .Field(Names::kIcon, static_cast<Sprite NamedIconRow::*>(&NamedIconRow::Icon));
    }
};

/// The pictures of the character skins, one table for each kind of skin.
class MobSkinsIcons {
public:
    using IconsByBodies = IconRow<EntityType>;
    using IconsByHeads = IconRow<EntityType>;
    using IconsByHats = IconRow<EntityType>;
    using IconsByGlasses = IconRow<EntityType>;
    using IconsByGloves = IconRow<EntityType>;
    using IconsByWeapon = IconRow<EntityType>;

    static void Describe(TypeBuilder<MobSkinsIcons>& type);

    /// Only a row of that very skin counts: a variant without one has no icon, not its base's.
    Sprite GetIcon(EntityType type) const;

private:
    std::vector<IconsByBodies> _bodyIcons;
    std::vector<IconsByHeads> _headIcons;
    std::vector<IconsByGloves> _glovesIcons;
    std::vector<IconsByHats> _hatsIcons;
    std::vector<IconsByGlasses> _glassesIcons;
    std::vector<IconsByWeapon> _weaponsIcons;
};

/// The rifles' pictures, as silhouettes and in colour.
class WeaponIcons {
public:
    struct IconsByWeapon {
        static void Describe(TypeBuilder<IconsByWeapon>& type);

        EntityType Type;
        Sprite SolidIcon;
        Sprite RenderIcon;
    };

    static void Describe(TypeBuilder<WeaponIcons>& type);

    Sprite GetIcon(EntityType type, TypeWeaponIcon icon) const;

private:
    std::vector<IconsByWeapon> _iconByWeapons;
};

/// The pictures of maps and of match cards.
class MatchIcons {
public:
    using IconByMapId = IconRow<EntityType>;

    /// <Row IconName="..." IconSprite="..."/>
    struct MatchIconAsset {
        static void Describe(TypeBuilder<MatchIconAsset>& type);

        EMatchImage IconName{};
        Sprite IconSprite;
    };

    static void Describe(TypeBuilder<MatchIcons>& type);

    /// None for a map without a row.
    Sprite GetSpriteByMap(EntityType map) const { return IconOrNone(_locationIcons, map); }
    /// The last row's for a picture without one. Throws for an empty list.
    Sprite GetSpriteByMatch(EMatchImage image) const;

private:
    std::vector<IconByMapId> _locationIcons;
    std::vector<MatchIconAsset> _matchIconsList;
};

/// The pictures of boxes and shop entries, and the shop's cards.
class LootUIInfo {
public:
    struct LootBoxIconAsset {
        static void Describe(TypeBuilder<LootBoxIconAsset>& type);

        ELootType Icon{};
        Sprite ClosedIcon;
        Sprite OpenedIcon;
    };

    struct ShopLootIconAsset {
        static void Describe(TypeBuilder<ShopLootIconAsset>& type);

        EShopLootIcon Icon{};
        Sprite Sprite;
    };

    /// The backgrounds of one rarity, by the card's shape.
    struct ShopLootRarityAsset {
        static void Describe(TypeBuilder<ShopLootRarityAsset>& type);

        ERarity Rarity{};
        engine::Sprite MiniBack, SmallSquareBack, SquareBack, VerticalBack, HorizontalBack, BillboardBack, PopupBack;
    };

    struct ShopLootViewAsset {
        static void Describe(TypeBuilder<ShopLootViewAsset>& type);

        EShopLootView Type{};
        ObjectTemplate Prefab;
    };

    static void Describe(TypeBuilder<LootUIInfo>& type);

    // What has no row takes the last one's picture, and the first one's card.
    engine::Sprite GetShopLootIcon(EShopLootIcon icon) const;
    engine::Sprite GetLootIcon(ELootType icon) const;
    engine::Sprite GetGainedLootIcon(ELootType icon) const;
    engine::Sprite GetShopLootRarityBb(ERarity rarity, EShopLootView shopView) const;
    const ObjectTemplate& GetShopLootViewPrefab(EShopLootView type) const;

private:
    std::vector<LootBoxIconAsset> _lootBoxIcons;
    std::vector<ShopLootIconAsset> _shopLootIconAssets;
    std::vector<ShopLootRarityAsset> _shopLootRarityAssets;
    std::vector<ShopLootViewAsset> _shopLootView;
};

}  // namespace lobby_ui
