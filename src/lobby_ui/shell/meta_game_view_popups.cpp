// The questions that the lobby asks the player.

#include "engine/canvas/controls/input_field.h"
#include "framework/text/string_extensions.h"
#include "lobby_ui/feedback/activate_promocode_popup.h"
#include "lobby_ui/identity/rename_popup_view.h"
#include "lobby_ui/popups/choice_variants.h"
#include "lobby_ui/rooms/private_match_window.h"
#include "lobby_ui/settings/game_settings_window.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/shop/shop_group.h"

namespace lobby_ui {
Task<bool> MetaGameView::OpenConfirmPaymentPopup(Price price) {
    // The flag is shared because the popup holds the callback and may keep it longer than this
    // coroutine lives. Closing the popup in any way other than the right choice leaves it false.
    const auto confirmed = std::make_shared<bool>(false);
    _confirmPaymentPopup->Open(
        {.MessageParams = TextParams{price.Amount, ECurrencyExtensions::GetLocalizationKey(price.Currency)},
         .OnRightChoiceClick = [confirmed](ChoosePopupView&) { *confirmed = true; }});
    co_await WaitClosed(*_confirmPaymentPopup);
    co_return *confirmed;
}

// The answer is not returned. Consent goes to BundleManager, and any other way of closing changes
// nothing there.
Task<> MetaGameView::OpenConfirmUseCellularDataPopup() {
    _confirmUseCellularDataPopup->Open(
        {.OnRightChoiceClick = [](ChoosePopupView&) { BundleManager::SetIsCellularDataConfirm(true); }});
    co_await WaitClosed(*_confirmUseCellularDataPopup);
}

RenamePopupView& MetaGameView::RenamePopupView() const {
    return *_renamePopup;
}

ActivatePromocodePopup& MetaGameView::ActivatePromocodePopup() const {
    return *_activatePromocodePopup;
}

void MetaGameView::OpenSettings() {
    GameSettingsWindow::Editors editors;
    // An editor is offered just when its window exists in this lobby; otherwise its callback stays
    // empty.
    if (!EditScopeWindow.IsNull()) editors.OpenScope = {this, [this] { EditScopeWindow.Open(); }};
    if (!EditHUDWindow.IsNull()) editors.OpenHud = {this, [this] { EditHUDWindow.Open(); }};
    Settings().Open(editors);
}

void MetaGameView::OpenNotEnoughMoneyPopup(Price price) {
    ChoosePopupView::Data question;
    // Just the two kinds of money have a shop section to lead to. For any other currency the popup
    // opens without an action on the right choice.
    if (price.Currency == ECurrency::MoneyHard || price.Currency == ECurrency::MoneySoft) {
        const EShopGroup section = price.Currency == ECurrency::MoneyHard ? EShopGroup::Hard : EShopGroup::Soft;
        question.OnRightChoiceClick = {this, [this, section](ChoosePopupView&) { _shopWindow.Open(section); }};
    }
    _notEnoughMoneyPopup->Open(price.Curr(), std::move(question));
}

NotEnoughMoneyPopup& MetaGameView::NotEnoughMoneyPopup() const {
    return *_notEnoughMoneyPopup;
}

void MetaGameView::OpenPrivateMatchPopup() {
    const auto createRoom = [this](ChoosePopupView& popup) {
        popup.Close();
        Spawn(lobby_ui::PrivateMatchWindow::CreateMatchAsync(*this));
    };
    // The popup stays open on a choice because a typed code may be refused. Both handlers
    // therefore have to close it themselves.
    _privateMatchPopup->Open({.KeepViewOnChoice = true,
                              .OnLeftChoiceClick = {this, &MetaGameView::JoinRoomByTypedCode},
                              .OnRightChoiceClick = {this, createRoom}});
}

void MetaGameView::JoinRoomByTypedCode(ChoosePopupView& popup) {
    const std::string code = popup.CustomObject()->Owner().Require<InputField>().GetText();
    // Zero stands for a code that cannot be used, so typing "0" is refused too. The popup stays
    // open for another try.
    if (Base36::Decode(code) == 0) return Game::LogWarning("Invalid match id");
    popup.Close();
    Spawn(lobby_ui::PrivateMatchWindow::JoinMatchAsync(*this, code));
}

void MetaGameView::AnswerRoomInvite() {
    // Taking the invite out of the distributor makes sure that one invite raises one question,
    // however often this is called.
    const std::optional<std::string> code = std::exchange(Game::ProfileDistributor().RoomInvite, std::nullopt);
    if (!code) return;
    // An invitation to no room clears the stored one.
    static_cast<void>(Game::ProfileApi().Friend_InviteToRoom(Game::ProfileCache().PublicId(), {}));
    // This check comes after the stored invite is cleared, so an invite that is dropped here is
    // cleared as well.
    if (!lobby_ui::PrivateMatchWindow::IsInviteValid(*code) || lobby_ui::PrivateMatchWindow::IsInRoom(*code)) return;
    // The code is captured by value, since the player answers after this method has returned.
    _roomInvitePopup->Open({.OnRightChoiceClick = {this, [this, code](ChoosePopupView&) {
                                                       Spawn(
                                                           lobby_ui::PrivateMatchWindow::JoinMatchAsync(*this, *code));
                                                   }}});
}

}  // namespace lobby_ui
