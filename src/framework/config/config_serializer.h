#pragma once

#include "framework/serialization/serializer.h"

namespace framework {

class Config;
class ConfigItem;

/// Records as configuration text, the form of the profile file. A field reads back only as the type it was written
/// with; any other reads as the default.
class ConfigSerializer final : public ISerializer {
public:
    ConfigSerializer();
    ~ConfigSerializer() override;

    void Read(std::span<const uint8_t> data) override;
    void StartMessage(std::span<uint8_t> data) override;
    int WriteEnd(std::span<uint8_t> data, bool align) override;

    void StartArray(Name name) override;
    void StartObject(Name name) override;
    void StartArrayEntry() override;
    void EndArray() override;
    void EndObject() override;
    ENetworkEncoding Encoding() const override { return ENetworkEncoding::Json; }
    bool Has(Name name) const override;

    void SetBoolean(Name field, bool value) override;
    void SetByte(Name field, uint8_t value) override;
    void SetSByte(Name field, int8_t value) override;
    void SetInt16(Name field, int16_t value) override;
    void SetUInt16(Name field, uint16_t value) override;
    void SetInt32(Name field, int32_t value) override;
    void SetUInt32(Name field, uint32_t value) override;
    void SetInt64(Name field, int64_t value) override;
    void SetUInt64(Name field, uint64_t value) override;
    void SetSingle(Name field, float value) override;
    void SetString(Name field, std::optional<std::string_view> value) override;
    void SetDateTime(Name field, DateTime value) override;
    void SetGuid(Name field, const Guid& value) override;

    bool GetBoolean(Name field) override;
    uint8_t GetByte(Name field) override;
    int8_t GetSByte(Name field) override;
    int16_t GetInt16(Name field) override;
    uint16_t GetUInt16(Name field) override;
    int32_t GetInt32(Name field) override;
    uint32_t GetUInt32(Name field) override;
    int64_t GetInt64(Name field) override;
    uint64_t GetUInt64(Name field) override;
    float GetSingle(Name field) override;
    std::optional<std::string> GetString(Name field) override;
    DateTime GetDateTime(Name field) override;
    Guid GetGuid(Name field) override;

private:
    void Rewind();
    ConfigItem& FindOrAdd(Name name);
    void Set(Name field, auto value);

    std::unique_ptr<Config> _data;
    ConfigItem* _entry = nullptr;
    ConfigItem* _array = nullptr;
    int _nextArrayIndex = 0;
};

}  // namespace framework
