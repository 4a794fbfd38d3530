#pragma once

// The members of SerializerOfKinds, for where a serializer's own templates are seen: its header when they are inline,
// else its source, which then instantiates the class once.

#include "framework/serialization/serializer_interface.h"

namespace framework {

template <class Self>
void SerializerOfKinds<Self>::SetBoolean(Name field, bool value) {
    static_cast<Self&>(*this).Put(field, value);
}

template <class Self>
void SerializerOfKinds<Self>::SetByte(Name field, uint8_t value) {
    static_cast<Self&>(*this).Put(field, value);
}

template <class Self>
void SerializerOfKinds<Self>::SetSByte(Name field, int8_t value) {
    static_cast<Self&>(*this).Put(field, value);
}

template <class Self>
void SerializerOfKinds<Self>::SetInt16(Name field, int16_t value) {
    static_cast<Self&>(*this).Put(field, value);
}

template <class Self>
void SerializerOfKinds<Self>::SetUInt16(Name field, uint16_t value) {
    static_cast<Self&>(*this).Put(field, value);
}

template <class Self>
void SerializerOfKinds<Self>::SetInt32(Name field, int32_t value) {
    static_cast<Self&>(*this).Put(field, value);
}

template <class Self>
void SerializerOfKinds<Self>::SetUInt32(Name field, uint32_t value) {
    static_cast<Self&>(*this).Put(field, value);
}

template <class Self>
void SerializerOfKinds<Self>::SetInt64(Name field, int64_t value) {
    static_cast<Self&>(*this).Put(field, value);
}

template <class Self>
void SerializerOfKinds<Self>::SetUInt64(Name field, uint64_t value) {
    static_cast<Self&>(*this).Put(field, value);
}

template <class Self>
void SerializerOfKinds<Self>::SetSingle(Name field, float value) {
    static_cast<Self&>(*this).Put(field, value);
}

template <class Self>
void SerializerOfKinds<Self>::SetString(Name field, std::optional<std::string_view> value) {
    static_cast<Self&>(*this).Put(field, value);
}

template <class Self>
void SerializerOfKinds<Self>::SetDateTime(Name field, DateTime value) {
    static_cast<Self&>(*this).Put(field, value);
}

template <class Self>
void SerializerOfKinds<Self>::SetGuid(Name field, const Guid& value) {
    static_cast<Self&>(*this).Put(field, value);
}

template <class Self>
bool SerializerOfKinds<Self>::GetBoolean(Name field) {
    return static_cast<Self&>(*this).template Take<bool>(field);
}

template <class Self>
uint8_t SerializerOfKinds<Self>::GetByte(Name field) {
    return static_cast<Self&>(*this).template Take<uint8_t>(field);
}

template <class Self>
int8_t SerializerOfKinds<Self>::GetSByte(Name field) {
    return static_cast<Self&>(*this).template Take<int8_t>(field);
}

template <class Self>
int16_t SerializerOfKinds<Self>::GetInt16(Name field) {
    return static_cast<Self&>(*this).template Take<int16_t>(field);
}

template <class Self>
uint16_t SerializerOfKinds<Self>::GetUInt16(Name field) {
    return static_cast<Self&>(*this).template Take<uint16_t>(field);
}

template <class Self>
int32_t SerializerOfKinds<Self>::GetInt32(Name field) {
    return static_cast<Self&>(*this).template Take<int32_t>(field);
}

template <class Self>
uint32_t SerializerOfKinds<Self>::GetUInt32(Name field) {
    return static_cast<Self&>(*this).template Take<uint32_t>(field);
}

template <class Self>
int64_t SerializerOfKinds<Self>::GetInt64(Name field) {
    return static_cast<Self&>(*this).template Take<int64_t>(field);
}

template <class Self>
uint64_t SerializerOfKinds<Self>::GetUInt64(Name field) {
    return static_cast<Self&>(*this).template Take<uint64_t>(field);
}

template <class Self>
float SerializerOfKinds<Self>::GetSingle(Name field) {
    return static_cast<Self&>(*this).template Take<float>(field);
}

template <class Self>
std::optional<std::string> SerializerOfKinds<Self>::GetString(Name field) {
    return static_cast<Self&>(*this).template Take<std::optional<std::string>>(field);
}

template <class Self>
DateTime SerializerOfKinds<Self>::GetDateTime(Name field) {
    return static_cast<Self&>(*this).template Take<DateTime>(field);
}

template <class Self>
Guid SerializerOfKinds<Self>::GetGuid(Name field) {
    return static_cast<Self&>(*this).template Take<Guid>(field);
}

}  // namespace framework
