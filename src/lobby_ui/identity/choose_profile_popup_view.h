#pragma once

#include "lobby_service/messages/profile_api.h"
#include "lobby_ui/layer.h"
#include "profile/player/profile_duplicate_data.h"
#include "profile/stores/connection_id.h"
#include "ui/binding/bindable_behaviour.h"

namespace lobby_ui {

/// Asks which profile to keep, when the account that is being linked has one already.
class ChooseProfilePopupView final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<ChooseProfilePopupView>& type);

    void Open(const ConnectionId& connectionId, const ProfileDuplicateData& other);
    void Close() { Owner().SetActive(false); }
    void TakeLocal() { Take(EBoolean::True); }
    void TakeOther() { Take(EBoolean::False); }

private:
    void Take(EBoolean useCurrentProfile);
    void OnConnectStatus();

    ProfileDuplicateData _otherProfileData;
    ConnectionId _connectionId;
    int _blackout = 0;
};

}  // namespace lobby_ui
