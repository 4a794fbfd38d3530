#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "ui/layer.h"

namespace ui {

/// Takes one property of its object to an offset and back. However a run ends, the property is restored.
class TweenBase : public Component {
public:
    static void Describe(TypeBuilder<TweenBase>& type);

    /// Starts a run after that many seconds, in place of the one that is going on then.
    void Do(float timeOut = 0);
    bool IsDoing() const { return _isDoing; }

    void Awake() override { Rebase(); }
    void OnEnable() override;
    void OnDisable() override { Cancel(); }

protected:
    explicit TweenBase(Vec2 offset) : _offset(offset) {}
    virtual Vec2 Read() const = 0;
    virtual void Write(Vec2 value) = 0;
    /// The value that a run comes back to, and the one it goes out to; each kind keeps them under its own names.
    virtual Vec2 Original() const = 0;
    virtual void SetOriginal(Vec2 value) = 0;
    virtual void SetTarget(Vec2 value) = 0;
    /// Where a run's way out is measured from: by default the value when the run starts.
    virtual Vec2 RunBase() const { return Read(); }
    /// Whether a run can start now; it may say why not in the log.
    virtual bool CanRun() { return true; }
    /// Takes the present value as the one to come back to.
    void Rebase() { SetOriginal(Read()); }

    Vec2 _offset;

private:
    Task<> RunAfter(float seconds);
    void Run();
    void Go(Vec2 to, float seconds, EEase ease, std::function<void()> then);
    void Cancel();

    float _timeToOffset = 1, _timeToBase = 1;
    EEase _easeToOffset = EEase::Unset, _easeToBase = EEase::Unset;
    bool _loop = false;
    bool _onEnable = false;
    float _onEnableDelayStart = 0;
    std::optional<CancellationSource> _cancellationSource;  // of the current run; none before the first
    bool _isDoing = false;
    Tween _tween;  // the way that the current run is on
};

/// The opacity of its canvas group, or else of its graphic.
class TweenColorAlpha final : public TweenBase {
public:
    static void Describe(TypeBuilder<TweenColorAlpha>& type);
    TweenColorAlpha() : TweenBase({}) {}

    float GetAlpha() const;
    void Awake() override;
    void OnEnable() override;

private:
    Vec2 Read() const override { return Vec2(GetAlpha()); }
    void Write(Vec2 value) override;
    Vec2 Original() const override { return Vec2(_originalAlpha); }
    void SetOriginal(Vec2 value) override { _originalAlpha = value.x; }
    void SetTarget(Vec2 value) override { _targetAlpha = value.x; }
    Vec2 RunBase() const override { return Original(); }
    bool CanRun() override;
    void FindVisuals();

    float _offsetAlpha = 0;
    Handle<Graphic> _graphic;
    Handle<CanvasGroup> _canvasGroup;
    float _originalAlpha = 0;
    float _targetAlpha = 0;
};

/// Base of the tweens whose `_offset` is a vector.
class VectorTween : public TweenBase {
public:
    static void Describe(TypeBuilder<VectorTween>& type);
    VectorTween() : TweenBase({1, 1}) {}
};

class TweenPosition final : public VectorTween {
    Vec2 Read() const override;
    void Write(Vec2 value) override;
    Vec2 Original() const override { return _originalPos; }
    void SetOriginal(Vec2 value) override { _originalPos = value; }
    void SetTarget(Vec2 value) override { _targetPos = value; }

    Vec2 _originalPos;
    Vec2 _targetPos;
};

class TweenRectSize final : public VectorTween {
public:
    void Awake() override;

private:
    Vec2 Read() const override { return _rectTransform->SizeDelta(); }
    void Write(Vec2 value) override { _rectTransform->SetSizeDelta(value); }
    Vec2 Original() const override { return _originalSize; }
    void SetOriginal(Vec2 value) override { _originalSize = value; }
    void SetTarget(Vec2 value) override { _targetSize = value; }

    Handle<RectTransform> _rectTransform;
    Vec2 _originalSize;
    Vec2 _targetSize;
};

class TweenScale final : public VectorTween {
    Vec2 Read() const override { return Vec2(Owner().LocalScale()); }
    void Write(Vec2 value) override { Owner().SetLocalScale({value, 0}); }
    Vec2 Original() const override { return _originalScale; }
    void SetOriginal(Vec2 value) override { _originalScale = value; }
    void SetTarget(Vec2 value) override { _targetScale = value; }

    Vec2 _originalScale;
    Vec2 _targetScale;
};

/// Pulses an object, by default its own, to another scale and back while it is enabled.
class ScalePulseAnim final : public Component {
public:
    static void Describe(TypeBuilder<ScalePulseAnim>& type);

    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<Object> _transformForAnim;
    float _targetValue = 1;
    float _duration = 1;  // of one way
    float _safeTransformScale = 1;
};

}  // namespace ui
