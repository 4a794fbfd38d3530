#pragma once

#include "engine/scene/component.h"
#include "scene/layer.h"

namespace scene {

class PlayerController;

/// For test scenes: fires the pawn's rifle at the mob nearest to its aim, whenever that shot would hit.
class AutoFire final : public Component {
public:
    static void Describe(TypeBuilder<AutoFire>& type);

    void Update() override;

private:
    Handle<PlayerController> _playerController;
    float _snapDistance = 0.2f;  // metres to the side within which it also turns
};

/// The same for any mob within the rifle's range and cone.
class AutoFireRange final : public Component {
public:
    static void Describe(TypeBuilder<AutoFireRange>& type);

    void Update() override;

private:
    Handle<PlayerController> _playerController;
    float _snapDistance = 0.2f;  // read by nothing: within its cone it always turns
};

/// A place in test scenes for marking the mob under the aim. It shows nothing.
class EnemyHighlighter final : public Component {
public:
    static void Describe(TypeBuilder<EnemyHighlighter>& type);

private:
    Handle<PlayerController> _playerController;
};

}  // namespace scene
