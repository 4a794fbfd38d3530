#pragma once

#include "engine/canvas/canvas_element.h"

namespace engine {

/// Sizes and places rectangles by their content. Only what was marked is laid out, once a frame after the late update.
class Layout {
public:
    static void MarkDirty(Object& object);
    /// Lays out all that is marked now, for code that is about to read sizes.
    static void Flush();
    /// Lays out this object and the layouts that it stands in now.
    static void Rebuild(Object& object);
    /// Counts the layouts made in this run.
    static int RebuildCount();

    static LayoutSize Measure(const RectTransform& rect, int axis);
    static bool IsPlacedByParent(const RectTransform& rect);
};

/// Overrides what its object asks of a layout. A negative value leaves that figure alone. One that does not shrink
/// keeps the size that its content asks for when its line is short, so that the others give way first.
class LayoutElement final : public CanvasElement {
public:
    static void Describe(TypeBuilder<LayoutElement>& type);

    float MinWidth() const { return _minWidth; }
    float MinHeight() const { return _minHeight; }
    float PreferredWidth() const { return _preferredWidth; }
    float PreferredHeight() const { return _preferredHeight; }
    void SetMinWidth(float width) { Set(_minWidth, width); }
    void SetMinHeight(float height) { Set(_minHeight, height); }
    void SetPreferredWidth(float width) { Set(_preferredWidth, width); }
    void SetPreferredHeight(float height) { Set(_preferredHeight, height); }

    void Override(int axis, LayoutSize& size) const;

private:
    void Set(float& field, float value);

    float _minWidth = -1, _minHeight = -1;
    float _preferredWidth = -1, _preferredHeight = -1;
    float _maxWidth = -1, _maxHeight = -1;
    bool _shrinks = true;
};

/// Takes the side that has no given size from the other one. Meant for a rectangle with an "auto" width or height.
class AspectRatioFitter final : public CanvasElement {
public:
    static void Describe(TypeBuilder<AspectRatioFitter>& type);

    /// Width over height.
    float AspectRatio() const { return _ratio; }
    void SetAspectRatio(float ratio);

    void Measure(int axis, LayoutSize& size) const override;

private:
    float _ratio = 1;
};

}  // namespace engine
