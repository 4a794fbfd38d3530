/*
 * Plays queued messages one at a time. AddInQ only stores a message; Update takes the front one
 * when nothing is showing, rebinds the view to it and starts the routine that plays its clips. The
 * `_isShow` flag links the two: Update sets it, and the routine clears it to let the next message
 * through.
 */
#include "lobby_ui/toasts/notification_queue.h"

#include "engine/canvas/canvas.h"
#include "engine/frame/time.h"
#include "engine/log.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"

namespace lobby_ui {
namespace {

constexpr float kPauseAfterToast = 0.5f;  // s

// Types other than Error and Warning are logged as Info.
ELogSeverity SeverityOf(GameNotificationType type) {
    if (type == GameNotificationType::Error) return ELogSeverity::Error;
    return type == GameNotificationType::Warning ? ELogSeverity::Warning : ELogSeverity::Info;
}

}  // namespace

void UINotificationQueue::Describe(TypeBuilder<UINotificationQueue>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_animationIn", &UINotificationQueue::_animationIn)
        .Field("_animationOut", &UINotificationQueue::_animationOut)
        .Field("_timeShow", &UINotificationQueue::_timeShow)
        .With(UnitsAttribute(UnitKind::sec))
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
    // Only waiting toasts are compared. The one on screen has already left the queue, so its text
    // can be queued once more.
    if (std::find(_qData.begin(), _qData.end(), toast) != _qData.end()) return;
    _qData.push_back(toast);
    EngineLog::Write(SeverityOf(gameNotificationType), "[UINotificationQueue] - AddInQ: " + message);
}

void UINotificationQueue::Awake() {
    _animation = Owner().Get<Animation>();
}

void UINotificationQueue::OnEnable() {
    // Disabling can cut a toast short, so everything starts afresh here. If `_isShow` stayed true
    // with no routine left to clear it, the queue would never move again. Messages added before
    // enabling are dropped.
    StopRoutines();
    if (_animation) _animation->Stop();
    _qData.clear();
    Owner().Require<CanvasGroup>().SetAlpha(0);
    _isShow = false;
}

void UINotificationQueue::Update() {
    if (!_isShow && !_qData.empty()) {
        // Must be set before the rebind below, since the bound getters read `_currentData`.
        _currentData = std::move(_qData.front());
        _qData.pop_front();
        StartRoutine(ShowCurrent());
        MakeBindReadyAndRebindAll();
        _isShow = true;
    }
    // Both clips keep real time in slow and fast motion alike.
    if (_animation && Time::Scale() > 0) {
        for (const std::string& clip : {_animationIn, _animationOut}) {
            // At half speed the clip runs at 2, which cancels out. A scale of 0 is excluded above
            // because it would divide by zero.
            if (_animation->Has(clip)) _animation->SetSpeed(clip, 1 / Time::Scale());
        }
    }
}

Task<> UINotificationQueue::ShowCurrent() {
    if (_audioIn.HasValue()) _audioIn.PlayOneShot(this);
    PlayFromStart(_animationIn);
    co_await DelayUnscaled(_timeShow);
    // With more messages waiting, the out clip and the pause are skipped and the next Update
    // brings in the next message at once. Only the last of a run plays out.
    if (_useBackAnimationJustOnLast && !_qData.empty()) {
        _isShow = false;
        co_return;
    }
    PlayFromStart(_animationOut);
    co_await NextFrame();
    co_await DelayUnscaled(kPauseAfterToast);
    _isShow = false;
}

void UINotificationQueue::PlayFromStart(const std::string& clip) {
    if (!_animation || !_animation->Has(clip)) return;
    _animation->Rewind(clip);
    _animation->Play(clip);
}

}  // namespace lobby_ui
