#pragma once

#include <span>

#include "engine/text/format.h"
#include "framework/containers/list_extensions.h"

namespace framework {

/// Searches, joins and indexes any sequence.
struct EnumerableExtensions {
    /// The position of the first equal item, or -1.
    static int IndexOf(const auto& sequence, const auto& element) {
        int position = 0;
        for (const auto& item : sequence) {
            if (item == element) return position;
            ++position;
        }
        return -1;
    }

    /// One line for a log: "a, b", "empty", or "null" for a null pointer to a sequence.
    static std::string JoinToString(const auto& sequence) {
        return JoinToString(sequence, [](const auto& item) { return Format("{0}", item); }, ", ");
    }
    template <class Sequence>
    static std::string JoinToString(const Sequence& sequence, const auto& converter, std::string_view delimiter) {
        if constexpr (std::is_pointer_v<Sequence>) {
            return sequence ? JoinToString(*sequence, converter, delimiter) : "null";
        } else {
            std::string text;
            bool empty = true;
            for (const auto& item : sequence) {
                if (!std::exchange(empty, false)) text += delimiter;
                text += converter(item);
            }
            return empty ? "empty" : text;
        }
    }

    /// Throws when two items give the same key.
    static auto ToDictionary(const auto& sequence, const auto& keySelector, const auto& elementSelector) {
        using Key = std::decay_t<decltype(keySelector(*std::begin(sequence)))>;
        using Element = std::decay_t<decltype(elementSelector(*std::begin(sequence)))>;
        std::map<Key, Element> dictionary;
        for (const auto& item : sequence) {
            if (!dictionary.emplace(keySelector(item), elementSelector(item)).second) {
                throw std::invalid_argument("An item with the same key has already been added");
            }
        }
        return dictionary;
    }
    /// From pairs of a key and a sequence.
    static auto ToDictionaryArray(const auto& groupings) {
        return ToDictionary(
            groupings, [](const auto& group) { return group.first; },
            [](const auto& group) { return std::vector(std::begin(group.second), std::end(group.second)); });
    }
};

/// Walks the items of an array from `from` up to `to` (all of them when `to` is 0), giving the mapped form of those
/// the filter lets through. The filter and the map are the enumerator's own types, so that a walk costs no call through
/// a pointer; the item at hand is looked at where it lies.
template <class T, class TReturn, class Filter, class Map>
class FilteredArrayEnumerator {
public:
    FilteredArrayEnumerator(std::span<const T> items, Filter filter, Map map, size_t from = 0, size_t to = 0)
        : _items(items), _filter(filter), _map(map), _to(to == 0 ? items.size() : to), _current(from) {}

    bool MoveNext() {
        while (_current < _to) {
            _curItem = &_items[_current++];
            if (!_filter(*_curItem)) continue;
            _found = _map(*_curItem);
            return true;
        }
        return false;
    }
    const TReturn& Current() const { return _found; }

private:
    std::span<const T> _items;
    [[no_unique_address]] Filter _filter;
    [[no_unique_address]] Map _map;
    size_t _to;
    size_t _current;
    const T* _curItem = nullptr;
    TReturn _found{};
};

/// Lets a range-for walk an enumerator (`bool MoveNext()`, `Current()`) without allocating. Each loop walks a copy.
/// Each `Get` makes a wrapper of its own rather than refilling one shared per type, so a wrapper already handed out
/// keeps its sequence when the next `Get` of its type comes before its loop, where a shared one would walk the later
/// sequence in its place.
template <class T, class TEnumerator>
class EnumerableWrapper {
public:
    struct End {};

    class Iterator {
    public:
        explicit Iterator(TEnumerator enumerator) : _enumerator(std::move(enumerator)) { ++*this; }
        T operator*() { return _enumerator.Current(); }
        void operator++() { _done = !_enumerator.MoveNext(); }
        bool operator==(End) const { return _done; }

    private:
        TEnumerator _enumerator;
        bool _done = false;
    };

    static EnumerableWrapper Get(TEnumerator enumerator) { return EnumerableWrapper(std::move(enumerator)); }

    TEnumerator GetEnumerator() const { return _enumerator; }
    Iterator begin() const { return Iterator(_enumerator); }
    End end() const { return {}; }

private:
    explicit EnumerableWrapper(TEnumerator enumerator) : _enumerator(std::move(enumerator)) {}

    TEnumerator _enumerator;
};

}  // namespace framework
