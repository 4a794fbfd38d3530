#include "framework/config/config_serializer.h"

#include "framework/config/config.h"
#include "framework/serialization/serializer_kinds.h"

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
    return WriteTextBody(Text(), data, align);
}

std::string ConfigSerializer::Text() const {
    return _data->SaveToString();
}

void ConfigSerializer::StartArray(Name name) {
    Enter(_array = &FindOrAdd(name));
    _nextArrayIndex = 0;
}

void ConfigSerializer::StartObject(Name name) {
    Enter(&FindOrAdd(name));
}

void ConfigSerializer::StartArrayEntry() {
    if (!_array) throw SerializationError("No array is open");
    Enter(&_array->GetConfigItem(_nextArrayIndex++));
}

void ConfigSerializer::EndArray() {
    if (_entry != _array) EndObject();
    EndObject();
    _array = nullptr;
}

void ConfigSerializer::EndObject() {
    if (_entry->Parent()) Enter(_entry->Parent());
}

bool ConfigSerializer::Has(Name name) const {
    return _entry->TryGetItem(name) != nullptr;
}

void ConfigSerializer::Rewind() {
    Enter(&_data->FirstObject());
    _array = nullptr;
}

void ConfigSerializer::Enter(ConfigItem* entry) {
    _entry = entry;
    _hint = 0;
}

template <class T>
const T* ConfigSerializer::Find(Name field) {
    const ConfigItem* member = _entry->TryGetItem(field, _hint);
    return std::get_if<T>(member ? member->As<SimpleValue>() : nullptr);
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

template <class T>
void ConfigSerializer::Put(Name field, const T& value) {
    if constexpr (std::is_same_v<T, std::optional<std::string_view>>)
        Set(field, std::string(value.value_or("")));
    else if constexpr (std::is_same_v<T, Guid>)
        Set(field, value.ToString());
    else
        Set(field, value);
}

template <class T>
T ConfigSerializer::Take(Name field) {
    if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        const std::string* text = Find<std::string>(field);
        return text ? std::optional(*text) : std::nullopt;
    } else if constexpr (std::is_same_v<T, Guid>) {
        const std::string* text = Find<std::string>(field);
        return text ? Guid::Parse(*text) : Guid();
    } else {
        const T* value = Find<T>(field);
        return value ? *value : T{};
    }
}

template class SerializerOfKinds<ConfigSerializer>;

}  // namespace framework
