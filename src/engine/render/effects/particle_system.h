#pragma once

#include "engine/render/effects/effect_renderer.h"

namespace engine {

enum class ParticleShape : uint8_t { Cone, Sphere, Box };

/// Emits, moves and draws small pictures that face the camera. Play, Stop and Clear also reach the systems under its
/// object. docs/rendering.md explains the fields.
class ParticleSystem final : public EffectRenderer {
public:
    static void Describe(TypeBuilder<ParticleSystem>& type);

    ParticleSystem() : EffectRenderer(BlendMode::Alpha) {}

    /// Starts from the beginning, with the next update. Particles that are alive fly on. A paused system goes on from
    /// where it was held instead.
    void Play();
    /// Runs it and the systems under it that many seconds at once, from the beginning, and holds them there: drawn,
    /// but still until Play.
    void Simulate(float seconds);
    /// Holds it and the systems under it as they are until Play.
    void Pause();
    bool IsPaused() const { return _paused; }
    /// Emits no more.
    void Stop();
    void Clear();
    /// Whether this system emits or still has particles.
    bool IsPlaying() const { return _emitting || !_particles.empty(); }
    /// The same, for it or any system under it.
    bool IsAlive() const;
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    Bounds WorldBounds() const override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    bool PlayOnAwake = true;
    bool Loop = false;
    float Duration = 1;
    float Delay = 0;
    int Burst = 0;
    float Rate = 0;
    int MaxParticles = 200;
    Vec2 Lifespan{1, 1};
    Vec2 Speed{1, 1};
    Vec2 Size{0.1f, 0.1f};
    float EndSize = 1;
    Vec2 Spin{0, 0};  // degrees a second
    Color StartColor = Color::White();
    Color EndColor = Color::White().WithAlpha(0);
    ParticleShape Shape = ParticleShape::Cone;
    float ConeAngle = 25;
    float Radius = 0;
    Vec3 Box{1, 1, 1};
    float Gravity = 0;
    float Drag = 0;
    bool WorldSpace = true;
    float Stretch = 0;
    bool DestroyWhenDone = false;

private:
    struct Particle {
        Vec3 Position;
        Vec3 Velocity;
        float Size;
        float Angle;
        float Spin;
        float Lifetime;
        float Age = 0;
    };

    void Restart();
    void Move(float seconds);
    void EmitFor(float seconds);
    void Emit(int count);
    /// Where a new particle starts and which way it flies, in the object's space.
    Ray DrawLaunch() const;
    Mat4 ParticlesToWorld() const;
    void AddTriangles(const Viewpoint& view, Mesh& mesh) const override;

    std::vector<Particle> _particles;
    bool _emitting = false;
    bool _burstDue = false;
    bool _paused = false;
    float _time = 0;  // into the cycle; negative during the delay
    float _owed = 0;  // the fraction of a particle that the rate has not yet paid out
};

}  // namespace engine
