/*
 * Supplies the knots from which the base class draws a band facing the camera. A line reads its
 * objects or positions anew whenever knots are wanted, while a trail records its object's path in
 * LateUpdate. KnotAt blends width and colour by a share that grows with the index along a line and
 * with age along a trail.
 */
#include "engine/render/effects/line_renderer.h"

#include "engine/types/type_builder.h"

namespace engine {
namespace {

constexpr float kLeastTrailStep = 0.01f;  // metres

}  // namespace

void RibbonRenderer::Describe(TypeBuilder<RibbonRenderer>& type) {
    type.Base<EffectRenderer>()
        .Field("width", &RibbonRenderer::Width)
        .Field("endWidth", &RibbonRenderer::EndWidth)
        .Field("color", &RibbonRenderer::StartColor)
        .Field("endColor", &RibbonRenderer::EndColor);
}

EffectRenderer::Knot RibbonRenderer::KnotAt(Vec3 position, float share) const {
    return {position, Lerp(Width, EndWidth, share), Lerp(StartColor, EndColor, share)};
}

void LineRenderer::Describe(TypeBuilder<LineRenderer>& type) {
    type.Base<RibbonRenderer>().Field("points", &LineRenderer::Points).Field("positions", &LineRenderer::Positions);
}

std::vector<EffectRenderer::Knot> LineRenderer::Knots() const {
    std::vector<Vec3> path = Points.empty() ? Positions : std::vector<Vec3>();
    // Null points are skipped, which joins their neighbours directly. Positions stay unused even
    // if all the points are null.
    for (const Object* point : Points) {
        if (point) path.push_back(point->Position());
    }
    std::vector<Knot> knots;
    knots.reserve(path.size());
    // The share goes by index and not by distance: three points get 0, 0.5 and 1 however they are
    // spaced.
    for (size_t i = 0; i < path.size(); ++i) knots.push_back(KnotAt(path[i], InverseLerp(0, path.size() - 1, i)));
    return knots;
}

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& type) {
    type.Base<RibbonRenderer>().Field("time", &TrailRenderer::Seconds);
}

TrailRenderer::TrailRenderer() : RibbonRenderer(BlendMode::Additive) {
    EndWidth = 0;
    EndColor = Color::White().WithAlpha(0);
}

void TrailRenderer::OnDisable() {
    RibbonRenderer::OnDisable();
    Clear();
}

void TrailRenderer::LateUpdate() {
    const Vec3 here = Owner().Position();
    // An object at rest adds no steps, so its trail shrinks away behind it.
    if (_path.empty() || Distance(_path.front().Position, here) >= kLeastTrailStep) {
        _path.push_front({here, Time::Now()});
    }
    // One expired step stays, so that the tail fades out and does not jump.
    while (_path.size() > 1 && Time::Now() - _path[_path.size() - 2].Time > Seconds) _path.pop_back();
}

std::vector<EffectRenderer::Knot> TrailRenderer::Knots() const {
    std::vector<Knot> knots;
    knots.reserve(_path.size());
    for (const Step& step : _path) {
        // With Seconds at 0.5, a step 0.25 s old gets share 0.5, halfway to the end width and
        // colour.
        knots.push_back(KnotAt(step.Position, InverseLerp(0, Seconds, Time::Now() - step.Time)));
    }
    return knots;
}

}  // namespace engine
