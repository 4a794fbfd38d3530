#pragma once

#include "engine/render/renderer.h"

namespace engine {

/// Base of the renderers that make their own triangles, in world space, for each camera.
class EffectRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<EffectRenderer>& type);

    void AddDrawItems(const Viewpoint& view, std::vector<DrawItem>& items) final;

protected:
    /// A point of a ribbon.
    struct Knot {
        Vec3 Position;
        float Width;
        Color Tint;
    };

    explicit EffectRenderer(BlendMode blend, bool isDecal = false);

    virtual void AddTriangles(const Viewpoint& view, Mesh& mesh) const = 0;
    /// Adds a band that faces the camera and is never too thin to be seen.
    void AddRibbon(std::span<const Knot> knots, const Viewpoint& view, Mesh& mesh) const;
    /// Adds the rectangle `center` ± `right` ± `up`.
    static void AddPatch(Vec3 center, Vec3 right, Vec3 up, Vec3 normal, Color tint, Mesh& mesh);
    Bounds BoundsOf(std::span<const Knot> knots) const;

private:
    const MaterialList& DefaultMaterials() const final;

    std::shared_ptr<Texture> _texture;  // a soft dot if there is none
    BlendMode _blend;
    bool _isDecal;
    bool _lit;
    mutable MaterialList _defaultMaterials;
    Mesh _triangles;
};

}  // namespace engine
