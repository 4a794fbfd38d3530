/*
 * Carries a bound value into the position, rotation, scale or size of a target. A class reads its
 * member through the getter, or picks between two fixed values with Chosen, and hands the result
 * to the target in Bind. ReportingBinder adds the way back from target to member.
 * LayoutElementMinWidthBooleanBinder glides to its value instead of setting it at once.
 */
#include "engine/canvas/layout/layout.h"
#include "ui/binders/binder_families.h"

namespace ui {
namespace {

/// Adds a report of the target's vector to the member in every frame, if the member can be written.
template <class Binder>
class ReportingBinder : public Binder {
public:
    void Awake() override {
        Binder::Awake();
        this->Init(_setter, false);
    }
    void Update() override {
        // Runs whether or not the value has changed, so a member set from code must be rebound
        // before the next Update, or the target's old value overwrites it.
        if (_setter) _setter(Current());
    }

private:
    virtual Vec3 Current() const = 0;

    MemberWriter<Vec3> _setter;
};

class AnchoredPositionBinder final : public ReportingBinder<TargetBinder<Vec3, RectTransform, "_rectTransform">> {
    void Bind(bool) override { _target->SetAnchoredPosition(Vec2(_getter())); }
    // The target has two coordinates, so z is lost on the way: a member of (5, 7, 3) places the
    // target at (5, 7) and is reported back as (5, 7, 0).
    Vec3 Current() const override { return {_target->AnchoredPosition(), 0}; }
};

class AnchoredPositionBooleanBinder final : public ChoiceBinder<Vec3, RectTransform, "_transform"> {
    void Bind(bool) override { _target->SetAnchoredPosition(Vec2(Chosen())); }
};

class LocalPositionBinder final : public TargetBinder<Vec3, Object, "_transform"> {
    void Bind(bool) override { _target->SetLocalPosition(_getter()); }
};

class LocalPositionBooleanBinder final : public ChoiceBinder<Vec3, Object, "_transform"> {
    void Bind(bool) override { _target->SetLocalPosition(Chosen()); }
};

class LocalRotationBinder final : public TargetBinder<Quat, Object, "_targetRect"> {
    void Bind(bool) override {
        constexpr float kSameTurn = 1 - 1e-6f;
        const Quat rotation = _getter();
        // The dot of two unit quaternions is the cosine of half the angle between them, so turns
        // under about 0.16 degrees are skipped. The comparison is with the target's present
        // rotation, so small steps add up until one is written.
        if (glm::dot(rotation, _target->LocalRotation()) <= kSameTurn) _target->SetLocalRotation(rotation);
    }
};

class RotationBinder final : public TargetBinder<Quat, Object, "_targetRect"> {
    void Bind(bool) override { _target->SetRotation(_getter()); }
};

class LocalScaleBinder final : public ReportingBinder<TargetBinder<Vec3, Object, "_transform">> {
    void Bind(bool) override {
        constexpr float kSameScale = 1e-5f;
        const Vec3 scale = _getter();
        if (glm::length(scale - _target->LocalScale()) >= kSameScale) _target->SetLocalScale(scale);
    }
    Vec3 Current() const override { return _target->LocalScale(); }
};

class LocalScaleBooleanBinder final : public ChoiceBinder<Vec3, Object, "_transform"> {
public:
    LocalScaleBooleanBinder() : ChoiceBinder(Vec3(1), Vec3(1)) {}

private:
    void Bind(bool) override { _target->SetLocalScale(Chosen()); }
};

class LocalUniformScaleBinder final : public TargetBinder<float, Object, "_transform"> {
    void Bind(bool) override { _target->SetLocalScale(Vec3(_getter())); }
};

void SetSizeDeltaAlong(RectTransform& rect, int axis, float length) {
    Vec2 size = rect.SizeDelta();
    // Only one axis is replaced: a length of 400 along axis 0 turns (300, 50) into (400, 50).
    size[axis] = length;
    rect.SetSizeDelta(size);
}

template <class Number, int axis>
class LengthBinder : public TargetBinder<Number, RectTransform, "_widget"> {
public:
    static void Describe(TypeBuilder<LengthBinder>& type) {
        type.template Base<TargetBinder<Number, RectTransform, "_widget">>().Field("_multiplier",
                                                                                   &LengthBinder::_multiplier);
    }

private:
    // The product is a float even for a whole member: 3 times a multiplier of 1.5 gives a length
    // of 4.5.
    void Bind(bool) override { SetSizeDeltaAlong(*this->_target, axis, this->_getter() * _multiplier); }

    float _multiplier = 1;
};

class RectTransformWidthBinder final : public LengthBinder<float, kHorizontal> {};

class RectTransformWidthInt32Binder final : public LengthBinder<int, kHorizontal> {
public:
    static void Describe(TypeBuilder<RectTransformWidthInt32Binder>& type) {
        type.Base<LengthBinder>()
            .Callable("SetWidth400", [](RectTransformWidthInt32Binder& self) { self.SetWidth(400); })
            .With(ExposeMethodAttribute{})
            .Callable("SetWidth1400", [](RectTransformWidthInt32Binder& self) { self.SetWidth(1400); })
            .With(ExposeMethodAttribute{});
    }

private:
    /// For the content tools, before the binder has woken up to find its rectangle.
    void SetWidth(float width) {
        if (!_target) _target = &RectTransform::Of(Owner());
        SetSizeDeltaAlong(*_target, kHorizontal, width);
    }
};
class RectTransformHeightBinder final : public LengthBinder<float, kVertical> {};
class RectTransformHeightInt32Binder final : public LengthBinder<int, kVertical> {};

class RectTransformHeightBooleanBinder final : public ChoiceBinder<float, RectTransform, "_widget"> {
public:
    RectTransformHeightBooleanBinder() : ChoiceBinder(1, 1) {}

private:
    void Bind(bool) override { SetSizeDeltaAlong(*_target, kVertical, Chosen()); }
};

class LayoutElementMinWidthBooleanBinder final
    : public GlidingBinder<ChoiceBinder<float, LayoutElement, "_layoutElement">> {
public:
    static void Describe(TypeBuilder<LayoutElementMinWidthBooleanBinder>& type) {
        type.Base<GlidingBinder>()
            .Field("_reverse", &LayoutElementMinWidthBooleanBinder::_revert)
            .Callable("Test", &LayoutElementMinWidthBooleanBinder::Test)
            .With(ExposeMethodAttribute{});
    }

    /// For a look in the content tools: to the other width.
    void Test() {
        // The comparison is exact, so a width that is neither of the two, as in mid glide, goes to
        // IfTrue: with 200 and 80, a width of 200 leads to 80, and 80 or 120 lead to 200.
        const float current = _target->MinWidth();
        GlideTo(current, current == IfTrue() ? IfFalse() : IfTrue(), [this](float now) { _target->SetMinWidth(now); });
    }

private:
    void Bind(bool) override {
        const float width = Chosen();
        // Started again at each rebind, a glide under a screen that rebinds often would never arrive.
        if (std::exchange(_wanted, width) == width && IsGliding()) return;
        // Starts from the width the element has now, so a flag that flips midway turns back
        // without a jump: on the way from 80 to 200, a flip at 140 glides from 140 to 80.
        GlideTo(_target->MinWidth(), width, [this](float now) { _target->SetMinWidth(now); });
    }

    // The width last asked for by a bind. Its initial 0 may equal the first width, which is why
    // the early return also asks IsGliding: with no glide running, the first bind still sets out.
    float _wanted = 0;
};

}  // namespace

void RegisterTransformBinders(TypeRegistry& registry) {
    registry
        .Add<AnchoredPositionBinder, AnchoredPositionBooleanBinder, LocalPositionBinder, LocalPositionBooleanBinder>()
        .Add<LocalRotationBinder, RotationBinder, LocalScaleBinder, LocalScaleBooleanBinder, LocalUniformScaleBinder>()
        .Add<RectTransformWidthBinder, RectTransformWidthInt32Binder, RectTransformHeightBinder>()
        .Add<RectTransformHeightInt32Binder, RectTransformHeightBooleanBinder, LayoutElementMinWidthBooleanBinder>();
}

}  // namespace ui
