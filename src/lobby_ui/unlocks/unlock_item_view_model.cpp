/*
 * Feeds the card of one unlocked item. Setup stores the item and rebinds, and the bound getters
 * then work out their values from it on each read. Each getter first checks the kind of unlock,
 * because the same entity type field holds a weapon, a piece of equipment or a match. A press on
 * the card comes back through GoToDetails.
 */
#include "lobby_ui/unlocks/unlock_item_view_model.h"

#include "core/bundles/asset_refs.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/weapons/weapon_windows.h"
#include "scene/game/game_view.h"

namespace lobby_ui {

std::string UnlockedItem::ToString() const {
    const std::string kind = EnumName(UnlockedItemType);
    // Weapons and equipment are written by the name in their design data, a match by its entity
    // type. A weapon called X with Value 3 ends in X-lvl3. A kind outside the three falls through
    // to the last line, which has no lvl.
    switch (UnlockedItemType) {
        case EUnlockedItemType::Weapon:
            return Format("{0}-{1}-lvl{2}", kind, EntityType.RequiredInfo<ShootTypeInfo>().Name, Value);
        case EUnlockedItemType::Equipment:
            return Format("{0}-{1}-lvl{2}", kind, EntityType.RequiredInfo<EquipmentInfo>().Name(), Value);
        case EUnlockedItemType::MultiplayerMatch: return Format("{0}-{1}-lvl{2}", kind, EntityType, Value);
    }
    return Format("{0}-{1}-{2}", kind, EntityType, Value);
}

void UnlockItemViewModel::Describe(TypeBuilder<UnlockItemViewModel>& type) {
    using Self = UnlockItemViewModel;
    // These names are what the card's bindings look up, so a renamed one must be changed there
    // too.
    type.Base<APropertyBindableBehaviour>()
        .Bindable("ItemType", [](const Self& card) { return card._unlockedItem.UnlockedItemType; })
        .Bindable("WeaponIcon", &Self::WeaponIcon)
        .Bindable("WeaponName", &Self::WeaponName)
        .Bindable("EquipmentIcon", &Self::EquipmentIcon)
        .Bindable("EquipmentLevel", &Self::EquipmentLevel)
        .Bindable("MatchModeIcon", &Self::MatchModeIcon)
        .Bindable("ModeName", &Self::ModeName)
        .Bindable("MapName", &Self::MapName)
        .Bindable("MapIcon", &Self::MapIcon)
        .Callable("GoToDetails", &Self::GoToDetails);
}

void UnlockItemViewModel::Setup(UnlockedItem unlockedItem) {
    // Stored before the rebind, because the getters read it while rebinding.
    _unlockedItem = unlockedItem;
    MakeBindReadyAndRebindAll();
}

// The one place that reads the entity type as a match. It gives null for other kinds, and the
// match getters test that before they use it.
const MatchInfo* UnlockItemViewModel::Match() const {
    return Is(EUnlockedItemType::MultiplayerMatch) ? _unlockedItem.EntityType.TypedInfo<MatchInfo>() : nullptr;
}

Sprite UnlockItemViewModel::WeaponIcon() const {
    return Is(EUnlockedItemType::Weapon)
               ? UIInfo::Current().GetWeaponIcon(_unlockedItem.EntityType, TypeWeaponIcon::Renderer)
               : Sprite();
}

std::string UnlockItemViewModel::WeaponName() const {
    return Is(EUnlockedItemType::Weapon) ? Game::LocalizerFunc(_unlockedItem.EntityType.LocalizeNameKey()) : "";
}

Sprite UnlockItemViewModel::EquipmentIcon() const {
    if (!Is(EUnlockedItemType::Equipment)) return {};
    // The icon is asked for by a level counted from 0, so a Value of 1 gives level 0. Value must
    // be at least 1 for equipment: the cast to an unsigned byte has no room for -1.
    return UIInfo::Current().GetEquipmentIcon(_unlockedItem.EntityType, static_cast<uint8_t>(EquipmentLevel()));
}

Sprite UnlockItemViewModel::MatchModeIcon() const {
    return Match() ? UIInfo::Current().GetGameModeIcon(Match()->Mode()) : Sprite();
}

std::string UnlockItemViewModel::ModeName() const {
    return Match() ? Game::LocalizerFunc(GetNameLocalizationKey(Match()->Mode())) : "";
}

std::string UnlockItemViewModel::MapName() const {
    return Match() ? Game::LocalizerFunc(Match()->MapId().LocalizeNameKey()) : "";
}

Sprite UnlockItemViewModel::MapIcon() const {
    if (!Match()) return {};
    const AssetRef& own = Match()->MatchImageRef();
    // A match with its own image reference loads that one, and does so synchronously, within the
    // rebind. Otherwise the shared icon for its image is taken.
    return own.IsNone() ? UIInfo::Current().GetMatchIcon(Match()->MatchImage()) : LoadAssetTypedSync<Sprite>(own);
}

void UnlockItemViewModel::GoToDetails() const {
    const auto meta = GameView::Meta();
    // Without a lobby there is no window to open. A match has no details window here, so a press
    // on its card does nothing.
    if (!meta) return;
    if (Is(EUnlockedItemType::Equipment)) meta->ArmorWindow().Open();
    if (Is(EUnlockedItemType::Weapon)) {
        meta->ArsenalWeaponWindow().Open(ArsenalWeaponWindow::Data{
            Game::ProfileCache().Arsenal().GetWeaponItem(_unlockedItem.EntityType.Element()), false});
    }
}

}  // namespace lobby_ui
