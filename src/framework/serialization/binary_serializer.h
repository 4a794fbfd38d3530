#pragma once

#include "framework/serialization/store_ptr.h"

namespace framework {

/// Records as little-endian values in the order they are saved, without names, tags or brackets.
class BinarySerializer final : public ISerializer {
public:
    void Read(std::span<const uint8_t> data) override { _data = StorePtr::ForReading(data); }
    void StartMessage(std::span<uint8_t> data) override { _data = StorePtr::ForWriting(data); }
    int WriteEnd(std::span<uint8_t> data, bool align) override;
    /// For raw bytes: `Cursor().WriteBytes(bytes)` and `Cursor().ReadBytes(count)`.
    StorePtr& Cursor() { return _data; }

    void StartArray(Name) override {}
    void StartObject(Name) override {}
    void StartArrayEntry() override {}
    void EndArray() override {}
    void EndObject() override {}
    void MoveBytes(int count) override { _data.MoveBytes(count); }
    const uint8_t* GetRawPtr() const override { return _data.RawPtr(); }
    void Align2() override { _data.Align2(); }
    void Align4() override { _data.Align4(); }
    void Align8() override { _data.Align8(); }
    ENetworkEncoding Encoding() const override { return ENetworkEncoding::Binary; }
    bool Has(Name) const override { return true; }

    void SetBoolean(Name, bool value) override { _data.WriteByte(value ? 1 : 0); }
    void SetByte(Name, uint8_t value) override { _data.WriteByte(value); }
    void SetSByte(Name, int8_t value) override { _data.WriteSByte(value); }
    void SetInt16(Name, int16_t value) override { _data.WriteInt16(value); }
    void SetUInt16(Name, uint16_t value) override { _data.WriteUInt16(value); }
    void SetInt32(Name, int32_t value) override { _data.WriteInt32(value); }
    void SetUInt32(Name, uint32_t value) override { _data.WriteUInt32(value); }
    void SetInt64(Name, int64_t value) override { _data.WriteInt64(value); }
    void SetUInt64(Name, uint64_t value) override { _data.WriteUInt64(value); }
    void SetSingle(Name, float value) override { _data.WriteSingle(value); }
    void SetString(Name, std::optional<std::string_view> value) override { _data.WriteUtf8_L254(value); }
    void SetNString(Name, const NString64& value) override { _data.WriteUtf8String64(value); }
    void SetDateTime(Name, DateTime value) override { _data.WriteDateTime(value); }
    void SetGuid(Name, const Guid& value) override;

    bool GetBoolean(Name) override { return _data.ReadByte() == 1; }
    uint8_t GetByte(Name) override { return _data.ReadByte(); }
    int8_t GetSByte(Name) override { return _data.ReadSByte(); }
    int16_t GetInt16(Name) override { return _data.ReadInt16(); }
    uint16_t GetUInt16(Name) override { return _data.ReadUInt16(); }
    int32_t GetInt32(Name) override { return _data.ReadInt32(); }
    uint32_t GetUInt32(Name) override { return _data.ReadUInt32(); }
    int64_t GetInt64(Name) override { return _data.ReadInt64(); }
    uint64_t GetUInt64(Name) override { return _data.ReadUInt64(); }
    float GetSingle(Name) override { return _data.ReadSingle(); }
    std::optional<std::string> GetString(Name) override { return _data.ReadUtf8_L254(); }
    NString64 GetNString(Name) override { return _data.ReadUtf8String64(); }
    DateTime GetDateTime(Name) override { return _data.ReadDateTime(); }
    Guid GetGuid(Name) override;

private:
    StorePtr _data;
};

}  // namespace framework
