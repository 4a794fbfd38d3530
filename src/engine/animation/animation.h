#pragma once

#include "engine/animation/animator.h"

namespace engine {

class PoseBinding;
struct AnimationClip;

/// Plays clips on its object by name, one at a time, each at a speed of its own; the name of a clip is what follows
/// the '#' in its address, or else its file's stem. It runs on the scaled clock, so a clip that must keep real time
/// in slow motion is given the speed 1 / time scale. A clip's events call the callables of their names on the
/// object's components as the clip passes them.
class Animation final : public Component {
public:
    static void Describe(TypeBuilder<Animation>& type);

    Animation();
    ~Animation() override;

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    /// Plays on from where it stands, and stops any other. Throws for a name that it lacks.
    void Play(std::string_view name);
    /// The first clip, from its start: the one that a window plays as it opens. Nothing without clips.
    void Play();
    /// Back to its start, shown as it stands there.
    void Rewind(std::string_view name);
    void Stop();
    bool IsPlaying(std::string_view name) const;
    bool IsPlaying() const { return _playing != nullptr; }
    float Speed(std::string_view name) const;
    /// Seconds.
    float Length(std::string_view name) const;
    void SetSpeed(std::string_view name, float speed);
    void SetSpeedOfAll(float speed);

    void Advance(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Clip;

    void LoadClips() const;
    Clip* Find(std::string_view name) const;
    Clip& Required(std::string_view name) const;
    void Show(Clip& clip) const;

    std::vector<std::string> _clipAddresses;
    mutable std::vector<std::unique_ptr<Clip>> _clips;
    mutable bool _clipsLoaded = false;
    Clip* _playing = nullptr;
};

}  // namespace engine
