#include "lobby_ui/toasts/notification_queue.h"

#include "engine/canvas/canvas.h"
#include "engine/log.h"
#include "engine/types/type_builder.h"

namespace lobby_ui {
namespace {

constexpr float kPauseAfterToast = 0.5f;  // s

ELogSeverity SeverityOf(GameNotificationType type) {
    if (type == GameNotificationType::Error) return ELogSeverity::Error;
    return type == GameNotificationType::Warning ? ELogSeverity::Warning : ELogSeverity::Info;
}

}  // namespace

void UINotificationQueue::Describe(TypeBuilder<UINotificationQueue>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_slideFrom", &UINotificationQueue::_slideFrom)
        .Field("_slideTime", &UINotificationQueue::_slideTime)
        .Field("_timeShow", &UINotificationQueue::_timeShow)
        .Field("_useBackAnimationJustOnLast", &UINotificationQueue::_useBackAnimationJustOnLast)
        .Field("_audioIn", &UINotificationQueue::_audioIn)
        .Bindable("Message", &UINotificationQueue::Message)
        .Bindable("KillStreakType", &UINotificationQueue::KillStreakType)
        .Bindable("GameNotificationType", &UINotificationQueue::GameNotificationType);
}

void UINotificationQueue::AddInQ(EKillStreak killStreak, const std::string& message) {
    _qData.push_back({static_cast<int32_t>(killStreak), message});
}

void UINotificationQueue::AddInQ(core::GameNotificationType gameNotificationType, const std::string& message) {
    const DataView toast{static_cast<int32_t>(gameNotificationType), message};
    if (std::find(_qData.begin(), _qData.end(), toast) != _qData.end()) return;
    _qData.push_back(toast);
    EngineLog::Write(SeverityOf(gameNotificationType), "[UINotificationQueue] - AddInQ: " + message);
}

void UINotificationQueue::Awake() {
    _place = RectTransform::Of(Owner()).AnchoredPosition();
}

void UINotificationQueue::OnEnable() {
    StopRoutines();
    _slide.Kill();
    _qData.clear();
    _isShow = false;
    SetPresence(0);
}

void UINotificationQueue::Update() {
    if (_isShow || _qData.empty()) return;
    _currentData = std::move(_qData.front());
    _qData.pop_front();
    _isShow = true;
    StartRoutine(ShowCurrent());
    MakeBindReadyAndRebindAll();
}

Task<> UINotificationQueue::ShowCurrent() {
    if (_audioIn.HasValue()) _audioIn.PlayOneShot(this);
    Slide(0, 1);
    co_await DelayUnscaled(_timeShow);
    if (!_useBackAnimationJustOnLast || _qData.empty()) {
        Slide(1, 0);
        co_await NextFrame();
        co_await DelayUnscaled(kPauseAfterToast);
    }
    _isShow = false;
}

void UINotificationQueue::SetPresence(float presence) {
    Owner().Require<CanvasGroup>().SetAlpha(presence);
    RectTransform::Of(Owner()).SetAnchoredPosition(_place + _slideFrom * (1 - presence));
}

void UINotificationQueue::Slide(float from, float to) {
    _slide.Kill();
    SetPresence(from);
    _slide = Tween::To(this, from, to, _slideTime, [this](float presence) { SetPresence(presence); }).SetUnscaled();
}

}  // namespace lobby_ui
