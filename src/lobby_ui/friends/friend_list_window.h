#pragma once

#include "lobby_ui/layer.h"
#include "profile/stores/friends_store.h"
#include "ui/binding/data_store.h"
#include "ui/widgets/custom_scroll_rect.h"
#include "ui/windows/choose_popup_view.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {

/// Friends and their requests. Opened with a room's id, it is the list of whom to invite there.
class FriendListWindow final : public UIWindow {
public:
    struct Opener : OpenerBase<FriendListWindow> {
        WindowHandle Open(std::optional<std::string> inviteRoomId, EOpenType openType = EOpenType::Open) {
            return OpenerBase::Open(inviteRoomId ? Boxed(*inviteRoomId) : Boxed(), openType);
        }
    };

    static void Describe(TypeBuilder<FriendListWindow>& type);

    void OpenAddFriend();
    void OpenRemoveFriend(const std::string& publicId, const std::string& friendName);
    Task<> ChangeStatusAsync(std::string publicId, FriendsStore::EFriendStatus status);
    Task<> SendRoomInviteAsync(std::string publicId);

    void Show(bool fromHistory) override;
    /// Also fills the list afresh, a row for each entry of the friends store.
    void MakeBindReadyAndRebindAll() override;

private:
    void FriendClickWithData(BindableDataStore& widget, int data);
    Task<> SendFriendRequest(ChoosePopupView& popup);

    Handle<CustomScrollRect> _recordsContainer;
    ObjectTemplate _recordPrefab;
    ObjectTemplate _recordPrefabBW;  // a second row, which the window only hides
    Handle<ChoosePopupView> _addFriendPopup;
    Handle<ChoosePopupView> _removeFriendPopup;
    std::optional<std::string> _inviteRoomId;
};

}  // namespace lobby_ui
