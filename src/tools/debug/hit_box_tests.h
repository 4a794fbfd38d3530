#pragma once

// Components for trying the battle's hit-box casts in a scene.

#include "battle/hit_boxes/transform.h"
#include "engine/scene/object.h"
#include "tools/layer.h"

namespace tools {

/// Stands for one hit-box tree, and remembers which of its colliders was hit last.
class TransformHost final : public Component {
public:
    static void Describe(TypeBuilder<TransformHost>& type);

    /// Made on first use, where the object stands then. It gets a box for each BoxCollider under the object.
    simple_cast::Transform& Root();

    /// With `Draw`, marks the selected collider.
    void LateUpdate() override;

    bool Draw = true;
    Bounds TestBounds;  // set in scenes; nothing reads it
    const simple_cast::Collider* Selected = nullptr;

private:
    std::unique_ptr<simple_cast::Transform> _root;
};

/// Casts a ray along its forward direction at every host, each frame, and draws it: red to a hit, else yellow.
class TestRaycast : public Component {
public:
    void Update() override;
    void OnDisable() override;

protected:
    virtual std::optional<simple_cast::HitResult> Cast(const simple_cast::Transform& root, const Ray& ray) const {
        return root.RaycastHierarchy(ray);
    }

    float _distance = 20;
};

/// The same with a line of limited length.
class TestLinecast final : public TestRaycast {
public:
    static void Describe(TypeBuilder<TestLinecast>& type);

private:
    std::optional<simple_cast::HitResult> Cast(const simple_cast::Transform& root, const Ray& ray) const override;
};

/// Shows the lines of Debug::DrawLine.
class DebugLineView final : public Component {
public:
    void LateUpdate() override;
};

}  // namespace tools
