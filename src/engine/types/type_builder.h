#pragma once

// A class describes itself in `static void Describe(TypeBuilder<T>& type)`, or a free function of that form in its
// namespace does. A class that adds nothing to its base needs none. Enumerations need none either: their names are
// taken from the compiler (values -1 to 255 and single bits; a free Describe adds others with Value).

#include <bit>
#include <cstring>

#include "engine/scene/object.h"
#include "engine/types/meta_type.h"
#include "engine/types/method_thunks.h"

namespace engine {

/// Fills in the description of T. Names must be literals.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(MetaType& type) : _type(type) {}

    /// The name under which stored data knows the class.
    TypeBuilder& Named(std::string_view fullName) {
        _type.FullName = fullName;
        return *this;
    }

    template <class B>
    TypeBuilder& Base() {
        _type.Base = &TypeOf<B>();
        _type.ToBase = [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); };
        return *this;
    }

    /// A member that files set and that instantiation copies.
    template <class M, class C>
    TypeBuilder& Field(std::string_view name, M C::* member) {
        _type.Fields.push_back(
            {.Name = name, .Type = &TypeOf<M>, .Offset = std::bit_cast<std::ptrdiff_t>(static_cast<M T::*>(member))});
        _marked = &_type.Fields.back().Attributes;
        return *this;
    }
    /// The name under which older files hold the field just described.
    TypeBuilder& FormerName(std::string_view name) {
        _type.Fields.back().FormerName = name;
        return *this;
    }
    /// Marks the field, method or command just described for the design tools (editor_attributes.h); before the first
    /// of them, the class itself.
    template <class... Attributes>
    TypeBuilder& With(Attributes... attributes) {
        (_marked->emplace_back(std::move(attributes)), ...);
        return *this;
    }

    /// What binders may read: a method with no or one parameter, a data member, a static function, or a lambda
    /// without captures whose first parameter is `T&` or `const T&`. One that returns nothing is a setter.
    template <class F>
    TypeBuilder& Bindable(std::string_view name, F function) {
        _type.Methods.push_back(meta::MakeMethod<T>(name, false, meta::Plain(function)));
        _marked = &_type.Methods.back().Attributes;
        return *this;
    }
    /// A property that two-way binders may also write.
    template <class Getter, class Setter>
    TypeBuilder& Bindable(std::string_view name, Getter getter, Setter setter) {
        return Bindable(name, getter).Bindable(name, setter);
    }

    /// A command with no or one parameter. One that returns a task has it spawned on the component.
    template <class F>
    TypeBuilder& Callable(std::string_view name, F function) {
        _type.Methods.push_back(meta::MakeMethod<T>(name, true, meta::Plain(function)));
        _marked = &_type.Methods.back().Attributes;
        return *this;
    }

    /// Lets the value be written as one attribute. `parse` throws on a bad text.
    /// What a record does once a file has set its fields one by one, as a scene file's element does.
    template <auto Method>
    TypeBuilder& AfterRead() {
        _type.AfterRead = [](void* self) { (static_cast<T*>(self)->*Method)(); };
        return *this;
    }
    TypeBuilder& Parser(T (*parse)(std::string_view)) {
        _type.Assign = &meta::Assign<T>;
        _type.Parser = [parse](void* target, std::string_view text) { *static_cast<T*>(target) = parse(text); };
        return *this;
    }

    /// A further name of an enumeration.
    TypeBuilder& Value(std::string_view name, const T& value) {
        _type.Enumerators.push_back({std::string(name), static_cast<int64_t>(value)});
        return *this;
    }

private:
    MetaType& _type;
    // Of the class until a field or method is described, then of the last one; stable while the builder adds nothing
    // more.
    MetaAttributes* _marked = &_type.Attributes;
};

// Written as "x y", "x y z", "x y z w", "pitch yaw roll" and "x y width height"; one number stands for all of a
// vector's.
void Describe(TypeBuilder<Vec2>& type);
void Describe(TypeBuilder<Vec2i>& type);
void Describe(TypeBuilder<Vec3>& type);
void Describe(TypeBuilder<Vec4>& type);
void Describe(TypeBuilder<Quat>& type);
void Describe(TypeBuilder<Rect>& type);
/// An axis-aligned box, by its centre and half its size.
void Describe(TypeBuilder<Bounds>& type);
/// Written as "#RRGGBB", "#RRGGBBAA", "r g b a", or a name from ui/palette.xml with an optional opacity ("panel 0.8").
void Describe(TypeBuilder<Color>& type);

}  // namespace engine

#include "engine/types/type_makers.h"

namespace engine {

/// "Friend" for ETeam::Friend.
template <class E>
std::string EnumName(E value) {
    return TypeOf<E>().EnumText(static_cast<int64_t>(value));
}

/// The value that `text` stands for. Throws std::invalid_argument.
template <class T>
T ParseAs(std::string_view text) {
    T value{};
    ValueOf(value).Parse(text);
    return value;
}

/// The classes that files may name.
class TypeRegistry {
public:
    /// The current run's.
    static TypeRegistry& Current();

    /// Makes the classes known by their names and full names.
    template <class... Types>
    TypeRegistry& Add() {
        (Add(TypeOf<Types>()), ...);
        return *this;
    }
    /// Throws when another class has the full name.
    void Add(const MetaType& type);
    const MetaType* Find(std::string_view name) const;
    /// Each class once, in the order of their full names.
    void ForEach(const std::function<void(const MetaType&)>& visit) const {
        for (const auto& [name, type] : _types) {
            if (name == type->FullName) visit(*type);
        }
    }

private:
    std::map<std::string, const MetaType*, std::less<>> _types;
};

}  // namespace engine
