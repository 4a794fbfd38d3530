/*
 * Takes a nickname, checks it locally and sends it to the service behind a blackout. Open stores
 * the caller's callback and shows the object, and each edit goes through SetNickName, which
 * refreshes the confirm state. OnButtonConfirm starts the request, and the ChangeName message
 * leads to OnRenameStatus, which lifts the blackout, runs the callback and closes.
 */
#include "lobby_ui/identity/rename_popup_view.h"

#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "engine/types/type_builder.h"
#include "gamedata/progression/nick_name_generator.h"
#include "scene/game/game_view.h"
#include "services/analytics/analytics.h"

namespace lobby_ui {

void RenamePopupView::Describe(TypeBuilder<RenamePopupView>& type) {
    using Self = RenamePopupView;
    type.Base<APropertyBindableBehaviour>()
        .Bindable("NickName", &Self::_nickName, &Self::SetNickName)
        .Bindable("FirstTimeChange", &Self::_firstTimeChange)
        .Bindable("MayConfirm", &Self::IsValid)
        .Callable("OnButtonConfirm", &Self::OnButtonConfirm)
        .Callable("Close", &Self::Close);
}

void RenamePopupView::Awake() {
    _nickName = Game::ProfileCache().NickName();
}

void RenamePopupView::Open(Callback<> confirmClick) {
    _onConfirmClick = std::move(confirmClick);
    _firstTimeChange = Game::ProfileCache().NickName().empty();
    Owner().SetActive(true);
    MakeBindReadyAndRebindAll();
    Analytics::UI::WindowOpen(Owner().Name());
}

void RenamePopupView::Close() {
    Owner().SetActive(false);
    Analytics::UI::WindowOpen("Main");
}

void RenamePopupView::Update() {
    // A popup opened for a nameless profile also closes once the cache holds a name.
    if (_firstTimeChange && !Game::ProfileCache().NickName().empty()) Close();
}

void RenamePopupView::SetNickName(std::string nickName) {
    _nickName = std::move(nickName);
    // MayConfirm is computed from the name, so it has to be rebound with it.
    RebindProperty({"NickName", "MayConfirm"});
}

bool RenamePopupView::IsValid() const {
    constexpr size_t kShortestName = 3;
    // Counts characters rather than bytes: two Cyrillic letters take four bytes and are still too
    // short. Lower case serves the check alone, and the name is sent as typed.
    return CountCodePoints(_nickName) >= kShortestName &&
           Game::Info().NickNameGenerator().ValidateNick(ToLower(_nickName));
}

void RenamePopupView::OnButtonConfirm() {
    constexpr float kTimeout = 30;
    if (!IsValid()) return;
    GameView::ShowBlackout(kTimeout, _blackout);
    // Subscribed before the request starts, so that the answer finds a listener.
    Game::ProfileDistributor().SubscribeOnce(EProfileApiMessage::ChangeName, {this, &RenamePopupView::OnRenameStatus});
    Spawn(Game::ProfileApi().ChangeName(_nickName));
}

void RenamePopupView::OnRenameStatus() {
    constexpr int kNamedStep = 130;
    GameView::DisableBlackout(_blackout);
    _onConfirmClick();
    Close();
    Analytics::Preload(kNamedStep);
}

}  // namespace lobby_ui
