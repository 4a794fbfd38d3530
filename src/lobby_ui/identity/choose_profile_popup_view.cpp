/*
 * Lets the player compare two profiles and choose which to keep. Open stores the connection id and
 * the other profile's data, then shows the popup. Local values are read from the profile cache at
 * each rebind, while the other side comes from the stored copy. Either choice goes through Take,
 * which covers the screen, sends the request and closes the popup; OnConnectStatus later lifts the
 * cover and refreshes the models around it.
 */
#include "lobby_ui/identity/choose_profile_popup_view.h"

#include "engine/types/type_builder.h"
#include "lobby_ui/identity/statistics_block.h"
#include "scene/game/game_view.h"
#include "services/analytics/analytics.h"
#include "ui/binding/boxed.h"

namespace lobby_ui {

// The text bindings receive a pattern and put the value into it, so the wording stays outside the
// code. Both ranks go through the same RankName, which lets the two sides be compared.
void ChooseProfilePopupView::Describe(TypeBuilder<ChooseProfilePopupView>& type) {
    using Self = ChooseProfilePopupView;
    using Pattern = std::string_view;
    type.Base<APropertyBindableBehaviour>()
        .Bindable("LocalProfileNickName",
                  [](const Self&, Pattern text) { return FormatParams(text, {Game::ProfileCache().NickName()}); })
        .Bindable("LocalProfileLevel",
                  [](const Self&, Pattern text) { return FormatParams(text, {Game::ProfileCache().Stats().Level()}); })
        .Bindable("LocalProfileRank",
                  [](const Self&, Pattern text) {
                      return FormatParams(text, {StatisticsBlock::RankName(Game::ProfileCache().Stats().Rank())});
                  })
        .Bindable("LocalProfileWeapons",
                  [](const Self&, Pattern text) {
                      return FormatParams(text, {Game::ProfileCache().Arsenal().BoughtWeaponsCount()});
                  })
        .Bindable("LocalProfileSoft", [](const Self&) { return Game::ProfileCache().Resources().SoftMoney(); })
        .Bindable("LocalProfileHard", [](const Self&) { return Game::ProfileCache().Resources().HardMoney(); })
        .Bindable(
            "OtherProfileNickName",
            [](const Self& popup, Pattern text) { return FormatParams(text, {popup._otherProfileData.NickName}); })
        .Bindable("OtherProfileLevel",
                  [](const Self& popup, Pattern text) { return FormatParams(text, {popup._otherProfileData.Level}); })
        .Bindable("OtherProfileRank",
                  [](const Self& popup, Pattern text) {
                      return FormatParams(text, {StatisticsBlock::RankName(popup._otherProfileData.Rank)});
                  })
        .Bindable(
            "OtherProfileWeapons",
            [](const Self& popup, Pattern text) { return FormatParams(text, {popup._otherProfileData.BuyedWeapons}); })
        .Bindable("OtherProfileSoft", [](const Self& popup) { return popup._otherProfileData.SoftMoney; })
        .Bindable("OtherProfileHard", [](const Self& popup) { return popup._otherProfileData.HardMoney; })
        .Callable("TakeLocal", &Self::TakeLocal)
        .Callable("TakeOther", &Self::TakeOther)
        .Callable("Close", &Self::Close);
}

void ChooseProfilePopupView::Open(const ConnectionId& connectionId, const ProfileDuplicateData& other) {
    _connectionId = connectionId;
    _otherProfileData = other;
    Owner().SetActive(true);
    // Must follow the two assignments, or the bindings would show the data of the previous
    // opening.
    MakeBindReadyAndRebindAll();
}

// True keeps the local profile and False the other one, as TakeLocal and TakeOther pass it.
void ChooseProfilePopupView::Take(EBoolean useCurrentProfile) {
    constexpr float kTimeout = 30;
    GameView::ShowBlackout(kTimeout, _blackout);
    // Subscribed before the request is sent, so that a quick reply can't arrive with nobody
    // listening.
    Game::ProfileDistributor().SubscribeOnce(EProfileApiMessage::ConnectWithId,
                                             {this, &ChooseProfilePopupView::OnConnectStatus});
    Spawn(Game::ProfileApi().ConnectWithId(_connectionId, Analytics::AdvertisingId(), useCurrentProfile));
    // Runs without waiting for the reply. It merely deactivates the owner, and this object has to
    // outlive the request because the reply is delivered to it.
    Close();
}

void ChooseProfilePopupView::OnConnectStatus() {
    GameView::DisableBlackout(_blackout);
    // Climbs from the popup's own object to the root and rebinds each model found on the way,
    // since their values may come from the profile that has just been replaced. Siblings of these
    // objects are not visited.
    for (Object* object = &Owner(); object; object = object->Parent()) {
        for (APropertyBindableBehaviour* model : object->GetAll<APropertyBindableBehaviour>())
            model->MakeBindReadyAndRebindAll();
    }
}

}  // namespace lobby_ui
