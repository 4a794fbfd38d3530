/*
 * Makes objects from a template file, by way of BuildObjects, or from a live object, by copying
 * its tree. Both ways put the objects together under an inactive root and switch it on as the last
 * step, so that no component wakes up half filled. A copy first creates all objects and components
 * and notes each pair in a CopyMap, and then copies the fields with references passed through that
 * map.
 */
#include "engine/scene/instantiate.h"

#include "engine/scene/object_builder.h"
#include "engine/types/type_builder.h"

namespace engine {
namespace {

void CopyValue(MetaValue to, MetaValue from, const CopyMap& map);

void CopyFields(MetaValue to, MetaValue from, const CopyMap& map) {
    from.ForEachField([&](std::string_view, MetaValue field) {
        // A field lies equally far into both records: one that starts 24 bytes into the source is
        // written 24 bytes into the target. Both values must therefore have the layout of the
        // source's type.
        const ptrdiff_t offset = static_cast<char*>(field.Address) - static_cast<char*>(from.Address);
        CopyValue({field.Type, static_cast<char*>(to.Address) + offset}, field, map);
    });
}

void CopyValue(MetaValue to, MetaValue from, const CopyMap& map) {
    const MetaType& type = *from.Type;
    if (type.Kind == ETypeKind::Reference) {
        type.Refer(to.Address, map.Of(type.Referent(from.Address)));
    } else if (type.Kind == ETypeKind::List) {
        type.Resize(to.Address, type.Count(from.Address));
        for (size_t i = 0; i < type.Count(from.Address); ++i) {
            CopyValue({&type.Element(), type.At(to.Address, i)}, {&type.Element(), type.At(from.Address, i)}, map);
        }
    } else if (type.Kind == ETypeKind::Pointer) {
        const MetaValue pointee = type.Pointee(from.Address);
        // The new pointee gets the type of the source's pointee, not the declared one, so a
        // derived class stays what it is.
        if (pointee) CopyValue(type.Emplace(to.Address, *pointee.Type), pointee, map);
        if (!pointee) type.Reset(to.Address);
    } else {
        // A type without Assign carries over its described fields only.
        if (type.Assign) type.Assign(to.Address, from.Address);
        CopyFields(to, from, map);  // also after a whole copy, for the references among them
    }
}

/// Copies a tree of objects in two passes, since a field may refer to any of them.
class ObjectCopier {
public:
    Object& Copy(const Object& original, Object* parent) {
        Object& copy = Object::Create(original.Name(), nullptr, false);
        try {
            CopyTree(copy, original);
            // The copy is parented only now because the new parent may lie inside the original.
            // Placed there earlier, the copy would be among the children that CopyTree walks.
            copy.SetParent(parent);
            for (const auto& [from, to] : _components) CopyFields(to->Meta(), from->Meta(), _map);
            // The hooks wait until all fields are copied, so that each may read the other
            // components of the copy.
            for (const auto& [from, to] : _components) to->OnCopied(*from, _map);
        } catch (...) {
            copy.DestroyImmediate();
            throw;
        }
        return copy;
    }

private:
    void CopyTree(Object& copy, const Object& original) {
        _map.Copies[&original] = &copy;
        copy.SetTag(original.Tag());
        copy.SetLayer(original.Layer());
        copy.SetLocalPosition(original.LocalPosition());
        copy.SetLocalRotation(original.LocalRotation());
        copy.SetLocalScale(original.LocalScale());
        for (const auto& component : original.Components()) {
            const MetaType* type = component->Meta().Type;
            // A class without a description or a factory cannot be copied; the throw makes Copy
            // destroy what it has built so far.
            if (!type || !type->CreateComponent) {
                throw std::logic_error(component->TypeName() + " on " + original.Path() + " is not registered");
            }
            Component& made = copy.Attach(std::unique_ptr<Component>(type->CreateComponent()));
            made.SetEnabled(component->Enabled());
            _map.Copies[component.get()] = &made;
            _components.emplace_back(component.get(), &made);
        }
        for (const Object* child : original.Children()) {
            // The child gets its own active flag at once. Nothing wakes up, since the root above
            // it is still inactive.
            if (!child->IsDestroyPending()) CopyTree(Object::Create(child->Name(), &copy, child->ActiveSelf()), *child);
        }
    }

    CopyMap _map;
    std::vector<std::pair<Component*, Component*>> _components;  // original and copy
};

}  // namespace

void CopyField(MetaValue to, MetaValue from) {
    // With an empty map each reference maps to itself.
    CopyValue(to, from, CopyMap());
}

Object& Instantiate(std::string_view path, Object* parent, EActivation activation) {
    const auto blueprint = LoadBlueprint(path);
    if (blueprint->Root.Name != "Object") blueprint->Root.Fail("a template needs one Object as its root");
    const BuiltObject built = BuildObjects(*blueprint, parent).front();
    // BuildObjects leaves the root inactive and only reports whether the file wants it active.
    built.Root->SetActive(built.Active && activation == EActivation::AsAuthored);
    return *built.Root;
}

Object& Instantiate(const Object& original, Object* parent, EActivation activation) {
    Object& copy = ObjectCopier().Copy(original, parent);
    copy.SetActive(original.ActiveSelf() && activation == EActivation::AsAuthored);
    return copy;
}

void ObjectTemplate::Describe(TypeBuilder<ObjectTemplate>& type) {
    type.Field("Path", &ObjectTemplate::Path).Field("Original", &ObjectTemplate::Original);
}

Object& ObjectTemplate::Instantiate(Object* parent, EActivation activation) const {
    // The path wins when both fields are set.
    if (!Path.empty()) return engine::Instantiate(Path, parent, activation);
    Object& copy = engine::Instantiate(*Original, parent, EActivation::Inactive);
    // The original's own flag is passed over: with AsAuthored, the copy of an inactive original is
    // active.
    copy.SetActive(activation == EActivation::AsAuthored);
    return copy;
}

}  // namespace engine
