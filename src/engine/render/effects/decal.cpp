/*
 * Makes one rectangle in its object's xy plane, facing back along the object's forward axis;
 * bounds and triangles both go through the world matrix, so the object's scale enlarges the
 * picture.
 */
#include "engine/render/effects/decal.h"

#include "engine/types/type_builder.h"

namespace engine {

void Decal::Describe(TypeBuilder<Decal>& type) {
    type.Base<EffectRenderer>().Field("size", &Decal::Size).Field("color", &Decal::Tint);
}

Bounds Decal::WorldBounds() const {
    return Bounds{Vec3(0), Vec3(Size / 2.0f, 0)}.Transformed(Owner().WorldMatrix());
}

void Decal::AddTriangles(const Viewpoint&, Mesh& mesh) const {
    const Mat4& world = Owner().WorldMatrix();
    AddPatch(Owner().Position(), MultiplyVector(world, kRight * (Size.x / 2)),
             MultiplyVector(world, kUp * (Size.y / 2)), -Owner().Forward(), Tint, mesh);
}

}  // namespace engine
