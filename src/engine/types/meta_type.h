#pragma once

// What the type registry knows of a type. Scene files, binders and the design-data importer read it;
// type_builder.h writes it.

#include <any>
#include <typeinfo>

#include "engine/basics.h"

namespace engine {

class Component;
class Object;
class Trackable;
struct MetaType;
template <class T>
class TypeBuilder;

using MetaTypeGetter = const MetaType& (*)();

enum class ETypeKind : uint8_t {
    Bool,
    Integer,
    Float,  // float or double
    Text,   // std::string
    Enum,
    Record,     // a class with a Describe, or one that is only parsed from text
    List,       // std::vector or std::array
    Pointer,    // std::unique_ptr, std::shared_ptr or std::optional
    Reference,  // Handle
};

/// A value together with its type.
struct MetaValue {
    const MetaType* Type = nullptr;
    void* Address = nullptr;

    explicit operator bool() const { return Address != nullptr; }
    /// The field of that name or former name, inherited ones included; empty when there is none.
    MetaValue Field(std::string_view name) const;
    /// Calls `visit` for every field: the topmost base's first, each class's in declared order.
    void ForEachField(const std::function<void(std::string_view name, MetaValue field)>& visit) const;

    /// For Bool, Integer and Enum. Setting throws when the number does not fit.
    int64_t Integer() const;
    void SetInteger(int64_t value) const;
    /// For Float.
    double Number() const;
    void SetNumber(double value) const;
    /// Sets it from its text form, or throws std::invalid_argument. An enumeration takes a name, a number, or several
    /// joined by commas; an integer may be hexadecimal ("0x1101").
    void Parse(std::string_view text) const;
};

/// What a class, field or method is marked with for the design tools (editor_attributes.h). Nothing at run time reads
/// it.
using MetaAttributes = std::vector<std::any>;

/// The first attribute of class A, or null.
template <class A>
const A* FindAttribute(const MetaAttributes& attributes) {
    for (const std::any& attribute : attributes) {
        if (const A* found = std::any_cast<A>(&attribute)) return found;
    }
    return nullptr;
}

struct MetaField {
    std::string_view Name;
    MetaTypeGetter Type;
    std::ptrdiff_t Offset;
    std::string_view FormerName;  // under which older files hold it; readers take both
    MetaAttributes Attributes;
};

/// How a method's parameter or result travels in a std::any.
enum class EValueKind : uint8_t {
    None,
    Bool,       // bool
    Integer,    // int64_t
    Enum,       // int64_t
    Float,      // float
    Text,       // std::string
    Object,     // Object*
    Component,  // Component*
    Other,      // a copy of the declared type
};

struct ValueShape {
    EValueKind Kind = EValueKind::None;
    const std::type_info* Declared = nullptr;  // without const and reference; for a component, its class
    MetaTypeGetter Enum = nullptr;             // for EValueKind::Enum

    /// The argument that `text` stands for; empty when it does not fit or this kind has no text form.
    std::any Parse(std::string_view text) const;
};

enum class EMethodRole : uint8_t {
    Getter,   // bindable: returns a value, from no or one parameter
    Setter,   // bindable: its last parameter is the value
    Command,  // callable
};

struct MetaMethod {
    using Storage = std::array<uintptr_t, 2>;

    std::string_view Name;
    EMethodRole Role;
    ValueShape Result;
    std::vector<ValueShape> Parameters;
    Storage Function;
    std::any (*Thunk)(const Storage& function, void* self, std::span<const std::any> arguments);
    MetaAttributes Attributes;
};

/// A method of one object, ready to be called. It does not keep the object alive.
struct BoundMethod {
    const MetaMethod* Method;
    void* Self;

    std::any operator()(std::span<const std::any> arguments = {}) const;
};

struct MetaEnumerator {
    std::string Name;
    int64_t Value;
};

struct MetaType {
    ETypeKind Kind = ETypeKind::Record;
    std::string Name;      // without namespace
    std::string FullName;  // as stored data names it; the same as Name unless it was given
    const std::type_info* Id = nullptr;
    size_t Size = 0;
    bool Signed = false;
    void (*Assign)(void* target, const void* source) = nullptr;  // null for what is copied piece by piece
    void (*Reset)(void* target) = nullptr;                       // null for what has no default value
    std::function<void(void* target, std::string_view text)> Parser;

    // Record
    const MetaType* Base = nullptr;
    void* (*ToBase)(void* self) = nullptr;
    std::vector<MetaField> Fields;            // its own
    std::vector<MetaMethod> Methods;          // its own
    MetaAttributes Attributes;                // of the class itself; a base's are not copied in
    void* (*Create)() = nullptr;              // with new; null for an abstract class
    void (*AfterRead)(void* self) = nullptr;  // once a file has set a record's fields one by one
    Component* (*CreateComponent)() = nullptr;

    // Enum
    std::vector<MetaEnumerator> Enumerators;

    // List, Pointer and Reference
    MetaTypeGetter Element = nullptr;  // not for Reference
    size_t (*Count)(const void* list) = nullptr;
    void (*Resize)(void* list, size_t count) = nullptr;  // throws when a fixed array is too short
    void* (*At)(void* list, size_t index) = nullptr;
    MetaValue (*Pointee)(void* pointer) = nullptr;  // with its actual class; empty for null
    /// Points it at a new `actual`, which is the element type or derived from it, and returns that.
    MetaValue (*Emplace)(void* pointer, const MetaType& actual) = nullptr;
    Trackable* (*Referent)(const void* handle) = nullptr;
    bool (*Refer)(void* handle, Trackable* target) = nullptr;  // false when `target` is of another class

    bool IsA(const MetaType& other) const;
    /// The field of that name, inherited ones included, or null.
    const MetaField* FindField(std::string_view name) const;
    /// The address of the `base` part of an instance of this type. Throws when that is no base.
    void* Cast(void* self, const MetaType& base) const;
    /// The methods of that name and role on `self`: the most derived class's first, each in declared order.
    std::vector<BoundMethod> FindMethods(void* self, std::string_view name, EMethodRole role) const;
    /// The name of an enumerator; flags as names joined by ", "; otherwise the number.
    std::string EnumText(int64_t value) const;
};

/// The first attribute of class A on the type or, failing that, on its nearest base that has one; null when none has.
template <class A>
const A* FindClassAttribute(const MetaType& type) {
    for (const MetaType* level = &type; level; level = level->Base) {
        if (const A* found = FindAttribute<A>(level->Attributes)) return found;
    }
    return nullptr;
}

/// The description of a class that has been described or registered, or null.
const MetaType* FindDescribedType(const std::type_info& id);
/// The name of a C++ type without its namespaces.
std::string ShortTypeName(const std::type_info& id);

}  // namespace engine
