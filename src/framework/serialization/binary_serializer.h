#pragma once

#include "framework/serialization/serializer_kinds.h"
#include "framework/serialization/store_ptr.h"

namespace framework {

/// Records as little-endian values in the order they are saved, without names, tags or brackets.
class BinarySerializer final : public SerializerOfKinds<BinarySerializer> {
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

    void SetNString(Name, const NString64& value) override { _data.WriteUtf8String64(value); }
    NString64 GetNString(Name) override { return _data.ReadUtf8String64(); }

    template <class T>
    void Put(Name, const T& value) {
        if constexpr (std::is_same_v<T, bool>)
            _data.WriteByte(value ? 1 : 0);
        else if constexpr (std::is_same_v<T, uint8_t>)
            _data.WriteByte(value);
        else if constexpr (std::is_same_v<T, int8_t>)
            _data.WriteSByte(value);
        else if constexpr (std::is_same_v<T, int16_t>)
            _data.WriteInt16(value);
        else if constexpr (std::is_same_v<T, uint16_t>)
            _data.WriteUInt16(value);
        else if constexpr (std::is_same_v<T, int32_t>)
            _data.WriteInt32(value);
        else if constexpr (std::is_same_v<T, uint32_t>)
            _data.WriteUInt32(value);
        else if constexpr (std::is_same_v<T, int64_t>)
            _data.WriteInt64(value);
        else if constexpr (std::is_same_v<T, uint64_t>)
            _data.WriteUInt64(value);
        else if constexpr (std::is_same_v<T, float>)
            _data.WriteSingle(value);
        else if constexpr (std::is_same_v<T, std::optional<std::string_view>>)
            _data.WriteUtf8_L254(value);
        else if constexpr (std::is_same_v<T, DateTime>)
            _data.WriteDateTime(value);
        else if constexpr (std::is_same_v<T, Guid>)
            _data.WriteBytes(value.Data);
        else
            static_assert(sizeof(T) == 0, "not a kind of value");
    }
    template <class T>
    T Take(Name) {
        if constexpr (std::is_same_v<T, bool>)
            return _data.ReadByte() == 1;
        else if constexpr (std::is_same_v<T, uint8_t>)
            return _data.ReadByte();
        else if constexpr (std::is_same_v<T, int8_t>)
            return _data.ReadSByte();
        else if constexpr (std::is_same_v<T, int16_t>)
            return _data.ReadInt16();
        else if constexpr (std::is_same_v<T, uint16_t>)
            return _data.ReadUInt16();
        else if constexpr (std::is_same_v<T, int32_t>)
            return _data.ReadInt32();
        else if constexpr (std::is_same_v<T, uint32_t>)
            return _data.ReadUInt32();
        else if constexpr (std::is_same_v<T, int64_t>)
            return _data.ReadInt64();
        else if constexpr (std::is_same_v<T, uint64_t>)
            return _data.ReadUInt64();
        else if constexpr (std::is_same_v<T, float>)
            return _data.ReadSingle();
        else if constexpr (std::is_same_v<T, std::optional<std::string>>)
            return _data.ReadUtf8_L254();
        else if constexpr (std::is_same_v<T, DateTime>)
            return _data.ReadDateTime();
        else if constexpr (std::is_same_v<T, Guid>)
            return ReadGuid();
        else
            static_assert(sizeof(T) == 0, "not a kind of value");
    }

private:
    Guid ReadGuid();

    StorePtr _data;
};

}  // namespace framework
