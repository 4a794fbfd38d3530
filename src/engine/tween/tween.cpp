/*
 * Runs tweens once per frame. Tween::Run puts a shared TweenState in the RunningTweens service,
 * whose Advance steps it in the update phase until it completes, is killed or cancelled, or loses
 * its owner. Tween handles point to that same state, so the setters change the running tween, and
 * they do nothing on an empty handle.
 */
#include "engine/tween/tween.h"

#include "engine/scene/object.h"

namespace engine {

struct TweenState {
    // An unset owner means the tween depends on none; a set one whose object is gone ends it.
    bool IsActive() const { return !ended && !cancellation.IsCancelled() && (!owner || *owner); }

    void Advance() {
        elapsed += unscaled ? Time::UnscaledDelta() : Time::Delta();
        if (elapsed < delay) return;
        // The callback is taken out before the call, so it runs once. It may kill the tween, hence
        // the second check.
        if (onStart) std::exchange(onStart, nullptr)();
        if (!IsActive()) return;
        // With a delay of 0.5 and 2 seconds a way, an elapsed time of 3 is 1.25 ways, a share of
        // 0.25 when restarting. Zero seconds gives infinity, which completes even an endless
        // tween.
        const float ways = seconds > 0 ? (elapsed - delay) / seconds : kInfinity;
        if (std::isinf(ways) || (loops != Tween::kEndless && ways >= static_cast<float>(loops))) return Complete();
        apply(Eased(ease, loopType == ELoopType::Yoyo ? PingPong(ways, 1) : ways - std::floor(ways)));
    }

    void Complete() {
        // Set first, so that a Kill from within the callbacks does nothing.
        ended = true;
        // An even number of yoyo ways ends at the start. The value bypasses the easing, so it is
        // exactly 0 or 1.
        apply(loopType == ELoopType::Yoyo && loops % 2 == 0 ? 0 : 1);
        // `apply` may have destroyed the owner, so it is checked again.
        if (onComplete && (!owner || *owner)) onComplete();
    }

    std::optional<Handle<const Trackable>> owner;
    float seconds = 0;
    std::function<void(float)> apply;
    std::function<void()> onStart;
    std::function<void()> onComplete;
    CancellationToken cancellation;
    const void* id = nullptr;
    EEase ease = EEase::Unset;
    ELoopType loopType = ELoopType::Restart;
    int loops = 1;
    float delay = 0;
    float elapsed = 0;
    bool unscaled = false;
    bool ended = false;
};

namespace {

struct RunningTweens : Trackable {
    RunningTweens() { FrameLoop::At(EPhase::Update).Connect(this, &RunningTweens::Advance); }

    void Advance() {
        std::erase_if(all, [](const auto& tween) { return !tween->IsActive(); });
        // Iterates over a copy because callbacks may start tweens and so grow `all`; those get
        // their first step in the next pass.
        for (const auto& tween : std::vector(all)) {
            if (tween->IsActive() && !Guarded("Tween", [&] { tween->Advance(); })) tween->ended = true;
        }
    }

    std::vector<std::shared_ptr<TweenState>> all;
};

Task<> AwaitTween(Tween tween, CancellationToken token) {
    if (tween.IsActive()) {
        // Cancellation needs no token here: Completion stored it in the state, where it makes
        // IsActive false. The throw then follows below; a plain kill returns normally.
        co_await Wait([&] { return !tween.IsActive(); }, std::nullopt, {});
    }
    token.ThrowIfCancelled();
}

}  // namespace

Tween Tween::Run(const Trackable* owner, float seconds, std::function<void(float)> apply) {
    auto state = std::make_shared<TweenState>();
    if (owner) state->owner = owner;
    state->seconds = seconds;
    state->apply = std::move(apply);
    return Tween(Service<RunningTweens>().all.emplace_back(std::move(state)));
}

Tween Tween::MoveLocal(Object& object, Vec3 to, float seconds) {
    // The start is read now, not after a delay. The setter holds a bare reference, so the object
    // must also be the owner, which stops the calls once it is gone.
    return To(&object, object.LocalPosition(), to, seconds, [&object](Vec3 value) { object.SetLocalPosition(value); });
}

Tween Tween::Move(Object& object, Vec3 to, float seconds) {
    return To(&object, object.Position(), to, seconds, [&object](Vec3 value) { object.SetPosition(value); });
}

Tween Tween::Rotate(Object& object, Quat to, float seconds) {
    return To(&object, object.Rotation(), to, seconds, [&object](Quat value) { object.SetRotation(value); });
}

Tween Tween::Scale(Object& object, Vec3 to, float seconds) {
    return To(&object, object.LocalScale(), to, seconds, [&object](Vec3 value) { object.SetLocalScale(value); });
}

void Tween::KillOwnedBy(const Trackable* owner, bool complete) {
    for (const auto& state : std::vector(Service<RunningTweens>().all)) {
        if (state->owner && state->owner->Get() == owner) Tween(state).Kill(complete);
    }
}

void Tween::KillWithId(const void* id, bool complete) {
    for (const auto& state : std::vector(Service<RunningTweens>().all)) {
        // Tweens without an id hold null, so a null `id` must match none.
        if (id && state->id == id) Tween(state).Kill(complete);
    }
}

Tween Tween::SetEase(EEase ease) const {
    if (_state) _state->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (_state) _state->delay = seconds;
    return *this;
}

Tween Tween::SetUnscaled(bool unscaled) const {
    if (_state) _state->unscaled = unscaled;
    return *this;
}

Tween Tween::SetLoops(int count, ELoopType type) const {
    if (_state) std::tie(_state->loops, _state->loopType) = std::pair(count, type);
    return *this;
}

Tween Tween::SetId(const void* id) const {
    if (_state) _state->id = id;
    return *this;
}

Tween Tween::OnStart(std::function<void()> callback) const {
    if (_state) _state->onStart = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (_state) _state->onComplete = std::move(callback);
    return *this;
}

bool Tween::IsActive() const {
    return _state && _state->IsActive();
}

void Tween::Kill(bool complete) const {
    if (!IsActive()) return;
    _state->ended = true;
    // The copy keeps the state alive if a callback drops the handle this was called on.
    if (complete) std::shared_ptr(_state)->Complete();
}

Task<> Tween::Completion(CancellationToken token) const {
    if (_state) _state->cancellation = token;
    return AwaitTween(*this, std::move(token));
}

}  // namespace engine
