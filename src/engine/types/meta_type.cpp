/*
 * Keeps one description per C++ type in a process-wide table and uses it to read, write and print
 * values known only by address. NewType makes an entry, the type's builder and ReadEnumerators
 * fill it in, and MetaValue and MetaType then work from its size, kind, offsets and function
 * pointers. Descriptions are chained through Base, and code that climbs the chain with an object
 * must pass its address through ToBase at each step. TypeRegistry holds only pointers to
 * descriptions, under the names that stored data uses.
 */
#include "engine/types/meta_type.h"

#include <charconv>
#include <mutex>
#include <typeindex>

#include <cxxabi.h>

#include "engine/text/parse.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"

namespace engine {
namespace {

struct DescribedTypes {
    std::mutex Mutex;
    // Rehashing an unordered_map leaves its elements in place, so references and pointers handed
    // out stay valid as further types are added.
    std::unordered_map<std::type_index, MetaType> ById;
};

/// Never destroyed, since TypeOf hands out references for the life of the process.
DescribedTypes& Described() {
    static DescribedTypes* const types = new DescribedTypes();
    return *types;
}

[[noreturn]] void ThrowUnfit(std::string_view text, const MetaType& type) {
    throw std::invalid_argument("\"" + std::string(text) + "\" is no " + type.Name);
}

/// Calls `visit` with the value as the integer type of its size and sign.
template <class Visit>
auto VisitInteger(MetaValue value, Visit visit) {
    const bool isSigned = value.Type->Signed;
    // NOLINTBEGIN(bugprone-branch-clone): the branches differ in the type they pass
    switch (value.Type->Size) {
        case 1: return isSigned ? visit(int8_t()) : visit(uint8_t());
        case 2: return isSigned ? visit(int16_t()) : visit(uint16_t());
        case 4: return isSigned ? visit(int32_t()) : visit(uint32_t());
        // Eight bytes go through int64_t whether signed or not: an unsigned 18446744073709551615
        // is carried as -1 and stored with the same bits.
        default: return visit(int64_t());
    }
    // NOLINTEND(bugprone-branch-clone)
}

std::optional<int64_t> ParseInteger(std::string_view text, const MetaType& type) {
    text = TrimView(text);
    if (text.starts_with("0x")) {
        uint64_t bits = 0;
        const auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(), bits, 16);
        if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return static_cast<int64_t>(bits);
    }
    if (type.Signed || type.Size < sizeof(uint64_t)) return TryParse<int64_t>(text);
    const std::optional<uint64_t> wide = TryParse<uint64_t>(text);
    return wide ? std::optional(static_cast<int64_t>(*wide)) : std::nullopt;
}

// Looks up each piece by name, then as a number, and ORs the results: with Red = 1 and Blue = 4,
// "Red, Blue" and "1,4" both give 5. One unknown piece fails the whole text.
std::optional<int64_t> ParseEnum(std::string_view text, const MetaType& type) {
    int64_t flags = 0;
    for (const std::string& piece : Split(text, ',')) {
        const auto named = std::find_if(type.Enumerators.begin(), type.Enumerators.end(),
                                        [&](const MetaEnumerator& each) { return each.Name == TrimView(piece); });
        const std::optional<int64_t> value = named != type.Enumerators.end() ? named->Value : ParseInteger(piece, type);
        if (!value) return std::nullopt;
        flags |= *value;
    }
    return flags;
}

template <class T>
std::any AnyOf(const std::optional<T>& value) {
    return value ? std::any(*value) : std::any();
}

}  // namespace

const MetaField* MetaType::FindField(std::string_view name) const {
    for (const MetaField& field : Fields) {
        if (field.Name == name) return &field;
    }
    return Base ? Base->FindField(name) : nullptr;
}

MetaValue MetaValue::Field(std::string_view name) const {
    for (const MetaField& field : Type->Fields) {
        // Without the empty check, looking up an empty name would match the first field that has
        // no former name.
        if (field.Name == name || (!field.FormerName.empty() && field.FormerName == name))
            return {&field.Type(), static_cast<char*>(Address) + field.Offset};
    }
    // Offsets count from the start of the declaring class, so the address moves to the base part
    // before the base's fields are searched.
    return Type->Base ? MetaValue{Type->Base, Type->ToBase(Address)}.Field(name) : MetaValue();
}

void MetaValue::ForEachField(const std::function<void(std::string_view, MetaValue)>& visit) const {
    if (Type->Base) MetaValue{Type->Base, Type->ToBase(Address)}.ForEachField(visit);
    for (const MetaField& field : Type->Fields) {
        visit(field.Name, {&field.Type(), static_cast<char*>(Address) + field.Offset});
    }
}

int64_t MetaValue::Integer() const {
    return VisitInteger(*this, [&](auto stored) {
        std::memcpy(&stored, Address, sizeof stored);
        return static_cast<int64_t>(stored);
    });
}

void MetaValue::SetInteger(int64_t value) const {
    if (Type->Kind == ETypeKind::Bool) value = value != 0;
    VisitInteger(*this, [&](auto stored) {
        stored = static_cast<decltype(stored)>(value);
        // A cast that loses bits does not come back to the same number: 300 in a uint8_t becomes
        // 44. Throwing before the copy leaves the stored value as it was.
        if (static_cast<int64_t>(stored) != value) ThrowUnfit(std::to_string(value), *Type);
        std::memcpy(Address, &stored, sizeof stored);
    });
}

double MetaValue::Number() const {
    return Type->Size == sizeof(float) ? *static_cast<float*>(Address) : *static_cast<double*>(Address);
}

void MetaValue::SetNumber(double value) const {
    if (Type->Size == sizeof(float)) {
        *static_cast<float*>(Address) = static_cast<float>(value);
    } else {
        *static_cast<double*>(Address) = value;
    }
}

void MetaValue::Parse(std::string_view text) const {
    // A custom parser wins over Kind, which is how a Record can have a text form.
    if (Type->Parser) return Type->Parser(Address, text);
    const auto need = [&](auto parsed) {
        if (!parsed) ThrowUnfit(text, *Type);
        return *parsed;
    };
    switch (Type->Kind) {
        case ETypeKind::Bool: return SetInteger(need(TryParse<bool>(text)));
        case ETypeKind::Integer: return SetInteger(need(ParseInteger(text, *Type)));
        case ETypeKind::Enum: return SetInteger(need(ParseEnum(text, *Type)));
        case ETypeKind::Float:
            return SetNumber(Type->Size == sizeof(float) ? need(TryParse<float>(text)) : need(TryParse<double>(text)));
        case ETypeKind::Text: return void(*static_cast<std::string*>(Address) = text);
        default: throw std::invalid_argument(Type->Name + " has no text form");
    }
}

// Bad text gives an empty any here, not an exception. Each kind yields exactly the type that
// Unpack casts to, as any_cast accepts no near match.
std::any ValueShape::Parse(std::string_view text) const {
    switch (Kind) {
        case EValueKind::Bool: return AnyOf(TryParse<bool>(text));
        case EValueKind::Integer: return AnyOf(TryParse<int64_t>(text));
        case EValueKind::Enum: return AnyOf(ParseEnum(text, Enum()));
        case EValueKind::Float: return AnyOf(TryParse<float>(text));
        case EValueKind::Text: return std::string(text);
        default: return {};
    }
}

std::any BoundMethod::operator()(std::span<const std::any> arguments) const {
    // The thunk indexes the arguments by its own parameter list without looking at the span's
    // size, so the count is checked here.
    if (arguments.size() != Method->Parameters.size()) {
        throw std::invalid_argument(std::string(Method->Name) + " takes another number of arguments");
    }
    return Method->Thunk(Method->Function, Self, arguments);
}

bool MetaType::IsA(const MetaType& other) const {
    return this == &other || (Base && Base->IsA(other));
}

void* MetaType::Cast(void* self, const MetaType& base) const {
    if (this == &base) return self;
    if (!Base) throw std::invalid_argument(Name + " is no " + base.Name);
    return Base->Cast(ToBase(self), base);
}

std::vector<BoundMethod> MetaType::FindMethods(void* self, std::string_view name, EMethodRole role) const {
    std::vector<BoundMethod> found;
    for (const MetaType* type = this; type; type = type->Base) {
        for (const MetaMethod& method : type->Methods) {
            if (method.Role == role && method.Name == name) found.push_back({&method, self});
        }
        // Moves in step with the type: the thunk casts Self straight to the class that declared
        // the method, so each BoundMethod must carry that part's address.
        if (type->Base) self = type->ToBase(self);
    }
    return found;
}

std::string MetaType::EnumText(int64_t value) const {
    // Most values are one member's, and need no list of flags.
    for (const MetaEnumerator& each : Enumerators) {
        if (each.Value == value) return each.Name;
    }
    // Takes flags apart bit by bit: with A = 1 and B = 4, 5 leaves 4, then 0, and gives "A, B". 7
    // leaves 2 over and is printed as a number.
    std::vector<std::string> flags;
    int64_t rest = value;
    bool holdsFlags = true;
    for (const MetaEnumerator& each : Enumerators) {
        const bool singleBit = std::has_single_bit(static_cast<uint64_t>(each.Value));
        holdsFlags &= each.Value != 3;  // a counted enumeration has a 3; one of flags rarely does
        if (!singleBit || !(rest & each.Value)) continue;
        flags.push_back(each.Name);
        rest &= ~each.Value;
    }
    return holdsFlags && rest == 0 && !flags.empty() ? Join(", ", flags) : std::to_string(value);
}

const MetaType* FindDescribedType(const std::type_info& id) {
    const std::scoped_lock lock(Described().Mutex);
    const auto found = Described().ById.find(id);
    return found == Described().ById.end() ? nullptr : &found->second;
}

std::string ShortTypeName(const std::type_info& id) {
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(id.name(), nullptr, nullptr, nullptr),
                                                          std::free);
    const std::string name = readable ? readable.get() : id.name();
    // In a template's name the search stops at the first '<', so engine::Box<engine::Item> gives
    // Box<engine::Item> and not Item>.
    const size_t scope = name.rfind("::", name.ends_with('>') ? name.find('<') : std::string::npos);
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

// The lock ends with this call, so NewType can run for another type while this one is being filled
// in; std::mutex is not recursive. A repeated id returns the same entry with these four fields set
// anew.
MetaType& meta::NewType(const std::type_info& id, size_t size) {
    const std::scoped_lock lock(Described().Mutex);
    MetaType& type = Described().ById[id];
    type.FullName = type.Name = ShortTypeName(id);
    type.Id = &id;
    type.Size = size;
    return type;
}

void meta::ReadEnumerators(MetaType& type, std::string_view spelling, std::span<const int64_t> values) {
    // "... [values = <(ETeam)-1, ETeam::Red, ETeam::Blue, (ETeam)2, ...>]"
    spelling.remove_prefix(spelling.find("= <") + 3);
    const std::vector<std::string> spelt = Split(spelling.substr(0, spelling.rfind('>')), ',');
    for (size_t i = 0; i < spelt.size() && i < values.size(); ++i) {
        const std::string name = Trim(spelt[i].substr(spelt[i].rfind(':') + 1));
        const auto known = [&](const MetaEnumerator& each) { return each.Name == name; };
        // A value without an enumerator is spelt as a cast. Even (engine::ETeam)2, cut after its
        // last colon to ETeam)2, keeps the closing bracket, so that is what is tested. A name
        // already listed keeps its first value.
        if (Contains(name, ")") || std::any_of(type.Enumerators.begin(), type.Enumerators.end(), known)) continue;
        type.Enumerators.push_back({name, values[i]});
    }
    std::sort(type.Enumerators.begin(), type.Enumerators.end(), [](auto& a, auto& b) { return a.Value < b.Value; });
}

TypeRegistry& TypeRegistry::Current() {
    return Service<TypeRegistry>();
}

void TypeRegistry::Add(const MetaType& type) {
    const MetaType*& entry = _types[type.FullName];
    // An entry whose own full name differs is here only by its short name and gives way: after a
    // class Box with full name ui.Box, one with full name Box takes over that key. Adding the same
    // type again changes nothing.
    if (entry && entry != &type && entry->FullName == type.FullName) {
        throw std::logic_error("Two classes are registered as " + type.FullName);
    }
    entry = &type;
    // try_emplace leaves an existing key alone, so a short name stays with its first class and
    // does not displace a full name.
    _types.try_emplace(type.Name, &type);
}

const MetaType* TypeRegistry::Find(std::string_view name) const {
    const auto found = _types.find(name);
    return found == _types.end() ? nullptr : found->second;
}

}  // namespace engine
