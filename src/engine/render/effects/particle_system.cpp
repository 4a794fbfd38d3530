/*
 * Moves, ages and emits particles in LateUpdate, and draws one quad for each towards the camera.
 * The playback calls reach every system under the owner, whereas LateUpdate advances just its own.
 * EmitFor runs a clock that starts at minus the delay and emits from 0 up to the duration, then
 * wraps or stops. Particles are stored in world space or in the object's space, as WorldSpace
 * says, and Emit, Move and ParticlesToWorld must agree on which.
 */
#include "engine/render/effects/particle_system.h"

#include "engine/random.h"
#include "engine/types/type_builder.h"

namespace engine {
namespace {

constexpr Vec3 kEarthGravity{0, -9.81f, 0};

/// A stream of their own, so that what is shown never changes how a seeded game goes.
struct ParticleChance {
    RandomStream Stream{1};
};

float DrawBetween(float low, float high) {
    return LerpUnclamped(low, high, Service<ParticleChance>().Stream.Value());
}

float DrawFrom(Vec2 range) {
    return DrawBetween(range.x, range.y);
}

/// Evenly from the directions within `angle` degrees of +z.
Vec3 DrawDirection(float angle) {
    // Slices of a sphere of equal height have equal area, so an even z gives even directions; an
    // even angle would crowd them around the axis. At 180 degrees z runs from -1 to 1, the whole
    // sphere.
    const float z = DrawBetween(std::cos(angle * kDegToRad), 1);
    const float around = DrawBetween(0, 2 * kPi);
    return {Vec2(std::cos(around), std::sin(around)) * std::sqrt(std::max(1 - z * z, 0.0f)), z};
}

}  // namespace

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
    type.Base<EffectRenderer>()
        .Field("playOnAwake", &ParticleSystem::PlayOnAwake)
        .Field("loop", &ParticleSystem::Loop)
        .Field("duration", &ParticleSystem::Duration)
        .Field("delay", &ParticleSystem::Delay)
        .Field("burst", &ParticleSystem::Burst)
        .Field("rate", &ParticleSystem::Rate)
        .Field("maxParticles", &ParticleSystem::MaxParticles)
        .Field("lifetime", &ParticleSystem::Lifespan)
        .Field("speed", &ParticleSystem::Speed)
        .Field("size", &ParticleSystem::Size)
        .Field("endSize", &ParticleSystem::EndSize)
        .Field("spin", &ParticleSystem::Spin)
        .Field("color", &ParticleSystem::StartColor)
        .Field("endColor", &ParticleSystem::EndColor)
        .Field("shape", &ParticleSystem::Shape)
        .Field("angle", &ParticleSystem::ConeAngle)
        .Field("radius", &ParticleSystem::Radius)
        .Field("box", &ParticleSystem::Box)
        .Field("gravity", &ParticleSystem::Gravity)
        .Field("drag", &ParticleSystem::Drag)
        .Field("worldSpace", &ParticleSystem::WorldSpace)
        .Field("stretch", &ParticleSystem::Stretch)
        .Field("destroyWhenDone", &ParticleSystem::DestroyWhenDone)
        .Callable("Play", &ParticleSystem::Play)
        .Callable("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Play() {
    for (auto* system : Owner().GetAllInChildren<ParticleSystem>()) {
        // The exchange ends the pause either way; only a system that was not paused starts over.
        if (!std::exchange(system->_paused, false)) system->Restart();
    }
}

void ParticleSystem::Simulate(float seconds) {
    constexpr float kStep = 1.0f / 60;  // s, as a frame would move them
    for (auto* system : Owner().GetAllInChildren<ParticleSystem>()) {
        system->Restart();
        // The last step is the remainder: 0.04 s runs as two steps of 1/60 s and one of about
        // 0.0067 s.
        for (float left = seconds; left > 0; left -= kStep) {
            const float step = std::min(left, kStep);
            system->Move(step);
            if (system->_emitting) system->EmitFor(step);
        }
        system->_paused = true;
    }
}

void ParticleSystem::Pause() {
    for (auto* system : Owner().GetAllInChildren<ParticleSystem>()) system->_paused = true;
}

void ParticleSystem::Stop() {
    for (auto* system : Owner().GetAllInChildren<ParticleSystem>()) system->_emitting = false;
}

void ParticleSystem::Clear() {
    for (auto* system : Owner().GetAllInChildren<ParticleSystem>()) system->_particles.clear();
}

bool ParticleSystem::IsAlive() const {
    return std::ranges::any_of(Owner().GetAllInChildren<ParticleSystem>(), &ParticleSystem::IsPlaying);
}

void ParticleSystem::Restart() {
    _emitting = true;
    _burstDue = true;
    _time = -Delay;
    _owed = 0;
}

void ParticleSystem::OnEnable() {
    EffectRenderer::OnEnable();
    if (PlayOnAwake) Restart();
}

void ParticleSystem::OnDisable() {
    EffectRenderer::OnDisable();
    _emitting = false;
    _particles.clear();
}

void ParticleSystem::LateUpdate() {
    if (_paused) return;
    // New particles come after the move, so that even a flash shorter than a frame is drawn once.
    Move(Time::Delta());
    if (_emitting) EmitFor(Time::Delta());
    // The test of `_time` keeps a system that has never been played from destroying its object
    // before its first Play.
    if (DestroyWhenDone && _time > 0 && !IsAlive()) Owner().Destroy();
}

void ParticleSystem::Move(float seconds) {
    if (_particles.empty()) return;
    // Particles in the object's space need gravity turned into its axes, so that it still pulls
    // down in the world.
    const Vec3 pull = (WorldSpace ? kEarthGravity : Owner().InverseTransformDirection(kEarthGravity)) * Gravity;
    // The exponential makes drag independent of the frame rate: two half steps keep the same share
    // of speed as one whole step.
    const float keptSpeed = std::exp(-Drag * seconds);
    for (Particle& particle : _particles) {
        particle.Velocity = (particle.Velocity + pull * seconds) * keptSpeed;
        particle.Position += particle.Velocity * seconds;
        particle.Angle += particle.Spin * seconds;
        particle.Age += seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });
}

void ParticleSystem::EmitFor(float seconds) {
    const float from = std::max(_time, 0.0f);
    _time += seconds;
    if (_time < 0) return;
    if (std::exchange(_burstDue, false)) Emit(Burst);
    // Only time after the delay counts, and without Loop only time up to Duration. At Rate 30 and
    // 60 frames a second each frame owes 0.5, so a particle comes out every second frame.
    _owed += Rate * ((Loop ? _time : std::min(_time, Duration)) - from);
    Emit(Truncate(_owed));
    _owed -= std::floor(_owed);

    if (_time < Duration) return;
    _emitting = _burstDue = Loop;
    // Keeps the overshoot: with a Duration of 1, 1.02 becomes 0.02. The rate has already paid for
    // that part, and the next call counts on from there. A Duration of 0 must not reach fmod,
    // which would give NaN.
    if (Loop) _time = Duration > 0 ? std::fmod(_time, Duration) : 0;
}

// In world space the object's scale goes into size and speed at birth; in its own space it is
// applied when drawing. Particles over MaxParticles are dropped, not put off.
void ParticleSystem::Emit(int count) {
    const Mat4 toParticles = WorldSpace ? Owner().WorldMatrix() : Mat4();
    for (int i = 0; i < count && ParticleCount() < MaxParticles; ++i) {
        const Ray launch = DrawLaunch();
        _particles.push_back({.Position = MultiplyPoint(toParticles, launch.Origin),
                              .Velocity = MultiplyVector(toParticles, launch.Direction * DrawFrom(Speed)),
                              .Size = DrawFrom(Size) * Length(Vec3(toParticles[0])),
                              .Angle = DrawBetween(0, 360),
                              .Spin = DrawFrom(Spin),
                              .Lifetime = DrawFrom(Lifespan)});
    }
}

Ray ParticleSystem::DrawLaunch() const {
    if (Shape == ParticleShape::Box) {
        return {Box * Vec3{DrawBetween(-0.5f, 0.5f), DrawBetween(-0.5f, 0.5f), DrawBetween(-0.5f, 0.5f)}, kForward};
    }
    const bool isSphere = Shape == ParticleShape::Sphere;
    const Vec3 direction = DrawDirection(isSphere ? 180 : ConeAngle);
    // From a sphere, particles fly straight away from the centre. For a cone, dropping z puts the
    // start on a disc across its axis, chosen apart from the direction of flight.
    const Vec3 outwards = isSphere ? direction : Vec3(Vec2(DrawDirection(90)), 0);
    return {outwards * (Radius * std::sqrt(DrawBetween(0, 1))), direction};
}

Mat4 ParticleSystem::ParticlesToWorld() const {
    return WorldSpace ? Mat4() : Owner().WorldMatrix();
}

Bounds ParticleSystem::WorldBounds() const {
    if (_particles.empty()) return {Owner().Position(), Vec3(0)};
    Bounds bounds{_particles[0].Position, Vec3(0)};
    for (const Particle& particle : _particles) {
        // Covers the larger of the start and end sizes, plus the full length of the streak behind
        // the particle.
        const float reach = particle.Size * std::max(EndSize, 1.0f) + Length(particle.Velocity) * Stretch;
        bounds.Encapsulate(Bounds{particle.Position, Vec3(reach)});
    }
    return bounds.Transformed(ParticlesToWorld());
}

void ParticleSystem::AddTriangles(const Viewpoint& view, Mesh& mesh) const {
    const Mat4 toWorld = ParticlesToWorld();
    const float scale = Length(Vec3(toWorld[0]));
    const Vec3 toEye = Cross(view.Up, view.Right);
    for (const Particle& particle : _particles) {
        const float age = InverseLerp(0, particle.Lifetime, particle.Age);
        const float half = particle.Size * Lerp(1, EndSize, age) * scale / 2;
        const Vec3 streak = ProjectOnPlane(MultiplyVector(toWorld, particle.Velocity), toEye) * (Stretch / 2);
        const float angle = particle.Angle * kDegToRad;
        Vec3 along = Normalized(streak);
        // Without a streak the particle's own angle turns the picture; with one, the flight
        // direction does and the spin does not show.
        if (along == Vec3(0)) along = view.Right * std::cos(angle) + view.Up * std::sin(angle);
        // Moving the centre back by `streak` and lengthening the half side by as much leaves the
        // front edge in place. At speed 4 across the view and Stretch 0.5, the tail reaches 2 m
        // further back.
        AddPatch(MultiplyPoint(toWorld, particle.Position) - streak, along * half + streak, Cross(along, toEye) * half,
                 Normalized(toEye + kUp), Lerp(StartColor, EndColor, age), mesh);
    }
}

}  // namespace engine
