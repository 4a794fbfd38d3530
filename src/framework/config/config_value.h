#pragma once

#include "framework/config/config_enumerators.h"
#include "framework/config/simple_value.h"

namespace framework {

class StringFree;

/// A configuration item used as a kind of value that it does not hold.
class ConfigCastError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// What a value is, so that a reader need not ask the type of each.
enum class EConfigValueKind : uint8_t { Object, Collection, Simple };

/// The value of a configuration item: named members, numbered elements or one typed element. Every kind comes from a
/// pool of its own and goes back to it with `GoBackToPool`, with the items it holds.
class ConfigValue {
public:
    ConfigValue(const ConfigValue&) = delete;
    ConfigValue& operator=(const ConfigValue&) = delete;
    virtual ~ConfigValue() = default;

    EConfigValueKind Kind() const { return _kind; }

    /// "name Object[2]", "name Collection[2]" or "name : 7".
    virtual std::string ToString(std::string_view name) const = 0;
    virtual void GoBackToPool() = 0;
    /// Empties the value and keeps its kind.
    virtual void Clear() = 0;
    /// The child items; throws for a simple value.
    virtual IConfigItemEnumerator& GetEnumerator() = 0;
    virtual std::string ToString() const = 0;

protected:
    explicit ConfigValue(EConfigValueKind kind) : _kind(kind) {}

private:
    EConfigValueKind _kind;
};

/// Members by name, in the order in which their names first came. A name stored again replaces the member in its
/// place; single members are never removed.
class ObjectDictionary {
public:
    /// The members in their order, walked by an enumerator from a shared pool.
    class ValueCollection {
    public:
        class Enumerator final : public IConfigItemEnumerator {
        public:
            /// Before the first member of the map.
            void Reset(const ObjectDictionary& dictionary);

            /// Throws when the map changed since the walk began. Goes back to its pool the first time it reports the
            /// end.
            bool MoveNext() override;
            ConfigItem* Current() const override { return _currenConfigItem; }
            ConfigItem* CheckedCurrent() const override;
            /// Rewinds, after checking that the map did not change.
            void Reset() override;
            void Dispose() override {}
            void Release() override;

        private:
            void GoBackToPool();

            const ObjectDictionary* _dictionary = nullptr;
            size_t _index = 0;
            uint32_t _version = 0;
            ConfigItem* _currenConfigItem = nullptr;
            bool _isPooled = false;
        };

        explicit ValueCollection(const ObjectDictionary& dictionary) : _dictionary(dictionary) {}
        /// From the shared pool.
        Enumerator& GetEnumerator() const;

    private:
        /// The pool that every values enumerator comes from and goes back to.
        static constexpr ConfigPool<Enumerator> _enumPool{};

        const ObjectDictionary& _dictionary;
    };

    explicit ObjectDictionary(size_t capacity) { _items.reserve(capacity); }

    size_t Count() const { return _items.size(); }
    std::span<ConfigItem* const> Items() const { return _items; }
    ValueCollection Values() const { return ValueCollection(*this); }
    /// Counts every change, so that a walk notices one.
    uint32_t Version() const { return _version; }

    /// Null when there is none.
    ConfigItem* Find(std::string_view name) const;
    /// The same, trying first the member at `hint`, which then names the one after that found: records read their
    /// fields in the order they wrote them.
    ConfigItem* Find(std::string_view name, size_t& hint) const;
    /// Stores the item under its name. Returns the member it replaced, or null when the name is new.
    ConfigItem* Store(ConfigItem* item);
    void Clear();

private:
    /// The position of the member of that name, or the number of members.
    size_t PositionOf(std::string_view name) const;
    size_t SlotOf(std::string_view name) const;
    void Index();

    std::vector<ConfigItem*> _items;
    /// Once there are so many members that a search would cost: by the hash of a member's name, its position in
    /// `_items` plus one, zero where none is; at least twice as long as `_items`, and a power of two.
    std::vector<uint32_t> _slots;
    uint32_t _version = 0;
};

/// Named members.
class ObjectValue final : public ConfigValue {
public:
    ObjectValue();
    static ObjectValue* Get();

    bool TryGetValue(std::string_view itemName, ConfigItem*& item) const;
    /// Names the item. One of the same name is emptied and dropped, and the new one takes its place.
    void SetItem(std::string_view name, ConfigItem* item);
    const ObjectDictionary& Members() const { return _value; }

    std::string ToString(std::string_view name) const override;
    /// Every member goes back to its pool.
    void Clear() override;
    void GoBackToPool() override;
    IConfigItemEnumerator& GetEnumerator() override;
    std::string ToString() const override;

private:
    ObjectDictionary _value;
};

/// Numbered elements.
class CollectionValue final : public ConfigValue {
public:
    CollectionValue();
    CollectionValue(const CollectionValue&) = delete;
    CollectionValue& operator=(const CollectionValue&) = delete;
    ~CollectionValue() override;
    static CollectionValue* Get();

    /// The element at that index; past the end, one new element appended without name or value, however far past.
    ConfigItem& GetItem(size_t index, ConfigItem* parent);
    /// Names the sub-item by its position and appends it.
    void AddNext(ConfigItem* subItem);
    const std::vector<ConfigItem*>& Elements() const { return _value; }

    std::string ToString(std::string_view name) const override;
    /// Every element goes back to its pool; the enumerator handed out last stays remembered.
    void Clear() override;
    void GoBackToPool() override;
    /// Remembered until the next one, or until the collection goes back to its pool.
    IConfigItemEnumerator& GetEnumerator() override;
    std::string ToString() const override;

private:
    std::vector<ConfigItem*> _value;
    ConfigItemEnumerator* _enumerator = nullptr;
};

template <class T = void>
class SimpleValue;

/// One typed element: `SimpleValue<T>` for each type of `SimpleElement`.
template <>
class SimpleValue<void> : public ConfigValue {
public:
    /// The position of the element's type among those of `SimpleElement`.
    uint8_t Element() const { return _element; }
    /// The element's text in the configuration text, such as 7b.
    virtual void AppendText(StringFree& text) const = 0;
    /// A copy of the element.
    virtual SimpleElement ToElement() const = 0;
    /// Fails: a simple value has no children.
    IConfigItemEnumerator& GetEnumerator() final;

protected:
    explicit SimpleValue(uint8_t element) : ConfigValue(EConfigValueKind::Simple), _element(element) {}

private:
    uint8_t _element;
};

template <class T>
class SimpleValue final : public SimpleValue<> {
public:
    SimpleValue() : SimpleValue<>(kAlternative<T>) {}
    /// A recycled value keeps its element until it is set; a text given as absent is present again.
    static SimpleValue* Get() {
        SimpleValue* const simple = ConfigPool<SimpleValue>::Take();
        simple->IsAbsent = {};
        return simple;
    }
    static SimpleValue* Get(T value) {
        SimpleValue* const simple = Get();
        simple->Value = std::move(value);
        return simple;
    }

    std::string ToString(std::string_view name) const override;
    /// The element's default: zero, false, an empty text or list.
    void Clear() override {
        Value = T();
        IsAbsent = {};
    }
    /// The element stays until the next `Get`.
    void GoBackToPool() override { ConfigPool<SimpleValue>::Put(this); }
    std::string ToString() const override;
    void AppendText(StringFree& text) const override;
    SimpleElement ToElement() const override { return Value; }

    T Value{};  // NOLINT(readability-redundant-member-init): zero for the number types
    /// A text only: none was given. The text form writes it empty, so it reads back as an empty text.
    [[no_unique_address]] std::conditional_t<std::is_same_v<T, std::string>, bool, std::monostate> IsAbsent{};
};

extern template class SimpleValue<bool>;
extern template class SimpleValue<uint8_t>;
extern template class SimpleValue<int8_t>;
extern template class SimpleValue<uint16_t>;
extern template class SimpleValue<int16_t>;
extern template class SimpleValue<uint32_t>;
extern template class SimpleValue<int32_t>;
extern template class SimpleValue<uint64_t>;
extern template class SimpleValue<int64_t>;
extern template class SimpleValue<float>;
extern template class SimpleValue<double>;
extern template class SimpleValue<std::string>;
extern template class SimpleValue<DateTime>;
extern template class SimpleValue<Guid>;
extern template class SimpleValue<Int3>;
extern template class SimpleValue<Vec3>;
extern template class SimpleValue<ConfigEnumValue>;
extern template class SimpleValue<std::vector<int32_t>>;
extern template class SimpleValue<std::vector<int64_t>>;
extern template class SimpleValue<std::vector<std::string>>;
extern template class SimpleValue<Bytes>;

/// A simple value from the pool that holds the element.
SimpleValue<>* MakeSimpleValue(SimpleElement&& element);

}  // namespace framework
