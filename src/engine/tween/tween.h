#pragma once

#include "engine/math/math.h"
#include "engine/tasks/task.h"
#include "engine/tween/ease.h"

namespace engine {

class Object;
struct TweenState;

enum class ELoopType : uint8_t { Restart, Yoyo };

/// A value that changes over time, a step in each frame's update. It runs whether or not this handle is kept, and ends
/// with its owner.
///     Tween::To(this, 0.0f, 1.0f, 0.3f, [this](float alpha) { _group->SetAlpha(alpha); }).SetEase(EEase::Linear);
class Tween {
public:
    static constexpr int kEndless = -1;

    Tween() = default;

    /// Calls `apply` with the eased share of the way. With no owner it lasts as long as the run.
    static Tween Run(const Trackable* owner, float seconds, std::function<void(float)> apply);
    /// For numbers, vectors, colours and rotations.
    template <class T, class Setter>
    static Tween To(const Trackable* owner, T from, std::type_identity_t<T> to, float seconds, Setter set) {
        return Run(owner, seconds, [=](float share) { set(share == 1 ? to : Between(from, to, share)); });
    }
    // From where the object is now; it is the owner.
    static Tween MoveLocal(Object& object, Vec3 to, float seconds);
    static Tween Move(Object& object, Vec3 to, float seconds);
    static Tween Rotate(Object& object, Quat to, float seconds);
    static Tween Scale(Object& object, Vec3 to, float seconds);

    /// Kill every tween of that owner, or with that id.
    static void KillOwnedBy(const Trackable* owner, bool complete = false);
    static void KillWithId(const void* id, bool complete = false);

    Tween SetEase(EEase ease) const;
    Tween SetDelay(float seconds) const;
    Tween SetUnscaled(bool unscaled = true) const;
    /// How many times it goes the way; each way back of a yoyo counts.
    Tween SetLoops(int count, ELoopType type = ELoopType::Restart) const;
    Tween SetId(const void* id) const;
    /// Called before the first step, after the delay.
    Tween OnStart(std::function<void()> callback) const;
    Tween OnComplete(std::function<void()> callback) const;

    bool IsActive() const;
    /// Stops it where it is, or with `complete` jumps to its end. Harmless when it is over.
    void Kill(bool complete = false) const;
    /// Ends when the tween completes or is killed. Cancelling kills the tween and throws Cancelled.
    Task<> Completion(CancellationToken token = {}) const;

private:
    explicit Tween(std::shared_ptr<TweenState> state) : _state(std::move(state)) {}

    template <class T>
    static T Between(T from, T to, float share) {
        if constexpr (std::is_same_v<T, Quat>) {
            return Slerp(from, to, share);
        } else if constexpr (std::is_integral_v<T>) {
            return Truncate<T>(RoundHalfEven(LerpUnclamped<double>(from, to, share)));
        } else {
            return LerpUnclamped(from, to, share);
        }
    }

    std::shared_ptr<TweenState> _state;
};

}  // namespace engine
