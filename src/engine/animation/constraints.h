#pragma once

#include "engine/scene/object.h"

namespace engine {

/// Weighs the constraints on its object and below it as one.
class Rig final : public Component {
public:
    static void Describe(TypeBuilder<Rig>& type);

    float Weight = 1;
    bool IsLayerActive = true;
};

/// Lists the rigs of a figure, so that code can reach them by number.
class RigBuilder final : public Component {
public:
    static void Describe(TypeBuilder<RigBuilder>& type);

    /// Throws std::out_of_range.
    Rig& Layer(int index) const { return *Layers.at(index); }

    std::vector<Handle<Rig>> Layers;
};

/// Corrects the pose of an object after the animators have run. Disabling it leaves the object where it is.
class Constraint : public Component {
public:
    static void Describe(TypeBuilder<Constraint>& type);

    void Apply();
    /// Takes the last correction back, unless something else has moved the object since, so that corrections do not
    /// add up on a bone that no clip moves.
    void Undo();

    void OnEnable() override;
    void OnDisable() override;

    float Weight = 1;

protected:
    virtual void Correct(Object& object, float weight) const = 0;

private:
    struct LocalPose {
        Vec3 position;
        Quat rotation;
        bool operator==(const LocalPose&) const = default;
    };

    Object* Constrained();

    Handle<Object> _constrained;
    std::string _bone;
    LocalPose _before;
    std::optional<LocalPose> _after;
};

/// Turns an object so that an axis of it points at the source.
class AimConstraint final : public Constraint {
public:
    static void Describe(TypeBuilder<AimConstraint>& type);

    Handle<Object> Source;

private:
    void Correct(Object& object, float weight) const override;

    Vec3 _aimAxis = kForward;
    float _maxAngle = 180;
};

/// Shifts and turns an object by a fixed amount in its own space.
class OffsetConstraint final : public Constraint {
public:
    static void Describe(TypeBuilder<OffsetConstraint>& type);

private:
    void Correct(Object& object, float weight) const override;

    Vec3 _position;
    Quat _rotation;
};

/// Carries an object along as if it were a child of its sources.
class ParentConstraint final : public Constraint {
public:
    static void Describe(TypeBuilder<ParentConstraint>& type);

    std::vector<Handle<Object>> Sources;
    std::vector<float> SourceWeights;  // 1 for a source that has none
    Vec3 PositionOffset;
    Quat RotationOffset;

private:
    void Correct(Object& object, float weight) const override;
};

}  // namespace engine
