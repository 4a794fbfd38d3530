#pragma once

#include "engine/render/renderer.h"

namespace engine {

struct LodLevel {
    static void Describe(TypeBuilder<LodLevel>& type);

    float MinScreenHeight = 0;  // the share of the picture's height down to which this level is used
    std::vector<Handle<Renderer>> Renderers;
};

/// Shows one of several levels of detail, by how large it looks. While it is disabled, all of them show.
class LodGroup final : public Component {
public:
    static constexpr int kAutomatic = -1;

    static void Describe(TypeBuilder<LodGroup>& type);
    /// The enabled ones.
    static const std::vector<LodGroup*>& All();

    /// Holds it at one level, or with kAutomatic lets go.
    void ForceLod(int level) { _forced = level; }
    /// The number of levels when it is too small for any.
    int LevelFor(const Viewpoint& view) const;
    void SelectFor(const Viewpoint& view);

    void OnEnable() override;
    void OnDisable() override;

    std::vector<LodLevel> Levels;  // the finest first
    float Size = 1;                // metres, before the object's scale
    Vec3 LocalReferencePoint;

private:
    static void Mark(const LodLevel& level, Renderer::Detail detail);

    int _forced = kAutomatic;
};

}  // namespace engine
