/*
 * Packs a type, a 16-bit value and a 32-bit data word into one small value that converts to and
 * from a single 64-bit number. Saving and comparing use the type and value alone, so the data word
 * survives only through the raw form or a copy.
 */
#pragma once

#include "gamedata/ids/entity_type.h"

namespace framework {
class StorePtr;
}

namespace gamedata {

/// Eight bytes: a kind of thing, a count, and a word whose meaning depends on the kind.
class Item {
public:
    static void Describe(TypeBuilder<Item>& type);

    constexpr Item() = default;
    constexpr Item(EntityType type, uint16_t value) : _type(type), _value(value) {}
    constexpr Item(EntityType type, uint8_t valueHi, uint8_t valueLo)
        : Item(type, static_cast<uint16_t>(valueHi << 8 | valueLo)) {}

    static constexpr Item FromRaw(uint64_t raw) {
        // Bits 0 to 15 hold the type, 16 to 31 the value and 32 to 63 the data. A raw type of 5,
        // value 3 and data 1 make 0x0000000100030005.
        Item item(EntityType(static_cast<uint16_t>(raw)), static_cast<uint16_t>(raw >> 16));
        item._data = static_cast<uint32_t>(raw >> 32);
        return item;
    }
    // Widened before shifting, as a 32-bit operand cannot be shifted by 32.
    constexpr uint64_t GetRaw() const { return _type.RawUid() | uint64_t{_value} << 16 | uint64_t{_data} << 32; }

    constexpr EntityType Type() const { return _type; }
    constexpr void SetType(EntityType type) { _type = type; }
    constexpr uint16_t Value() const { return _value; }
    constexpr void SetValue(uint16_t value) { _value = value; }
    constexpr uint32_t Data() const { return _data; }
    constexpr void SetData(uint32_t data) { _data = data; }
    constexpr uint8_t ValueByteLo() const { return _value & 0xFF; }
    constexpr uint8_t ValueByteHi() const { return _value >> 8; }
    // Keeps the high byte: 0x0201 with low byte 7 becomes 0x0207.
    constexpr void SetValueByteLo(uint8_t low) { _value = static_cast<uint16_t>((_value & 0xFF00) | low); }
    // The qualified name is needed because the method hides the type of the same name.
    constexpr gamedata::BlockKind BlockKind() const { return static_cast<gamedata::BlockKind>(_type.Element()); }
    const TypeInfo* Info() const { return _type.Info(); }
    std::string IdString() const { return _type.ToString(); }

    // The data word is neither stored nor compared.
    void Save(StorePtr& store) const;
    // Leaves the data word as it was before the call.
    void Load(StorePtr& store);
    constexpr bool operator==(const Item& other) const { return _type == other._type && _value == other._value; }

    constexpr int GetHashCode() const { return static_cast<int>(_type.RawUid() ^ uint32_t{_value} << 16 ^ _data); }
    std::string ToString() const;

private:
    EntityType _type;
    uint16_t _value = 0;
    uint32_t _data = 0;
};

}  // namespace gamedata
