/*
 * Runs a badge: it finds the key of the thing the badge stands on, asks the notification manager
 * whether that key is news, and shows the cached answer through bindings. Start connects to the
 * manager and resolves the getters, OnEnable schedules the first check, and Update watches for a
 * changed key and times how long the badge is on screen. The fixed key fields double as a memory
 * of the key last read from a getter, and key changes are detected against them. Marking goes to
 * the manager, whose update event brings the result back here.
 */
#include "lobby_ui/badges/notification_binder.h"

#include "engine/canvas/layout/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/types/type_builder.h"

namespace lobby_ui {

namespace {

// OnEnable waits this long before its check, while a key change seen in Update is handled without
// a wait.
constexpr float kSettleSeconds = 0.1f;

/// A getter's value as the key of its kind: slots come from the binding as wide whole numbers.
Boxed KeyOf(const std::any& value) {
    // The pointer form of any_cast gives null on another type, so the tests fall through in turn.
    // The value form at the end throws std::bad_any_cast if the getter returned none of these
    // types.
    if (const auto* type = std::any_cast<EntityType>(&value)) return *type;
    // A slot must leave here as uint8_t, because KeepKey and the manager's loot store test for
    // exactly that type.
    if (const auto* slot = std::any_cast<int64_t>(&value)) return static_cast<uint8_t>(*slot);
    if (const auto* slot = std::any_cast<uint8_t>(&value)) return *slot;
    if (const auto* key = std::any_cast<ContractNotificationKey>(&value)) return *key;
    if (const auto* key = std::any_cast<MatchSettingNotificationKey>(&value)) return *key;
    return std::any_cast<Boxed>(value);
}

}  // namespace

void UINotificationBinder::Describe(TypeBuilder<UINotificationBinder>& type) {
    using Self = UINotificationBinder;
    type.Base<APropertyBindableBehaviour>()
        .Field("_markAsOutdatedType", &Self::_markAsOutdatedType)
        .Field("_notificationType", &Self::_notificationType)
        .Field("_keyWord", &Self::_keyWord)
        .Field("_useSource", &Self::_useSource)
        .Field("_entityTypeSource", &Self::_entityTypeSource)
        .Field("_entityTypeKey", &Self::_entityTypeKey)
        .Field("_contractNotificationKeySource", &Self::_contractNotificationKeySource)
        .Field("_contractNotificationKey", &Self::_contractNotificationKey)
        .Field("_battleVariantNotificationKeySource", &Self::_battleVariantNotificationKeySource)
        .Field("_battleVariantNotificationKey", &Self::_battleVariantNotificationKey)
        .Field("_lootboxNotificationKeySource", &Self::_lootboxNotificationKeySource)
        .Field("_lootboxNotificationKey", &Self::_lootboxNotificationKey)
        .Bindable("CountNewNotifications", &Self::CountNewNotifications)
        .Bindable("IsHaveNewNotifications", [](const Self& badge) { return badge.CountNewNotifications() > 0; })
        .Bindable("IsNotificationTarget", &Self::_isNotificationTarget)
        .Callable("MarkAsOutdatedAction", [](Self& badge) {
            // The command does nothing on a badge that only counts or that is marked by being
            // watched.
            if (badge._markAsOutdatedType != MarkAsOutdatedType::CallBack) return;
            badge.MarkAsOutdatedNotify();
            badge.RebindAll();
        });
}

int UINotificationBinder::CountNewNotifications() const {
    const UINotificationManager* manager = UINotificationManager::Current();
    return manager ? manager->GetCountNewByType(_notificationType) : 0;
}

// The kind chosen here must match the key type that the manager's WithStore expects for the same
// type. Types that only count, such as Arsenal, fall to None and so never have a key.
UINotificationBinder::EKeyKind UINotificationBinder::KeyKind() const {
    using enum UINotificationType;
    switch (_notificationType) {
        case Weapons:
        case Equipment:
        case Perks: return EKeyKind::EntityType;
        case Quests:
        case CubaQuests:
        case HotelQuests:
        case AirportQuests: return EKeyKind::Contract;
        case NewBattleVariant: return EKeyKind::BattleVariant;
        case Loot: return EKeyKind::Lootbox;
        default: return EKeyKind::None;
    }
}

const std::optional<BoundMember>& UINotificationBinder::GetterOf(EKeyKind kind) const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::optional<BoundMember> kNone;
    switch (kind) {
        case EKeyKind::EntityType: return _getEntityTypeDelegate;
        case EKeyKind::Contract: return _getContractNotificationKeyDelegate;
        case EKeyKind::BattleVariant: return _getBattleVariantNotificationKeyDelegate;
        case EKeyKind::Lootbox: return _getLootBoxKeyNotificationKeyDelegate;
        case EKeyKind::None: return kNone;
    }
    return kNone;
}

Boxed UINotificationBinder::FixedKey(EKeyKind kind) const {
    switch (kind) {
        case EKeyKind::EntityType: return _entityTypeKey;
        case EKeyKind::Contract: return _contractNotificationKey;
        case EKeyKind::BattleVariant: return _battleVariantNotificationKey;
        case EKeyKind::Lootbox: return _lootboxNotificationKey;
        case EKeyKind::None: return {};
    }
    return {};
}

Boxed UINotificationBinder::CurrentKey() const {
    const EKeyKind kind = KeyKind();
    const std::optional<BoundMember>& getter = GetterOf(kind);
    // A getter is missing when its source name was left empty, and the fixed key then serves even
    // with _useSource set. Kind None has neither, so the result is an empty Boxed.
    return _useSource && getter ? KeyOf((*getter)()) : FixedKey(kind);
}

// Stores the key in the field of its own type, whatever the badge's kind. Without this,
// NotificationKeyWasChange would stay true after a change and Update would start a new rebind each
// frame.
void UINotificationBinder::KeepKey(const Boxed& key) {
    if (key.Is<EntityType>()) _entityTypeKey = key.As<EntityType>();
    if (key.Is<ContractNotificationKey>()) _contractNotificationKey = key.As<ContractNotificationKey>();
    if (key.Is<MatchSettingNotificationKey>()) _battleVariantNotificationKey = key.As<MatchSettingNotificationKey>();
    if (key.Is<uint8_t>()) _lootboxNotificationKey = key.As<uint8_t>();
}

bool UINotificationBinder::NotificationKeyWasChange() const {
    const EKeyKind kind = KeyKind();
    // If the getter moves from entity 5 to entity 7, the field still holds 5 and this is true
    // until KeepKey stores 7. A badge without a getter never reports a change.
    return _useSource && GetterOf(kind) && !(CurrentKey() == FixedKey(kind));
}

bool UINotificationBinder::CheckIsNotificationTarget() {
    const Boxed key = CurrentKey();
    // Kept before the manager is asked, so the change counts as handled even when there is no
    // manager.
    KeepKey(key);
    UINotificationManager* manager = UINotificationManager::Current();
    return manager && key.HasValue() && manager->IsHaveNewNotificationByKey(_notificationType, key, _keyWord);
}

// Leaves _isNotificationTarget alone; the manager's event updates it through
// OnUpdateNotifications.
void UINotificationBinder::MarkAsOutdatedNotify() {
    const Boxed key = CurrentKey();
    UINotificationManager* manager = UINotificationManager::Current();
    if (manager && key.HasValue()) manager->MarkAsOutdatedNotificationByKey(_notificationType, key, _keyWord);
}

void UINotificationBinder::OnEnable() {
    StartRoutine(RebindWithDelay(kSettleSeconds));
}

Task<> UINotificationBinder::RebindWithDelay(float delay) {
    if (delay > 0) co_await Delay(delay);
    // The flag must be fresh before the rebind, which shows it. The timer restarts so that a new
    // key has to earn its full time on screen.
    _isNotificationTarget = CheckIsNotificationTarget();
    _timeVisible = 0;
    MakeBindReadyAndRebindAll();
}

void UINotificationBinder::Start() {
    if (auto* manager = UINotificationManager::Current())
        manager->OnUpdateNotifications.Connect(this, &UINotificationBinder::OnUpdateNotifications);
    // A badge with a fixed key needs only the connection above.
    if (!_useSource) return;
    const auto build = [this](const std::string& member, std::optional<BoundMember>& getter) {
        if (member.empty()) return;
        Component* source = BoundMember::NearestOwner(Owner(), member, EMethodRole::Getter);
        // A source that is named but not found is an error, not a reason to use the fixed key.
        if (!source) throw std::logic_error("No view model above " + Owner().Path() + " has " + member);
        // The filter accepts any method, so a getter with an unsuitable value type is noticed only
        // when KeyOf reads it.
        getter = BoundMember::Find({source, member, ""}, EMethodRole::Getter, Owner(),
                                   [](const MetaMethod&) { return true; });
    };
    // All four are resolved whatever the badge's type, so a named source that cannot be found
    // throws even if this type would not read it.
    build(_entityTypeSource, _getEntityTypeDelegate);
    build(_contractNotificationKeySource, _getContractNotificationKeyDelegate);
    build(_battleVariantNotificationKeySource, _getBattleVariantNotificationKeyDelegate);
    build(_lootboxNotificationKeySource, _getLootBoxKeyNotificationKeyDelegate);
}

void UINotificationBinder::OnUpdateNotifications() {
    // The flag changes even when the rebind below is skipped, and that stops the timing in Update
    // while the badge still looks new.
    _isNotificationTarget = CheckIsNotificationTarget();
    // A badge that has just been watched stays until it is shown anew.
    if (_isNotificationTarget || _markAsOutdatedType != MarkAsOutdatedType::Watched) MakeBindReadyAndRebindAll();
}

bool UINotificationBinder::IsOnScreen() const {
    // Only the centre counts, edges included: on a screen 1920 wide, a centre at x 1920 is on
    // screen and one at 1921 is not.
    const Vec2 centre = RectTransform::Of(Owner()).ScreenRect().Center();
    return centre.x >= 0 && centre.y >= 0 && centre.x <= static_cast<float>(Screen::Width()) &&
           centre.y <= static_cast<float>(Screen::Height());
}

void UINotificationBinder::Update() {
    if (NotificationKeyWasChange()) StartRoutine(RebindWithDelay(0));
    if (!_isNotificationTarget || _markAsOutdatedType != MarkAsOutdatedType::Watched) {
        if (!_isNotificationTarget) _timeVisible = 0;
        return;
    }
    if (!IsOnScreen()) {
        // The time must be unbroken: 0.9 seconds followed by one frame off screen starts again
        // from zero.
        _timeVisible = 0;
        return;
    }
    _timeVisible += Time::Delta();
    // With frames of 0.25 seconds the fourth one reaches the limit of 1. Once the manager's event
    // clears the flag, the next Update returns early, so the mark is not repeated.
    if (_timeVisible >= _timeOnScreenSpace) MarkAsOutdatedNotify();
}

}  // namespace lobby_ui
