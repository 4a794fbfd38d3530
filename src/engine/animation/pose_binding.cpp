/*
 * Resolves animation channels to objects and component fields once, then copies poses into them as
 * Vec4 values. The constructor looks up a channel's target, binds its field if it has one and
 * reads the present value into the rest pose. Slot, rest value and pose entry share the channel's
 * index, so a pose given to Write needs a value for each channel in the same order. Animation
 * events go another way: CallAnimationEvent looks the method up by name on the object's components
 * at each call.
 */
#include "engine/animation/pose_binding.h"

#include <cstring>

#include "engine/animation/animation_file.h"
#include "engine/text/format.h"

namespace engine {
namespace {

// The number of floats to copy, so 3 for a Vec3. Zero tells Slot::Read and Slot::Write to go
// through the integer access of the field instead.
int FloatCountOf(const MetaType& type) {
    for (const std::type_info* id : {&typeid(float), &typeid(Vec2), &typeid(Vec3), &typeid(Vec4), &typeid(Color)}) {
        if (*type.Id == *id) return static_cast<int>(type.Size / sizeof(float));
    }
    if (type.Kind == ETypeKind::Bool || type.Kind == ETypeKind::Integer) return 0;
    throw std::invalid_argument("A field of the type " + type.Name + " cannot be animated");
}

// An empty target means the root itself. FindDeep is asked only when the path leads nowhere, and a
// null result leaves the slot without an object.
Object* FindAnimated(Object& root, std::string_view target) {
    if (target.empty()) return &root;
    Object* byPath = root.Find(target);
    return byPath ? byPath : root.FindDeep(target);
}

}  // namespace

PoseBinding::PoseBinding(Object& root, std::span<const AnimationChannel> channels) {
    for (const AnimationChannel& channel : channels) {
        Slot slot{.property = channel.Property};
        // A parameter channel gets no object but still takes a slot, so that the indices stay in
        // step with the pose.
        if (channel.Property != EAnimatedProperty::Parameter) slot.object = FindAnimated(root, channel.Target);
        if (slot.object && channel.Property == EAnimatedProperty::Field) slot.BindField(channel.Member);
        // Must follow BindField, because Read uses the field's address and float count.
        _rest.push_back(slot.Read());
        _slots.push_back(slot);
    }
}

void PoseBinding::Write(const AnimationPose& pose) const {
    for (size_t channel = 0; channel < _slots.size(); ++channel) _slots[channel].Write(pose[channel]);
}

// Splits at the first dot: "Lamp.color" looks for the field "color" on a component of the type
// "Lamp". The first component of that type with metadata decides; if it lacks the field, this
// throws without trying a second one.
void PoseBinding::Slot::BindField(std::string_view member) {
    const size_t dot = member.find('.');
    for (const auto& candidate : object->Components()) {
        if (candidate->TypeName() != member.substr(0, dot) || !candidate->Meta()) continue;
        component = candidate.get();
        field = candidate->Meta().Field(member.substr(dot + 1));
        break;
    }
    if (!field) throw std::invalid_argument(Format("{0} has no {1} to animate", object->Path(), member));
    floatCount = FloatCountOf(*field.Type);
}

Vec4 PoseBinding::Slot::Read() const {
    // Without an object a rotation rests at the identity, since four zeros are no rotation.
    if (!object) return property == EAnimatedProperty::Rotation ? AsValue(Quat()) : Vec4(0);
    switch (property) {
        case EAnimatedProperty::Position: return {object->LocalPosition(), 0};
        case EAnimatedProperty::Rotation: return AsValue(object->LocalRotation());
        case EAnimatedProperty::Scale: return {object->LocalScale(), 0};
        case EAnimatedProperty::Active: return Vec4(object->ActiveSelf());
        default: break;
    }
    // With a float count of 0 the number travels in x, and the memcpy below copies no bytes.
    Vec4 value(floatCount == 0 ? static_cast<float>(field.Integer()) : 0);
    std::memcpy(&value.x, field.Address, floatCount * sizeof(float));
    return value;
}

void PoseBinding::Slot::Write(Vec4 value) const {
    Object* target = object;
    if (!target) return;
    switch (property) {
        case EAnimatedProperty::Position: return target->SetLocalPosition(Vec3(value));
        case EAnimatedProperty::Rotation: return target->SetLocalRotation(AsRotation(value));
        case EAnimatedProperty::Scale: return target->SetLocalScale(Vec3(value));
        // Blending can leave a fraction here: 0.4 rounds to inactive, 0.6 to active.
        case EAnimatedProperty::Active: return target->SetActive(RoundToInt(value.x) != 0);
        default: break;
    }
    // The field's address points into the component, so the handle is tested before anything is
    // written through it.
    if (!component) return;
    if (floatCount == 0) field.SetInteger(RoundToInt(value.x));
    std::memcpy(field.Address, &value.x, floatCount * sizeof(float));
}

void CallAnimationEvent(Object& object, const AnimationEvent& event) {
    const std::vector<Component*> all = object.GetAll<Component>();
    // A called method may remove components, so the loop runs over its own list of handles and
    // tests each one before use.
    for (const Handle<Component>& component : std::vector<Handle<Component>>(all.begin(), all.end())) {
        const MetaValue self = component ? component->Meta() : MetaValue();
        if (!self) continue;
        const std::vector<BoundMethod> methods = self.Type->FindMethods(self.Address, event.Name, EMethodRole::Command);
        if (methods.empty()) continue;
        std::vector<std::any> arguments;
        // Each parameter is parsed from the same text, so a method that takes two gets the event's
        // argument twice.
        for (const ValueShape& shape : methods.front().Method->Parameters)
            arguments.push_back(shape.Parse(event.Argument));
        Guarded(event.Name, [&] { methods.front()(arguments); });
    }
}

}  // namespace engine
