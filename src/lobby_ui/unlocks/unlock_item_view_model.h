#pragma once

#include "engine/canvas/graphics/sprite.h"
#include "gamedata/ids/entity_type.h"
#include "lobby_ui/layer.h"
#include "ui/binding/bindable_behaviour.h"

namespace gamedata {
class MatchInfo;
}

namespace lobby_ui {

enum class EUnlockedItemType : int32_t { Weapon, Equipment, MultiplayerMatch };

/// Something that a level or rank opens.
struct UnlockedItem {
    bool operator==(const UnlockedItem&) const = default;
    std::string ToString() const;

    EUnlockedItemType UnlockedItemType = EUnlockedItemType::Weapon;
    gamedata::EntityType EntityType;
    int32_t Value = 0;  // for equipment, the upgrade level counted from 1
};

/// The card of an unlock (ui/unlocks/card). What belongs to another kind of unlock is empty.
class UnlockItemViewModel final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<UnlockItemViewModel>& type);

    void Setup(UnlockedItem unlockedItem);
    void GoToDetails() const;

    Sprite WeaponIcon() const;
    std::string WeaponName() const;
    Sprite EquipmentIcon() const;
    int EquipmentLevel() const { return Is(EUnlockedItemType::Equipment) ? _unlockedItem.Value - 1 : 0; }
    Sprite MatchModeIcon() const;
    std::string ModeName() const;
    std::string MapName() const;
    Sprite MapIcon() const;

private:
    bool Is(EUnlockedItemType kind) const { return _unlockedItem.UnlockedItemType == kind; }
    const MatchInfo* Match() const;

    UnlockedItem _unlockedItem;
};

}  // namespace lobby_ui
