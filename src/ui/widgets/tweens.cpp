/*
 * Moves a property out by an offset and back again, while subclasses say how it is read, written
 * and remembered. Awake records the resting value, Run chains the way out and the way back through
 * Go, and Cancel stops a run and writes the resting value again. Each run has its own cancellation
 * token, which keeps callbacks of a replaced run from going on. ScalePulseAnim works without this
 * base: it starts an endless tween on enable and undoes it on disable.
 */
#include "ui/widgets/tweens.h"

#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"

namespace ui {

void TweenBase::Describe(TypeBuilder<TweenBase>& type) {
    type.Field("_timeToOffset", &TweenBase::_timeToOffset)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("_easeToOffset", &TweenBase::_easeToOffset)
        .Field("_timeToBase", &TweenBase::_timeToBase)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("_easeToBase", &TweenBase::_easeToBase)
        .Field("_loop", &TweenBase::_loop)
        .Field("_onEnable", &TweenBase::_onEnable)
        .Field("_onEnableDelayStart", &TweenBase::_onEnableDelayStart)
        .With(UnitsAttribute(UnitKind::sec));
}

void TweenBase::Do(float timeOut) {
    timeOut > 0 ? Spawn(RunAfter(timeOut)) : Run();
}

void TweenBase::OnEnable() {
    if (_onEnable) Do(_onEnableDelayStart);
}

Task<> TweenBase::RunAfter(float seconds) {
    co_await Delay(seconds);
    Run();
}

void TweenBase::Run() {
    // This restores the property before RunBase may read it. A position resting at 10 with an
    // offset of 5, interrupted at 13, goes back to 10 first and so heads for 15 and not 18.
    Cancel();
    if (!CanRun()) return;
    _cancellationSource.emplace();
    const CancellationToken token = _cancellationSource->Token();
    _isDoing = true;
    const Vec2 target = RunBase() + _offset;
    SetTarget(target);
    Go(target, _timeToOffset, _easeToOffset, [this, token] {
        // A cancelled run must not start its way back, or it would compete with its successor for
        // the property.
        if (token.IsCancelled()) return;
        Go(Original(), _timeToBase, _easeToBase, [this, token] {
            if (token.IsCancelled()) return;
            // Cleared before a looped Run, whose Cancel then has nothing to kill or restore.
            _isDoing = false;
            // With both times 0 the next run would start within this one, and so on for good.
            if (_loop && IsActiveAndEnabled() && _timeToOffset + _timeToBase > 0) Run();
        });
    });
}

void TweenBase::Go(Vec2 to, float seconds, EEase ease, std::function<void()> then) {
    if (seconds > 0) {
        // Screens open while the game is slowed or stopped (the kill cam, a pause), and a fade on the game's clock
        // would leave them faint or unseen; only the delay before a run counts game time.
        _tween = Tween::To(this, Read(), to, seconds, [this](Vec2 value) { Write(value); })
                     .SetEase(ease)
                     .SetUnscaled()
                     .OnComplete(then);
    } else {
        // Without a duration the value lands at once and the next stage begins within this call,
        // so with only _timeToOffset at 0 the property jumps out and eases back.
        Write(to);
        then();
    }
}

void TweenBase::Cancel() {
    if (_cancellationSource) _cancellationSource->Cancel();
    // An idle object is left alone, so a value set from elsewhere between runs survives a disable.
    if (!std::exchange(_isDoing, false)) return;
    _tween.Kill();
    Write(Original());
}

void TweenColorAlpha::Describe(TypeBuilder<TweenColorAlpha>& type) {
    type.Base<TweenBase>().Field("_offsetAlpha", &TweenColorAlpha::_offsetAlpha);
}

void TweenColorAlpha::FindVisuals() {
    if (!_canvasGroup) _canvasGroup = Owner().Get<CanvasGroup>();
    if (!_graphic) _graphic = Owner().Get<Graphic>();
}

float TweenColorAlpha::GetAlpha() const {
    if (_canvasGroup) return _canvasGroup->Alpha();
    if (_graphic) return _graphic->Alpha();
    throw std::logic_error("[TweenColorAlpha] - DoInternal: Visual component not found");
}

void TweenColorAlpha::Awake() {
    // The base's Awake reads the opacity, and GetAlpha throws while both handles are empty.
    FindVisuals();
    TweenBase::Awake();
}

bool TweenColorAlpha::CanRun() {
    FindVisuals();
    if (_canvasGroup || _graphic) return true;
    Debug::LogError("[TweenColorAlpha] - DoInternal: Visual component not found: {0},", Owner().Name());
    return false;
}

void TweenColorAlpha::OnEnable() {
    // The base knows only _offset, so the scalar field is carried over before a run can start from
    // the base's OnEnable.
    _offset = Vec2(_offsetAlpha);
    // An opacity changed between runs becomes the new resting value. During a run the reading
    // would be a passing one, and the run would then come back to that.
    if (!IsDoing()) Rebase();
    TweenBase::OnEnable();
}

void TweenColorAlpha::Write(Vec2 value) {
    _canvasGroup ? _canvasGroup->SetAlpha(value.x) : _graphic->SetAlpha(value.x);
}

void VectorTween::Describe(TypeBuilder<VectorTween>& type) {
    type.Base<TweenBase>().Field("_offset", &VectorTween::_offset);
}

// The anchored position, unlike the local one, stays right when the parent is resized.
Vec2 TweenPosition::Read() const {
    return RectTransform::Of(Owner()).AnchoredPosition();
}
void TweenPosition::Write(Vec2 value) {
    RectTransform::Of(Owner()).SetAnchoredPosition(value);
    // Depth is flattened to 0 with each write; x and y are read afterwards, so the position just
    // set is kept.
    if (const Vec3 local = Owner().LocalPosition(); local.z != 0) Owner().SetLocalPosition({local.x, local.y, 0});
}

void TweenRectSize::Awake() {
    // Set before the base's Awake, which reads the size through this handle.
    _rectTransform = &RectTransform::Of(Owner());
    TweenBase::Awake();
}

void ScalePulseAnim::Describe(TypeBuilder<ScalePulseAnim>& type) {
    type.Field("_transformForAnim", &ScalePulseAnim::_transformForAnim)
        .Field("_targetValue", &ScalePulseAnim::_targetValue)
        .Field("_duration", &ScalePulseAnim::_duration);
}

void ScalePulseAnim::OnEnable() {
    // An unset target pulses the object itself, rather than failing on every enable.
    if (!_transformForAnim) _transformForAnim = Owner();
    // The target is expected to have a uniform scale, as x alone is kept and OnDisable puts it on
    // every axis.
    _safeTransformScale = _transformForAnim->LocalScale().x;
    Tween::Scale(*_transformForAnim, Vec3(_targetValue), _duration).SetLoops(Tween::kEndless, ELoopType::Yoyo);
}

void ScalePulseAnim::OnDisable() {
    if (!_transformForAnim) return;
    // The endless tween does not finish by itself, and has to be gone before the scale is restored
    // or its next step would overwrite it.
    Tween::KillOwnedBy(_transformForAnim);
    _transformForAnim->SetLocalScale(Vec3(_safeTransformScale));
}

}  // namespace ui
