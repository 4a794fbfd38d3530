#pragma once

#include "battle_protocol/messages/battle_api.h"
#include "engine/entities/entity.h"
#include "hud/layer.h"
#include "ui/binding/data_store.h"
#include "ui/windows/choose_popup_view.h"
#include "ui/windows/ui_window.h"

namespace gamedata {
class ConsumablePackInfo;
}
namespace battle {
class PlayerData;
}

namespace hud {

class PlayerUI;

/// Stands in for the HUD between two lives: names the killer, counts down to the respawn and sells supplies. It only
/// asks the server, and reads everything again when that has answered.
class DeathWindow final : public UIWindow {
public:
    enum class ContentMode : int32_t { RespawnTimer, PlayButton, SpectatorMode };

    struct Opener : OpenerBase<DeathWindow> {
        WindowHandle Open(Entity killerPlayer) { return OpenerBase::Open(killerPlayer); }
    };

    static void Describe(TypeBuilder<DeathWindow>& type);

    ContentMode Mode() const { return SecondsToRespawn() <= 0 ? ContentMode::PlayButton : ContentMode::RespawnTimer; }
    std::string TimeToRespawn() const;

    void ReadyRespawn();
    /// Offers to skip the wait for a price.
    void ForceRespawn();
    void BuyMedkit();
    void BuyDrones();
    void BuyAmmoKit();
    void ActivateTab(int tab);
    void OpenStats();
    void OpenSettings();

    void RebindAll();
    void SetupShopBindData();

    /// Nothing else asks for a respawn.
    bool TryGoBack() override { return false; }
    void Show(bool fromHistory) override;
    void Update() override;

private:
    /// How one pack is bought.
    struct Purchase {
        const ConsumablePackInfo& Pack;
        const Sprite& Icon;
        EBattleApiMessage Message;
        void (IBattleApi::*Request)(PlayerId);
        const char* AnalyticsId;
    };

    PlayerUI& Screen() const;
    PlayerData& Player() const;
    const PlayerData* Killer() const;
    float SecondsToRespawn() const;
    void SendForceRespawn();
    void Offer(const Purchase& purchase);
    void FillCard(BindableDataStore& card, const ConsumablePackInfo& pack, int owned, const Sprite& icon,
                  void (DeathWindow::*buy)());

    std::string _localizedKeyHaveCount;
    Handle<BindableDataStore> _medkitCaseBindData;
    Handle<BindableDataStore> _dronesCaseBindData;
    Handle<BindableDataStore> _piercingAmmoCaseBindData;
    Handle<ChoosePopupView> _buyConsumablePopup;
    Handle<ChoosePopupView> _forceRespawn;
    Handle<ChoosePopupView> _notMoneyPopup;
    Sprite _iconMedkits, _iconDrones, _iconCoverPiercingBullets;

    int _tab = 0;
    Entity _killerPlayer;
    float _killTime = 0;  // play time
    bool _awaitsPaidRespawn = false;
};

}  // namespace hud
