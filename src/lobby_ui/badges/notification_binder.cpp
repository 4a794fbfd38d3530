#include "lobby_ui/badges/notification_binder.h"

#include "engine/canvas/layout/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/types/type_builder.h"

namespace lobby_ui {

void UINotificationBinder::Describe(TypeBuilder<UINotificationBinder>& type) {
    using Self = UINotificationBinder;
    type.Base<APropertyBindableBehaviour>()
        .Field("_markAsOutdatedType", &Self::_markAsOutdatedType)
        .Field("_notificationType", &Self::_notificationType)
        .Field("_keyWord", &Self::_keyWord)
        .Field("_keyMember", &Self::_keyMember)
        .Field("_entityTypeKey", &Self::_entityTypeKey)
        .Bindable("CountNewNotifications", &Self::CountNewNotifications)
        .Bindable("IsHaveNewNotifications", [](const Self& badge) { return badge.CountNewNotifications() > 0; })
        .Bindable("IsNotificationTarget", &Self::_isNotificationTarget)
        .Callable("MarkAsOutdatedAction", [](Self& badge) {
            if (badge._markAsOutdatedType != MarkAsOutdatedType::CallBack) return;
            badge.MarkAsOutdatedNotify();
            badge.RebindAll();
        });
}

int UINotificationBinder::CountNewNotifications() const {
    const UINotificationManager* manager = UINotificationManager::Current();
    return manager ? manager->GetCountNewByType(_notificationType) : 0;
}

Boxed UINotificationBinder::CurrentKey() const {
    if (!_keyGetter) return _entityTypeKey.IsNone() ? Boxed() : Boxed(_entityTypeKey);
    const std::any value = (*_keyGetter)();
    if (const auto* type = std::any_cast<EntityType>(&value)) return *type;
    if (const auto* slot = std::any_cast<int64_t>(&value)) return static_cast<uint8_t>(*slot);
    return std::any_cast<Boxed>(value);
}

bool UINotificationBinder::CheckIsNotificationTarget() {
    _checkedKey = CurrentKey();
    UINotificationManager* manager = UINotificationManager::Current();
    return manager && _checkedKey.HasValue() &&
           manager->IsHaveNewNotificationByKey(_notificationType, _checkedKey, _keyWord);
}

void UINotificationBinder::MarkAsOutdatedNotify() {
    const Boxed key = CurrentKey();
    UINotificationManager* manager = UINotificationManager::Current();
    if (manager && key.HasValue()) manager->MarkAsOutdatedNotificationByKey(_notificationType, key, _keyWord);
}

void UINotificationBinder::OnEnable() {
    StartRoutine(RebindSoon());
}

Task<> UINotificationBinder::RebindSoon() {
    constexpr float kSettleSeconds = 0.1f;
    co_await Delay(kSettleSeconds);
    Recheck();
}

void UINotificationBinder::Recheck() {
    _isNotificationTarget = CheckIsNotificationTarget();
    _timeVisible = 0;
    MakeBindReadyAndRebindAll();
}

void UINotificationBinder::Start() {
    if (auto* manager = UINotificationManager::Current())
        manager->OnUpdateNotifications.Connect(this, &UINotificationBinder::OnUpdateNotifications);
    if (_keyMember.empty()) return;
    Component* source = BoundMember::NearestOwner(Owner(), _keyMember, EMethodRole::Getter);
    if (!source) throw std::logic_error("No view model above " + Owner().Path() + " has " + _keyMember);
    _keyGetter = BoundMember::Find({source, _keyMember, ""}, EMethodRole::Getter, Owner(),
                                   [](const MetaMethod&) { return true; });
}

void UINotificationBinder::OnUpdateNotifications() {
    _isNotificationTarget = CheckIsNotificationTarget();
    // A badge that has just been watched stays until it is shown anew.
    if (_isNotificationTarget || _markAsOutdatedType != MarkAsOutdatedType::Watched) MakeBindReadyAndRebindAll();
}

bool UINotificationBinder::IsOnScreen() const {
    const Vec2 centre = RectTransform::Of(Owner()).ScreenRect().Center();
    return centre.x >= 0 && centre.y >= 0 && centre.x <= static_cast<float>(Screen::Width()) &&
           centre.y <= static_cast<float>(Screen::Height());
}

void UINotificationBinder::Update() {
    constexpr float kWatchSeconds = 1;
    if (_keyGetter && !(CurrentKey() == _checkedKey)) Recheck();
    const bool watched = _isNotificationTarget && _markAsOutdatedType == MarkAsOutdatedType::Watched && IsOnScreen();
    _timeVisible = watched ? _timeVisible + Time::Delta() : 0;
    if (_timeVisible >= kWatchSeconds) MarkAsOutdatedNotify();
}

}  // namespace lobby_ui
