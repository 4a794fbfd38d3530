#pragma once

#include <concepts>
#include <type_traits>

#include "engine/basics.h"

namespace engine {

/// A composite format, or the number format inside one, is malformed.
class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// A number in the invariant culture. `format` is empty, a letter with an optional precision (D, E, F, G, N, P, R, X)
/// or a picture such as "00", "0.##", "#,0" or "+0;-0;0". Halves round away from zero.
std::string FormatNumber(int64_t value, std::string_view format = {});
std::string FormatNumber(uint64_t value, std::string_view format = {});
std::string FormatNumber(float value, std::string_view format = {});
std::string FormatNumber(double value, std::string_view format = {});

/// Any value as text: numbers as above, booleans as "True" and "False", enumerations as their number, vectors as
/// "(x, y, z)", an empty optional as nothing, and other types through `ToString(format)` or `ToString()`.
template <class T>
std::string ToText(const T& value, std::string_view format = {}) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_enum_v<T>) {
        return ToText(+static_cast<std::underlying_type_t<T>>(value), format);
    } else if constexpr (std::is_floating_point_v<T>) {
        return FormatNumber(value, format);
    } else if constexpr (std::is_integral_v<T>) {
        const bool asBits = format.starts_with('x') || format.starts_with('X');
        if (value < 0 && !asBits) return FormatNumber(static_cast<int64_t>(value), format);
        return FormatNumber(static_cast<uint64_t>(static_cast<std::make_unsigned_t<T>>(value)), format);
    } else if constexpr (std::is_null_pointer_v<T>) {
        return {};
    } else if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, const char*>) {
        return value ? value : "";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (requires { value.ToString(format), value.ToString(); }) {
        return format.empty() ? std::string(value.ToString()) : std::string(value.ToString(format));
    } else if constexpr (requires { value.ToString(); }) {
        return std::string(value.ToString());
    } else if constexpr (requires { value.has_value(); }) {
        return value.has_value() ? ToText(*value, format) : std::string();
    } else if constexpr (requires { value.what(); }) {
        return value.what();
    } else if constexpr (requires { value.x, value.y; }) {
        if (format.empty()) format = "F1";
        std::string text = "(" + ToText(value.x, format) + ", " + ToText(value.y, format);
        if constexpr (requires { value.z; }) text += ", " + ToText(value.z, format);
        if constexpr (requires { value.w; }) text += ", " + ToText(value.w, format);
        return text + ")";
    } else {
        static_assert(sizeof(T) == 0, "give this type a ToString()");
    }
}

/// Refers to one argument of a composite format, which must outlive it.
class FormatArg {
public:
    template <class T>
    FormatArg(const T& value) : _value(static_cast<const void*>(&value)), _write(&Write<T>) {}
    template <size_t N>
    FormatArg(const char (&text)[N]) : _value(text), _write(&WriteCharacters) {}

    std::string Text(std::string_view format) const { return _write(_value, format); }

private:
    template <class T>
    static std::string Write(const void* value, std::string_view format) {
        return ToText(*static_cast<const T*>(value), format);
    }
    static std::string WriteCharacters(const void* text, std::string_view);

    const void* _value;
    std::string (*_write)(const void*, std::string_view);
};

/// `Format` for arguments whose number is known only at run time.
std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args);

/// Fills the items "{index[,width][:format]}" of `pattern`; "{{" and "}}" stand for braces.
/// Throws FormatError for a malformed pattern or an index without an argument.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> erased{FormatArg(args)...};
    return FormatArgs(pattern, erased);
}

}  // namespace engine
