/*
 * Runs the wait between two lives: it counts down from the time of death, offers an early respawn
 * for a price and sells three kinds of supplies. Show records the killer and, for a new death, the
 * time from which the countdown and the mode are worked out. Purchases pass through a money check,
 * a popup and a request to the server, whose reply refreshes the window and, if it is Ok, reports
 * the purchase to analytics. Update takes the window away once the player's pawn exists.
 */
#include "hud/windows/death_window.h"

#include "battle/players/player_data.h"
#include "battle/world/game.h"
#include "battle_protocol/client/battle_client_distributor.h"
#include "core/entities/entity_extensions.h"
#include "engine/frame/time.h"
#include "engine/types/type_builder.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/gear/consumable_info.h"
#include "gamedata/matches/game_mode.h"
#include "gamedata/settings/battle_info.h"
#include "hud/screen/local_battle.h"
#include "hud/screen/player_ui.h"
#include "hud/screen/world_ui.h"
#include "lobby_ui/assets/ui_info.h"
#include "scene/camera/player_controller.h"
#include "services/analytics/analytics.h"

namespace hud {
namespace {

Price RespawnPrice() {
    return core::Game::Info().BattleInfo().ForceRespawn;
}

const ConsumablesGdInfoSection& Supplies() {
    return core::Game::Info().Consumables();
}

// The order matters to the texts that use it: the amount fills {0} and the currency's localisation
// key fills {1}.
TextParams AmountAndCurrency(Price price) {
    return {price.Amount, ECurrencyExtensions::GetLocalizationKey(price.Currency)};
}

// The reply is subscribed to before the request goes out, so an answer cannot come before there is
// a listener. Without an API nothing is subscribed or sent, and onStatus does not run.
void AskServer(EBattleApiMessage message, void (IBattleApi::*request)(PlayerId), PlayerId player,
               Callback<EMessageStatus> onStatus) {
    const auto api = battle::Game::BattleApi();
    if (!api) return;
    battle::Game::BattleClientDistributor().SubscribeOnce(message, std::move(onStatus), true);
    (*api.*request)(player);
}

}  // namespace

void DeathWindow::Describe(TypeBuilder<DeathWindow>& type) {
    using Self = DeathWindow;
    type.Base<UIWindow>()
        .Field("_localizedKeyHaveCount", &Self::_localizedKeyHaveCount)
        .Field("_medkitCaseBindData", &Self::_medkitCaseBindData)
        .Field("_dronesCaseBindData", &Self::_dronesCaseBindData)
        .Field("_piercingAmmoCaseBindData", &Self::_piercingAmmoCaseBindData)
        .Field("_buyConsumablePopup", &Self::_buyConsumablePopup)
        .Field("_forceRespawn", &Self::_forceRespawn)
        .Field("_notMoneyPopup", &Self::_notMoneyPopup)
        .Field("_iconMedkits", &Self::_iconMedkits)
        .Field("_iconDrones", &Self::_iconDrones)
        .Field("_iconCoverPiercingBullets", &Self::_iconCoverPiercingBullets);

    // The killer may be missing, so its bindings have fallbacks. Places count from zero and are
    // shown one higher: place 0 reads as 1, which leaves 0 to mean that there is no killer.
    type.Bindable("Tab", &Self::_tab)
        .Bindable("KillerName",
                  [](const Self& self) { return self.Killer() ? self.Killer()->NameString() : "Mistery"; })
        .Bindable("KillerScore", [](const Self& self) { return self.Killer() ? StandingOf(*self.Killer()).Score : 0; })
        .Bindable("KillerTablePosition",
                  [](const Self& self) { return self.Killer() ? StandingOf(*self.Killer()).Place + 1 : 0; })
        .Bindable("PlayerName", [](const Self& self) { return self.Player().Nickname(); })
        .Bindable("PlayerScore", [](const Self& self) { return StandingOf(self.Player()).Score; })
        .Bindable("PlayerTablePosition", [](const Self& self) { return StandingOf(self.Player()).Place + 1; })
        .Bindable("HardMoney", [](const Self& self) { return self.Player().HardMoneyLeft(); })
        .Bindable("SoftMoney", [](const Self& self) { return self.Player().SoftMoneyLeft(); })
        .Bindable("Mode", &Self::Mode)
        .Bindable("TimeToRespawn", &Self::TimeToRespawn)
        .Bindable("IsEnoughMoneyForRespawn",
                  [](const Self& self) { return self.Player().IsCanSpendMoney(RespawnPrice()); })
        .Bindable("ForceRespawnPrice", [] {
            // The currency's localisation key serves here as the name of the sprite.
            return FormatParams(R"({0}<sprite="currency" name="{1}">)", AmountAndCurrency(RespawnPrice()));
        });

    type.Callable("ActivateTab", &Self::ActivateTab)
        .Callable("ForceRespawn", &Self::ForceRespawn)
        .Callable("ReadyRespawn", &Self::ReadyRespawn)
        .Callable("OpenStats", &Self::OpenStats)
        .Callable("OpenSettings", &Self::OpenSettings);
}

// The cast is to a reference, so it throws if the window's manager is not a PlayerUI; this window
// must be opened by one.
PlayerUI& DeathWindow::Screen() const {
    return dynamic_cast<PlayerUI&>(Manager());
}

PlayerData& DeathWindow::Player() const {
    return Screen().Controller()->PlayerData();
}

// Looked up anew at each call, so callers must check for null every time, even if an earlier call
// found the killer.
const PlayerData* DeathWindow::Killer() const {
    return TryGetComponent<PlayerData>(_killerPlayer);
}

// Killed at 100 with a delay of 5, at play time 103 there are 100 + 5 - 103 = 2 seconds left. The
// result goes below zero when the wait is overdue, and Mode turns to the play button from zero
// down.
float DeathWindow::SecondsToRespawn() const {
    return _killTime + LocalGame().GetRespawnDelay(_killTime) - LocalGame().PlayTimeSynced();
}

std::string DeathWindow::TimeToRespawn() const {
    constexpr float kDisplayOffset = 0.4f;
    // The offset makes each number change a little later: 1.7 seconds left become 2.1 and read
    // 00:02, and 00:00 appears when less than 0.6 is left. The lower bound keeps an overdue wait
    // from showing a negative time.
    const TimeSpan left = TimeSpan::FromSeconds(std::max(SecondsToRespawn() + kDisplayOffset, 0.0f));
    return Format("{0:00}:{1:00}", left.Minutes(), left.Seconds());
}

void DeathWindow::Show(bool fromHistory) {
    // Coming back from another window is still the same death: the countdown must not start again,
    // and a paid request still under way must stay marked.
    if (!fromHistory) {
        _killTime = LocalGame().PlayTimeSynced();
        _awaitsPaidRespawn = false;
    }
    _killerPlayer = HistoryData().ValueOr(Entity::Null);
    // Popups left open by an earlier showing would otherwise lie over this one.
    for (ChoosePopupView* popup : {_buyConsumablePopup.Get(), _forceRespawn.Get(), _notMoneyPopup.Get()})
        popup->Close();
    // The cards are filled before the window is shown, so that it does not appear with old counts.
    SetupShopBindData();
    UIWindow::Show(fromHistory);
}

void DeathWindow::Update() {
    constexpr int kFramesPerCountdown = 5;
    // Only the countdown is rebound here, and only on every fifth frame, which is still several
    // times a second at usual frame rates.
    if (Time::FrameCount() % kFramesPerCountdown == 0) RebindProperty("TimeToRespawn");
    // The pawn itself ends the window, not the reply to a respawn request, so a respawn is noticed
    // whichever way it came about.
    if (Screen().Controller()->PawnView()) IsOpened() ? Close() : Hide(false);
}

void DeathWindow::ActivateTab(int tab) {
    _tab = tab;
    RebindAll();
}

void DeathWindow::OpenStats() {
    // Without a statistics window for the game mode, the button does nothing.
    if (UIWindow* stats = Screen().GameModeStatsUI()) Manager().Open(*stats);
}

void DeathWindow::OpenSettings() {
    LocalWorld().UI().GamePauseMenu().Open();
}

// The supply cards are data stores of their own, so they are refilled apart from the window's
// bindings.
void DeathWindow::RebindAll() {
    SetupShopBindData();
    WindowRebindAll();
}

void DeathWindow::ReadyRespawn() {
    // RebindAll runs whatever the status, so a refusal refreshes the window too.
    AskServer(EBattleApiMessage::ReadyRespawn, &IBattleApi::ReadyRespawn, Player().Id, {this, &DeathWindow::RebindAll});
}

void DeathWindow::ForceRespawn() {
    // Both popups close by themselves once the wait is over, as there is then nothing left to
    // skip.
    const auto isWaitOver = [this] { return Mode() == ContentMode::PlayButton; };
    if (!Player().IsCanSpendMoney(RespawnPrice())) return _notMoneyPopup->Open({.AutoCloseCondition = isWaitOver});
    _forceRespawn->Open({.TitleParams = AmountAndCurrency(RespawnPrice()),
                         .AutoCloseCondition = isWaitOver,
                         .OnRightChoiceClick = {this, &DeathWindow::SendForceRespawn}});
}

// The server would charge for each request, though it can grant only one respawn.
void DeathWindow::SendForceRespawn() {
    // The exchange sets the flag and gives its old value: the first call gets false and goes on, a
    // second one before the reply gets true and stops here.
    if (std::exchange(_awaitsPaidRespawn, true)) return;
    const auto onStatus = [this](EMessageStatus status) {
        // Cleared before the status is looked at, so that the player can try again after a
        // refusal.
        _awaitsPaidRespawn = false;
        RebindAll();
        if (status != EMessageStatus::Ok) return;
        Analytics::Ingame::PurchaseIngame("game_respawn", RespawnPrice(),
                                          Analytics::Ingame::PurchaseDetails::ForceRespawn(1));
    };
    AskServer(EBattleApiMessage::ForceRespawn, &IBattleApi::ForceRespawn, Player().Id, {this, onStatus});
}

// Counts are read from the player's data on each call, which is how a card shows a purchase after
// the reply has come.
void DeathWindow::SetupShopBindData() {
    const Consumables& owned = Player().Consumables;
    FillCard(*_medkitCaseBindData, ConsumablesGdInfoSection::Present(Supplies().MedkitPackInBattle), owned.MediKitCount,
             _iconMedkits, &DeathWindow::BuyMedkit);
    FillCard(*_dronesCaseBindData, ConsumablesGdInfoSection::Present(Supplies().DronesPackInBattle), owned.DroneCount,
             _iconDrones, &DeathWindow::BuyDrones);
    FillCard(*_piercingAmmoCaseBindData, ConsumablesGdInfoSection::Present(Supplies().AmmoPackInBattle),
             owned.CoverPiercingCount, _iconCoverPiercingBullets, &DeathWindow::BuyAmmoKit);
}

void DeathWindow::FillCard(BindableDataStore& card, const ConsumablePackInfo& pack, int owned, const Sprite& icon,
                           void (DeathWindow::*buy)()) {
    card.SetValue("Name", core::Game::LocalizerFunc(pack.Type().LocalizeNameKey()));
    card.SetValue("HaveCount", Format(core::Game::LocalizerFunc(_localizedKeyHaveCount), owned));
    card.SetValue("BuyCount", Format("x{0}", pack.Count));
    card.SetValue("Price", pack.Price.Amount);
    card.SetValue("PriceIcon", UIInfo::Current().GetResourceIcon(pack.Price.Curr()));
    card.SetValue("Icon", icon);
    card.Click = {this, buy};
    // This comes last, when all the values and the click are in place for the bindings to read.
    card.MakeBindReadyAndRebindAll();
}

void DeathWindow::BuyMedkit() {
    Offer({ConsumablesGdInfoSection::Present(Supplies().MedkitPackInBattle), _iconMedkits, EBattleApiMessage::BuyMedkit,
           &IBattleApi::BuyMedKit, "game_buy_medkit"});
}

void DeathWindow::BuyDrones() {
    Offer({ConsumablesGdInfoSection::Present(Supplies().DronesPackInBattle), _iconDrones, EBattleApiMessage::BuyDrones,
           &IBattleApi::BuyDrones, "game_buy_drones"});
}

void DeathWindow::BuyAmmoKit() {
    Offer({ConsumablesGdInfoSection::Present(Supplies().AmmoPackInBattle), _iconCoverPiercingBullets,
           EBattleApiMessage::BuyAmmo, &IBattleApi::BuyAmmo, "game_buy_ammo"});
}

// The three supplies share this path and differ only in the Purchase they pass. Too little money
// ends it at the popup, before any request is made.
void DeathWindow::Offer(const Purchase& purchase) {
    const Price price = purchase.Pack.Price;
    if (!Player().IsCanSpendMoney(price)) return _notMoneyPopup->Open();

    // The purchase is captured by copy because the caller's temporary is gone by the time of the
    // reply. The copy still holds references to the pack and the icon, so those two must outlive
    // the request.
    const auto onStatus = [this, purchase](EMessageStatus status) {
        RebindAll();
        if (status != EMessageStatus::Ok) return;
        const ConsumablePackInfo& pack = purchase.Pack;
        Analytics::Ingame::PurchaseIngame(purchase.AnalyticsId, pack.Price,
                                          Analytics::Ingame::PurchaseDetails::Get(pack.Consumable, pack.Count));
    };
    // Runs only when the player confirms in the popup; until then nothing has been asked of the
    // server.
    const auto buy = [this, purchase, onStatus](ChoosePopupView&) {
        AskServer(purchase.Message, purchase.Request, Player().Id, {this, onStatus});
    };
    _buyConsumablePopup->Open({.TitleParams = TextParams{price.Amount},
                               .MessageParams = AmountAndCurrency(price),
                               .MessageIcon = purchase.Icon,
                               .OnRightChoiceClick = {this, buy}});
    RebindAll();
}

}  // namespace hud
