#pragma once

#include <cstring>
#include <variant>

#include "engine/calendar/date_time.h"
#include "engine/math/math.h"
#include "engine/platform/guid.h"
#include "framework/layer.h"

namespace framework {

/// A configuration text that cannot be read, or a value that cannot be written.
class ConfigSerializerException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A cell of a grid.
class Int3 {
public:
    static const Int3 Zero;

    constexpr Int3() = default;
    constexpr Int3(int32_t x, int32_t y, int32_t z) : _x(x), _y(y), _z(z) {}

    int32_t X() const { return _x; }
    int32_t Y() const { return _y; }
    int32_t Z() const { return _z; }

    int32_t GetHashCode() const { return _x ^ _y ^ _z; }
    std::string ToString() const;
    bool operator==(const Int3&) const = default;

private:
    int32_t _x = 0;
    int32_t _y = 0;
    int32_t _z = 0;
};

inline constexpr Int3 Int3::Zero{};

/// A member of an enumeration, by its names; `ParseAs<E>(Member)` gives the value.
struct ConfigEnumValue {
    std::string TypeName;
    std::string Member;
    std::string Module;

    bool operator==(const ConfigEnumValue&) const = default;
};

/// A value of the configuration text, which keeps its exact type.
using SimpleElement = std::variant<bool, uint8_t, int8_t, uint16_t, int16_t, uint32_t, int32_t, uint64_t, int64_t,
                                   float, double, std::string, DateTime, Guid, Int3, Vec3, ConfigEnumValue,
                                   std::vector<int32_t>, std::vector<int64_t>, std::vector<std::string>, Bytes>;

class StringFree;

/// Appends a value's text, such as 7b, 1.50000f, "Ann" or ListInt(1, 2). Line ends in texts become blanks.
void WriteValueText(StringFree& out, const SimpleElement& value);
/// The same for one value of a serializer's kinds (a text as std::string_view), without making a SimpleElement of it.
template <class T>
void WriteValueText(StringFree& out, const T& value);
/// Nothing for "null". A text in no known form is a string; a malformed number or wrapper throws.
std::optional<SimpleElement> ReadValueText(std::string_view text);
namespace detail {
template <class T, class Variant>
struct AlternativeOf;
template <class T, class... Kinds>
struct AlternativeOf<T, std::variant<Kinds...>> {
    static constexpr uint8_t kIndex = [] {
        uint8_t index = 0;
        (void)((std::is_same_v<T, Kinds> ? false : (++index, true)) && ...);
        return index;
    }();
};
}  // namespace detail

/// The position of a type among the alternatives of SimpleElement, as `index()` gives it.
template <class T>
inline constexpr uint8_t kAlternative = detail::AlternativeOf<T, SimpleElement>::kIndex;

/// A number or a truth value as a SimpleElement holds it, without making one: which of its alternatives, and the bits.
struct ScalarValue {
    uint8_t Alternative = 0;
    uint64_t Bits = 0;

    template <class T>
        requires std::is_arithmetic_v<T>
    explicit ScalarValue(T value) : Alternative(kAlternative<T>) {
        static_assert(sizeof(T) <= sizeof(Bits));
        std::memcpy(&Bits, &value, sizeof(T));
    }
};
/// What ReadValueText reads from a number, "true" or "false"; nothing for a value of another kind.
std::optional<ScalarValue> ReadScalarText(std::string_view text);
/// What ReadValueText reads from a quoted text, without the copy: the view between the quotes. Nothing for a value of
/// another kind; throws, as it does, when there is no value at all.
std::optional<std::string_view> ReadQuotedText(std::string_view text);

}  // namespace framework
