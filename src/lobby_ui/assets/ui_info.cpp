/*
 * Keeps the lobby's pictures and colours in one record and answers lookups by rank, tier, level,
 * type or filter. Load reads the record through an asset cache by path, while Current returns the
 * one that the current ItemViews holds. The lookups treat a key without an entry differently: some
 * clamp to the last entry, some take the first row, some return an empty sprite and some throw, so
 * a caller has to know which kind it uses.
 */
#include "lobby_ui/assets/ui_info.h"

#include "engine/platform/asset_cache.h"
#include "engine/random.h"
#include "engine/types/editor_attributes.h"
#include "gamedata/localization/localization_info.h"
#include "scene/views/item_views.h"

namespace lobby_ui {
namespace {

Sprite AtOrLast(const std::vector<Sprite>& icons, int index) {
    // With ten icons, index 12 gives the last one, at 9. Only the upper end is clamped: a negative
    // index, or the -1 that an empty list yields, becomes a huge unsigned number and makes at()
    // throw.
    return icons.at(std::min<int64_t>(index, std::ssize(icons) - 1));
}

}  // namespace

void UIInfo::CrossOverlays::Describe(TypeBuilder<CrossOverlays>& type) {
    type.Field("Renderer", &CrossOverlays::Renderer).Field("Solid", &CrossOverlays::Solid);
}

void UIInfo::WeaponsFilters::Describe(TypeBuilder<WeaponsFilters>& type) {
    // The field is called Filter in the data, but the member is Type because FindRow compares a
    // member of that name.
    type.Field("Filter", &WeaponsFilters::Type)
        .Field("NameLocalizationKey", &WeaponsFilters::NameLocalizationKey)
        .Field("Image", &WeaponsFilters::Image);
}

void UIInfo::RarityColors::Describe(TypeBuilder<RarityColors>& type) {
    type.Field("Common", &RarityColors::Common)
        .Field("Uncommon", &RarityColors::Uncommon)
        .Field("Rare", &RarityColors::Rare)
        .Field("Epic", &RarityColors::Epic)
        .Field("Legendary", &RarityColors::Legendary)
        .Field("Relic", &RarityColors::Relic);
}

Color UIInfo::RarityColors::Of(ERarity rarity) const {
    switch (rarity) {
        case ERarity::Common: return Common;
        case ERarity::Uncommon: return Uncommon;
        case ERarity::Rare: return Rare;
        case ERarity::Epic: return Epic;
        case ERarity::Legendary: return Legendary;
        case ERarity::Relic: return Relic;
    }
    // Reached only by a value without a case above.
    throw std::out_of_range("No rarity " + std::to_string(static_cast<int>(rarity)));
}

void UIInfo::Describe(TypeBuilder<UIInfo>& type) {
    type.Field("_playerIcons", &UIInfo::_playerIcons)
        .Field("_weaponIconsTeam", &UIInfo::_weaponIconsTeam)
        .Field("_matchIcons", &UIInfo::_matchIcons)
        .Field("_lootUIInfo", &UIInfo::_lootUIInfo)
        .Field("_rarityColors", &UIInfo::_rarityColors)
        .Field("_tierIcons", &UIInfo::_tierIcons)
        .Field("_rankList", &UIInfo::_rankList)
        .Field("_leaderboardIcons", &UIInfo::_leaderboardIcons)
        .Field("_armorChest", &UIInfo::_armorChest)
        .Field("_armorGloves", &UIInfo::_armorGloves)
        .Field("_armorPants", &UIInfo::_armorPants)
        .Field("_armorHead", &UIInfo::_armorHead)
        .Field("_crossOverlayIcons", &UIInfo::_crossOverlayIcons)
        .With(TableAttribute{})
        .Field("_weaponsFilters", &UIInfo::_weaponsFilters)
        .With(TableAttribute{})
        .Field("_mobSkinsIcons", &UIInfo::_mobSkinsIcons)
        .Field("_consumablePackIconAssets", &UIInfo::_consumablePackIconAssets)
        .Field("_leagueIcons", &UIInfo::_leagueIcons)
        .Field("_perksIcons", &UIInfo::_perksIcons)
        .Field("_resourceIcons", &UIInfo::_resourceIcons)
        .Field("_gameModeAssets", &UIInfo::_gameModeAssets)
        .Field("_intencityAssets", &UIInfo::_intencityAssets);
}

std::shared_ptr<UIInfo> UIInfo::Load(std::string_view path) {
    return AssetCache<UIInfo>::Get(path, [&] {
        auto info = std::make_shared<UIInfo>();
        // The record is filled before it is returned, so if LoadRecord throws, the cache is handed
        // no half-read record.
        LoadRecord(path, ValueOf(*info));
        return info;
    });
}

const UIInfo& UIInfo::Current() {
    return ItemViews::Current().UIInfo();
}

// The address is taken once, so the localization must exist before a UIInfo is made and must
// outlive it. If Current() later returns another object, this one still refers to the first.
UIInfo::UIInfo() : _localization(&LocalizationInfo::Current()) {}

const LocalizationInfo& UIInfo::Localization() const {
    return *_localization;
}

Sprite UIInfo::GetRankIcon(int rank) const {
    // The rank is the index itself: rank 0 is the first icon, and ranks past the list share the
    // last.
    return AtOrLast(_rankList, rank);
}

Sprite UIInfo::GetTierIcon(ETier tier) const {
    return AtOrLast(_tierIcons, static_cast<int>(tier));
}

Sprite UIInfo::GetPlayerIcon(int iconIndex) const {
    // at() would reject a negative index too, but this message shows the number. An index past the
    // end throws as well, with no clamp as for ranks.
    if (iconIndex < 0) throw std::out_of_range("No player icon " + std::to_string(iconIndex));
    return Sprite::Load(_playerIcons.Sprites.at(iconIndex));
}

Sprite UIInfo::GetRandomPlayerIcon() const {
    // The count is passed as the end of the range, so this rests on Range leaving its end out:
    // with five icons, index 5 would throw.
    return GetPlayerIcon(Random::Range(0, static_cast<int>(_playerIcons.Sprites.size())));
}

Sprite UIInfo::GetConsumablePackIcon(EntityType type) const {
    const auto* row = FindRow(_consumablePackIconAssets, type);
    // A pack without a row borrows the first row's picture; an empty table throws.
    return (row ? *row : _consumablePackIconAssets.at(0)).Icon;
}

Sprite UIInfo::GetEquipmentIcon(EntityType wear, uint8_t level) const {
    switch (wear.GetSubCategory<EWear>()) {
        // The level indexes the part's own list from 0 without a clamp: with four pictures, level
        // 3 is the last and level 4 throws.
        case EWear::ArmorChest: return _armorChest.at(level);
        case EWear::ArmorGlove: return _armorGloves.at(level);
        case EWear::ArmorPants: return _armorPants.at(level);
        case EWear::ArmorHead: return _armorHead.at(level);
        // A belt has no pictures by level: failing for it ended the bind of every gear card that shows one.
        case EWear::ArmorBelt: return Sprite::Load("symbols/ammo");
        default: throw std::out_of_range("wear: " + wear.ToString());
    }
}

Sprite UIInfo::GetCrossOverlayIcon(int num, TypeWeaponIcon type) const {
    if (num < 0 || num >= std::ssize(_crossOverlayIcons)) return {};
    // Any type other than Renderer gets the solid picture.
    return type == TypeWeaponIcon::Renderer ? _crossOverlayIcons[num].Renderer : _crossOverlayIcons[num].Solid;
}

std::pair<std::string, Sprite> UIInfo::GetWeaponFiltersWidgetData(WeaponFilters filter) const {
    const WeaponsFilters* row = FindRow(_weaponsFilters, filter);
    // A row must equal the whole value, so a combination of flags finds nothing unless the table
    // lists it. The answer is then an empty key with an empty sprite.
    if (!row) return {};
    return {row->NameLocalizationKey, row->Image};
}

}  // namespace lobby_ui
