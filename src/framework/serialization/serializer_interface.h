#pragma once

#include "engine/calendar/date_time.h"
#include "engine/platform/guid.h"
#include "framework/serialization/nstring64.h"

namespace framework {

enum class ENetworkEncoding : uint8_t { Json, Binary };

/// A body that cannot be read, or that does not fit where it is written.
class SerializationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Writes and reads one body at a time. The binary form ignores names and brackets; the others ignore alignment.
class ISerializer {
public:
    using Name = std::string_view;

    virtual ~ISerializer() = default;

    /// The bytes must outlive the reading.
    virtual void Read(std::span<const uint8_t> data) = 0;
    virtual void StartMessage(std::span<uint8_t> data) = 0;
    /// Takes the same room as `StartMessage` and answers the bytes used. Throws when the body does not fit.
    virtual int WriteEnd(std::span<uint8_t> data, bool align) = 0;

    /// Arrays do not nest, and every entry is an object.
    virtual void StartArray(Name name) = 0;
    virtual void StartObject(Name name) = 0;
    virtual void StartArrayEntry() = 0;
    virtual void EndArray() = 0;
    virtual void EndObject() = 0;

    virtual void MoveBytes(int /*count*/) {}
    virtual const uint8_t* GetRawPtr() const { return nullptr; }
    virtual void Align2() {}
    virtual void Align4() {}
    virtual void Align8() {}

    virtual ENetworkEncoding Encoding() const = 0;
    /// Always true in the binary form, so a record that asks must always write the member.
    virtual bool Has(Name name) const = 0;

    virtual void SetBoolean(Name field, bool value) = 0;
    virtual void SetByte(Name field, uint8_t value) = 0;
    virtual void SetSByte(Name field, int8_t value) = 0;
    virtual void SetInt16(Name field, int16_t value) = 0;
    virtual void SetUInt16(Name field, uint16_t value) = 0;
    virtual void SetInt32(Name field, int32_t value) = 0;
    virtual void SetUInt32(Name field, uint32_t value) = 0;
    virtual void SetInt64(Name field, int64_t value) = 0;
    virtual void SetUInt64(Name field, uint64_t value) = 0;
    virtual void SetSingle(Name field, float value) = 0;
    /// A missing text differs from an empty one.
    virtual void SetString(Name field, std::optional<std::string_view> value) = 0;
    /// A text body writes a name as a plain text.
    virtual void SetNString(Name field, const NString64& value) { SetString(field, value.ToString()); }
    virtual void SetDateTime(Name field, DateTime value) = 0;
    virtual void SetGuid(Name field, const Guid& value) = 0;

    /// A missing member reads as the type's default; reading past the end of a binary body throws.
    virtual bool GetBoolean(Name field) = 0;
    virtual uint8_t GetByte(Name field) = 0;
    virtual int8_t GetSByte(Name field) = 0;
    virtual int16_t GetInt16(Name field) = 0;
    virtual uint16_t GetUInt16(Name field) = 0;
    virtual int32_t GetInt32(Name field) = 0;
    virtual uint32_t GetUInt32(Name field) = 0;
    virtual int64_t GetInt64(Name field) = 0;
    virtual uint64_t GetUInt64(Name field) = 0;
    virtual float GetSingle(Name field) = 0;
    virtual std::optional<std::string> GetString(Name field) = 0;
    virtual NString64 GetNString(Name field) { return NString64(GetString(field)); }
    virtual DateTime GetDateTime(Name field) = 0;
    virtual Guid GetGuid(Name field) = 0;

    /// `GetString` for callers to whom a missing text is an empty one.
    std::string GetText(Name field) { return GetString(field).value_or(""); }
};

/// The typed members of the interface, written once over two templates that a serializer has for every kind of
/// value: `void Put(Name, T)` and `T Take<T>(Name)`. A text goes in as std::optional<std::string_view> and comes out
/// as std::optional<std::string>. The members are defined in serializer_kinds.h.
/// Every kind of value: the name in the members' names, the type that is written, the type that is read.
#define SERIALIZER_KINDS(KIND)                                                \
    KIND(Boolean, bool, bool)                                                 \
    KIND(Byte, uint8_t, uint8_t)                                              \
    KIND(SByte, int8_t, int8_t)                                               \
    KIND(Int16, int16_t, int16_t)                                             \
    KIND(UInt16, uint16_t, uint16_t)                                          \
    KIND(Int32, int32_t, int32_t)                                             \
    KIND(UInt32, uint32_t, uint32_t)                                          \
    KIND(Int64, int64_t, int64_t)                                             \
    KIND(UInt64, uint64_t, uint64_t)                                          \
    KIND(Single, float, float)                                                \
    KIND(String, std::optional<std::string_view>, std::optional<std::string>) \
    KIND(DateTime, DateTime, DateTime)                                        \
    KIND(Guid, const Guid&, Guid)

template <class Self>
class SerializerOfKinds : public ISerializer {
    friend Self;  // only the serializer that it is written for may derive from it
    SerializerOfKinds() = default;

public:
#define DECLARE_KIND(Kind, Written, Read)            \
    void Set##Kind(Name field, Written value) final; \
    Read Get##Kind(Name field) final;
    SERIALIZER_KINDS(DECLARE_KIND)
#undef DECLARE_KIND
};

/// A count read from outside, fit to size a list with. Throws when it is negative or more than any body could hold.
size_t CheckedListCount(int64_t count);

/// Copies the text of a named form into a body, with `align` padded by zeros to a multiple of 4. Answers the size.
int WriteTextBody(std::string_view text, std::span<uint8_t> room, bool align);
/// The text of such a body, without its padding.
std::string_view ReadTextBody(std::span<const uint8_t> body);

/// A record that saves and loads itself.
template <class T>
concept IQuarnSerializable = requires(T& record, ISerializer& serializer) {
    std::as_const(record).Save(serializer);
    record.Load(serializer);
};

}  // namespace framework
