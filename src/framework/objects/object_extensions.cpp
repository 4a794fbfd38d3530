/*
 * Helpers that walk scene objects, copy described fields between components and smooth a rotation.
 */
#include "framework/objects/object_extensions.h"

#include "engine/scene/instantiate.h"
#include "engine/types/meta_type.h"

namespace framework {

void SceneObjectExtensions::SwitchLayerRecursively(Object& object, int currLayer, int newLayer) {
    object.Visit([&](Object& part) {
        if (part.Layer() == currLayer) part.SetLayer(newLayer);
    });
}

void SceneObjectExtensions::CopyOwnFields(Component& source, Component& copy) {
    const MetaValue from = source.Meta();
    const MetaValue to = copy.Meta();
    // Without descriptions on both sides, or when copying onto itself, nothing changes.
    if (!from || !to || &source == &copy) return;
    for (const MetaField& field : from.Type->Fields) {
        // Fields are matched by name, and those that the copy lacks are skipped.
        if (const MetaValue target = to.Field(field.Name)) CopyField(target, from.Field(field.Name));
    }
}

std::string TransformExtensions::GetHierarchyName(const Object* t, int steps) {
    if (!t) throw std::invalid_argument("t");
    if (steps == 1 || !t->Parent()) return t->Name();
    // A count of 0 stays 0 and so climbs to the root, while 2 becomes 1 and stops at the parent.
    return GetHierarchyName(t->Parent(), std::max(steps, 1) - 1) + "/" + t->Name();
}

Quat TransformExtensions::QuaternionSmoothDump(Quat current, Quat target, float& velocity, float smoothTime,
                                               float deltaTime) {
    const float angle = Angle(current, target);
    // Equal rotations would divide by zero below; the negated test catches NaN too.
    if (!(angle > 0)) return target;
    const float remaining = SmoothDampAngle(angle, 0, velocity, smoothTime, deltaTime);
    // If 90 degrees shrink to 72, the step is 1 - 72/90 = 0.2 of the way.
    return Slerp(current, target, 1 - remaining / angle);
}

}  // namespace framework
