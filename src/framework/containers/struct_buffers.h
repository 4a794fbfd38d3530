#pragma once

#include <type_traits>

#include "framework/layer.h"

namespace framework {

[[noreturn]] void ThrowIndexOutOfBounds(int64_t index);
[[noreturn]] void ThrowBufferOverflow();

/// Indexes and counts come from messages and files, so they are checked in every build.
constexpr void RequireIndexInBounds(int64_t index, int size) {
    if (index < 0 || index >= size) ThrowIndexOutOfBounds(index);
}

/// Exactly N inline slots and nothing else: it can be `std::bit_cast` to and from an integer of its size.
/// Walked by `begin` and `end`: pointers over the slots stand for its enumerator, and a range-for steps them.
template <class T, int N>
struct StructArray {
    // Slot i is the element `m_Element<i>` of the layout, all in one array so that an index reaches any of them.
    T Elements[N]{};

    // The names under which the sizes are also known.
    static constexpr int LENGTH = N;
    static constexpr int SLength = N;
    static constexpr int Length() { return N; }
    static constexpr int Capacity() { return N; }
    static constexpr size_t size() { return N; }

    constexpr T& operator[](int64_t index) {
        RequireIndexInBounds(index, N);
        return Elements[index];
    }
    constexpr const T& operator[](int64_t index) const {
        RequireIndexInBounds(index, N);
        return Elements[index];
    }

    constexpr T* begin() { return Elements; }
    constexpr T* end() { return Elements + N; }
    constexpr const T* begin() const { return Elements; }
    constexpr const T* end() const { return Elements + N; }

    std::vector<T> ToArray() const { return {begin(), end()}; }

    /// The exclusive or of all slots: of the value for numbers and enumerations, else of its `GetHashCode()`.
    constexpr int32_t GetHashCode() const {
        int32_t hash = 0;
        for (const T& element : Elements) {
            if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
                hash ^= static_cast<int32_t>(element);
            } else {
                hash ^= element.GetHashCode();
            }
        }
        return hash;
    }

    bool operator==(const StructArray&) const = default;
};

/// Up to N inline elements. The indexer reaches every slot, also those above `Count()`, which are mere storage.
template <class T, int N>
class StructList {
public:
    static constexpr int SLength = N;
    static constexpr int Capacity() { return N; }
    int Count() const { return _count; }
    bool IsFull() const { return _count == N; }
    /// Rises with every `Add`, `Clear` and `RemoveAt`.
    int Version() const { return _version; }

    T& operator[](int64_t index) { return _slots[index]; }
    const T& operator[](int64_t index) const { return _slots[index]; }

    void Add(T item) {
        RequireNotFull();
        _slots[_count] = std::move(item);
        Resize(_count + 1);
    }
    /// Keeps the order of the rest; the freed slot keeps its value.
    void RemoveAt(int index) {
        RequireIndexInBounds(index, _count);
        std::copy(begin() + index + 1, end(), begin() + index);
        Resize(_count - 1);
    }
    void Clear() {
        std::fill(begin(), end(), T{});
        Resize(0);
    }
    bool Contains(const T& value) const { return std::find(begin(), end(), value) != end(); }
    /// Compares the elements in use.
    bool operator==(const StructList& other) const { return std::equal(begin(), end(), other.begin(), other.end()); }

    size_t size() const { return static_cast<size_t>(_count); }
    bool empty() const { return _count == 0; }
    T* begin() { return _slots.begin(); }
    T* end() { return begin() + _count; }
    const T* begin() const { return _slots.begin(); }
    const T* end() const { return begin() + _count; }

private:
    void RequireNotFull() const {
        if (IsFull()) ThrowBufferOverflow();
    }
    void Resize(int count) {
        _count = count;
        ++_version;
    }

    StructArray<T, N> _slots;
    int32_t _version = 0;  // `m_Version`
    int32_t _count = 0;    // `m_Length`
};

/// A list of 16 for elements that own memory. Its indexer reaches only the elements in use, and only to read.
template <class T>
class StructList16Managed : public StructList<T, 16> {
public:
    static constexpr int TypeCapacity = 16;

    StructList16Managed() = default;
    explicit StructList16Managed(T defaultItem) { this->Add(std::move(defaultItem)); }

    const T& operator[](int64_t index) const {
        RequireIndexInBounds(index, this->Count());
        return this->begin()[index];
    }
};

// clang-format off
template <class T> using StructArray2 = StructArray<T, 2>;
template <class T> using StructArray3 = StructArray<T, 3>;
template <class T> using StructArray5 = StructArray<T, 5>;
template <class T> using StructArray6 = StructArray<T, 6>;
template <class T> using StructArray8 = StructArray<T, 8>;
template <class T> using StructArray10 = StructArray<T, 10>;
template <class T> using StructArray12 = StructArray<T, 12>;
template <class T> using StructArray16 = StructArray<T, 16>;
template <class T> using StructArray18 = StructArray<T, 18>;
template <class T> using StructArray20 = StructArray<T, 20>;
template <class T> using StructArray32 = StructArray<T, 32>;
template <class T> using StructArray256 = StructArray<T, 256>;
template <class T> using StructList6 = StructList<T, 6>;
template <class T> using StructList20 = StructList<T, 20>;
template <class T> using StructList32 = StructList<T, 32>;
// clang-format on

}  // namespace framework
