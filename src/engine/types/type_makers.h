/*
 * Builds the run-time description of a C++ type at its first use. TypeOf calls MakeType once per
 * type, which takes a fresh MetaType from NewType, sets the general operations and lets overload
 * resolution pick the Make for the type's family. The operations are captureless functions on
 * void*, so each must be given the address of exactly the type it was made for. The type's own
 * Describe functions run last and add to what is already there.
 */
#pragma once

// How TypeOf describes each family of types. Only type_builder.h includes this.

#include <cstdint>
#include <span>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "engine/types/type_builder.h"

namespace engine {
namespace meta {

/// A description with its identity filled in, which lives as long as the process.
MetaType& NewType(const std::type_info& id, size_t size);
/// Takes the enumerators from the compiler's spelling of `values`.
void ReadEnumerators(MetaType& type, std::string_view spelling, std::span<const int64_t> values);

// The probes are -1 to 255 one by one, then 24 single bits from 256 up to 2147483648. An
// enumerator with another value, such as 300, is not among them.
inline constexpr size_t kCountedValues = 257;  // -1 to 255
inline constexpr size_t kProbedValues = kCountedValues + 24;

// Index 0 gives -1, index 256 gives 255, index 257 gives 256 and index 258 gives 512. The cast
// wraps in a narrow underlying type: with uint8_t the first probe is 255, which index 256 yields
// again, so the list can hold duplicates.
template <class E>
constexpr E ProbedValue(size_t index) {
    const auto number = static_cast<int64_t>(index);
    return static_cast<E>(index < kCountedValues ? number - 1 : int64_t{256} << (index - kCountedValues));
}
// GCC and Clang put the template arguments into this text, an enumerator by its name and a value
// without one as a cast. That is where the names of enumerators come from.
template <auto... values>
const char* Spell() {
    return __PRETTY_FUNCTION__;
}
template <class E, size_t... index>
void ProbeEnumerators(MetaType& type, std::index_sequence<index...>) {
    static constexpr int64_t values[] = {static_cast<int64_t>(ProbedValue<E>(index))...};
    // The spelling and the array are expanded from the same index pack, so the n-th argument in
    // the text belongs to the n-th value.
    ReadEnumerators(type, Spell<static_cast<E>(values[index])...>(), values);
}

// A null pointer gives an empty MetaValue. For a polymorphic T the object's real type is used if
// it is described, otherwise the value is shown as a plain T.
template <class T>
MetaValue ActualValue(const T* pointee) {
    if (!pointee) return {};
    if constexpr (std::is_polymorphic_v<T>) {
        if (const MetaType* actual = FindDescribedType(typeid(*pointee))) {
            // The cast to void* finds the start of the whole object, which can differ from the
            // address of its T part under multiple inheritance. The actual type's functions expect
            // that start.
            return {actual, const_cast<void*>(dynamic_cast<const void*>(pointee))};
        }
    }
    return ValueOf(const_cast<T&>(*pointee));
}

template <class List>
void MakeList(MetaType& type) {
    type.Kind = ETypeKind::List;
    type.Element = &TypeOf<typename List::value_type>;
    type.Count = [](const void* list) { return static_cast<const List*>(list)->size(); };
    // at() throws for an index past the end. In a vector the returned address holds only until the
    // next Resize that moves the elements.
    type.At = [](void* list, size_t index) -> void* { return &static_cast<List*>(list)->at(index); };
    type.Resize = [](void* address, size_t count) {
        List& list = *static_cast<List*>(address);
        // A std::array has no resize, so its size is fixed: with 4 elements, a count of 3 changes
        // nothing and a count of 5 throws.
        if constexpr (requires { list.resize(count); }) {
            list.resize(count);
        } else if (count > list.size()) {
            throw std::invalid_argument("at most " + std::to_string(list.size()) + " elements fit");
        }
    };
}

template <class Pointer>
void MakePointer(MetaType& type) {
    using T = std::remove_const_t<typename Pointer::element_type>;
    // Chosen when T has a Load whose result can make this pointer, as with
    // std::shared_ptr<VideoClip>. An empty path gives a null pointer, and a Load that throws
    // leaves the old pointer in place.
    if constexpr (requires(std::string path) { Pointer(T::Load(path)); }) {  // a shared asset, written as its path
        type.Assign = &Assign<Pointer>;
        type.Parser = [](void* pointer, std::string_view path) {
            *static_cast<Pointer*>(pointer) = path.empty() ? Pointer() : Pointer(T::Load(std::string(path)));
        };
    } else {
        type.Kind = ETypeKind::Pointer;
        type.Element = &TypeOf<T>;
        type.Pointee = [](void* pointer) { return ActualValue<T>(static_cast<Pointer*>(pointer)->get()); };
        type.Emplace = [](void* pointer, const MetaType& actual) {
            // The new object must be a T or derived from it, and its type must have a Create.
            if (!actual.Create || !actual.IsA(TypeOf<T>())) {
                throw std::invalid_argument(actual.Name + " cannot stand for " + TypeOf<T>().Name);
            }
            void* created = actual.Create();
            // Create returns the start of the actual object, and Cast moves that to its T part.
            // The pointer then owns it and will delete it as a T, so T needs a virtual destructor
            // if the actual type is a derived one. The returned value merely refers to the object.
            static_cast<Pointer*>(pointer)->reset(static_cast<T*>(actual.Cast(created, TypeOf<T>())));
            return MetaValue{&actual, created};
        };
    }
}

template <class T>
void Make(MetaType& type, std::vector<T>*) {
    MakeList<std::vector<T>>(type);
}
template <class T, size_t size>
void Make(MetaType& type, std::array<T, size>*) {
    MakeList<std::array<T, size>>(type);
}
template <class T>
void Make(MetaType& type, std::unique_ptr<T>*) {
    MakePointer<std::unique_ptr<T>>(type);
}
template <class T>
void Make(MetaType& type, std::shared_ptr<T>*) {
    MakePointer<std::shared_ptr<T>>(type);
}
template <class T>
void Make(MetaType& type, std::optional<T>*) {
    type.Kind = ETypeKind::Pointer;
    type.Element = &TypeOf<T>;
    type.Pointee = [](void* address) {
        auto& optional = *static_cast<std::optional<T>*>(address);
        return optional ? ValueOf(*optional) : MetaValue();
    };
    // An optional holds exactly a T, so the requested type is ignored. Any earlier value is
    // destroyed and replaced by a default one.
    type.Emplace = [](void* address, const MetaType&) {
        return ValueOf(static_cast<std::optional<T>*>(address)->emplace());
    };
}
template <class T>
void Make(MetaType& type, Handle<T>*) {
    type.Kind = ETypeKind::Reference;
    type.Name = ShortTypeName(typeid(T));
    type.Referent = [](const void* handle) {
        return const_cast<Trackable*>(dynamic_cast<const Trackable*>(static_cast<const Handle<T>*>(handle)->Get()));
    };
    // A target of the wrong type clears the handle and returns false. A null target also clears
    // it, but returns true, since that is a valid request.
    type.Refer = [](void* handle, Trackable* target) {
        T* typed = dynamic_cast<T*>(target);
        *static_cast<Handle<T>*>(handle) = typed;
        return typed || !target;
    };
}
inline void Make(MetaType& type, std::string*) {
    type.Kind = ETypeKind::Text;
    type.Assign = &Assign<std::string>;
}

// Declared only for use in decltype. It deduces B from the signature of a Describe that T
// inherited, which takes a TypeBuilder<B> and so cannot be called with T's own builder.
template <class B>
B* DescribedBase(void (*)(TypeBuilder<B>&));

// Taken by every type that matches none of the more specialised overloads above. The test for
// Component comes before the one for plain default construction, so a component gets
// CreateComponent and not Create.
template <class T>
void Make(MetaType& type, T*) {
    if constexpr (std::is_arithmetic_v<T>) {
        const ETypeKind number = std::is_integral_v<T> ? ETypeKind::Integer : ETypeKind::Float;
        // bool counts as integral in C++, so it has to be told apart here.
        type.Kind = std::is_same_v<T, bool> ? ETypeKind::Bool : number;
        type.Signed = std::is_signed_v<T>;
    } else if constexpr (std::is_enum_v<T>) {
        type.Kind = ETypeKind::Enum;
        type.Signed = std::is_signed_v<std::underlying_type_t<T>>;
        ProbeEnumerators<T>(type, std::make_index_sequence<kProbedValues>());
    } else if constexpr (std::is_base_of_v<Component, T>) {
        if constexpr (std::is_default_constructible_v<T>) {
            type.CreateComponent = []() -> Component* { return Component::New<T>().release(); };
        }
    } else if constexpr (std::is_default_constructible_v<T>) {
        type.Create = []() -> void* { return new T(); };
    }

    TypeBuilder<T> builder(type);
    if constexpr (requires { T::Describe(builder); }) {
        T::Describe(builder);
    } else if constexpr (requires { DescribedBase(&T::Describe); }) {
        builder.template Base<std::remove_pointer_t<decltype(DescribedBase(&T::Describe))>>();
    }
}

template <class T>
const MetaType& MakeType() {
    MetaType& type = NewType(typeid(T), sizeof(T));
    if constexpr (!std::is_polymorphic_v<T>) {
        if constexpr (std::is_trivially_copy_assignable_v<T>) type.Assign = &Assign<T>;
        if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>) {
            type.Reset = [](void* target) { *static_cast<T*>(target) = T(); };
        }
    }
    // The null pointer only carries the type for choosing the overload. Make comes after the
    // general Assign and Reset, so a family can put its own in their place.
    Make(type, static_cast<T*>(nullptr));
    if constexpr (requires(TypeBuilder<T>& builder) { Describe(builder); }) {
        TypeBuilder<T> builder(type);
        Describe(builder);
    }
    return type;
}

}  // namespace meta

/// The description of T, made on first use.
template <class T>
const MetaType& TypeOf() {
    // Initialised once, even with several threads. Descriptions keep &TypeOf<T> as a function
    // instead of calling it, because a type that reaches itself through a list would otherwise
    // re-enter this initialisation.
    static const MetaType& type = meta::MakeType<T>();
    return type;
}

}  // namespace engine
