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
    bool CheckIsNotificationTarget();
    void MarkAsOutdatedNotify();
    /// Whether a source now gives another key than the one last read.
    bool NotificationKeyWasChange() const;
    Task<> RebindWithDelay(float delay);

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    enum class EKeyKind { None, EntityType, Contract, BattleVariant, Lootbox };

    EKeyKind KeyKind() const;
    const std::optional<BoundMember>& GetterOf(EKeyKind kind) const;
    /// The fixed key of the kind, or none for a badge that only counts.
    Boxed FixedKey(EKeyKind kind) const;
    /// From the getter of the kind where the badge reads one, else the fixed key.
    Boxed CurrentKey() const;
    void KeepKey(const Boxed& key);
    bool IsOnScreen() const;
    void OnUpdateNotifications();

    MarkAsOutdatedType _markAsOutdatedType = MarkAsOutdatedType::JustCounter;
    UINotificationType _notificationType = UINotificationType::None;
    std::string _keyWord = "Unlock";
    bool _useSource = false;
    // A source names a member of the nearest view model at or above the badge, as a card's badge reads its card.
    std::string _entityTypeSource;
    EntityType _entityTypeKey;
    std::string _contractNotificationKeySource;
    ContractNotificationKey _contractNotificationKey;
    std::string _battleVariantNotificationKeySource;
    MatchSettingNotificationKey _battleVariantNotificationKey;
    std::string _lootboxNotificationKeySource;
    uint8_t _lootboxNotificationKey = 0;

    // The badges stand on screen-space canvases, whose rectangles are already in pixels: no camera projects them.
    float _timeVisible = 0;
    float _timeOnScreenSpace = 1;  // seconds on screen after which a watched badge is seen
    bool _isNotificationTarget = false;
    std::optional<BoundMember> _getEntityTypeDelegate;
    std::optional<BoundMember> _getContractNotificationKeyDelegate;
    std::optional<BoundMember> _getBattleVariantNotificationKeyDelegate;
    std::optional<BoundMember> _getLootBoxKeyNotificationKeyDelegate;
};

}  // namespace lobby_ui
