#pragma once

#include "framework/serialization/serializer.h"

namespace framework {

class Config;
class ConfigItem;

/// Records as configuration text, the form of the profile file. A field reads back only as the type it was written
/// with; any other reads as the default.
class ConfigSerializer final : public SerializerOfKinds<ConfigSerializer> {
public:
    ConfigSerializer();
    ~ConfigSerializer() override;

    // The overrides that JsonSerializer has too, since both walk a tree; their bodies share nothing for a base to hold.
    void Read(std::span<const uint8_t> data) override;
    void StartMessage(std::span<uint8_t> data) override;
    int WriteEnd(std::span<uint8_t> data, bool align) override;
    /// What `WriteEnd` would put into a buffer, whatever its length.
    std::string Text() const;

    void StartArray(Name name) override;
    void StartObject(Name name) override;
    void StartArrayEntry() override;
    void EndArray() override;
    void EndObject() override;
    ENetworkEncoding Encoding() const override { return ENetworkEncoding::Json; }
    bool Has(Name name) const override;

    /// For every kind of value; instantiated in the source.
    template <class T>
    void Put(Name field, const T& value);
    template <class T>
    T Take(Name field);

private:
    void Rewind();
    /// Opens an item for the fields that follow.
    void Enter(ConfigItem* entry);
    /// Null unless the open item has that member and it holds exactly a T.
    template <class T>
    const T* Find(Name field);
    ConfigItem& FindOrAdd(Name name);
    void Set(Name field, auto value);

    std::unique_ptr<Config> _data;
    ConfigItem* _entry = nullptr;
    ConfigItem* _array = nullptr;
    size_t _hint = 0;  // where the last member found in the open item was, plus one: fields are read in their order
    int _nextArrayIndex = 0;
};

extern template class SerializerOfKinds<ConfigSerializer>;

}  // namespace framework
