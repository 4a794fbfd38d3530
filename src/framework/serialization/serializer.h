#pragma once

// How records cross wires and files. A record has `Save` and `Load`, templates over the serializer. The order of the
// calls is its binary layout; the names are its JSON members and configuration keys.
//
// Most records list their fields once, for both directions:
//
//     struct Kill {
//         uint16_t Victim = 0;
//         EHitZone Zone{};
//         Price Bounty;                      // a record itself
//         std::vector<Assist> Assists;
//
//         void Save(auto& out) const { Fields(Saving(out), *this); }
//         void Load(auto& in) { Fields(Loading(in), *this); }
//
//         static void Fields(auto io, auto& self) {
//             io.Field("victim", self.Victim);         // the member's type picks the width
//             io.Field("zone", self.Zone, As<uint8_t>);  // or name another one
//             io.Align4();
//             io.Field("bounty", self.Bounty);         // a nested object; with the name "" its fields go inline
//             io.List("count", As<uint8_t>, "assists", self.Assists, [&](auto& assist) { io.Field("", assist); });
//         }
//     };
//
// Where the two directions differ, call the serializer itself: `out.SetUInt16("victim", Victim)` and
// `Victim = in.GetUInt16("victim")`. Bodies that need heavy headers go into the .cpp: see instantiate.h.

#include "framework/serialization/serializer_interface.h"

namespace framework {

/// Names the type in which a value travels, where that is not the member's own.
template <class Wire>
inline constexpr std::type_identity<Wire> As{};

/// What the two directions of a field list share.
template <class S>
class FieldWalk {
public:
    using Name = std::string_view;

    explicit FieldWalk(S& serializer) : _serializer(serializer) {}

    S& Serializer() const { return _serializer; }
    void Align2() const { _serializer.Align2(); }
    void Align4() const { _serializer.Align4(); }
    void Align8() const { _serializer.Align8(); }

    /// Brackets the fields that `members()` lists, unless the name is empty.
    void Object(Name name, const auto& members) const {
        if (!name.empty()) _serializer.StartObject(name);
        members();
        if (!name.empty()) _serializer.EndObject();
    }
    /// One entry for each element of a range whose length both sides know; `each(element)` lists its fields.
    void Array(Name name, auto&& elements, const auto& each) const {
        _serializer.StartArray(name);
        for (auto& element : elements) {
            _serializer.StartArrayEntry();
            each(element);
        }
        _serializer.EndArray();
    }

protected:
    S& _serializer;
};

/// Walks a field list and writes each field.
template <class S>
class Saving : public FieldWalk<S> {
public:
    using Name = std::string_view;
    static constexpr bool kLoading = false;

    explicit Saving(S& serializer) : FieldWalk<S>(serializer) {}

    void Field(Name name, bool value) const { _serializer.SetBoolean(name, value); }
    void Field(Name name, uint8_t value) const { _serializer.SetByte(name, value); }
    void Field(Name name, int8_t value) const { _serializer.SetSByte(name, value); }
    void Field(Name name, int16_t value) const { _serializer.SetInt16(name, value); }
    void Field(Name name, uint16_t value) const { _serializer.SetUInt16(name, value); }
    void Field(Name name, int32_t value) const { _serializer.SetInt32(name, value); }
    void Field(Name name, uint32_t value) const { _serializer.SetUInt32(name, value); }
    void Field(Name name, int64_t value) const { _serializer.SetInt64(name, value); }
    void Field(Name name, uint64_t value) const { _serializer.SetUInt64(name, value); }
    void Field(Name name, float value) const { _serializer.SetSingle(name, value); }
    void Field(Name name, const std::optional<std::string>& value) const { _serializer.SetString(name, value); }
    void Field(Name name, const NString64& value) const { _serializer.SetNString(name, value); }
    void Field(Name name, DateTime value) const { _serializer.SetDateTime(name, value); }
    void Field(Name name, const Guid& value) const { _serializer.SetGuid(name, value); }
    void Field(Name name, const std::string& value) const { _serializer.SetString(name, value); }

    /// An enumeration travels as its underlying type, a record as a nested object.
    template <class T>
    void Field(Name name, const T& value) const {
        if constexpr (std::is_enum_v<T>) {
            Field(name, static_cast<std::underlying_type_t<T>>(value));
        } else {
            this->Object(name, [&] { value.Save(_serializer); });
        }
    }
    template <class Wire>
    void Field(Name name, const auto& value, std::type_identity<Wire>) const {
        Field(name, static_cast<Wire>(value));
    }

    /// The count, then the entries. Throws when the count does not fit its type.
    template <class Count>
    void List(Name countName, std::type_identity<Count>, Name name, const auto& list, const auto& each) const {
        if (!std::in_range<Count>(list.size())) throw SerializationError("The list is too long for its count");
        Field(countName, static_cast<Count>(list.size()));
        this->Array(name, list, each);
    }

private:
    using FieldWalk<S>::_serializer;
};

/// Walks a field list and reads each field.
template <class S>
class Loading : public FieldWalk<S> {
public:
    using Name = std::string_view;
    static constexpr bool kLoading = true;

    explicit Loading(S& serializer) : FieldWalk<S>(serializer) {}

    void Field(Name name, bool& value) const { value = _serializer.GetBoolean(name); }
    void Field(Name name, uint8_t& value) const { value = _serializer.GetByte(name); }
    void Field(Name name, int8_t& value) const { value = _serializer.GetSByte(name); }
    void Field(Name name, int16_t& value) const { value = _serializer.GetInt16(name); }
    void Field(Name name, uint16_t& value) const { value = _serializer.GetUInt16(name); }
    void Field(Name name, int32_t& value) const { value = _serializer.GetInt32(name); }
    void Field(Name name, uint32_t& value) const { value = _serializer.GetUInt32(name); }
    void Field(Name name, int64_t& value) const { value = _serializer.GetInt64(name); }
    void Field(Name name, uint64_t& value) const { value = _serializer.GetUInt64(name); }
    void Field(Name name, float& value) const { value = _serializer.GetSingle(name); }
    void Field(Name name, std::optional<std::string>& value) const { value = _serializer.GetString(name); }
    void Field(Name name, NString64& value) const { value = _serializer.GetNString(name); }
    void Field(Name name, DateTime& value) const { value = _serializer.GetDateTime(name); }
    void Field(Name name, Guid& value) const { value = _serializer.GetGuid(name); }
    void Field(Name name, std::string& value) const { value = _serializer.GetText(name); }

    template <class T>
    void Field(Name name, T& value) const {
        if constexpr (std::is_enum_v<T>) {
            Field(name, value, As<std::underlying_type_t<T>>);
        } else {
            this->Object(name, [&] { value.Load(_serializer); });
        }
    }
    template <class T, class Wire>
    void Field(Name name, T& value, std::type_identity<Wire>) const {
        Wire wire{};
        Field(name, wire);
        value = static_cast<T>(wire);
    }

    /// Refills a `std::vector` or a `StructList`.
    template <class Count, class Elements>
    void List(Name countName, std::type_identity<Count>, Name name, Elements& list, const auto& each) const {
        Count count{};
        Field(countName, count);
        list = Elements();
        if constexpr (requires { list.emplace_back(); }) {
            list.resize(CheckedListCount(count));
        } else {
            for (size_t left = CheckedListCount(count); left > 0; --left) list.Add({});
        }
        this->Array(name, list, each);
    }

private:
    using FieldWalk<S>::_serializer;
};

}  // namespace framework
