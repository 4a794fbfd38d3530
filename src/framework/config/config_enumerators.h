#pragma once

#include "framework/config/config_pool.h"

namespace framework {

class ConfigItem;
class CollectionValue;

/// Walks the children of a configuration item. Enumerators come from pools and go back by themselves where the
/// library says; a walk that stops early gives its enumerator back with `Release`, as the item's range-for does.
class IConfigItemEnumerator {
public:
    virtual ~IConfigItemEnumerator() = default;

    /// False at the end.
    virtual bool MoveNext() = 0;
    /// The child delivered last.
    virtual ConfigItem* Current() const = 0;
    /// The same, but throws unless a step has just delivered one.
    virtual ConfigItem* CheckedCurrent() const = 0;
    virtual void Reset() = 0;
    virtual void Dispose() = 0;
    /// Done with it, at its end or before.
    virtual void Release() {}
};

/// A position in a list: `_next` is that of the next element, -1 once finished.
template <class T>
class ListEnumerator {
public:
    void Reset(const std::vector<T>& list) {
        _list = &list;
        _next = 0;
    }
    bool MoveNext() {
        // A list dropped at the end and rewound since has nothing to step over.
        if (_next < 0 || !_list) return false;
        if (static_cast<size_t>(_next) >= _list->size()) {
            _next = -1;
            _list = nullptr;
            return false;
        }
        _current = (*_list)[static_cast<size_t>(_next++)];
        return true;
    }
    T Current() const { return _current; }
    T CheckedCurrent() const {
        if (_next <= 0) throw std::logic_error("Enumeration has either not started or has already finished.");
        return _current;
    }
    void Reset() { _next = 0; }
    void Dispose() { _list = nullptr; }
    bool IsFinished() const { return _next < 0; }

private:
    const std::vector<T>* _list = nullptr;
    int32_t _next = -1;
    T _current{};
};

/// The elements of a collection.
class ConfigItemEnumerator final : public IConfigItemEnumerator, public ListEnumerator<ConfigItem*> {
public:
    static ConfigItemEnumerator* Get(const std::vector<ConfigItem*>& list);
    void GoBackToPool();

    bool MoveNext() override { return ListEnumerator::MoveNext(); }
    ConfigItem* Current() const override { return ListEnumerator::Current(); }
    ConfigItem* CheckedCurrent() const override { return ListEnumerator::CheckedCurrent(); }
    void Reset() override { ListEnumerator::Reset(); }
    void Dispose() override { ListEnumerator::Dispose(); }
    /// Back to the pool, unless its collection still remembers it and returns it itself.
    void Release() override;

private:
    friend class CollectionValue;
    const CollectionValue* _heldBy = nullptr;
    bool _isPooled = false;
};

/// The children of an item without value: none. One shared instance.
class EmptyConfigItemEnumerator final : public IConfigItemEnumerator {
public:
    static EmptyConfigItemEnumerator& Instance();

    bool MoveNext() override { return false; }
    ConfigItem* Current() const override { return nullptr; }
    ConfigItem* CheckedCurrent() const override { return nullptr; }
    void Reset() override {}
    void Dispose() override {}
};

/// Lets a range-for walk an item's children; it releases the enumerator however the loop ends.
class ConfigItemRange {
public:
    struct End {};
    class Iterator {
    public:
        explicit Iterator(IConfigItemEnumerator& enumerator) : _enumerator(&enumerator) { ++*this; }
        ConfigItem* operator*() const { return _enumerator->Current(); }
        void operator++() { _done = !_enumerator->MoveNext(); }
        bool operator==(End) const { return _done; }

    private:
        IConfigItemEnumerator* _enumerator;
        bool _done = false;
    };

    explicit ConfigItemRange(IConfigItemEnumerator& enumerator) : _enumerator(enumerator) {}
    ConfigItemRange(const ConfigItemRange&) = delete;
    ConfigItemRange& operator=(const ConfigItemRange&) = delete;
    ~ConfigItemRange() { _enumerator.Release(); }

    Iterator begin() const { return Iterator(_enumerator); }
    End end() const { return {}; }

private:
    IConfigItemEnumerator& _enumerator;
};

}  // namespace framework
