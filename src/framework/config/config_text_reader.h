#pragma once

#include "framework/config/simple_value.h"
#include "framework/serialization/serializer.h"

namespace framework {

/// Reads configuration text without building a tree of it: names and texts stay views into the text, which must
/// outlive the reading. A field reads only as the type that the text gives it; any other reads as the default. For
/// records that open each member as one kind, as a record's `Load` does: an item that is opened and missing reads as
/// empty, and is not kept. A text that cannot be read throws and leaves the reader in what it read before. It only
/// reads: writing to it throws.
class ConfigTextReader final : public SerializerOfKinds<ConfigTextReader> {
public:
    ConfigTextReader();

    // The interface's structural calls, which the writer and JsonSerializer declare too: their bodies share nothing for
    // a base to hold.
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

    /// For every kind of value; instantiated in the source.
    template <class T>
    void Put(Name field, const T& value);
    template <class T>
    T Take(Name field);

private:
    enum class EKind : uint8_t { Null, Simple, Object, Collection };
    /// An item of the text.
    struct Item {
        std::string_view Name;
        EKind Kind = EKind::Null;
        uint8_t Simple = 0;  // the alternative of SimpleElement that it holds
        /// Its members or elements, in `_children`.
        uint32_t First = 0;
        uint32_t Count = 0;
        /// Its members by the hash of their names, in `_slots`, once there are so many that a search would cost.
        uint32_t FirstSlot = 0;
        uint32_t SlotCount = 0;
        /// The value, by `Simple`: a number's bits, a text between its quotes or a moment.
        union {
            uint64_t Bits = 0;
            std::string_view Text;
            DateTime Time;
        };
    };
    /// An item that the reader opened: one of the text, or one that is missing.
    struct Entered {
        uint32_t Item;
        uint32_t Parent;
    };
    static constexpr uint32_t kMissing = UINT32_MAX;

    void Parse(std::string_view text);
    uint32_t NewItem(std::string_view name, const std::optional<std::string_view>& value);
    /// Gives a container the children that its text listed, taking them one by one in their order.
    void Adopt(uint32_t container, bool isObject, std::span<const uint32_t> children);
    /// The position of the member of that name among the object's, or their count.
    size_t PositionOf(const Item& object, std::string_view name) const;
    /// The member of that name, or kMissing.
    uint32_t FindMember(const Item& object, std::string_view name) const;
    uint32_t FindMember(const Item& object, std::string_view name, size_t& hint) const;
    /// Enters a child of the open item, which may be missing.
    void Enter(uint32_t item);
    template <class T>
    const Item* Find(Name field);

    std::vector<Item> _items;
    std::vector<uint32_t> _children;
    std::vector<uint32_t> _slots;
    /// What the text before held while a new one is read.
    std::vector<Item> _spareItems;
    std::vector<uint32_t> _spareChildren;
    std::vector<uint32_t> _spareSlots;
    uint32_t _root = kMissing;
    /// Every item opened since the text was read, so that each finds its way back out.
    std::vector<Entered> _entered;
    uint32_t _entry = 0;         // in `_entered`
    uint32_t _array = kMissing;  // in `_entered`
    size_t _hint = 0;  // where the last member found in the open item was, plus one: fields are read in their order
    size_t _nextArrayIndex = 0;
};

extern template class SerializerOfKinds<ConfigTextReader>;

}  // namespace framework
