#include "framework/config/config_serializer.h"

#include "engine/text/format.h"
#include "framework/config/config.h"
#include "framework/config/config_item.h"
#include "framework/serialization/serializer_kinds.h"

namespace framework {

ConfigSerializer::ConfigSerializer() : _data(std::make_unique<Config>()) {
    Rewind();
}

ConfigSerializer::~ConfigSerializer() = default;

void ConfigSerializer::Read(std::span<const uint8_t> data) {
    if (data.empty()) {
        _data->Clear();
    } else {
        _data->LoadFromString(ReadTextBody(data));
    }
    Rewind();
}

void ConfigSerializer::StartMessage(std::span<uint8_t>) {
    _data->Clear();
    // A text may have given the root a value of its own, which takes no members.
    if (_data->FirstObject().Value() && !_data->FirstObject().AsObject()) _data->FirstObject().Clear(true);
    Rewind();
}

int ConfigSerializer::WriteEnd(std::span<uint8_t> data, bool align) {
    const int size = WriteTextBody(Text(), data, false);
    return align ? Align4(data, size) : size;
}

int ConfigSerializer::Align4(std::span<uint8_t> root, int size) {
    constexpr int kBoundary = 4;
    const int aligned = (size + kBoundary - 1) / kBoundary * kBoundary;
    if (static_cast<size_t>(aligned) > root.size()) {
        throw SerializationError(Format("A text of {0} bytes does not fit into {1}", aligned, root.size()));
    }
    std::fill(root.begin() + size, root.begin() + aligned, 0);
    return aligned;
}

std::string ConfigSerializer::Text() {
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
    Enter(&(*_array)[static_cast<size_t>(_nextArrayIndex++)]);
}

void ConfigSerializer::EndArray() {
    if (_entry != _array) EndObject();
    EndObject();
    _array = nullptr;
}

void ConfigSerializer::EndObject() {
    // The root made for a record has no parent: an end too many stays in it rather than losing the open item.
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

ConfigItem& ConfigSerializer::FindOrAdd(Name name) {
    if (ConfigItem* const member = _entry->TryGetItem(name)) return *member;
    // Stored as a member whatever its name: under "_" the name indexer would hand the new item's value to the open item
    // and give the item back to its pool while the serializer stands in it.
    ConfigItem* const member = new ConfigObject();
    if (!_entry->Value()) _entry->Init(static_cast<ConfigValue*>(ObjectValue::Get()));
    try {
        _entry->SetConfigItem(name, member);
    } catch (...) {
        delete member;
        throw;
    }
    return *member;
}

void ConfigSerializer::Set(Name field, ConfigItem* item) {
    // The field may replace the member that holds the open array, which then goes.
    if (_array && _array != _entry) {
        const ConfigItem* const replaced = field == ConfigItem::kSelf ? _entry : _entry->TryGetItem(field);
        if (replaced && _array->IsInside(replaced)) _array = nullptr;
    }
    (*_entry)[field] = item;
}

template <class T>
void ConfigSerializer::Put(Name field, const T& value) {
    if constexpr (std::is_same_v<T, std::optional<std::string_view>>) {
        ConfigItem* const item = ConfigItem::Of(std::string(value.value_or("")));
        static_cast<SimpleValue<std::string>*>(item->Value())->IsAbsent = !value;
        Set(field, item);
    } else if constexpr (std::is_same_v<T, Guid>) {
        Set(field, ConfigItem::Of(value.ToString()));
    } else {
        Set(field, ConfigItem::Of(value));
    }
}

template <class T>
T ConfigSerializer::Take(Name field) {
    if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        const auto* text = _entry->FindValue<std::string>(field, _hint);
        return text && !text->IsAbsent ? std::optional(text->Value) : std::nullopt;
    } else if constexpr (std::is_same_v<T, Guid>) {
        const auto* text = _entry->FindValue<std::string>(field, _hint);
        return text ? Guid::Parse(text->Value) : Guid();
    } else {
        const auto* value = _entry->FindValue<T>(field, _hint);
        return value ? value->Value : T{};
    }
}

template class SerializerOfKinds<ConfigSerializer>;

}  // namespace framework
