#pragma once

#include "framework/containers/array_pool.h"
#include "framework/util/random_manager.h"

namespace framework {

/// An operation that the object's current state does not allow, with this general text unless it says more.
class InvalidOperationError : public std::logic_error {
public:
    InvalidOperationError() : std::logic_error("The operation is not valid in the object's current state") {}
    explicit InvalidOperationError(const std::string& message) : std::logic_error(message) {}
};

/// The type of the elements of any container or array.
template <class Range>
using ElementOf = std::remove_cvref_t<decltype(*std::begin(std::declval<Range&>()))>;

/// Picks, pops and reads that tolerate an empty list. `IListExtensions::Random(sounds)`.
struct IListExtensions {
    /// An element drawn by the shared generator; the default value when the list is empty.
    template <class List>
    static ElementOf<List> Random(const List& list) {
        RandomManager shared;
        return Random(list, shared);
    }
    /// The same with the caller's generator, which offers `Next(count)`.
    template <class List, class Generator>
    static ElementOf<List> Random(const List& list, Generator& rnd) {
        if (std::size(list) == 0) return {};
        return std::begin(list)[rnd.Next(static_cast<int>(std::size(list)))];
    }

    template <class T>
    static T PopLast(std::vector<T>& list) {
        return PopAt(list, static_cast<int>(list.size()) - 1);
    }
    /// Throws on a negative index or an empty list; an index past the end gives the default value.
    template <class T>
    static T PopAt(std::vector<T>& list, int index) {
        if (index < 0 || list.empty()) throw InvalidOperationError();
        if (std::cmp_greater_equal(index, list.size())) return {};
        T element = std::move(list[index]);
        list.erase(list.begin() + index);
        return element;
    }

    /// Copies the element into `element`; outside the list `element` becomes the default value and the answer is false.
    template <class List, class T>
    static bool TryGetElement(const List& list, int index, T& element) {
        const bool inside = index >= 0 && std::cmp_less(index, std::size(list));
        element = inside ? std::begin(list)[index] : T{};
        return inside;
    }
};

using ArrayExtensions = IListExtensions;

/// A read-only view of a list that always shows the list's current contents. It offers no changing operation at all,
/// so a change through it is refused when it is compiled rather than by an error when it runs: C++ has no list
/// interface through which a caller could reach one.
template <class T>
class RoList {
public:
    RoList(const std::vector<T>& list) : _list(&list) {}
    RoList(std::vector<T>&&) = delete;

    int Count() const { return static_cast<int>(_list->size()); }
    static constexpr bool IsReadOnly() { return true; }
    const T& operator[](int index) const { return _list->at(index); }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    int IndexOf(const T& item) const {
        const auto found = std::find(begin(), end(), item);
        return found == end() ? -1 : static_cast<int>(found - begin());
    }
    void CopyTo(std::span<T> array, size_t arrayIndex) const {
        if (arrayIndex > array.size() || size() > array.size() - arrayIndex) {
            throw std::out_of_range("The list does not fit the array");
        }
        std::copy(begin(), end(), array.begin() + arrayIndex);
    }

    size_t size() const { return _list->size(); }
    bool empty() const { return _list->empty(); }
    auto begin() const { return _list->begin(); }
    auto end() const { return _list->end(); }

private:
    const std::vector<T>* _list;
};

/// A list for the duration of one operation.
template <class T>
class TempList {
public:
    TempList() = default;
    TempList(const TempList&) = delete;
    TempList& operator=(const TempList&) = delete;
    TempList(TempList&& other) noexcept : _items(std::exchange(other._items, {})) {}
    TempList& operator=(TempList&& other) noexcept {
        if (this != &other) {
            Dispose();
            _items = std::exchange(other._items, {});
        }
        return *this;
    }
    ~TempList() { Dispose(); }

    /// Borrows room for at least that many items from the shared array pool.
    static TempList Rent(int minCapacity) {
        TempList list;
        list._items = ArrayPool<T>::Shared().Rent(static_cast<size_t>(std::max(minCapacity, 0)));
        return list;
    }

    /// Past the room, the items move into an array of at least half as much again, and the smaller array goes back
    /// to the pool; as the pool's arrays run in powers of two, that is one of twice the length.
    void Add(T item) {
        if (_items.size() == _items.capacity()) {
            constexpr size_t kGrowthTenths = 15;
            constexpr size_t kTenths = 10;
            std::vector<T> larger = ArrayPool<T>::Shared().Rent(_items.size() * kGrowthTenths / kTenths);
            std::move(_items.begin(), _items.end(), std::back_inserter(larger));
            ArrayPool<T>::Shared().Return(std::exchange(_items, std::move(larger)));
        }
        _items.push_back(std::move(item));
    }
    /// Gives the storage back to the pool early; destruction does the same.
    void Dispose() {
        if (_items.capacity() > 0) ArrayPool<T>::Shared().Return(std::exchange(_items, {}));
    }

    int Count() const { return static_cast<int>(_items.size()); }
    /// The length of the borrowed array.
    int Capacity() const { return static_cast<int>(_items.capacity()); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    operator std::span<const T>() const { return _items; }

private:
    std::vector<T> _items;
};

}  // namespace framework
