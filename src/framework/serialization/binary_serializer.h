/*
 * Saves and loads values by position alone, through one cursor that Read or StartMessage sets and
 * each later call moves on. Put and Take choose the cursor's method by the value's type at compile
 * time. As names are ignored, loading must ask for the same types in the same order as saving,
 * with the same alignment steps, or everything after the first difference is misread.
 */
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

    // Nothing marks where an array or object starts or ends, so a reader must learn an array's
    // length from a value saved for it.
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
    // Absence cannot be seen in the data. A field that was left out when saving must not be asked
    // for on the strength of this answer.
    bool Has(Name) const override { return true; }

    void SetNString(Name, const NString64& value) override { _data.WriteUtf8String64(value); }
    NString64 GetNString(Name) override { return _data.ReadUtf8String64(); }

    template <class T>
    void Put(Name, const T& value) {
        // Must come before the arithmetic case, which bool would also match.
        if constexpr (std::is_same_v<T, bool>)
            _data.WriteByte(value ? 1 : 0);
        else if constexpr (std::is_arithmetic_v<T>)
            _data.WriteNumber(value);
        else if constexpr (std::is_same_v<T, std::optional<std::string_view>>)
            _data.WriteUtf8_L254(value);
        else if constexpr (std::is_same_v<T, DateTime>)
            _data.WriteDateTime(value);
        else if constexpr (std::is_same_v<T, Guid>)
            WriteGuid(value);
        else
            static_assert(sizeof(T) == 0, "not a kind of value");
    }
    // Mirrors Put case by case, so a kind added to one needs its counterpart in the other. Text is
    // the one kind whose type differs: Put takes a view, Take gives an owned string.
    template <class T>
    T Take(Name) {
        // Only 1 reads as true; a byte of 2 gives false.
        if constexpr (std::is_same_v<T, bool>)
            return _data.ReadByte() == 1;
        else if constexpr (std::is_arithmetic_v<T>)
            return _data.ReadNumber<T>();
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
    /// A GUID's 16 bytes, as four little-endian words.
    struct GuidStruct {
        // Four words without padding match the 16 bytes exactly, which bit_cast requires.
        uint32_t Part0 = 0;
        uint32_t Part1 = 0;
        uint32_t Part2 = 0;
        uint32_t Part3 = 0;
    };

    void WriteGuid(const Guid& guid);
    Guid ReadGuid();

    // Shared by reading and writing, so starting either one drops the position of the other.
    StorePtr _data;
};

}  // namespace framework
