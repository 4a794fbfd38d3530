#pragma once

#include "framework/audio/audio_item.h"
#include "gamedata/gear/consumable_info.h"
#include "lobby_ui/weapons/purchases.h"
#include "ui/binding/bindable_behaviour.h"

namespace lobby_ui {

class OrbitRotateDragPanel;

/// A pack of medkits, piercing rounds or drones, on a card or a large panel.
class ConsumableViewModel final : public APropertyBindableBehaviour {
public:
    enum class EProductAction : uint8_t { Buy, BuyLock };
    enum class EProductLockedBy : uint8_t { Price, Count };

    static void Describe(TypeBuilder<ConsumableViewModel>& type);

    ConsumableViewModel() { MakeBindUnready(); }

    void Setup(EntityType consPack);
    void UpdateSelected(EntityType selectedItem);
    /// The pack shown.
    EntityType Item() const { return _consumablePack; }
    void ResetWeapon3DRotation();

    /// The player's stock of what the pack holds.
    int HaveCount() const;
    EProductAction CurrentAction() const;
    EProductLockedBy BuyLockedBy() const;

    Task<> Buy();
    void BuyLocked();

    AudioItem OnBuySound;
    Callback<EntityType> OnSelectAction;
    bool IsSelected = false;

private:
    /// Throws before the first set-up.
    const ConsumablePackInfo& Pack() const {
        return _consumablePackInfo ? *_consumablePackInfo : _consumablePack.RequiredInfo<ConsumablePackInfo>();
    }

    Handle<OrbitRotateDragPanel> _orbitDragPanel;
    bool _useOnly2D = false;
    std::optional<Vec3> _defaultRotation;  // not used by the card: its turntable keeps its own
    EntityType _consumablePack;
    const ConsumablePackInfo* _consumablePackInfo = nullptr;  // of _consumablePack
    // A second press before the reply is refused: it sent a second pack, which the player paid for unasked.
    PurchaseGate _gate;
};

/// One consumable and its count.
class ConsumableItem final : public Component {
public:
    static void Describe(TypeBuilder<ConsumableItem>& type);

    /// Throws without a record.
    void Init(const ConsumableSettings* perk, bool selected, int count);

    bool IsEnabled = false;
    int Count = 0;
    std::string LevelName;
};

}  // namespace lobby_ui
