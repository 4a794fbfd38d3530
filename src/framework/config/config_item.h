#pragma once

#include "framework/config/simple_value.h"

namespace framework {

class ConfigItem;
using ConfigItems = std::vector<std::unique_ptr<ConfigItem>>;

/// Named members, in the order in which their names first came.
struct ObjectValue {
    ConfigItems Items;
    /// Once there are so many members that a search would cost: a table, by the hash of a member's name, of its
    /// position in `Items` plus one, zero where none is; at least twice as long as `Items`, and a power of two.
    std::vector<uint32_t> Slots;
};

/// Numbered elements.
struct CollectionValue {
    ConfigItems Items;
};

/// The first alternative stands for no value.
using ConfigValue = std::variant<std::monostate, SimpleValue, ObjectValue, CollectionValue>;

/// A node of a configuration tree; it owns its children. Its first child decides whether it is an object or a
/// collection, and using it as the other kind then throws.
class ConfigItem : Pinned {
public:
    static constexpr std::string_view kRootName = "Root";
    /// The member name that stands for the item's own value.
    static constexpr std::string_view kSelf = "_";

    ConfigItem() = default;

    /// A new item that holds a simple value.
    static std::unique_ptr<ConfigItem> Of(SimpleValue&& value);

    /// Items come and go by the hundred whenever a profile's tree is read or written: each thread keeps the blocks of
    /// those that it dropped for the next ones.
    static void* operator new(size_t size);
    static void operator delete(void* item, size_t size);

    const std::string& Name() const { return _name; }
    /// For an item of no object yet: a member's name is its object's to set.
    void SetName(std::string_view name) { _name = name; }
    ConfigItem* Parent() const { return _parent; }
    /// True for the item itself too.
    bool IsInside(const ConfigItem* ancestor) const;

    const ConfigValue& Value() const { return _value; }
    /// The value if it is of that kind, else null.
    template <class Kind>
    const Kind* As() const {
        return std::get_if<Kind>(&_value);
    }
    /// The members or elements. Throws for a simple value.
    std::span<const std::unique_ptr<ConfigItem>> Children() const;

    /// Stores a member, in the place of one with the same name.
    ConfigItem& SetConfigItem(std::string_view name, std::unique_ptr<ConfigItem> child);
    /// The same, except that under `kSelf` this item takes over the child's value.
    void Set(std::string_view name, std::unique_ptr<ConfigItem> child);
    /// Null unless this is an object with that member.
    ConfigItem* TryGetItem(std::string_view itemName) const;
    /// The same, trying first the member at `hint`, which then names the one after that found.
    ConfigItem* TryGetItem(std::string_view itemName, size_t& hint) const;
    /// Null unless the member holds exactly a T.
    template <class T>
    const T* FindValue(std::string_view key) const {
        const ConfigItem* member = TryGetItem(key);
        return std::get_if<T>(member ? member->As<SimpleValue>() : nullptr);
    }
    template <class T>
    T TryGetValue(std::string_view key, T defaultValue = {}) const {
        const T* value = FindValue<T>(key);
        return value ? *value : defaultValue;
    }

    /// Room for that many more members, or elements, so that adding them allocates no more. Makes the item an object
    /// or a collection unless the count is zero.
    void Reserve(bool isObject, size_t count);
    /// Appends an element and names it by its position.
    ConfigItem& AddNext(std::unique_ptr<ConfigItem> subItem);
    /// The element at `index`; past the end, one new element without name or value, however far past.
    ConfigItem& GetConfigItem(size_t index);

    /// Empties the value but keeps its kind, or with `setNullValue` drops it.
    void Clear(bool setNullValue = false);
    /// "name : 7", "name Object[2]" or "name Collection[2]". Throws without a value.
    std::string ToString() const;

private:
    explicit ConfigItem(SimpleValue&& value);

    /// `room` is for the children of an item that had no value yet.
    template <class Kind>
    ConfigItems& ItemsAs(size_t room);
    ConfigItem& Adopt(ConfigItem& child, std::string_view name);

    std::string _name{kRootName};
    ConfigItem* _parent = nullptr;
    ConfigValue _value;
};

using ConfigObject = ConfigItem;

}  // namespace framework
