/*
 * Turns member functions, data members, static functions and captureless lambdas into MetaMethod
 * records that can be called through std::any without knowing the class. MakeMethod deduces the
 * signature, and Make stores the function's raw bytes next to the address of a Thunk instantiated
 * for that signature. Thunk later restores the function, unpacks the arguments, calls it and packs
 * the result. KindOf is the one rule behind ShapeOf, Pack and Unpack, so changing it changes what
 * callers have to put into the any.
 */
#pragma once

// How a described method is called through std::any. Only type_builder.h includes this.

#include <cstring>
#include <type_traits>

#include "engine/lifetime/handle.h"
#include "engine/types/meta_type.h"

namespace engine {

template <class T>
const MetaType& TypeOf();

template <class T>
MetaValue ValueOf(T& value) {
    return {&TypeOf<T>(), &value};
}

}  // namespace engine

namespace engine::meta {

template <class T>
void Assign(void* target, const void* source) {
    *static_cast<T*>(target) = *static_cast<const T*>(source);
}

/// The class behind a pointer or handle; any other type as it is.
template <class T>
struct Target {
    using Type = T;
};
template <class T>
struct Target<T*> {
    using Type = std::remove_const_t<T>;
};
template <class T>
struct Target<Handle<T>> {
    using Type = std::remove_const_t<T>;
};
template <class T>
using TargetOf = typename Target<std::remove_cvref_t<T>>::Type;

template <class Declared>
constexpr EValueKind KindOf() {
    using T = std::remove_cvref_t<Declared>;
    if (std::is_void_v<T> || std::is_base_of_v<TaskBase, T>) return EValueKind::None;
    // bool is itself an integral type, so it has to be tested before the integers.
    if (std::is_same_v<T, bool>) return EValueKind::Bool;
    if (std::is_integral_v<T>) return EValueKind::Integer;
    if (std::is_enum_v<T>) return EValueKind::Enum;
    if (std::is_floating_point_v<T>) return EValueKind::Float;
    if (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> || std::is_same_v<T, const char*>) {
        return EValueKind::Text;
    }
    if (std::is_same_v<TargetOf<T>, Object>) return EValueKind::Object;
    return std::is_base_of_v<Component, TargetOf<T>> ? EValueKind::Component : EValueKind::Other;
}

template <class Declared>
ValueShape ShapeOf() {
    using T = std::remove_cvref_t<Declared>;
    constexpr EValueKind kind = KindOf<T>();
    if constexpr (kind == EValueKind::Enum) {
        // Stores the getter's address without calling it, so describing a method does not yet need
        // the enumeration's description.
        return {kind, &typeid(T), &TypeOf<T>};
    } else if constexpr (kind == EValueKind::Component) {
        return {kind, &typeid(TargetOf<T>)};
    } else {
        return {kind, &typeid(T)};
    }
}

template <class T>
std::any Pack(const T& value) {
    constexpr EValueKind kind = KindOf<T>();
    if constexpr (kind == EValueKind::Integer || kind == EValueKind::Enum) {
        return static_cast<int64_t>(value);
    } else if constexpr (kind == EValueKind::Float) {
        // A double is narrowed too, so 16777217 arrives as 16777216.
        return static_cast<float>(value);
    } else if constexpr (kind == EValueKind::Text) {
        return std::string(value);
    } else if constexpr (kind == EValueKind::Object || kind == EValueKind::Component) {
        using Root = std::conditional_t<kind == EValueKind::Object, Object, Component>;
        // The any has to hold exactly Root*, since Unpack casts to that. One branch takes the
        // address of an object returned by reference, the other reads a pointer or handle.
        if constexpr (std::is_base_of_v<Root, T>) {
            return const_cast<Root*>(static_cast<const Root*>(&value));
        } else {
            return const_cast<Root*>(static_cast<const Root*>(static_cast<const TargetOf<T>*>(value)));
        }
    } else {
        return value;
    }
}

template <class Declared>
decltype(auto) Unpack(const std::any& value) {
    using T = std::remove_cvref_t<Declared>;
    constexpr EValueKind kind = KindOf<T>();
    if constexpr (kind == EValueKind::Integer || kind == EValueKind::Enum) {
        return static_cast<T>(std::any_cast<int64_t>(value));
    } else if constexpr (kind == EValueKind::Float) {
        return static_cast<T>(std::any_cast<float>(value));
    } else if constexpr (kind == EValueKind::Text) {
        // Returns a reference into the any and not a copy, so the arguments must live until the
        // call ends.
        return std::any_cast<const std::string&>(value);
    } else if constexpr (kind == EValueKind::Object || kind == EValueKind::Component) {
        using Root = std::conditional_t<kind == EValueKind::Object, Object, Component>;
        // Null stays null, and an object of another class becomes null. A pointer or handle
        // parameter receives that null, but a reference cannot, hence the throw.
        auto* target = dynamic_cast<TargetOf<T>*>(std::any_cast<Root*>(value));
        if constexpr (std::is_base_of_v<Root, T>) {
            if (!target) ThrowDeadHandle(typeid(T*));
            return static_cast<T&>(*target);
        } else {
            return static_cast<T>(target);
        }
    } else {
        return std::any_cast<const T&>(value);
    }
}

template <class T, class F, bool takesSelf, class R, class... Args>
struct Method {
    template <size_t... index>
    static decltype(auto) Call(F function, T& self, std::span<const std::any> arguments,
                               std::index_sequence<index...>) {
        if constexpr (std::is_member_object_pointer_v<F>) {
            return (self.*function);
        } else if constexpr (std::is_member_function_pointer_v<F>) {
            return (self.*function)(Unpack<Args>(arguments[index])...);
        } else if constexpr (takesSelf) {
            return function(self, Unpack<Args>(arguments[index])...);
        } else {
            return function(Unpack<Args>(arguments[index])...);
        }
    }

    static std::any Thunk(const MetaMethod::Storage& storage, void* address, std::span<const std::any> arguments) {
        F function;
        // Make copied the same F into the storage, so the bytes form the same function again. F
        // must fit into two uintptr_t, which is the size of a member function pointer in the
        // Itanium ABI.
        std::memcpy(static_cast<void*>(&function), &storage, sizeof function);
        // The address must already be that of the T part, as a cast from void* adjusts nothing;
        // FindMethods sees to that.
        T& self = *static_cast<T*>(address);
        constexpr std::index_sequence_for<Args...> indexes;
        if constexpr (std::is_void_v<R>) {
            Call(function, self, arguments, indexes);
            return {};
        } else if constexpr (std::is_base_of_v<TaskBase, R>) {
            // The task goes to the object's own Spawn and the caller gets an empty any, in line
            // with the None that KindOf reports.
            self.Spawn(Call(function, self, arguments, indexes));
            return {};
        } else {
            return Pack(Call(function, self, arguments, indexes));
        }
    }

    static MetaMethod Make(std::string_view name, bool command, F function) {
        const EMethodRole bindable = std::is_void_v<R> ? EMethodRole::Setter : EMethodRole::Getter;
        MetaMethod method{.Name = name,
                          .Role = command ? EMethodRole::Command : bindable,
                          .Result = ShapeOf<R>(),
                          .Parameters = {ShapeOf<Args>()...},
                          .Function = {},
                          .Thunk = &Thunk};
        std::memcpy(&method.Function, static_cast<const void*>(&function), sizeof function);
        return method;
    }
};

/// A lambda as a function pointer; any other function as it is.
template <class F>
auto Plain(F function) {
    if constexpr (std::is_class_v<F>) {
        // Unary plus turns a captureless lambda into a function pointer, from which MakeMethod can
        // deduce the signature; a lambda with captures does not compile.
        return +function;
    } else {
        return function;
    }
}

template <class T, class C, class R, class... Args>
MetaMethod MakeMethod(std::string_view name, bool command, R (C::*function)(Args...)) {
    return Method<T, decltype(function), true, R, Args...>::Make(name, command, function);
}
template <class T, class C, class R, class... Args>
MetaMethod MakeMethod(std::string_view name, bool command, R (C::*function)(Args...) const) {
    return Method<T, decltype(function), true, R, Args...>::Make(name, command, function);
}
// M C::* also matches member functions, with M a function type; the constraint leaves those to the
// overloads above.
template <class T, class C, class M>
    requires(!std::is_function_v<M>)
MetaMethod MakeMethod(std::string_view name, bool command, M C::* member) {
    return Method<T, decltype(member), true, M>::Make(name, command, member);
}
template <class T, class R>
MetaMethod MakeMethod(std::string_view name, bool command, R (*function)()) {
    return Method<T, decltype(function), false, R>::Make(name, command, function);
}
template <class T, class R, class First, class... Rest>
MetaMethod MakeMethod(std::string_view name, bool command, R (*function)(First, Rest...)) {
    // A first parameter of class T or one of its bases is the object itself and is not listed
    // among the parameters: a lambda taking (const T&, int) has one parameter, and so has one
    // taking (int), which gets no self.
    if constexpr (std::is_base_of_v<std::remove_cvref_t<First>, T>) {
        return Method<T, decltype(function), true, R, Rest...>::Make(name, command, function);
    } else {
        return Method<T, decltype(function), false, R, First, Rest...>::Make(name, command, function);
    }
}

}  // namespace engine::meta
