#include "framework/config/config_text_reader.h"

#include <bit>
#include <cstring>

#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "framework/config/config_parse.h"
#include "framework/serialization/serializer_kinds.h"

namespace framework {
namespace {

/// Bytes of text that an item takes at least, to make room for the items at once.
constexpr size_t kBytesPerItem = 16;
/// Items that a record opens at least, whatever the text holds.
constexpr size_t kFirstEntered = 64;

/// Without the blanks at either end, which few values have.
std::string_view TrimBlanks(std::string_view text) {
    const auto isPlain = [](char c) { return static_cast<unsigned char>(c) > ' '; };
    return !text.empty() && isPlain(text.front()) && isPlain(text.back()) ? text : TrimView(text);
}

/// A bit for a name, the same for equal names: where its bit is clear, no name of a set equals it.
uint64_t NameBit(std::string_view name) {
    constexpr size_t kLengthSpread = 7;
    constexpr size_t kBits = 64;
    const size_t last = name.empty() ? 0 : static_cast<unsigned char>(name.back());
    return uint64_t{1} << ((name.size() * kLengthSpread + last) % kBits);
}

[[noreturn]] void ThrowOtherKind(std::string_view name) {
    throw ConfigSerializerException(Format("The item \"{0}\" holds another kind of value", name));
}

}  // namespace

ConfigTextReader::ConfigTextReader() {
    Parse({});
}

void ConfigTextReader::Read(std::span<const uint8_t> data) {
    Parse(ReadTextBody(data));
}

void ConfigTextReader::StartMessage(std::span<uint8_t>) {
    throw std::logic_error("A configuration reader does not write");
}

int ConfigTextReader::WriteEnd(std::span<uint8_t>, bool) {
    throw std::logic_error("A configuration reader does not write");
}

void ConfigTextReader::Parse(std::string_view document) {
    // The text is read into the spare arrays, which take the place of the others once it has been read whole: a text
    // that throws leaves the reader where it stood, in what it read before.
    std::swap(_items, _spareItems);
    std::swap(_children, _spareChildren);
    std::swap(_slots, _spareSlots);
    _items.clear();
    _children.clear();
    _slots.clear();
    _items.reserve(document.size() / kBytesPerItem + 1);
    _children.reserve(document.size() / kBytesPerItem);
    const auto restore = [&] {
        std::swap(_items, _spareItems);
        std::swap(_children, _spareChildren);
        std::swap(_slots, _spareSlots);
    };

    // The items that the one reading of the text finds, kept in this reader's arrays.
    struct Builder {
        using Handle = uint32_t;
        ConfigTextReader& Reader;
        Handle Simple(std::string_view name, std::string_view valueText) {
            return Reader.NewItem(name, TrimBlanks(valueText));
        }
        Handle Open(std::string_view name, bool) { return Reader.NewItem(name, std::nullopt); }
        void Close(Handle container, bool isObject, std::span<const Handle> children) {
            Reader.Adopt(container, isObject, children);
        }
        static void Drop(Handle) {}
    } builder{*this};
    uint32_t root = kMissing;
    try {
        std::string_view unread = document;
        root = ConfigLines::ReadItems(unread, builder).value_or(kMissing);
    } catch (...) {
        restore();
        throw;
    }
    if (root == kMissing) root = NewItem(ConfigLines::kRootName, std::nullopt);

    _root = root;
    _entered.reserve(std::max(kFirstEntered, document.size() / kBytesPerItem));
    _entered.assign(1, {_root, kMissing});
    _entry = 0;
    _array = kMissing;
    _hint = 0;
}

uint32_t ConfigTextReader::NewItem(std::string_view name, const std::optional<std::string_view>& value) {
    Item& item = _items.emplace_back(Item{.Name = name});
    if (!value) return static_cast<uint32_t>(_items.size() - 1);
    if (const auto quoted = ReadQuotedText(*value)) {
        item.Kind = EKind::Simple;
        item.Simple = kAlternative<std::string>;
        item.Text = *quoted;
    } else if (const auto scalar = ReadScalarText(*value)) {
        item.Kind = EKind::Simple;
        item.Simple = scalar->Alternative;
        item.Bits = scalar->Bits;
    } else if (const auto simple = ReadValueText(*value)) {
        item.Kind = EKind::Simple;
        item.Simple = static_cast<uint8_t>(simple->index());
        // Only the kinds that a serializer reads keep their value; numbers came above.
        std::visit(
            [&]<class T>(const T& known) {
                if constexpr (std::is_same_v<T, DateTime>) {
                    item.Time = known;
                } else if constexpr (std::is_same_v<T, std::string>) {
                    item.Text = *value;  // a text in no known form is the whole of it
                }
            },
            *simple);
    }
    return static_cast<uint32_t>(_items.size() - 1);
}

void ConfigTextReader::Adopt(uint32_t container, bool isObject, std::span<const uint32_t> children) {
    // A container without children keeps no value.
    if (children.empty()) return;
    Item& self = _items[container];
    thread_local std::vector<uint32_t> members;
    members.clear();
    uint64_t seen = 0;  // the bits of the members' names
    const auto place = [&] {
        self.First = static_cast<uint32_t>(_children.size());
        self.Count = static_cast<uint32_t>(members.size());
        _children.insert(_children.end(), members.begin(), members.end());
    };
    if (!isObject) {
        self.Kind = EKind::Collection;
        self.First = static_cast<uint32_t>(_children.size());
        self.Count = static_cast<uint32_t>(children.size());
        _children.insert(_children.end(), children.begin(), children.end());
        return;
    }

    // Members come one by one: a later one of the same name takes the place of the first, and one named "_" gives the
    // object its own value, whatever it held before.
    self.Kind = EKind::Object;
    thread_local std::vector<uint32_t> table;  // positions in `members` plus one, by the hash of their names
    table.clear();
    const auto slotOf = [&](std::string_view name) {
        const size_t mask = table.size() - 1;
        size_t slot = std::hash<std::string_view>()(name) & mask;
        while (table[slot] != 0 && _items[members[table[slot] - 1]].Name != name) slot = (slot + 1) & mask;
        return slot;
    };
    const auto positionOf = [&](std::string_view name) {
        if ((seen & NameBit(name)) == 0) return members.size();
        if (table.empty()) {
            return static_cast<size_t>(
                std::ranges::find_if(members, [&](uint32_t other) { return _items[other].Name == name; }) -
                members.begin());
        }
        const uint32_t position = table[slotOf(name)];
        return position != 0 ? position - 1 : members.size();
    };
    // After a member was added at the end, or all were replaced.
    const auto index = [&](bool isAdded) {
        const size_t count = members.size();
        if (count < ConfigLines::kIndexedFrom) return table.clear();
        if (isAdded && count * 2 <= table.size()) {
            table[slotOf(_items[members.back()].Name)] = static_cast<uint32_t>(count);
            return;
        }
        table.assign(std::bit_ceil(count * 4), 0);
        for (size_t i = 0; i < count; ++i) table[slotOf(_items[members[i]].Name)] = static_cast<uint32_t>(i + 1);
    };
    for (const uint32_t child : children) {
        const Item& member = _items[child];
        if (member.Name == ConfigLines::kSelf) {
            const std::string_view name = self.Name;
            self = member;
            self.Name = name;
            members.assign(_children.begin() + member.First, _children.begin() + member.First + member.Count);
            seen = 0;
            for (const uint32_t kept : members) seen |= NameBit(_items[kept].Name);
            index(false);
            continue;
        }
        if (self.Kind == EKind::Null) {
            self.Kind = EKind::Object;
        } else if (self.Kind != EKind::Object) {
            ThrowOtherKind(self.Name);
        }
        if (const size_t at = positionOf(member.Name); at < members.size()) {
            members[at] = child;
        } else {
            members.push_back(child);
            seen |= NameBit(member.Name);
            index(true);
        }
    }
    place();
    self.SlotCount = 0;
    if (self.Kind == EKind::Object && !table.empty()) {
        self.FirstSlot = static_cast<uint32_t>(_slots.size());
        self.SlotCount = static_cast<uint32_t>(table.size());
        _slots.insert(_slots.end(), table.begin(), table.end());
    }
}

size_t ConfigTextReader::PositionOf(const Item& object, std::string_view name) const {
    const std::span<const uint32_t> members(_children.data() + object.First, object.Count);
    if (object.SlotCount == 0) {
        return std::ranges::find_if(members, [&](uint32_t member) { return _items[member].Name == name; }) -
               members.begin();
    }
    const std::span<const uint32_t> table(_slots.data() + object.FirstSlot, object.SlotCount);
    const size_t mask = table.size() - 1;
    for (size_t slot = std::hash<std::string_view>()(name) & mask; table[slot] != 0; slot = (slot + 1) & mask) {
        if (_items[members[table[slot] - 1]].Name == name) return table[slot] - 1;
    }
    return members.size();
}

uint32_t ConfigTextReader::FindMember(const Item& object, std::string_view name) const {
    if (object.Kind != EKind::Object) return kMissing;
    const size_t at = PositionOf(object, name);
    return at < object.Count ? _children[object.First + at] : kMissing;
}

uint32_t ConfigTextReader::FindMember(const Item& object, std::string_view name, size_t& hint) const {
    if (object.Kind != EKind::Object) return kMissing;
    // Names are unique within an object, so the member at the hint is the only one of that name.
    size_t at = hint;
    if (at >= object.Count || _items[_children[object.First + at]].Name != name) at = PositionOf(object, name);
    if (at >= object.Count) return kMissing;
    hint = at + 1;
    return _children[object.First + at];
}

void ConfigTextReader::Enter(uint32_t item) {
    _entered.push_back({item, _entry});
    _entry = static_cast<uint32_t>(_entered.size() - 1);
    _hint = 0;
}

void ConfigTextReader::StartArray(Name name) {
    StartObject(name);
    _array = _entry;
    _nextArrayIndex = 0;
}

void ConfigTextReader::StartObject(Name name) {
    const uint32_t current = _entered[_entry].Item;
    if (current == kMissing) return Enter(kMissing);
    const Item& item = _items[current];
    // Opening a member makes an object of an item without a value, but of no other.
    if (item.Kind == EKind::Simple || item.Kind == EKind::Collection) ThrowOtherKind(item.Name);
    Enter(FindMember(item, name));
}

void ConfigTextReader::StartArrayEntry() {
    if (_array == kMissing) throw SerializationError("No array is open");
    const size_t index = _nextArrayIndex++;
    const uint32_t array = _entered[_array].Item;
    uint32_t element = kMissing;
    if (array != kMissing) {
        const Item& item = _items[array];
        if (item.Kind == EKind::Simple || item.Kind == EKind::Object) ThrowOtherKind(item.Name);
        if (item.Kind == EKind::Collection && index < item.Count) element = _children[item.First + index];
    }
    _entry = _array;
    Enter(element);
}

void ConfigTextReader::EndArray() {
    if (_entry != _array) EndObject();
    EndObject();
    _array = kMissing;
}

void ConfigTextReader::EndObject() {
    const uint32_t parent = _entered[_entry].Parent;
    if (parent == kMissing) return;
    _entry = parent;
    _hint = 0;
}

bool ConfigTextReader::Has(Name name) const {
    const uint32_t current = _entered[_entry].Item;
    return current != kMissing && FindMember(_items[current], name) != kMissing;
}

template <class T>
const ConfigTextReader::Item* ConfigTextReader::Find(Name field) {
    const uint32_t current = _entered[_entry].Item;
    if (current == kMissing) return nullptr;
    const uint32_t member = FindMember(_items[current], field, _hint);
    if (member == kMissing) return nullptr;
    const Item& item = _items[member];
    return item.Kind == EKind::Simple && item.Simple == kAlternative<T> ? &item : nullptr;
}

template <class T>
void ConfigTextReader::Put(Name, const T&) {
    throw std::logic_error("A configuration reader does not write");
}

template <class T>
T ConfigTextReader::Take(Name field) {
    if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        const Item* text = Find<std::string>(field);
        return text ? std::optional(std::string(text->Text)) : std::nullopt;
    } else if constexpr (std::is_same_v<T, Guid>) {
        const Item* text = Find<std::string>(field);
        return text ? Guid::Parse(text->Text) : Guid();
    } else if constexpr (std::is_same_v<T, DateTime>) {
        const Item* time = Find<DateTime>(field);
        return time ? time->Time : DateTime();
    } else {
        const Item* number = Find<T>(field);
        T value{};
        if (number) std::memcpy(&value, &number->Bits, sizeof(T));
        return value;
    }
}

template class SerializerOfKinds<ConfigTextReader>;

}  // namespace framework
