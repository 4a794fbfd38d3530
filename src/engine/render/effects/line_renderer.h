#pragma once

#include <deque>

#include "engine/render/effects/effect_renderer.h"

namespace engine {

/// Base of the bands whose width and colour run from one end to the other.
class RibbonRenderer : public EffectRenderer {
public:
    static void Describe(TypeBuilder<RibbonRenderer>& type);

    Bounds WorldBounds() const final { return BoundsOf(Knots()); }

    float Width = 0.05f;
    float EndWidth = 0.05f;
    Color StartColor = Color::White();
    Color EndColor = Color::White();

protected:
    using EffectRenderer::EffectRenderer;

    virtual std::vector<Knot> Knots() const = 0;
    Knot KnotAt(Vec3 position, float share) const;

private:
    void AddTriangles(const Viewpoint& view, Mesh& mesh) const final { AddRibbon(Knots(), view, mesh); }
};

/// A line through objects or, if it has none, through positions in the world.
class LineRenderer final : public RibbonRenderer {
public:
    static void Describe(TypeBuilder<LineRenderer>& type);

    LineRenderer() : RibbonRenderer(BlendMode::Alpha) {}

    std::vector<Handle<Object>> Points;
    std::vector<Vec3> Positions;

private:
    std::vector<Knot> Knots() const override;
};

/// The path that its object has taken lately. It starts afresh when it is enabled.
class TrailRenderer final : public RibbonRenderer {
public:
    static void Describe(TypeBuilder<TrailRenderer>& type);

    TrailRenderer();

    void Clear() { _path.clear(); }

    void OnDisable() override;
    void LateUpdate() override;

    float Seconds = 0.5f;

private:
    struct Step {
        Vec3 Position;
        float Time;
    };

    std::vector<Knot> Knots() const override;

    std::deque<Step> _path;  // the newest first
};

}  // namespace engine
