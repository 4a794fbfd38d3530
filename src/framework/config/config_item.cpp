#include "framework/config/config_item.h"

#include <bit>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#endif
#endif

#include "engine/text/format.h"
#include "framework/config/config_lines.h"
#include "framework/containers/enumerable.h"

namespace framework {
namespace {

/// Room for the first children, which most items do not outgrow: the lobby host reads and writes a profile's tree whole
/// at each request, and growing the children one at a time made a fifth of the allocations of a request.
constexpr size_t kFirstRoom = 8;

auto Named(std::string_view name) {
    return [name](const std::unique_ptr<ConfigItem>& item) { return item->Name() == name; };
}

/// The slot of the table where that name is, or where it would go.
size_t SlotOf(const ObjectValue& object, std::string_view name) {
    const size_t mask = object.Slots.size() - 1;
    size_t slot = std::hash<std::string_view>()(name) & mask;
    while (object.Slots[slot] != 0 && object.Items[object.Slots[slot] - 1]->Name() != name) slot = (slot + 1) & mask;
    return slot;
}

/// The position of the member with that name, or the number of members.
size_t PositionOf(const ObjectValue& object, std::string_view name) {
    if (object.Slots.empty()) return std::ranges::find_if(object.Items, Named(name)) - object.Items.begin();
    const uint32_t position = object.Slots[SlotOf(object, name)];
    return position != 0 ? position - 1 : object.Items.size();
}

/// After a member was added at the end.
void Index(ObjectValue& object) {
    const size_t count = object.Items.size();
    if (count < ConfigLines::kIndexedFrom) return;
    if (count * 2 <= object.Slots.size()) {
        object.Slots[SlotOf(object, object.Items.back()->Name())] = static_cast<uint32_t>(count);
        return;
    }
    object.Slots.assign(std::bit_ceil(count * 4), 0);
    for (size_t i = 0; i < count; ++i)
        object.Slots[SlotOf(object, object.Items[i]->Name())] = static_cast<uint32_t>(i + 1);
}

/// Blocks of dropped items, which the allocator would hand out no faster than it takes them apart. The address
/// sanitizer still sees an item used after it was dropped: a kept block is poisoned, and blocks go out again oldest
/// first, so that one waits for thousands of other drops before it is reused. Under that sanitizer a thread also takes
/// all its blocks at once, so that a leak check finds as many blocks allocated after each request as before it. The
/// memory sanitizer, which has no poison, gives every item a block of its own.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FRAMEWORK_CONFIG_ITEMS_POISONED 1
#elif __has_feature(memory_sanitizer)
#define FRAMEWORK_CONFIG_ITEMS_UNKEPT 1
#endif
#endif
#ifdef FRAMEWORK_CONFIG_ITEMS_POISONED
constexpr bool kIsPoisoning = true;
void Poison(void* block) {
    ASAN_POISON_MEMORY_REGION(block, sizeof(ConfigItem));
}
void Unpoison(void* block) {
    ASAN_UNPOISON_MEMORY_REGION(block, sizeof(ConfigItem));
}
#else
constexpr bool kIsPoisoning = false;
void Poison(void*) {}
void Unpoison(void*) {}
#endif
constexpr size_t kKeptBlocks = 4096;      // about 600 KiB a thread
thread_local bool isKeepingGone = false;  // past the thread's end, while the statics go

/// A ring of blocks: taken from the newest end, where the cache is warm, or under the sanitizer from the oldest.
class KeptBlocks {
public:
    KeptBlocks() : _ring(kKeptBlocks) {
        if (!kIsPoisoning) return;
        for (void*& block : _ring) Poison(block = ::operator new(sizeof(ConfigItem)));
        _count = kKeptBlocks;
    }
    KeptBlocks(const KeptBlocks&) = delete;
    KeptBlocks& operator=(const KeptBlocks&) = delete;
    ~KeptBlocks() {
        isKeepingGone = true;
        while (void* block = Take()) ::operator delete(block);
    }

    /// Null when none is kept.
    void* Take() {
        if (_count == 0) return nullptr;
        --_count;
        const size_t at =
            kIsPoisoning ? std::exchange(_oldest, (_oldest + 1) % kKeptBlocks) : (_oldest + _count) % kKeptBlocks;
        Unpoison(_ring[at]);
        return _ring[at];
    }
    /// False when the ring is full.
    bool Keep(void* block) {
        if (_count == kKeptBlocks) return false;
        Poison(_ring[(_oldest + _count++) % kKeptBlocks] = block);
        return true;
    }

private:
    std::vector<void*> _ring;
    size_t _oldest = 0;
    size_t _count = 0;
};
thread_local KeptBlocks keptBlocks;

std::string PlainText(const SimpleValue& value) {
    return std::visit(
        []<class T>(const T& element) {
            if constexpr (std::is_same_v<T, ConfigEnumValue>) {
                return element.Member;
            } else if constexpr (requires { element.size(); } && !std::is_same_v<T, std::string>) {
                return EnumerableExtensions::JoinToString(element);
            } else {
                return ToText(element);
            }
        },
        value);
}

}  // namespace

void* ConfigItem::operator new(size_t size) {
#ifndef FRAMEWORK_CONFIG_ITEMS_UNKEPT
    if (size == sizeof(ConfigItem) && !isKeepingGone) {
        if (void* block = keptBlocks.Take()) return block;
    }
#endif
    return ::operator new(size);
}

void ConfigItem::operator delete(void* item, size_t size) {
#ifndef FRAMEWORK_CONFIG_ITEMS_UNKEPT
    if (size == sizeof(ConfigItem) && !isKeepingGone && keptBlocks.Keep(item)) return;
#endif
    ::operator delete(item, size);
}

ConfigItem::ConfigItem(SimpleValue&& value) : _value(std::in_place_type<SimpleValue>, std::move(value)) {}

std::unique_ptr<ConfigItem> ConfigItem::Of(SimpleValue&& value) {
    return std::unique_ptr<ConfigItem>(new ConfigItem(std::move(value)));
}

bool ConfigItem::IsInside(const ConfigItem* ancestor) const {
    return this == ancestor || (_parent && _parent->IsInside(ancestor));
}

std::span<const std::unique_ptr<ConfigItem>> ConfigItem::Children() const {
    if (As<SimpleValue>()) throw std::logic_error("Config Item  has type \"Simple Value \" it can not be enumerated.");
    if (const auto* object = As<ObjectValue>()) return object->Items;
    if (const auto* collection = As<CollectionValue>()) return collection->Items;
    return {};
}

template <class Kind>
ConfigItems& ConfigItem::ItemsAs(size_t room) {
    if (As<std::monostate>()) std::get<Kind>(_value = Kind()).Items.reserve(room);
    if (!As<Kind>()) throw ConfigSerializerException(Format("The item \"{0}\" holds another kind of value", _name));
    return std::get<Kind>(_value).Items;
}

ConfigItem& ConfigItem::Adopt(ConfigItem& child, std::string_view name) {
    // The name is often the child's own.
    if (name.data() != child._name.data() && child._name != name) child._name = name;
    child._parent = this;
    return child;
}

ConfigItem& ConfigItem::SetConfigItem(std::string_view name, std::unique_ptr<ConfigItem> child) {
    ItemsAs<ObjectValue>(kFirstRoom);
    ObjectValue& object = std::get<ObjectValue>(_value);
    ConfigItem& member = Adopt(*child, name);
    // A member of the same name keeps its place, and so its slot.
    if (const size_t at = PositionOf(object, member.Name()); at < object.Items.size()) {
        object.Items[at] = std::move(child);
    } else {
        object.Items.push_back(std::move(child));
        Index(object);
    }
    return member;
}

void ConfigItem::Set(std::string_view name, std::unique_ptr<ConfigItem> child) {
    if (name != kSelf) {
        SetConfigItem(name, std::move(child));
        return;
    }
    _value = std::move(child->_value);
    if (As<SimpleValue>()) return;
    for (const auto& item : Children()) item->_parent = this;
}

ConfigItem* ConfigItem::TryGetItem(std::string_view itemName) const {
    const auto* object = As<ObjectValue>();
    if (!object) return nullptr;
    const size_t at = PositionOf(*object, itemName);
    return at < object->Items.size() ? object->Items[at].get() : nullptr;
}

ConfigItem* ConfigItem::TryGetItem(std::string_view itemName, size_t& hint) const {
    const auto* object = As<ObjectValue>();
    if (!object) return nullptr;
    // Names are unique within an object, so the member at the hint is the only one of that name.
    size_t at = hint;
    if (at >= object->Items.size() || object->Items[at]->Name() != itemName) at = PositionOf(*object, itemName);
    if (at >= object->Items.size()) return nullptr;
    hint = at + 1;
    return object->Items[at].get();
}

void ConfigItem::Reserve(bool isObject, size_t count) {
    if (count == 0) return;
    // A new item makes room for exactly so many.
    ConfigItems& items = isObject ? ItemsAs<ObjectValue>(count) : ItemsAs<CollectionValue>(count);
    items.reserve(items.size() + count);
}

ConfigItem& ConfigItem::AddNext(std::unique_ptr<ConfigItem> subItem) {
    ConfigItems& elements = ItemsAs<CollectionValue>(kFirstRoom);
    Adopt(*subItem, std::to_string(elements.size()));
    return *elements.emplace_back(std::move(subItem));
}

ConfigItem& ConfigItem::GetConfigItem(size_t index) {
    ConfigItems& elements = ItemsAs<CollectionValue>(kFirstRoom);
    if (index < elements.size()) return *elements[index];
    return Adopt(*elements.emplace_back(std::make_unique<ConfigItem>()), "");
}

void ConfigItem::Clear(bool setNullValue) {
    const auto reset = []<class T>(T& value) { value = T(); };
    if (setNullValue) {
        reset(_value);
    } else if (auto* simple = std::get_if<SimpleValue>(&_value)) {
        std::visit(reset, *simple);
    } else {
        std::visit(reset, _value);
    }
}

std::string ConfigItem::ToString() const {
    if (As<std::monostate>()) throw std::logic_error("The item has no value");
    if (const auto* simple = As<SimpleValue>()) return _name + " : " + PlainText(*simple);
    return Format("{0} {1}[{2}]", _name, As<ObjectValue>() ? "Object" : "Collection", Children().size());
}

}  // namespace framework
