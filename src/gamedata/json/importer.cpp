/*
 * Fills described values from JSON by walking the target's type rather than the document, so
 * members that the type does not store are passed over. DeserializeSomething chooses a reader by
 * the target's kind, and the readers for lists, records and pointers come back to it through
 * ReadAt, which adds the place to the message of whatever fails below. The list of created objects
 * is handed down the whole descent and grows when a pointer's object is made.
 */
#include <nlohmann/json.hpp>

#include "engine/math/curve.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "framework/serialization/json_serializer.h"
#include "framework/util/range_int.h"
#include "gamedata/json/document_types.h"
#include "gamedata/json/server_settings.h"

namespace gamedata {

namespace {

using Json = nlohmann::ordered_json;
using Created = std::vector<MetaValue>;

void DeserializeSomething(const Json& node, MetaValue target, Created& created);

// A record is cleared member by member, down to values that are not records; those go to the Reset
// of their own type.
void SetZero(MetaValue target) {
    switch (target.Type->Kind) {
        case ETypeKind::Record:
            return ForEachStoredMember(target, [](std::string_view, MetaValue member) { SetZero(member); });
        default: return target.Type->Reset(target.Address);
    }
}

/// Puts the place in front of what goes wrong there, so that the message ends up with the whole path.
void ReadAt(std::string_view place, const Json& node, MetaValue target, Created& created) {
    // For a bad third element in a member Keys, the inner call throws "2: ..." and the outer one
    // turns it into "Keys: 2: ...".
    try {
        DeserializeSomething(node, target, created);
    } catch (const std::exception& error) {
        throw DesignDataError(Format("{0}: {1}", place, error));
    }
}

void DeserializePrimitive(const Json& node, MetaValue target) {
    // DeserializeSomething has dealt with null, so a boolean, a number or a string is left after
    // this check.
    if (!node.is_primitive()) throw DesignDataError(Format("a value is expected, not an {0}", node.type_name()));
    const ETypeKind kind = target.Type->Kind;
    if (node.is_boolean()) {
        // Parse takes text: true is handed over as a word to a Bool or Text target, but as "1" to
        // a number or an enum.
        const bool asWord = kind == ETypeKind::Bool || kind == ETypeKind::Text;
        return target.Parse(asWord ? ToText(node.get<bool>()) : ToText(node.get<int>()));
    }
    // For a Bool target a number other than 0 counts as true, so 2 is stored as 1. Other targets
    // parse the number's JSON text.
    if (node.is_number()) return kind == ETypeKind::Bool ? target.SetInteger(node != 0) : target.Parse(node.dump());

    target.Parse(node.get_ref<const std::string&>());
}

void DeserializeEnum(const Json& node, MetaValue target) {
    // A curve's wrap mode has two names for 1.
    const bool isAlias = node.is_string() && *target.Type->Id == typeid(EWrapMode) && node == "Clamp";
    isAlias ? target.SetInteger(static_cast<int64_t>(EWrapMode::Clamp)) : DeserializePrimitive(node, target);
}

void DeserializeCollection(const Json& node, MetaValue target, Created& created) {
    if (!node.is_array()) throw DesignDataError(Format("an array is expected, not a {0}", node.type_name()));
    const MetaType& list = *target.Type;
    // The list gets its final size before an element's address is taken, since growing it inside
    // the loop could move elements already read.
    list.Resize(target.Address, node.size());
    for (size_t i = 0; i < node.size(); ++i)
        ReadAt(std::to_string(i), node[i], {&list.Element(), list.At(target.Address, i)}, created);
}

// Falls back to the name it was given, so for a member without a former name the second lookup
// merely misses again.
std::string_view FormerName(const MetaType& owner, std::string_view member) {
    const MetaField* field = owner.FindField(member);
    return field && !field->FormerName.empty() ? field->FormerName : member;
}

void DeserializeFieldsRecursive(const Json& members, MetaValue target, Created& created) {
    if (!members.is_object()) throw DesignDataError(Format("an object is expected, not a {0}", members.type_name()));
    // The current name wins when a document holds both names, and the error path shows the current
    // name in either case.
    ForEachStoredMember(target, [&](std::string_view name, MetaValue member) {
        auto found = members.find(name);
        if (found == members.end()) found = members.find(FormerName(*target.Type, name));
        if (found != members.end()) return ReadAt(name, *found, member, created);
        // A bare object must be complete. Elsewhere an absent member is zeroed, which also clears
        // what the constructor put there.
        if (IsBare(*target.Type)) throw DesignDataError(Format("{0} is missing", name));
        SetZero(member);
    });
}

/// A curve and its keys are bare objects, without a type name.
void DeserializeAnimationCurve(const Json& node, MetaValue target, Created& created) {
    DeserializeFieldsRecursive(node, target, created);
}

void DeserializeRecord(const Json& node, MetaValue target, Created& created) {
    if (IsBare(*target.Type)) return DeserializeAnimationCurve(node, target, created);
    const std::string name = DocumentName(*target.Type);
    // The name may stand anywhere in the node, whereas DeserializeClass takes the first member.
    // For a node that is no object find gives end(), so it fails with the same message as a wrong
    // name.
    const auto members = node.find(name);
    if (members == node.end()) throw DesignDataError(Format("a {0} is expected", name));
    DeserializeFieldsRecursive(*members, target, created);
}

/// The class that the node's first member names, among the design classes; null for a node that is no object.
const MetaType* DeserializeType(const Json& node) {
    // The first key is the document's first because ordered_json keeps insertion order; a sorted
    // Json would give the alphabetically first one.
    return node.is_object() && !node.empty() ? FindDesignClass(node.begin().key()) : nullptr;
}

/// The node's first member names the actual class.
void DeserializeClass(const Json& node, MetaValue target, Created& created) {
    if (!node.is_object())
        throw DesignDataError(Format("Cannot load type from class node {0}, assembly gamedata", node.type_name()));
    // DeserializeSomething turns an empty object into zero, so there is a first member to read
    // here.
    const std::string& name = node.begin().key();
    const MetaType& declared = target.Type->Element();
    const MetaType* actual = DeserializeType(node);
    // A class outside the design classes is accepted where it is the declared class itself, unless
    // it is a TypeInfo.
    if (!actual && name == DocumentName(declared) && !declared.IsA(TypeOf<TypeInfo>())) actual = &declared;
    // Checked before Emplace, which would otherwise put an unrelated object behind the declared
    // pointer type.
    if (actual && !actual->IsA(declared)) {
        throw DesignDataError(Format("{0} cannot stand for {1}", actual->Name, declared.Name));
    }
    if (!actual || !actual->Create) throw DesignDataError(Format("Cannot create instance of {0}", name));
    MetaValue object;
    try {
        object = target.Type->Emplace(target.Address, *actual);
    } catch (const std::exception& error) {
        // The cause goes to the log; the thrown message names just the class.
        Debug::LogError("Error while instantiating object of type {0}, exception:\n{1}", name, error.what());
        throw DesignDataError(Format("Cannot create instance of {0}", name));
    }
    created.push_back(object);  // before its members' objects
    DeserializeFieldsRecursive(node.front(), object, created);
}

void DeserializeSomething(const Json& node, MetaValue target, Created& created) {
    // Null clears a target of whatever kind, a curve included, before a reader could reject it.
    if (node.is_null()) return SetZero(target);
    // An empty object means zero for a wrapped record or a pointer. Bare types are excepted, so
    // there it reaches the member check and fails at the first stored member.
    const bool isEmptyObject = node.is_object() && node.empty() && !IsBare(*target.Type);
    using enum ServerSettingsImporter::ObjectType;
    switch (ServerSettingsImporter::GetTokenType(*target.Type)) {
        case Collection: return DeserializeCollection(node, target, created);
        case AnimationCurve: return DeserializeAnimationCurve(node, target, created);
        case Record: return isEmptyObject ? SetZero(target) : DeserializeRecord(node, target, created);
        case Class: return isEmptyObject ? SetZero(target) : DeserializeClass(node, target, created);
        case Enum: return DeserializeEnum(node, target);
        case Primitive: return DeserializePrimitive(node, target);
    }
}

}  // namespace

// The exporter dispatches on the same answer, which keeps reading and writing in agreement on how
// a type stands in a document.
ServerSettingsImporter::ObjectType ServerSettingsImporter::GetTokenType(const MetaType& type) {
    switch (type.Kind) {
        case ETypeKind::Bool:
        case ETypeKind::Integer:
        case ETypeKind::Float:
        case ETypeKind::Text: return ObjectType::Primitive;
        case ETypeKind::Enum: return ObjectType::Enum;
        case ETypeKind::List: return ObjectType::Collection;
        case ETypeKind::Record:
            return *type.Id == typeid(engine::AnimationCurve) ? ObjectType::AnimationCurve : ObjectType::Record;
        case ETypeKind::Pointer: return ObjectType::Class;
        case ETypeKind::Reference: break;
    }
    throw DesignDataError("Unsupported type " + type.FullName);
}

std::unique_ptr<GDInfo> ServerSettingsImporter::Load(std::string_view document, std::vector<MetaValue>& created) {
    const Json node = JsonSerializer::Parse(document);
    // The calls to begin().key() and front() below need an object with at least one member.
    if (!node.is_object() || node.empty())
        throw DesignDataError(Format("Invalid property binding {0}", node.type_name()));
    if (node.begin().key() != DocumentName(TypeOf<GDInfo>())) {
        throw DesignDataError(Format("Cannot load type {0} from assembly gamedata", node.begin().key()));
    }
    auto root = std::make_unique<GDInfo>();
    // Objects are gathered in a local list, so a failed load leaves the caller's list as it was.
    // The root lives on the heap, and its recorded address stays valid when the unique_ptr is
    // returned.
    std::vector<MetaValue> objects{ValueOf(*root)};
    try {
        // The target is passed by value, so the list may reallocate during the descent without
        // invalidating it.
        DeserializeFieldsRecursive(node.front(), objects.front(), objects);
    } catch (const std::exception& error) {
        throw DesignDataError(Format("Game settings parse error. Please re-export settings ({0})", error));
    }
    created = std::move(objects);
    return root;
}

void ServerSettingsImporter::Read(std::string_view node, MetaValue target) {
    Created created;
    // Parsing happens before ReadAt is entered, so a syntax error comes without the type's name in
    // front. The target is filled in place, and members read before a failure keep their new
    // values.
    ReadAt(target.Type->Name, JsonSerializer::Parse(node), target, created);
}

}  // namespace gamedata
