#pragma once

#include "engine/canvas/graphics/sprite.h"
#include "gamedata/economy/loot_item.h"
#include "gamedata/weapons/weapon_item.h"
#include "lobby_ui/layer.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/binder.h"

namespace gamedata {
class SkinInfo;
}

namespace lobby_ui {

/// One thing that the player gets or may get. A click on it opens the window that tells more.
class RewardViewModel final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<RewardViewModel>& type);

    void Setup(LootItem entry);
    const LootItem& Entry() const { return _lootItem; }

    int CardsCount() const;
    int CardsToUnlock() const;
    /// 0 for a weapon that needs no cards.
    float CardsStarUpProgress() const;

    void OpenInfo();

private:
    bool Is(EReward kind) const { return _lootItem.Reward == kind; }
    bool NotUseXCount() const { return Is(EReward::HealthPoints) || Is(EReward::Resource); }
    bool ShowValue() const { return NotUseXCount() || Is(EReward::WeaponCard) || Is(EReward::SkinCard); }
    Sprite WeaponRendererImage() const;
    Sprite EquipmentRendererImage() const;
    Sprite SkinRendererImage() const;
    Sprite LootBoxIcon() const;
    /// The content of a box that holds one thing and opens by itself.
    std::optional<LootItem> SoleContentOf(LootItem box) const;

    bool _bypassExtractingSimpleRewardLootbox = false;
    LootItem _lootItem;
    EntityType ExtractedSkin() const;

    const SkinInfo* _extractedSkinInfo = nullptr;
    WeaponItem _extractedWeapon;
    EntityType _extractedEquipment;
    LootItem _extractedLootReward;
};

/// Sets a reward up from a member that gives a packed loot item.
class RewardViewModel_LootItemPackedBinder final : public ValueBinder<int64_t> {
public:
    static void Describe(TypeBuilder<RewardViewModel_LootItemPackedBinder>& type);

    void Awake() override;

    bool AllowNull = false;

private:
    void Bind(bool init) override;

    Handle<RewardViewModel> _rewardViewModel;
};

}  // namespace lobby_ui
