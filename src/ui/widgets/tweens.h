#pragma once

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
    bool IsDoing() const { return _tween.IsActive(); }

    void Awake() override { _original = Read(); }
    void OnEnable() override;
    void OnDisable() override { Cancel(); }

protected:
    explicit TweenBase(Vec2 offset) : _offset(offset) {}
    virtual Vec2 Read() const = 0;
    virtual void Write(Vec2 value) = 0;
    /// Where a run's way out is measured from: by default the value when the run starts.
    virtual Vec2 RunBase() const { return Read(); }
    /// Whether a run can start now; it may say why not in the log.
    virtual bool CanRun() { return true; }
    Vec2 Original() const { return _original; }
    /// Takes the present value as the one to come back to.
    void Rebase() { _original = Read(); }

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
    Vec2 _original;
    Tween _tween;
};

/// The opacity of its canvas group, or else of its graphic.
class TweenColorAlpha final : public TweenBase {
public:
    static void Describe(TypeBuilder<TweenColorAlpha>& type);
    TweenColorAlpha() : TweenBase({}) {}

    float GetAlpha() const;
    void OnEnable() override;

private:
    Vec2 Read() const override { return Vec2(GetAlpha()); }
    void Write(Vec2 value) override;
    Vec2 RunBase() const override { return Original(); }
    bool CanRun() override;

    float _offsetAlpha = 0;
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
};

class TweenRectSize final : public VectorTween {
    Vec2 Read() const override;
    void Write(Vec2 value) override;
};

class TweenScale final : public VectorTween {
    Vec2 Read() const override { return Vec2(Owner().LocalScale()); }
    void Write(Vec2 value) override { Owner().SetLocalScale({value, 0}); }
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
