#include "framework/config/simple_value.h"

#include "engine/text/format.h"
#include "engine/text/parse.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"
#include "framework/text/string_free.h"

namespace framework {
namespace {

/// What follows a number to tell its type.
template <class T>
constexpr std::string_view kSuffix;
// clang-format off
template <> constexpr std::string_view kSuffix<uint8_t> = "b";
template <> constexpr std::string_view kSuffix<int8_t> = "sb";
template <> constexpr std::string_view kSuffix<uint16_t> = "us";
template <> constexpr std::string_view kSuffix<int16_t> = "s";
template <> constexpr std::string_view kSuffix<uint32_t> = "u";
template <> constexpr std::string_view kSuffix<uint64_t> = "ul";
template <> constexpr std::string_view kSuffix<int64_t> = "l";
template <> constexpr std::string_view kSuffix<float> = "f";
// clang-format on

/// Appends the text of each kind of value.
class ValueWriter {
public:
    explicit ValueWriter(StringFree& out) : _out(out) {}

    template <class T>
        requires std::is_arithmetic_v<T>
    void operator()(T number) {
        Put(number, kSuffix<T>);
    }
    void operator()(std::string_view text) { Put("\"", text, "\""); }
    void operator()(DateTime time) { Put("DateTime(", time.ToIsoString(), ")"); }
    void operator()(const Guid& guid) { Put("Guid(", guid, ")"); }
    void operator()(Int3 cell) { Put("Int3(", cell.X(), ",", cell.Y(), ",", cell.Z(), ")"); }
    void operator()(Vec3 vector) { Put("Vector3(", vector.x, "f,", vector.y, "f,", vector.z, "f)"); }
    void operator()(const ConfigEnumValue& value) {
        Put("Enum(", value.TypeName, ".", value.Member, "; ", value.Module, ")");
    }
    void operator()(const std::vector<int32_t>& list) { PutList("ListInt(", list); }
    void operator()(const std::vector<int64_t>& list) { PutList("ListInt64(", list); }
    void operator()(const std::vector<std::string>& list) { PutList("ListString(", list); }
    void operator()(const Bytes& bytes) {
        Put("ArrayByte(");
        if (!bytes.empty()) PutCounted(bytes.size());
        for (const uint8_t byte : bytes) PutCounted(byte);
        Put(")");
    }

private:
    void Put(const auto&... pieces) { (PutOne(pieces), ...); }
    void PutOne(const auto& piece) { _out.Append(piece); }
    /// A line end inside a text would start a new item. Most texts hold none, and are not copied.
    void PutOne(const std::string& text) { PutOne(std::string_view(text)); }
    void PutOne(std::string_view text) {
        if (text.find_first_of("\r\n") == std::string_view::npos) return _out.Append(text);
        _out.Append(Replace(Replace(text, "\r", " "), "\n", " "));
    }

    void PutList(std::string_view opening, const auto& list) {
        Put(opening);
        for (size_t i = 0; i < list.size(); ++i) Put(i > 0 ? ", " : "", list[i]);
        Put(")");
    }
    /// The number of digits, then the digits; zero has none.
    void PutCounted(uint64_t number) {
        if (number != 0) Put(StringFree::GetIntLength(number));
        Put(number);
    }

    StringFree& _out;
};

[[noreturn]] void ThrowBadValue(std::string_view text) {
    throw ConfigSerializerException(Format("Malformed configuration value \"{0}\"", text));
}

template <class T>
T Required(std::optional<T> value, std::string_view text) {
    if (!value) ThrowBadValue(text);
    return *value;
}

template <class T>
T ReadNumber(std::string_view text) {
    if constexpr (std::is_floating_point_v<T>) {
        if (text == "NaN") return std::numeric_limits<T>::quiet_NaN();
        if (text == "Infinity") return kInfinity;
        if (text == "-Infinity") return -kInfinity;
    }
    return Required(TryParse<T>(text), text);
}

/// Without the run of that character at its end.
std::string_view DropTrailing(std::string_view text, char end) {
    size_t kept = text.size();
    while (kept > 0 && text.data()[kept - 1] == end) --kept;
    return text.substr(0, kept);
}

template <class Result, class T>
Result ReadSuffixed(std::string_view text) {
    return Result(ReadNumber<T>(DropTrailing(DropTrailing(text, kSuffix<T>.back()), kSuffix<T>.front())));
}

/// A SimpleElement or a ScalarValue, which both take every kind of number.
template <class Result>
Result ReadTypedNumber(std::string_view text) {
    // By the last letter first, as most lines hold numbers.
    switch (text.data()[text.size() - 1]) {
        case 'b':
            return text.ends_with(kSuffix<int8_t>) ? ReadSuffixed<Result, int8_t>(text)
                                                   : ReadSuffixed<Result, uint8_t>(text);
        case 's':
            return text.ends_with(kSuffix<uint16_t>) ? ReadSuffixed<Result, uint16_t>(text)
                                                     : ReadSuffixed<Result, int16_t>(text);
        case 'u': return ReadSuffixed<Result, uint32_t>(text);
        case 'l':
            return text.ends_with(kSuffix<uint64_t>) ? ReadSuffixed<Result, uint64_t>(text)
                                                     : ReadSuffixed<Result, int64_t>(text);
        case 'f': return ReadSuffixed<Result, float>(text);
        default: break;
    }
    if (Contains(text, ".")) return Result(ReadNumber<double>(text));
    return Result(ReadNumber<int32_t>(text));
}

bool StartsLikeNumber(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

template <class T>
std::vector<T> ReadList(std::string_view text) {
    std::vector<T> list;
    if (text.empty()) return list;
    for (const std::string& piece : Split(text, ',')) {
        if constexpr (std::is_same_v<T, std::string>) {
            list.push_back(Trim(piece, "\" "));
        } else {
            list.push_back(ReadNumber<T>(TrimView(piece)));
        }
    }
    return list;
}

/// The first three pieces; any after them are not read.
template <class Result, class Component>
Result ReadTriple(std::string_view text) {
    const auto pieces = Split(text, ',');
    if (pieces.size() < 3) ThrowBadValue(text);
    const auto component = [&](size_t i) { return ReadNumber<Component>(TrimView(pieces[i])); };
    return {component(0), component(1), component(2)};
}

Vec3 ReadVector(std::string_view text) {
    // Only the suffixes go: "Infinity" has an f of its own.
    return ReadTriple<Vec3, float>(TrimEnd(Replace(text, "f,", ","), "f"));
}

ConfigEnumValue ReadEnum(std::string_view text) {
    const auto pieces = Split(text, ';');
    const size_t dot = pieces[0].rfind('.');
    if (pieces.size() < 2 || dot == std::string::npos || dot == 0 || dot + 1 == pieces[0].size()) ThrowBadValue(text);
    ConfigEnumValue value{pieces[0].substr(0, dot), pieces[0].substr(dot + 1), Trim(pieces[1])};
    // The type is looked up by its name in the type registry; the module name is kept as read, as our types are not
    // grouped in modules that could be told apart by it.
    const engine::MetaType* const type = engine::TypeRegistry::Current().Find(value.TypeName);
    const auto isMember = [&](const engine::MetaEnumerator& each) { return each.Name == value.Member; };
    if (!type || type->Kind != engine::ETypeKind::Enum || std::ranges::none_of(type->Enumerators, isMember)) {
        ThrowBadValue(text);
    }
    return value;
}

/// Takes one digit that counts the digits of a number, then those.
template <class T>
T TakeCounted(std::string_view& text) {
    const auto digits = ReadNumber<uint32_t>(text.substr(0, 1));
    if (digits >= text.size()) ThrowBadValue(text);
    const T number = digits == 0 ? 0 : ReadNumber<T>(text.substr(1, digits));
    text.remove_prefix(digits + 1);
    return number;
}

Bytes ReadByteArray(std::string_view text) {
    Bytes bytes;
    if (text.empty() || text[0] < '1') return bytes;
    for (auto left = TakeCounted<uint32_t>(text); left > 0; --left) bytes.push_back(TakeCounted<uint8_t>(text));
    return bytes;
}

SimpleElement ReadWrapped(std::string_view text) {
    std::string_view inner;
    const auto is = [&](std::string_view wrapper) {
        // The last character is dropped before the wrapper is looked for: "Guid" alone is a text, and "ListInt64"
        // alone an empty "ListInt".
        if (text.size() <= wrapper.size() || !text.starts_with(wrapper)) return false;
        if (text.size() < wrapper.size() + 2) ThrowBadValue(text);
        inner = text.substr(wrapper.size() + 1, text.size() - wrapper.size() - 2);
        return true;
    };
    if (is("Guid")) return Required(Guid::TryParse(inner), text);
    if (is("Vector3")) return ReadVector(inner);
    if (is("Int3")) return ReadTriple<Int3, int32_t>(inner);
    if (is("DateTime")) return Required(DateTime::TryParse(inner), text);
    if (is("Enum")) return ReadEnum(inner);
    if (is("ListInt64")) return ReadList<int64_t>(inner);
    if (is("ListInt")) return ReadList<int32_t>(inner);
    if (is("ArrayByte")) return ReadByteArray(inner);
    if (is("ListString")) return ReadList<std::string>(inner);
    return std::string(text);
}

}  // namespace

std::string Int3::ToString() const {
    return Format("Cell({0} {1} {2})", _x, _y, _z);
}

void WriteValueText(StringFree& out, const SimpleElement& value) {
    std::visit(ValueWriter(out), value);
}

template <class T>
void WriteValueText(StringFree& out, const T& value) {
    ValueWriter{out}(value);
}
#define INSTANTIATE_WRITE(T) template void WriteValueText(StringFree& out, const T& value);
INSTANTIATE_WRITE(bool)
INSTANTIATE_WRITE(uint8_t)
INSTANTIATE_WRITE(int8_t)
INSTANTIATE_WRITE(uint16_t)
INSTANTIATE_WRITE(int16_t)
INSTANTIATE_WRITE(uint32_t)
INSTANTIATE_WRITE(int32_t)
INSTANTIATE_WRITE(uint64_t)
INSTANTIATE_WRITE(int64_t)
INSTANTIATE_WRITE(float)
INSTANTIATE_WRITE(double)
INSTANTIATE_WRITE(std::string_view)
INSTANTIATE_WRITE(std::string)
INSTANTIATE_WRITE(DateTime)
INSTANTIATE_WRITE(Guid)
INSTANTIATE_WRITE(Int3)
INSTANTIATE_WRITE(Vec3)
INSTANTIATE_WRITE(ConfigEnumValue)
INSTANTIATE_WRITE(std::vector<int32_t>)
INSTANTIATE_WRITE(std::vector<int64_t>)
INSTANTIATE_WRITE(std::vector<std::string>)
INSTANTIATE_WRITE(Bytes)
#undef INSTANTIATE_WRITE

std::optional<ScalarValue> ReadScalarText(std::string_view text) {
    if (StartsLikeNumber(text)) return ReadTypedNumber<ScalarValue>(text);
    if (text == "true" || text == "True") return ScalarValue(true);
    if (text == "false" || text == "False") return ScalarValue(false);
    return std::nullopt;
}

std::optional<std::string_view> ReadQuotedText(std::string_view text) {
    if (text.empty() || text == "\"") ThrowBadValue(text);
    if (!text.starts_with('"')) return std::nullopt;
    return text.substr(1, text.size() - 2);
}

std::optional<SimpleElement> ReadValueText(std::string_view text) {
    if (const auto quoted = ReadQuotedText(text)) return std::string(*quoted);
    if (text == "null") return std::nullopt;
    if (StartsLikeNumber(text)) return ReadTypedNumber<SimpleElement>(text);
    if (text == "true" || text == "True") return true;
    if (text == "false" || text == "False") return false;
    return ReadWrapped(text);
}

}  // namespace framework
