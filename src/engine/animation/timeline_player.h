#pragma once

#include "engine/animation/animator.h"

namespace engine {

class PoseBinding;

/// Plays one clip on its object from start to end, and holds the last frame.
class TimelinePlayer final : public Component {
public:
    static void Describe(TypeBuilder<TimelinePlayer>& type);

    TimelinePlayer();
    ~TimelinePlayer() override;

    /// The length of the clip in seconds.
    float Duration() const { return _clip ? _clip->Length : 0; }
    float Position() const { return _position; }
    bool IsPlaying() const { return _isPlaying; }

    /// From the start.
    void Play();
    void Stop();
    /// Shows the clip at that time.
    void Seek(float seconds);
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

    Signal<> Stopped;
    bool PlayOnAwake = true;  // whenever it is enabled
    EAnimatorUpdateMode UpdateMode = EAnimatorUpdateMode::Normal;

private:
    std::shared_ptr<const AnimationClip> _clip;
    std::unique_ptr<PoseBinding> _binding;
    float _position = 0;
    bool _isPlaying = false;
};

}  // namespace engine
