#pragma once

#include "lobby_ui/badges/notification_manager.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/member_access.h"

namespace lobby_ui {

/// When a badge counts as seen: never, after a second on screen, or when its command is called.
enum class MarkAsOutdatedType : int32_t { JustCounter, Watched, CallBack };

/// The view model of a badge (ui/badges/count, ui/badges/mark): how much is new of its type, and whether its own
/// thing is.
class UINotificationBinder final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<UINotificationBinder>& type);

    int CountNewNotifications() const;
    void MarkAsOutdatedNotify();

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    /// Nothing for a badge that only counts.
    Boxed CurrentKey() const;
    bool CheckIsNotificationTarget();
    bool IsOnScreen() const;
    Task<> RebindSoon();
    void Recheck();
    void OnUpdateNotifications();

    MarkAsOutdatedType _markAsOutdatedType = MarkAsOutdatedType::JustCounter;
    UINotificationType _notificationType = UINotificationType::None;
    std::string _keyWord = "Unlock";
    std::string _keyMember;  // of the nearest view model that has it; without one the key is fixed
    EntityType _entityTypeKey;

    std::optional<BoundMember> _keyGetter;
    Boxed _checkedKey;
    float _timeVisible = 0;
    bool _isNotificationTarget = false;
};

}  // namespace lobby_ui
