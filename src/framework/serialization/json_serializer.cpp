#include "framework/serialization/json_serializer.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/math/math.h"
#include "engine/text/parse.h"
#include "framework/log/debug.h"

namespace framework {
namespace {

using Json = nlohmann::ordered_json;

/// Copying and printing a tree recurse, so its depth must be bounded.
constexpr int kMaxJsonDepth = 64;
constexpr int kJsonIndent = 2;

[[noreturn]] void ThrowWrongType(std::string_view field, std::string_view expected) {
    throw SerializationError(Format("The JSON member \"{0}\" is not {1}", field, expected));
}

/// The double that prints as the float's shortest text: 0.1, not 0.10000000149011612.
double ShortestDouble(float value) {
    std::array<char, 32> text;
    const char* end = std::to_chars(text.begin(), text.end(), value).ptr;
    double shortest = 0;
    std::from_chars(text.data(), end, shortest);
    return static_cast<float>(shortest) == value ? shortest : value;
}

template <class T>
std::optional<T> TryFit(auto value) {
    return std::in_range<T>(value) ? std::optional(static_cast<T>(value)) : std::nullopt;
}

template <class T>
std::optional<T> TryInteger(const Json& value) {
    if (value.is_number_unsigned()) return TryFit<T>(value.get<uint64_t>());
    if (value.is_number_integer()) return TryFit<T>(value.get<int64_t>());
    if (value.is_string()) return TryParse<T>(value.get_ref<const std::string&>());
    if (!value.is_number_float() || std::abs(value.get<double>()) >= 0x1p63) return std::nullopt;
    return TryFit<T>(Truncate<int64_t>(RoundHalfEven(value.get<double>())));
}

}  // namespace

JsonSerializer::JsonSerializer() : JsonSerializer(Json::object()) {}

JsonSerializer::JsonSerializer(Json object) : _data(std::make_unique<Json>()) {
    ReadJson(std::move(object));
}

JsonSerializer::~JsonSerializer() = default;

Json JsonSerializer::Parse(std::string_view text) {
    try {
        return Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
            if (depth > kMaxJsonDepth) throw SerializationError("The JSON text is nested too deep");
            return true;
        });
    } catch (const Json::exception& error) {
        throw SerializationError(error.what());
    }
}

void JsonSerializer::Read(std::span<const uint8_t> data) {
    if (data.empty()) return StartMessage();
    const std::string_view text = ReadTextBody(data);
    Debug::Log("[Json] {0}:\n{1}", data.size(), text);
    Read(text);
}

void JsonSerializer::Read(std::string_view text) {
    Json parsed = Parse(text);
    if (parsed.is_null()) ThrowWrongType("", "an object");
    ReadJson(std::move(parsed));
}

void JsonSerializer::ReadJson(Json object) {
    if (object.is_null()) object = Json::object();
    if (!object.is_object()) ThrowWrongType("", "an object");
    *_data = std::move(object);
    _path = {{_data.get()}};
    _arrayName.reset();
}

void JsonSerializer::StartMessage() {
    ReadJson(Json::object());
}

void JsonSerializer::StartMessage(std::span<uint8_t>) {
    StartMessage();
}

int JsonSerializer::WriteEnd(std::span<uint8_t> data, bool align) {
    return WriteTextBody(ToString(true), data, align);
}

std::string JsonSerializer::ToString(bool prettyPrint) const {
    return _data->dump(prettyPrint ? kJsonIndent : -1, ' ', false, Json::error_handler_t::replace);
}

void JsonSerializer::StartArray(Name name) {
    FindOrAdd(name, Json::array());
    _arrayName = name;
    _arrayDepth = _path.size();
    _nextArrayIndex = 0;
}

void JsonSerializer::StartObject(Name name) {
    _path.push_back({&FindOrAdd(name, Json::object())});
}

void JsonSerializer::StartArrayEntry() {
    if (!_arrayName) throw SerializationError("No array is open");
    _path.resize(_arrayDepth);
    Json& array = FindOrAdd(*_arrayName, Json::array());
    if (_nextArrayIndex >= array.size()) array.push_back(Json::object());
    Json& entry = array.at(_nextArrayIndex++);
    if (!entry.is_object()) ThrowWrongType(*_arrayName, "an array of objects");
    _path.push_back({&entry, true});
}

void JsonSerializer::EndArray() {
    if (_arrayName) _path.resize(_arrayDepth);
    _arrayName.reset();
}

void JsonSerializer::EndObject() {
    if (_path.size() == 1 || _path.back().IsArrayEntry) return;
    _path.pop_back();
    if (_path.size() < _arrayDepth) _arrayName.reset();
}

bool JsonSerializer::Has(Name name) const {
    return Entry().contains(std::string(name));
}

const Json* JsonSerializer::Find(Name field) const {
    const auto member = Entry().find(std::string(field));
    if (member != Entry().end()) return &*member;
    Debug::LogWarning("[JsonSerializer] - GetValue. Field: {0} not found", field);
    return nullptr;
}

const std::string* JsonSerializer::FindText(Name field) const {
    const Json* member = Find(field);
    if (!member || member->is_null()) return nullptr;
    if (!member->is_string()) ThrowWrongType(field, "a text");
    return member->get_ptr<const std::string*>();
}

Json& JsonSerializer::FindOrAdd(Name name, Json empty) {
    const Json::value_t kind = empty.type();
    Json& member = Entry()[std::string(name)];
    if (member.is_null()) member = std::move(empty);
    if (member.type() != kind) ThrowWrongType(name, kind == Json::value_t::array ? "an array" : "an object");
    return member;
}

void JsonSerializer::Set(Name field, Json value) {
    Entry()[std::string(field)] = std::move(value);
}

template <class T>
T JsonSerializer::GetInteger(Name field) const {
    const Json* member = Find(field);
    if (!member) return 0;
    if (const std::optional<T> value = TryInteger<T>(*member)) return *value;
    ThrowWrongType(field, "an integer of the expected width");
}

// clang-format off
void JsonSerializer::SetBoolean(Name field, bool value) { SetByte(field, value ? 1 : 0); }
void JsonSerializer::SetByte(Name field, uint8_t value) { Set(field, value); }
void JsonSerializer::SetSByte(Name field, int8_t value) { Set(field, value); }
void JsonSerializer::SetInt16(Name field, int16_t value) { Set(field, value); }
void JsonSerializer::SetUInt16(Name field, uint16_t value) { Set(field, value); }
void JsonSerializer::SetInt32(Name field, int32_t value) { Set(field, value); }
void JsonSerializer::SetUInt32(Name field, uint32_t value) { Set(field, value); }
void JsonSerializer::SetInt64(Name field, int64_t value) { Set(field, value); }
void JsonSerializer::SetUInt64(Name field, uint64_t value) { Set(field, static_cast<int64_t>(value)); }
void JsonSerializer::SetDateTime(Name field, DateTime value) { Set(field, value.ToIsoString()); }
void JsonSerializer::SetGuid(Name field, const Guid& value) { Set(field, value.ToString()); }

uint8_t JsonSerializer::GetByte(Name field) { return GetInteger<uint8_t>(field); }
int8_t JsonSerializer::GetSByte(Name field) { return GetInteger<int8_t>(field); }
int16_t JsonSerializer::GetInt16(Name field) { return GetInteger<int16_t>(field); }
uint16_t JsonSerializer::GetUInt16(Name field) { return GetInteger<uint16_t>(field); }
int32_t JsonSerializer::GetInt32(Name field) { return GetInteger<int32_t>(field); }
uint32_t JsonSerializer::GetUInt32(Name field) { return GetInteger<uint32_t>(field); }
int64_t JsonSerializer::GetInt64(Name field) { return GetInteger<int64_t>(field); }
uint64_t JsonSerializer::GetUInt64(Name field) { return static_cast<uint64_t>(GetInt64(field)); }
// clang-format on

void JsonSerializer::SetSingle(Name field, float value) {
    if (std::isnan(value)) return Set(field, "NaN");
    if (std::isinf(value)) return Set(field, value > 0 ? "Infinity" : "-Infinity");
    Set(field, ShortestDouble(value));
}

void JsonSerializer::SetString(Name field, std::optional<std::string_view> value) {
    Set(field, value ? Json(*value) : Json());
}

bool JsonSerializer::GetBoolean(Name field) {
    const Json* member = Find(field);
    if (member && member->is_structured()) ThrowWrongType(field, "a boolean");
    return member && *member == 1;
}

float JsonSerializer::GetSingle(Name field) {
    const Json* member = Find(field);
    if (!member) return 0;
    if (member->is_number()) return member->get<float>();
    if (*member == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (*member == "Infinity") return kInfinity;
    if (*member == "-Infinity") return -kInfinity;
    if (const auto value = TryParse<float>(member->is_string() ? member->get<std::string>() : "")) return *value;
    ThrowWrongType(field, "a number");
}

std::optional<std::string> JsonSerializer::GetString(Name field) {
    const std::string* text = FindText(field);
    return text ? std::optional(*text) : std::nullopt;
}

DateTime JsonSerializer::GetDateTime(Name field) {
    const std::string* text = FindText(field);
    if (const auto time = text ? DateTime::TryParse(*text) : DateTime()) return *time;
    ThrowWrongType(field, "a date");
}

Guid JsonSerializer::GetGuid(Name field) {
    const std::string* text = FindText(field);
    if (const auto guid = text ? Guid::TryParse(*text) : Guid()) return *guid;
    ThrowWrongType(field, "a GUID");
}

}  // namespace framework
