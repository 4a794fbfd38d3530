#pragma once

#include "lobby_ui/layer.h"
#include "profile/stores/friends_store.h"
#include "ui/binding/collection.h"
#include "ui/binding/data_store.h"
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

private:
    Collection Friends();
    void FriendClickWithData(BindableDataStore& widget, int data);
    Task<> SendFriendRequest(ChoosePopupView& popup);

    // The rows are the `Friends` list, whose scene binder holds their container and their one template; a second
    // template that no row would use is not kept.
    Handle<ChoosePopupView> _addFriendPopup;
    Handle<ChoosePopupView> _removeFriendPopup;
    std::optional<std::string> _inviteRoomId;
};

}  // namespace lobby_ui
