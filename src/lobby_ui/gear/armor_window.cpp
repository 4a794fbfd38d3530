/*
 * Lists the armour upgrades as cards grouped by tier, beside the hero and the player's health and
 * armour totals. Equipment builds a card for each pair of piece and level, SetupCard fills its row
 * from the game data and the cached arsenal, and a click leads to BuyArmor. While shown, the
 * window listens for equip and purchase replies and rebinds everything on each, which is how a
 * bought card changes its look.
 */
#include "lobby_ui/gear/armor_window.h"

#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/gear/equipment_view_model.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/widgets/look_around.h"

namespace lobby_ui {

void ArmorWindow::Describe(TypeBuilder<ArmorWindow>& type) {
    type.Base<UIWindow>()
        .Field("OnBuySound", &ArmorWindow::OnBuySound)
        .Field("OnUpgradeSound", &ArmorWindow::OnUpgradeSound)
        .Field("_lookAround", &ArmorWindow::_lookAround)
        .Bindable("HealthArmor", [](ArmorWindow&) { return Game::ProfileCache().Stats().Health(); })
        .Bindable("WearArmor", [](ArmorWindow&) { return PlayerArmor(); })
        .Bindable("TotalArmor", [](ArmorWindow&) { return Game::ProfileCache().Stats().Health() + PlayerArmor(); })
        .Bindable("Equipment", &ArmorWindow::Equipment);
}

// Bindings are held unready until the hero, the base window and the subscriptions are in place,
// and the full rebind comes last.
void ArmorWindow::Show(bool fromHistory) {
    MakeBindUnready();
    if (const Handle<MetaGameView> lobby = GameView::Meta())
        lobby->ShowHero(MetaGameView::ECameraState::ProgressWindow, *_lookAround);
    UIWindow::Show(fromHistory);
    for (const auto reply : {EProfileApiMessage::EquipWear, EProfileApiMessage::BuyWear})
        Game::ProfileDistributor().Subscribe(reply, this, &ArmorWindow::OnProfileReply);
    WindowRebindAll();
}

void ArmorWindow::Hide(bool toHistory) {
    // The same two replies that Show subscribed to are released, so a hidden window is not rebound
    // by later ones.
    for (const auto reply : {EProfileApiMessage::EquipWear, EProfileApiMessage::BuyWear})
        Game::ProfileDistributor().Unsubscribe(reply, {this, &ArmorWindow::OnProfileReply});
    UIWindow::Hide(toHistory);
    if (const Handle<MetaGameView> lobby = GameView::Meta()) lobby->HideHero();
}

// The tier follows from the level's access lock and not from the level itself, so pieces with
// equal locks share a tier.
int ArmorWindow::Card::Tier() const {
    return static_cast<int>(ETierExt::FromLevel(static_cast<uint8_t>(Info->GetUpgradeInfo(Level).AccessLock)));
}

Collection ArmorWindow::Equipment() {
    const auto pieces = GDInfo::Current().Equipment().TypesOf<EquipmentInfo>();
    std::vector<Card> cards;
    // Level 0 gets no card. With an upgrade count of 3, levels 1 and 2 are listed, which makes
    // eight cards for four pieces. The first piece's count is used for all of them.
    for (int level = 1; level < pieces.at(0)->UpgradeCount(); ++level) {
        for (int piece = 0; piece < ArsenalStore::ArmorsCount; ++piece) cards.push_back({pieces.at(piece), level});
    }
    return Collection::Of<BindableDataStore>(cards, [this](BindableDataStore& row, Card card) { SetupCard(row, card); })
        .GroupedBy<Card, BindableDataStore>(
            [](Card card) { return card.Tier(); },
            [](BindableDataStore& header, Card card) { header.SetValue("Tier", card.Tier()); });
}

// Levels count from 0 but are shown from 1. With a stored level of 2, the cards of levels 1 and 2
// are bought, and level 3, shown as 4, is next.
void ArmorWindow::SetupCard(BindableDataStore& row, Card card) {
    const EntityType wear = card.Info->Type();
    const EquipmentInfo::UpgradeInfo& upgrade = card.Info->GetUpgradeInfo(card.Level);
    const int stored = Game::ProfileCache().Arsenal().Wear(wear);
    const bool isLocked = PlayerLevel() < upgrade.AccessLock;
    row.SetValue("Level", card.Level + 1);
    row.SetValue("LockLevel", upgrade.AccessLock);
    row.SetValue("IsLocked", isLocked);
    row.SetValue("Armor", upgrade.Armor);
    row.SetValue("Tier", card.Tier());
    row.SetValue("Price", upgrade.Price);
    row.SetValue("IsHard", card.Info->UseMoneyHard());
    row.SetValue("Icon", UIInfo::Current().GetEquipmentIcon(wear, static_cast<uint8_t>(card.Level)));
    row.SetValue("IsBought", stored >= card.Level);
    // The card is captured by value, because the local list it came from is gone when the click
    // arrives.
    row.Click = {this, [this, card](BindableDataStore&) { Spawn(BuyArmor(card.Info, card.Level)); }};
}

Task<> ArmorWindow::BuyArmor(const EquipmentInfo* info, int level) {
    if (PlayerLevel() < info->GetUpgradeInfo(level).AccessLock) {
        ShowNotEnoughMoney(info->GetUpgradePrice(level + 1));  // the popup reads only the currency
        co_return;
    }
    // The service buys the level after the stored one whichever card was pressed: a press on an owned card, or on one
    // further on, would spend money on a level the player did not pick.
    if (level != Game::ProfileCache().Arsenal().Wear(info->Type()) + 1 || !_gate.IsOpen()) co_return;
    // The full response is awaited, not just success, so that a shortage of resources can be told
    // from other failures, which end silently.
    const ApiResponse response = co_await _gate.Answer(Game::ProfileApi().BuyWear(info->Type()));
    if (response.IsOk()) {
        CelebrateWearUpgrade(*info, OnBuySound, OnUpgradeSound, *this);
    } else if (response.Status == EMessageStatus::NotEnoughResources) {
        ShowNotEnoughMoney(info->GetUpgradePrice(level + 1));  // the popup reads only the currency
    }
}

}  // namespace lobby_ui
