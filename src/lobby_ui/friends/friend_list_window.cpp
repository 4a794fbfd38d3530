/*
 * Shows the player's friends and handles their requests, removals and room invitations. Show
 * decides the mode from the opening data, and each rebinding rebuilds the rows from the friends
 * store in the profile cache. A row sends back the number of the pressed button, which
 * FriendClickWithData turns into a profile request or a confirmation popup. The requests run as
 * coroutines, and a successful status change rebinds the window so that the list is read again.
 */
#include "lobby_ui/friends/friend_list_window.h"

#include "engine/canvas/controls/input_field.h"
#include "engine/types/type_builder.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "net/manager/network_manager.h"
#include "scene/game/game_view.h"
#include "ui/panels/items_panel.h"

namespace lobby_ui {

namespace {

using EFriendStatus = FriendsStore::EFriendStatus;

/// The numbers that a row's buttons send. The last is also the status of every row while inviting.
enum FriendButton { kAccept = 0, kDecline = 1, kRemove = 2, kInvite = 10 };

constexpr const char* kInvalidFriendId = "Invalid friend Public Id";
constexpr const char* kInviteSent = "Invite sent";

/// Offline, the local host accepts an invitation, delivers it to nobody and answers that it was sent: the player
/// is told there is no connection instead.
bool CanReachFriends() {
    if (Game::Network().IsOnline()) return true;
    if (const auto meta = GameView::Meta()) meta->OpenServerNoConnectionPopup();
    return false;
}

}  // namespace

// InviteFriendWindowState is true exactly while a room id is held, the same test that gives every
// row the invite status.
void FriendListWindow::Describe(TypeBuilder<FriendListWindow>& type) {
    using Self = FriendListWindow;
    type.Base<UIWindow>()
        .Field("_recordsContainer", &Self::_recordsContainer)
        .Field("_recordPrefab", &Self::_recordPrefab)
        .Field("_recordPrefabBW", &Self::_recordPrefabBW)
        .Field("_addFriendPopup", &Self::_addFriendPopup)
        .Field("_removeFriendPopup", &Self::_removeFriendPopup)
        .Bindable("InviteFriendWindowState", [](const Self& window) { return window._inviteRoomId.has_value(); })
        .Callable("OpenAddFriend", &Self::OpenAddFriend);
}

// Coming back through history keeps the room id of the first opening, so the window stays in the
// mode it was left in.
void FriendListWindow::Show(bool fromHistory) {
    if (!fromHistory) {
        _inviteRoomId = HistoryData().Is<std::string>() ? std::optional(HistoryData().As<std::string>()) : std::nullopt;
        // The row originals are hidden so that they are not seen as entries of their own.
        for (const ObjectTemplate* row : {&_recordPrefab, &_recordPrefabBW}) {
            if (row->Original) row->Original->SetActive(false);
        }
    }
    UIWindow::Show(fromHistory);
}

void FriendListWindow::MakeBindReadyAndRebindAll() {
    UIWindow::MakeBindReadyAndRebindAll();
    if (!_recordsContainer) return;
    Object& content = _recordsContainer->Content()->Owner();
    const std::vector<FriendsStore::FriendData>& friends = Game::ProfileCache().Friends().List;
    // An empty list has to clear the container explicitly, or the rows of the previous fill would
    // stay.
    if (friends.empty()) return AnItemsPanel::ClearContainer(content);
    AnItemsPanel::RefillItems<BindableDataStore>(
        &content, _recordPrefab, friends, [this](BindableDataStore& row, const FriendsStore::FriendData& entry) {
            // The id and name are kept in the row because the click handler gets only the row and
            // a number, and reads them back from it.
            row.SetValue("PublicId", entry.PublicId);
            row.SetValue("Name", entry.Name);
            row.SetValue("Status", _inviteRoomId ? kInvite : static_cast<int>(entry.Status));
            row.ClickWithData = {this, &FriendListWindow::FriendClickWithData};
        });
}

void FriendListWindow::FriendClickWithData(BindableDataStore& widget, int data) {
    const std::string publicId = widget.GetString("PublicId");
    switch (data) {
        // Accepting and declining take effect at once, while removing a friend first asks in a
        // popup.
        case kAccept: return Spawn(ChangeStatusAsync(publicId, EFriendStatus::Friend));
        case kDecline: return Spawn(ChangeStatusAsync(publicId, EFriendStatus::Removed));
        case kRemove: return OpenRemoveFriend(publicId, widget.GetString("Name"));
        case kInvite: return Spawn(SendRoomInviteAsync(publicId));
        default: return;
    }
}

void FriendListWindow::OpenAddFriend() {
    _addFriendPopup->Open({.OnRightChoiceClick = {this, &FriendListWindow::SendFriendRequest}});
}

Task<> FriendListWindow::SendFriendRequest(ChoosePopupView& popup) {
    // The text is copied out before the await, after which the popup is no longer used. The cast
    // throws if the popup's custom object is not an input field.
    const std::string publicId = dynamic_cast<InputField&>(*popup.CustomObject()).GetText();
    // The id is checked before the connection, so a malformed one gets its own warning even
    // offline.
    if (!PublicId::IsValid(publicId)) co_return Game::LogWarning(kInvalidFriendId);
    if (!CanReachFriends()) co_return;
    const ApiResponse response = co_await Game::ProfileApi().Friend_SendInvite(publicId);
    if (response.IsOk()) Game::LogInfo(kInviteSent);
    if (response.Status == EMessageStatus::IncorrectArguments) Game::LogWarning(kInvalidFriendId);
}

void FriendListWindow::OpenRemoveFriend(const std::string& publicId, const std::string& friendName) {
    // The id is captured by copy, since the reference parameter may be gone by the time the player
    // confirms.
    const auto remove = [this, publicId](ChoosePopupView&) {
        if (PublicId::IsValid(publicId)) Spawn(ChangeStatusAsync(publicId, EFriendStatus::Removed));
    };
    _removeFriendPopup->Open({.MessageParams = TextParams{friendName}, .OnRightChoiceClick = {this, remove}});
}

// The id is taken by value because the spawned task can outlive the caller's string.
Task<> FriendListWindow::ChangeStatusAsync(std::string publicId, EFriendStatus status) {
    if ((co_await Game::ProfileApi().Friend_ChangeStatus(publicId, status)).IsOk()) WindowRebindAll();
}

// Unlike a status change, a success here is only logged and the rows stay as they are.
Task<> FriendListWindow::SendRoomInviteAsync(std::string publicId) {
    if (!CanReachFriends()) co_return;
    const std::string roomId = _inviteRoomId.value_or("");
    if ((co_await Game::ProfileApi().Friend_InviteToRoom(publicId, roomId)).IsOk()) Game::LogInfo(kInviteSent);
}

}  // namespace lobby_ui
