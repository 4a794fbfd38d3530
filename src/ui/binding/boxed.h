#pragma once

#include "engine/text/format.h"
#include "engine/types/meta_type.h"
#include "ui/layer.h"

namespace ui {

/// Any value, or none: a window's data, a list's item, a text's parameter. Two are equal when they hold equal values
/// of one type; a type without == equals only copies of the same box.
///     Boxed data = weaponId;   if (data.Is<EntityType>()) Select(data.As<EntityType>());
class Boxed {
public:
    Boxed() = default;
    Boxed(std::nullptr_t) {}
    Boxed(const char* text) : Boxed(std::string(text)) {}
    Boxed(std::string_view text) : Boxed(std::string(text)) {}
    /// A null pointer is no value.
    template <class T>
        requires(!std::is_same_v<T, Boxed>)
    Boxed(T value) {
        if constexpr (std::is_pointer_v<T>) {
            if (!value) return;
        }
        _content = std::make_shared<Holder<Stored<T>>>(std::move(value));
    }

    bool HasValue() const { return _content != nullptr; }
    template <class T>
    bool Is() const {
        return dynamic_cast<const Holder<Stored<T>>*>(_content.get()) != nullptr;
    }
    /// Throws when it holds another type or nothing; for a pointer type, nothing gives null.
    template <class T>
    std::conditional_t<std::is_pointer_v<T>, T, const T&> As() const {
        const auto* holder = dynamic_cast<const Holder<Stored<T>>*>(_content.get());
        if (!holder && (_content || !std::is_pointer_v<T>)) ThrowNotA(typeid(T));
        if constexpr (std::is_pointer_v<T>) {
            return holder ? const_cast<T>(holder->Value) : nullptr;
        } else {
            return holder->Value;
        }
    }
    template <class T>
    T ValueOr(T fallback) const {
        return Is<T>() ? As<T>() : fallback;
    }

    std::string ToString(std::string_view format = {}) const { return _content ? _content->ToString(format) : ""; }
    template <std::same_as<Boxed> Other>  // a template, or every type in this namespace would seem comparable
    bool operator==(const Other& other) const {
        return _content == other._content || (_content && other._content && _content->Equals(*other._content));
    }

private:
    /// Pointers are kept as const, so that either form reads them.
    template <class T>
    using Stored = std::conditional_t<std::is_pointer_v<T>, const std::remove_pointer_t<T>*, T>;

    /// The standard containers claim == whatever they hold.
    template <class T>
    static constexpr bool IsComparable() {
        if constexpr (requires { typename T::value_type; }) {
            return IsComparable<typename T::value_type>() && std::equality_comparable<T>;
        } else if constexpr (requires { std::tuple_size<T>::value; }) {
            return []<size_t... index>(std::index_sequence<index...>) {
                return (IsComparable<std::tuple_element_t<index, T>>() && ...);
            }(std::make_index_sequence<std::tuple_size_v<T>>());
        } else {
            return requires(const T& value) { value == value; };
        }
    }

    struct Content {
        virtual ~Content() = default;
        virtual bool Equals(const Content& other) const = 0;
        virtual std::string ToString(std::string_view format) const = 0;
    };

    template <class T>
    struct Holder final : Content {
        explicit Holder(T value) : Value(std::move(value)) {}

        bool Equals(const Content& other) const override {
            if constexpr (IsComparable<T>()) {
                const auto* same = dynamic_cast<const Holder*>(&other);
                return same && same->Value == Value;
            }
            return false;
        }
        std::string ToString(std::string_view format) const override {
            if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
                          requires { Value.ToString(); }) {
                return ToText(Value, format);
            }
            return ShortTypeName(typeid(T));
        }

        T Value;
    };

    [[noreturn]] void ThrowNotA(const std::type_info& wanted) const;

    std::shared_ptr<const Content> _content;
};

/// What fills the "{0}" and "{1:N0}" of a text.
using TextParams = std::vector<Boxed>;

/// The parameters, with empty ones added so that every "{" of `str` has one (escaped braces count too).
TextParams SafeArraySize(TextParams array, std::string_view str);

/// Placeholders that have no parameter come out empty.
std::string FormatParams(std::string_view pattern, TextParams params);

}  // namespace ui
