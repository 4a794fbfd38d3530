#include "framework/config/config_serializer.h"

#include "framework/config/config.h"

namespace framework {

ConfigSerializer::ConfigSerializer() : _data(std::make_unique<Config>()) {
    Rewind();
}

ConfigSerializer::~ConfigSerializer() = default;

void ConfigSerializer::Read(std::span<const uint8_t> data) {
    const std::string_view text = ReadTextBody(data);
    if (text.empty()) return StartMessage({});
    _data->LoadFromString(text);
    Rewind();
}

void ConfigSerializer::StartMessage(std::span<uint8_t>) {
    _data->Clear();
    // A damaged text may have left a root that cannot take members.
    if (!_data->FirstObject().As<ObjectValue>()) _data->FirstObject().Clear(true);
    Rewind();
}

int ConfigSerializer::WriteEnd(std::span<uint8_t> data, bool align) {
    return WriteTextBody(_data->SaveToString(), data, align);
}

void ConfigSerializer::StartArray(Name name) {
    _entry = _array = &FindOrAdd(name);
    _nextArrayIndex = 0;
}

void ConfigSerializer::StartObject(Name name) {
    _entry = &FindOrAdd(name);
}

void ConfigSerializer::StartArrayEntry() {
    if (!_array) throw SerializationError("No array is open");
    _entry = &_array->GetConfigItem(_nextArrayIndex++);
}

void ConfigSerializer::EndArray() {
    if (_entry != _array) EndObject();
    EndObject();
    _array = nullptr;
}

void ConfigSerializer::EndObject() {
    if (_entry->Parent()) _entry = _entry->Parent();
}

bool ConfigSerializer::Has(Name name) const {
    return _entry->TryGetItem(name) != nullptr;
}

void ConfigSerializer::Rewind() {
    _entry = &_data->FirstObject();
    _array = nullptr;
}

ConfigItem& ConfigSerializer::FindOrAdd(Name name) {
    ConfigItem* member = _entry->TryGetItem(name);
    return member ? *member : _entry->SetConfigItem(name, std::make_unique<ConfigObject>());
}

void ConfigSerializer::Set(Name field, auto value) {
    // The field may replace the member that holds the open array.
    if (_array && _array != _entry &&
        _array->IsInside(field == ConfigItem::kSelf ? _entry : _entry->TryGetItem(field))) {
        _array = nullptr;
    }
    _entry->Set(field, ConfigItem::Of(std::move(value)));
}

// clang-format off
void ConfigSerializer::SetBoolean(Name field, bool value) { Set(field, value); }
void ConfigSerializer::SetByte(Name field, uint8_t value) { Set(field, value); }
void ConfigSerializer::SetSByte(Name field, int8_t value) { Set(field, value); }
void ConfigSerializer::SetInt16(Name field, int16_t value) { Set(field, value); }
void ConfigSerializer::SetUInt16(Name field, uint16_t value) { Set(field, value); }
void ConfigSerializer::SetInt32(Name field, int32_t value) { Set(field, value); }
void ConfigSerializer::SetUInt32(Name field, uint32_t value) { Set(field, value); }
void ConfigSerializer::SetInt64(Name field, int64_t value) { Set(field, value); }
void ConfigSerializer::SetUInt64(Name field, uint64_t value) { Set(field, value); }
void ConfigSerializer::SetSingle(Name field, float value) { Set(field, value); }
void ConfigSerializer::SetDateTime(Name field, DateTime value) { Set(field, value); }
void ConfigSerializer::SetGuid(Name field, const Guid& value) { Set(field, value.ToString()); }

bool ConfigSerializer::GetBoolean(Name field) { return _entry->TryGetValue<bool>(field); }
uint8_t ConfigSerializer::GetByte(Name field) { return _entry->TryGetValue<uint8_t>(field); }
int8_t ConfigSerializer::GetSByte(Name field) { return _entry->TryGetValue<int8_t>(field); }
int16_t ConfigSerializer::GetInt16(Name field) { return _entry->TryGetValue<int16_t>(field); }
uint16_t ConfigSerializer::GetUInt16(Name field) { return _entry->TryGetValue<uint16_t>(field); }
int32_t ConfigSerializer::GetInt32(Name field) { return _entry->TryGetValue<int32_t>(field); }
uint32_t ConfigSerializer::GetUInt32(Name field) { return _entry->TryGetValue<uint32_t>(field); }
int64_t ConfigSerializer::GetInt64(Name field) { return _entry->TryGetValue<int64_t>(field); }
uint64_t ConfigSerializer::GetUInt64(Name field) { return _entry->TryGetValue<uint64_t>(field); }
float ConfigSerializer::GetSingle(Name field) { return _entry->TryGetValue<float>(field); }
DateTime ConfigSerializer::GetDateTime(Name field) { return _entry->TryGetValue<DateTime>(field); }
// clang-format on

void ConfigSerializer::SetString(Name field, std::optional<std::string_view> value) {
    Set(field, std::string(value.value_or("")));
}

std::optional<std::string> ConfigSerializer::GetString(Name field) {
    const std::string* text = _entry->FindValue<std::string>(field);
    return text ? std::optional(*text) : std::nullopt;
}

Guid ConfigSerializer::GetGuid(Name field) {
    const std::string* text = _entry->FindValue<std::string>(field);
    return text ? Guid::Parse(*text) : Guid();
}

}  // namespace framework
