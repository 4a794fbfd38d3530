#pragma once

#include "framework/config/config_value.h"

namespace framework {

/// A node of a configuration tree: a name, the item that holds it, and at most one value, which it owns. Its first
/// child decides whether it is an object or a collection; using it as the other kind then throws. Items come from a
/// pool and go back with `GoBackToPool`, with their value.
class ConfigItem {
public:
    static constexpr std::string_view kRootName = "Root";
    /// The member name that stands for the item's own value.
    static constexpr std::string_view kSelf = "_";

    /// Named "Root".
    ConfigItem() = default;
    ConfigItem(const ConfigItem&) = delete;
    ConfigItem& operator=(const ConfigItem&) = delete;
    virtual ~ConfigItem();

    /// From the pool, named "" until it is given a name.
    static ConfigItem* Get();
    /// An item from the pool that holds a simple value of that element. It stands for a conversion from each element
    /// type, which cannot be made implicit here: a pooled item is handed out by pointer, and no conversion yields one.
    template <class T>
    static ConfigItem* Of(T value);

    ConfigItem& Init(std::string_view name);
    ConfigItem& Init(std::string_view name, ConfigItem* parent);
    ConfigItem& Init(std::string_view name, ConfigItem* parent, ConfigValue* value);
    ConfigItem& Init(ConfigValue* value);

    const std::string& Name() const { return _name; }
    void SetName(std::string_view name);
    /// Not owned. The root of a tree read from text is its own parent.
    ConfigItem* Parent() const { return _parent; }
    void SetParent(ConfigItem* parent) { _parent = parent; }
    ConfigValue* Value() const { return _value; }
    /// The value when it is exactly of that kind, else null.
    ObjectValue* AsObject() const;
    CollectionValue* AsCollection() const;
    SimpleValue<>* AsSimple() const;

    /// `item[name] = child`: stores the child as a member, making this item an object if it has no value. Under "_"
    /// this item takes the child's value instead, and the child goes back to its pool; so does a child that an item
    /// of another kind refuses, before the error.
    class NamedSlot {
    public:
        NamedSlot(ConfigItem& holder, std::string_view name) : _holder(holder), _name(name) {}
        void operator=(ConfigItem* child) const;

    private:
        ConfigItem& _holder;
        std::string_view _name;
    };
    NamedSlot operator[](std::string_view name) { return {*this, name}; }
    /// The element at that index, making this item a collection if it has no value; see `GetConfigItem`.
    ConfigItem& operator[](size_t index);

    /// Stores a member, in the place of one with the same name. Throws unless this is an object.
    void SetConfigItem(std::string_view name, ConfigItem* child);
    /// The element at that index; past the end, one new element appended, however far past. Throws unless this is a
    /// collection.
    ConfigItem& GetConfigItem(size_t index);
    /// Appends an element, named by its position, making this item a collection if it has no value.
    void AddNext(ConfigItem* subItem);
    /// Null unless this is an object with that member.
    ConfigItem* TryGetItem(std::string_view itemName) const;
    ConfigItem* TryGetItem(std::string_view itemName, size_t& hint) const;
    /// The member's element when this is an object whose member holds exactly a T, else the default.
    template <class T>
    T TryGetValue(std::string_view key, T defaultValue) const {
        const auto* simple = FindValue<T>(key);
        return simple ? simple->Value : defaultValue;
    }
    /// The same without a copy: null where `TryGetValue` gives the default.
    template <class T>
    const SimpleValue<T>* FindValue(std::string_view key) const {
        return AsSimpleOf<T>(TryGetItem(key));
    }
    template <class T>
    const SimpleValue<T>* FindValue(std::string_view key, size_t& hint) const {
        return AsSimpleOf<T>(TryGetItem(key, hint));
    }

    /// Empties the value, keeping its kind; with `setNullValue` the value goes too.
    void Clear();
    void Clear(bool setNullValue);
    /// Empties the value and names the item "Root"; the value stays.
    void Dispose();
    /// The value goes back to its pool, then the item, without name or parent.
    void GoBackToPool();
    /// "name : 7", "name Object[2]", "name Collection[2]"; throws without a value.
    std::string ToString() const;
    /// True for the item itself too.
    bool IsInside(const ConfigItem* ancestor) const;

    /// The children; the shared empty enumerator for an item without value; throws for a simple value.
    IConfigItemEnumerator& GetEnumerator();
    /// For a range-for over the children.
    ConfigItemRange Children() { return ConfigItemRange(GetEnumerator()); }

private:
    template <class T>
    static const SimpleValue<T>* AsSimpleOf(const ConfigItem* member) {
        if (!member || !member->_value || member->_value->Kind() != EConfigValueKind::Simple) return nullptr;
        const auto& simple = static_cast<const SimpleValue<>&>(*member->_value);
        return simple.Element() == kAlternative<T> ? &static_cast<const SimpleValue<T>&>(simple) : nullptr;
    }
    /// Takes the value from the pool of its kind when the item has none.
    template <class Kind>
    Kind& ValueAs();
    void TakeValueOf(ConfigItem* child);

    std::string _name{kRootName};
    ConfigItem* _parent = nullptr;
    ConfigValue* _value = nullptr;
};

/// An item made directly by the config serializer for a member it adds; in a tree it is recycled like any item.
class ConfigObject final : public ConfigItem {};

template <class T>
ConfigItem* ConfigItem::Of(T value) {
    ConfigItem* const item = Get();
    item->_value = SimpleValue<T>::Get(std::move(value));
    return item;
}

}  // namespace framework
