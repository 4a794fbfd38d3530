#pragma once

#include "framework/audio/audio_item.h"
#include "gamedata/gear/equipment_info.h"
#include "lobby_ui/weapons/purchases.h"
#include "ui/binding/collection.h"
#include "ui/binding/data_store.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {

class LobbyLookAround;

/// Every upgrade of the four pieces of armour, by tier, beside the hero.
class ArmorWindow final : public SimpleOpenUIWindow<ArmorWindow> {
public:
    static void Describe(TypeBuilder<ArmorWindow>& type);

    Collection Equipment();
    /// Only the upgrade that follows the stored level is for sale.
    Task<> BuyArmor(const EquipmentInfo* info, int level);

    void Show(bool fromHistory) override;
    void Hide(bool toHistory) override;

    AudioItem OnBuySound, OnUpgradeSound;

private:
    void OnProfileReply(EMessageStatus) { WindowRebindAll(); }

    struct Card {
        bool operator==(const Card&) const = default;
        int Tier() const;

        const EquipmentInfo* Info;
        int Level;
    };

    void SetupCard(BindableDataStore& row, Card card);

    Handle<LobbyLookAround> _lookAround;
    // A second press before the reply is refused: it sent a second piece, which the player paid for unasked.
    PurchaseGate _gate;
};

}  // namespace lobby_ui
