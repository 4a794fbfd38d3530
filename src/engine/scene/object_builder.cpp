/*
 * Turns a blueprint into live objects and fills described values from its elements. ObjectBuilder
 * walks the tree, creates objects inactive, attaches their components and lets FieldReader set the
 * fields. FieldReader only notes down a reference, with its field and origin, since the target may
 * not exist yet. Once all objects stand, the builder resolves these notes through ids, child paths
 * or a search upwards. LoadRecord uses FieldReader alone, for data without objects.
 */
#include "engine/scene/object_builder.h"

#include "engine/text/strings.h"
#include "engine/types/type_builder.h"

namespace engine {
namespace {

// Reached through Service, so that registration and every builder share one list.
struct AttributeReaders {
    std::vector<ObjectAttributeReader> All;
};

/// Gives any error of `work` the file and line of `node`.
template <class Work>
void Locating(const BlueprintNode& node, std::string_view what, Work work) {
    try {
        work();
    } catch (const SceneFileError&) {
        // An inner call has already named the closer element, so its position is kept.
        throw;
    } catch (const std::exception& error) {
        node.Fail(std::string(what) + ": " + error.what());
    }
}

/// Fills described values from elements. References wait until all objects exist.
class FieldReader {
public:
    // A reference that waits for its target. Field holds an address inside the value being filled
    // and Where points into the blueprint, so neither may move or go away before Resolve. From is
    // the object at which relative paths start, and Scope is where the search for an id begins.
    struct PendingReference {
        MetaValue Field;
        std::string Text;
        int Scope;
        Object* From;
        const BlueprintNode* Where;
    };

    void ReadRecord(MetaValue record, const BlueprintNode& node, bool isComponent = false) {
        for (const auto& attribute : node.Attributes) {
            // AddComponent handles these two itself. In a plain record they are ordinary field
            // names.
            if (isComponent && (attribute.Name == "id" || attribute.Name == "enabled")) continue;
            ReadText(FieldOf(record, attribute.Name, node), attribute, node);
        }
        const std::vector<MetaField>& fields = record.Type->Fields;
        // A record whose only field is a list may leave out the element for that field. If the
        // field is called Rows, children named Row are read as its items directly, while a first
        // child named Rows is read as the field. Components always have to name the field.
        const bool wrapsList = !isComponent && fields.size() == 1 && fields[0].Type().Kind == ETypeKind::List;
        if (wrapsList && !node.Children.empty() && !record.Field(node.Children[0].Name)) {
            ReadItems(record.Field(fields[0].Name), node);
        } else {
            for (const BlueprintNode& child : node.Children) ReadElement(FieldOf(record, child.Name, child), child);
        }
        // References are still unset at this point, as they wait for Resolve.
        if (record.Type->AfterRead) record.Type->AfterRead(record.Address);
    }

    Object* Current = nullptr;  // whose component is being read
    std::vector<PendingReference> References;

private:
    static MetaValue FieldOf(MetaValue record, const std::string& name, const BlueprintNode& node) {
        const MetaValue field = record.Field(name);
        // A misspelled name is an error and is not skipped.
        if (!field) node.Fail("unknown field " + name + " of " + record.Type->Name);
        return field;
    }

    void ReadText(MetaValue value, const BlueprintNode::Attribute& text, const BlueprintNode& node) {
        const MetaType& type = *value.Type;
        if (type.Kind == ETypeKind::Reference) {
            // An empty text leaves the reference as it is.
            if (!text.Value.empty()) References.push_back({value, text.Value, text.Scope, Current, &node});
        } else if (type.IsA(TypeOf<ObjectTemplate>())) {
            // Original is a reference itself, so this second call ends in the branch above and the
            // object is looked up later. Any other text names a template, which is looked up from
            // the file of this element.
            if (text.Value.empty() || text.Value.starts_with('#')) return ReadText(value.Field("Original"), text, node);
            value.Field("Path").Parse(FindTemplate(text.Value, node));
        } else if (type.Kind == ETypeKind::List && !type.Parser) {
            // A list type with a parser of its own does not come here but takes its text whole, in
            // the last branch.
            const std::vector<std::string> items = SplitItems(text.Value, type.Element());
            Locating(node, text.Name, [&] { type.Resize(value.Address, items.size()); });
            for (size_t i = 0; i < items.size(); ++i) {
                ReadText({&type.Element(), type.At(value.Address, i)}, {text.Name, Trim(items[i]), text.Scope}, node);
            }
        } else if (type.Kind == ETypeKind::Pointer && !type.Parser) {
            // Plain text cannot name a class, so the pointee gets the declared type.
            Locating(node, text.Name, [&] { ReadText(type.Emplace(value.Address, type.Element()), text, node); });
        } else {
            Locating(node, text.Name, [&] { value.Parse(text.Value); });
        }
    }

    // For numbers, "1 2 3" splits at blanks into three items, while "1 2; 3 4" splits at the
    // semicolon into two. Texts and records may hold blanks themselves, so "red car; bus" is two
    // items and "red car" is one. Blank text is an empty list.
    static std::vector<std::string> SplitItems(std::string_view text, const MetaType& item) {
        if (IsBlank(text)) return {};
        const bool mayHoldBlanks = item.Kind == ETypeKind::Text || item.Kind == ETypeKind::Record;
        if (mayHoldBlanks || Contains(text, ";")) return Split(text, ';');
        return SplitAny(text, kWhiteSpace, ESplit::SkipEmpty);
    }

    void ReadElement(MetaValue value, const BlueprintNode& node) {
        const MetaType& type = *value.Type;
        const BlueprintNode::Attribute* text = node.Find("value");
        // If the type has a field called value, the attribute belongs to that field and does not
        // stand for the whole.
        if (text && !value.Field("value")) return ReadText(value, *text, node);
        if (!IsBlank(node.Text)) return ReadText(value, {node.Name, Trim(node.Text), node.Scope}, node);
        if (type.Kind == ETypeKind::List) return ReadItems(value, node);
        if (type.Kind == ETypeKind::Record) return ReadRecord(value, node);
        // An element with nothing in it counts as empty text for the remaining kinds.
        if (type.Kind != ETypeKind::Pointer) return ReadText(value, {node.Name, "", node.Scope}, node);
        // The element of a pointer field may hold a single child named after a fitting class, and
        // that child then describes the pointee. Otherwise the element itself describes a pointee
        // of the declared type.
        const bool namesClass = node.Children.size() == 1 && ClassFor(type, node.Children[0]);
        ReadPointee(value, namesClass ? node.Children[0] : node);
    }

    void ReadItems(MetaValue list, const BlueprintNode& node) {
        const MetaType& type = *list.Type;
        // The list gets its full size before any item is read, because growing it later could move
        // items whose addresses are kept in References.
        Locating(node, node.Name, [&] { type.Resize(list.Address, node.Children.size()); });
        for (size_t i = 0; i < node.Children.size(); ++i) {
            const MetaValue item{&type.Element(), type.At(list.Address, i)};
            if (item.Type->Kind == ETypeKind::Pointer) {
                // In a list the item element names the class itself, with no element around it.
                ReadPointee(item, node.Children[i]);
            } else {
                ReadElement(item, node.Children[i]);
            }
        }
    }

    static const MetaType* ClassFor(const MetaType& pointer, const BlueprintNode& node) {
        // The name must be a registered type and also fit what the pointer may hold; otherwise the
        // caller falls back on the declared type.
        const MetaType* named = TypeRegistry::Current().Find(node.Name);
        return named && named->IsA(pointer.Element()) ? named : nullptr;
    }

    void ReadPointee(MetaValue pointer, const BlueprintNode& node) {
        const MetaType* named = ClassFor(*pointer.Type, node);
        Locating(node, node.Name, [&] {
            ReadElement(pointer.Type->Emplace(pointer.Address, named ? *named : pointer.Type->Element()), node);
        });
    }
};

class ObjectBuilder {
public:
    explicit ObjectBuilder(const Blueprint& blueprint) : _blueprint(blueprint) {}

    std::vector<BuiltObject> Build(Object* parent) {
        const BlueprintNode& root = _blueprint.Root;
        try {
            // A Scene gives one root for each child; any other file has its root element as the
            // only object.
            for (const BlueprintNode& node : root.Name == "Scene" ? std::span(root.Children) : std::span(&root, 1)) {
                if (node.Name != "Object") node.Fail("expected an Object, not " + node.Name);
                // The object enters the list before it is filled, so that a failure halfway
                // through destroys it as well. It stays inactive, and the wanted state is only
                // handed to the caller.
                _roots.push_back({&Object::Create("", parent, false), false});
                _roots.back().Active = Fill(*_roots.back().Root, node);
            }
            // Resolving after the last root lets a reference point to an object further down in
            // the file or under another root.
            for (const auto& reference : _fields.References) Resolve(reference);
        } catch (...) {
            for (const BuiltObject& built : _roots) built.Root->DestroyImmediate();
            throw;
        }
        return _roots;
    }

private:
    /// Returns whether the object is to be active.
    bool Fill(Object& object, const BlueprintNode& node) {
        // Without the attribute an object is active.
        bool active = true;
        for (const auto& attribute : node.Attributes) {
            Locating(node, attribute.Name, [&] {
                // ObjectFor has used this one already.
                if (attribute.Name == "extends") return;
                if (attribute.Name == "id") return Identify(object, attribute, node);
                if (attribute.Name == "active") return void(active = ParseAs<bool>(attribute.Value));
                if (!SetAttribute(object, attribute.Name, attribute.Value)) {
                    node.Fail("unknown attribute or parameter " + attribute.Name);
                }
            });
        }
        // Components come before child objects, whatever their order in the file. A component may
        // make objects in OnLoaded, and a child element can then extend them by name.
        for (const BlueprintNode& child : node.Children) {
            if (child.Name != "Object") AddComponent(object, child);
        }
        for (const BlueprintNode& child : node.Children) {
            if (child.Name != "Object") continue;
            Object& made = ObjectFor(child, object);
            // This sets only the child's own flag; nothing wakes up while the root is inactive.
            made.SetActive(Fill(made, child));
        }
        return active;
    }

    /// A new object, or the one that `extends` names among those that are under `parent` already.
    static Object& ObjectFor(const BlueprintNode& node, Object& parent) {
        const BlueprintNode::Attribute* name = node.Find("extends");
        Object* object = name ? parent.FindDeep(name->Value) : &Object::Create("", &parent, false);
        if (!object) node.Fail("there is no object " + name->Value + " to extend");
        return *object;
    }

    static bool SetAttribute(Object& object, std::string_view name, const std::string& value) {
        if (name == "name") return object.SetName(value), true;
        if (name == "tag") return object.SetTag(value), true;
        if (name == "layer") return object.SetLayer(ParseAs<int>(value)), true;
        if (name == "position") return object.SetLocalPosition(ParseAs<Vec3>(value)), true;
        if (name == "rotation") return object.SetLocalRotation(ParseAs<Quat>(value)), true;
        if (name == "scale") return object.SetLocalScale(ParseAs<Vec3>(value)), true;
        // Names not known here go to the registered readers in turn, until one returns true. If
        // none does, Fill reports the attribute.
        const auto& readers = Service<AttributeReaders>().All;
        return std::any_of(readers.begin(), readers.end(), [&](auto read) { return read(object, name, value); });
    }

    void AddComponent(Object& object, const BlueprintNode& node) {
        const MetaType* type = TypeRegistry::Current().Find(node.Name);
        // A type can be described without being a component; it then has no factory.
        if (!type || !type->CreateComponent) node.Fail("unknown component " + node.Name);
        Locating(node, node.Name, [&] {
            // Attaching comes first, so that the component has its owner by the time of OnLoaded.
            // As the object is inactive, it does not wake up.
            Component& component = object.Attach(std::unique_ptr<Component>(type->CreateComponent()));
            for (const auto& attribute : node.Attributes) {
                if (attribute.Name == "id") Identify(component, attribute, node);
                if (attribute.Name == "enabled") component.SetEnabled(ParseAs<bool>(attribute.Value));
            }
            // Paths in the references of this component start at its object, so this must be set
            // before the fields are read.
            _fields.Current = &object;
            _fields.ReadRecord(component.Meta(), node, true);
            component.OnLoaded();
        });
    }

    void Identify(Trackable& target, const BlueprintNode::Attribute& id, const BlueprintNode& node) {
        // An id needs to be unique only within its scope. Two uses of a template that holds the id
        // row make the keys (1, row) and (2, row), which do not clash.
        if (!_ids.try_emplace({id.Scope, id.Value}, &target).second) node.Fail("the id " + id.Value + " stands twice");
    }

    Trackable* FindId(const std::string& id, int scope) const {
        // The search goes from the scope of the reference outwards, so an inner id hides the same
        // id further out. With the outer scopes -1, 0, 1, a reference in scope 2 tries 2, 1 and 0.
        for (; scope >= 0; scope = _blueprint.OuterScopes[scope]) {
            if (const auto found = _ids.find({scope, id}); found != _ids.end()) return found->second;
        }
        return nullptr;
    }

    static Object* ObjectOf(Trackable* target) {
        auto* component = dynamic_cast<Component*>(target);
        // Identify is given only objects and components, so what is not a component must be an
        // Object.
        return component ? &component->Owner() : static_cast<Object*>(target);
    }

    /// Follows "#id/Child//Deep" or a path from the own object.
    Trackable* Follow(std::string_view path, const FieldReader::PendingReference& reference) const {
        Trackable* at = reference.From;
        if (path.starts_with('#')) {
            // "#hand/Finger" gives the id hand and leaves "/Finger". Without a slash the id runs
            // to the end and nothing is left, so the target itself is returned, which may be a
            // component.
            const std::string id(path.substr(1, path.find('/') - 1));
            at = FindId(id, reference.Scope);
            path.remove_prefix(id.size() + 1);
        }
        if (path.empty()) return at;
        int emptySteps = 0;
        const bool leadingSlash = path.starts_with('/');
        // An empty step comes from a double slash and makes the next name match at any depth.
        // "/Child//Deep" loses its leading slash and splits into Child, an empty step and Deep:
        // Child must be a direct child, Deep may lie anywhere below it.
        for (const std::string& step : Split(path.substr(leadingSlash), '/')) {
            if (!at) break;
            if (!step.empty()) at = emptySteps ? ObjectOf(at)->FindDeep(step) : ObjectOf(at)->Find(step);
            emptySteps = step.empty();
        }
        return at;
    }

    static bool HasMembers(Component& component) {
        // Methods may be described on a base class, so the whole chain counts.
        for (const MetaType* type = component.Meta().Type; type; type = type->Base) {
            if (!type->Methods.empty()) return true;
        }
        return false;
    }

    static bool IsOfClass(Component& component, std::string_view name) {
        // The name of a base class fits a derived component too.
        for (const MetaType* type = component.Meta().Type; type; type = type->Base) {
            if (type->Name == name) return true;
        }
        return false;
    }

    /// Points the field at `object` or the component of it that fits.
    static bool ReferInto(MetaValue field, Object& object, std::string_view className, bool anyWillDo) {
        const auto refer = [&](Trackable& target) { return field.Type->Refer(field.Address, &target); };
        // A field for any Component would accept the first one it meets. Without a class name,
        // those with described methods are therefore preferred.
        const bool wantsMembers = className.empty() && *field.Type->Id == typeid(Handle<Component>);
        if (className.empty() && refer(object)) return true;
        for (const auto& component : object.Components()) {
            const bool suits =
                className.empty() ? !wantsMembers || HasMembers(*component) : IsOfClass(*component, className);
            // With a class name, a field that cannot hold the component may still take its object.
            // The name then serves as a condition on the object.
            if (suits && (refer(*component) || refer(object))) return true;
        }
        // If no component has methods, the first one is taken. The search upwards does not allow
        // this, so that it goes on to the next parent.
        return anyWillDo && wantsMembers && !object.Components().empty() && refer(*object.Components().front());
    }

    void Resolve(const FieldReader::PendingReference& reference) const {
        const std::string_view text = reference.Text;
        const MetaValue field = reference.Field;
        if (text.starts_with('^')) {
            // The search begins at the own object and the nearest fit wins. "^Panel" wants a
            // component of class Panel, and "^" alone takes whatever fits the field.
            for (Object* at = reference.From; at; at = at->Parent()) {
                if (ReferInto(field, *at, text.substr(1), false)) return;
            }
            reference.Where->Fail("nothing above fits the reference " + reference.Text);
        }
        const size_t colon = text.find(':');
        const std::string_view className = colon == std::string_view::npos ? "" : text.substr(colon + 1);
        // "#menu/Title:Label" splits into the path "#menu/Title" and the class Label. With nothing
        // before the colon, the path is empty and means the own object.
        Trackable* target = Follow(text.substr(0, colon), reference);
        if (!target) reference.Where->Fail("unknown reference " + reference.Text);
        // The target is tried as it is first, since an id may name the very component that is
        // wanted. Only then are its object and the other components there considered.
        if (className.empty() && field.Type->Refer(field.Address, target)) return;
        if (ReferInto(field, *ObjectOf(target), className, true)) return;
        reference.Where->Fail("the reference " + reference.Text + " has no " + field.Type->Name);
    }

    const Blueprint& _blueprint;
    std::vector<BuiltObject> _roots;
    std::map<std::pair<int, std::string>, Trackable*> _ids;  // by scope and id
    FieldReader _fields;
};

}  // namespace

std::vector<BuiltObject> BuildObjects(const Blueprint& blueprint, Object* parent) {
    // Ids and waiting references belong to this one builder, so they last for a single build.
    return ObjectBuilder(blueprint).Build(parent);
}

void AddObjectAttributeReader(ObjectAttributeReader reader) {
    Service<AttributeReaders>().All.push_back(reader);
}

void LoadRecord(std::string_view path, MetaValue record) {
    const auto blueprint = LoadBlueprint(path);
    FieldReader reader;
    reader.ReadRecord(record, blueprint->Root);
    // There are no objects or ids here to resolve against, so a reference that was written down is
    // an error, reported at the first one.
    if (!reader.References.empty()) reader.References.front().Where->Fail("a record cannot refer to objects");
}

}  // namespace engine
