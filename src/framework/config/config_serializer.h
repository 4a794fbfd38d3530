#pragma once

#include "framework/serialization/serializer.h"

namespace framework {

class Config;
class ConfigItem;

/// Records in a configuration tree, and the tree as configuration text, the form of the profile file. A field reads
/// back only as the type it was written with; any other reads as the default. A name set again replaces the member in
/// its place, and the field "_" sets the open item's own value.
class ConfigSerializer final : public SerializerOfKinds<ConfigSerializer> {
public:
    ConfigSerializer();
    ~ConfigSerializer() override;
    ConfigSerializer(const ConfigSerializer&) = delete;
    ConfigSerializer& operator=(const ConfigSerializer&) = delete;

    // The interface's structural calls, which the text reader and writer declare too: their bodies share nothing for a
    // base to hold.
    /// A text that cannot be read throws, and leaves the tree and the open item as they were.
    void Read(std::span<const uint8_t> data) override;
    void StartMessage(std::span<uint8_t> data) override;
    /// The tree stays.
    int WriteEnd(std::span<uint8_t> data, bool align) override;
    /// What `WriteEnd` would put into a buffer, whatever its length.
    std::string Text();
    /// The tree, between a start and its end or after a read.
    Config& Document() { return *_data; }

    void StartArray(Name name) override;
    void StartObject(Name name) override;
    void StartArrayEntry() override;
    void EndArray() override;
    void EndObject() override;
    ENetworkEncoding Encoding() const override { return ENetworkEncoding::Json; }
    bool Has(Name name) const override;
    using ISerializer::Align4;

    /// For every kind of value; instantiated in the source.
    template <class T>
    void Put(Name field, const T& value);
    template <class T>
    T Take(Name field);

private:
    /// Writes zeros from `root + size` up to the next multiple of 4 and answers the new size; throws past the room.
    static int Align4(std::span<uint8_t> root, int size);
    void Rewind();
    /// Opens an item for the fields that follow.
    void Enter(ConfigItem* entry);
    ConfigItem& FindOrAdd(Name name);
    void Set(Name field, ConfigItem* item);

    std::unique_ptr<Config> _data;
    ConfigItem* _entry = nullptr;
    ConfigItem* _array = nullptr;
    size_t _hint = 0;  // where the last member found in the open item was, plus one: fields are read in their order
    int _nextArrayIndex = 0;
};

extern template class SerializerOfKinds<ConfigSerializer>;

}  // namespace framework
