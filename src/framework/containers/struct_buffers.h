#pragma once

#include <span>
#include <type_traits>

#include "framework/layer.h"

namespace framework {

[[noreturn]] void ThrowIndexOutOfBounds(int64_t index);
[[noreturn]] void ThrowBufferOverflow();
/// For an element that a list does not hold.
[[noreturn]] void ThrowElementOutOfBounds(int64_t index);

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

    constexpr T& operator[](int64_t index) { return GetElement(index); }
    constexpr const T& operator[](int64_t index) const { return GetElement(index); }
    static constexpr void RequireIndexInBounds(int64_t index) { framework::RequireIndexInBounds(index, N); }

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

private:
    constexpr T& GetElement(int64_t index) {
        RequireIndexInBounds(index);
        return Elements[index];
    }
    constexpr const T& GetElement(int64_t index) const {
        RequireIndexInBounds(index);
        return Elements[index];
    }
};

[[noreturn]] void ThrowListChanged();

/// Where a range-for over a list stops.
struct StructListEnd {};

/// Up to N inline elements. The indexer reaches every slot, also those above `Count()`, which are mere storage.
template <class T, int N>
class StructList {
public:
    /// Walks the elements in use when it was made, and refuses to go on once the list has changed under it.
    /// A range-for over the list walks one of these.
    template <class Element, class Version>
    class BasicEnumerator {
    public:
        BasicEnumerator() = default;
        BasicEnumerator(Element* elements, Version* version, int32_t length)
            : m_Elements(elements), m_OriginalVersion(*version), m_Version(version), m_Length(length) {}

        /// Call before reading `Current()`.
        bool MoveNext() {
            RequireVersionMatch();
            return ++m_Index < m_Length;
        }
        Element& Current() const {
            RequireVersionMatch();
            RequireIndexInBounds();
            return m_Elements[m_Index];
        }

        // Reading on past a change would hand out moved or stale elements as if they were the list's.
        void RequireVersionMatch() const {
            if (*m_Version != m_OriginalVersion) ThrowListChanged();
        }
        void RequireIndexInBounds() const { framework::RequireIndexInBounds(m_Index, m_Length); }

        // What a range-for needs: the enumerator stands for its own iterator, the end is a mark.
        using value_type = std::remove_const_t<Element>;
        using difference_type = std::ptrdiff_t;
        Element& operator*() const { return Current(); }
        BasicEnumerator& operator++() {
            MoveNext();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(StructListEnd) const { return m_Index >= m_Length; }

    private:
        Element* m_Elements = nullptr;  // slot 0
        int32_t m_Index = -1;
        int32_t m_OriginalVersion = 0;
        Version* m_Version = nullptr;
        int32_t m_Length = 0;
    };
    using Enumerator = BasicEnumerator<T, const int32_t>;
    using ConstEnumerator = BasicEnumerator<const T, const int32_t>;

    static constexpr int SLength = N;
    static constexpr int Capacity() { return N; }
    int Count() const { return _count; }
    bool IsFull() const { return _count == N; }
    /// Rises with every `Add`, `Clear` and `RemoveAt`.
    int Version() const { return _version; }

    T& operator[](int64_t index) { return GetElement(index); }
    const T& operator[](int64_t index) const { return GetElement(index); }

    void Add(T item) {
        RequireNotFull();
        SetElement(_count, std::move(item));
        Resize(_count + 1);
    }
    /// Keeps the order of the rest; the freed slot keeps its value.
    void RemoveAt(int index) {
        framework::RequireIndexInBounds(index, _count);
        std::copy(InUse().begin() + index + 1, InUse().end(), InUse().begin() + index);
        Resize(_count - 1);
    }
    void Clear() {
        std::ranges::fill(InUse(), T{});
        Resize(0);
    }
    bool Contains(const T& value) const { return std::ranges::find(InUse(), value) != InUse().end(); }
    /// Compares the elements in use.
    bool operator==(const StructList& other) const { return std::ranges::equal(InUse(), other.InUse()); }

    Enumerator GetEnumerator() { return {_slots.begin(), &_version, _count}; }
    ConstEnumerator GetEnumerator() const { return {_slots.begin(), &_version, _count}; }

    size_t size() const { return static_cast<size_t>(_count); }
    bool empty() const { return _count == 0; }
    Enumerator begin() { return ++GetEnumerator(); }
    ConstEnumerator begin() const { return ++GetEnumerator(); }
    StructListEnd end() const { return {}; }

    void RequireNotFull() const {
        if (IsFull()) ThrowBufferOverflow();
    }
    static constexpr void RequireIndexInBounds(int64_t index) { framework::RequireIndexInBounds(index, N); }

    /// The elements in use, for a walk that changes nothing under it.
    std::span<T> InUse() { return {_slots.begin(), static_cast<size_t>(_count)}; }
    std::span<const T> InUse() const { return {_slots.begin(), static_cast<size_t>(_count)}; }

private:
    template <class>
    friend class StructList16Managed;

    T& GetElement(int64_t index) { return _slots[index]; }
    const T& GetElement(int64_t index) const { return _slots[index]; }
    /// Leaves the version as it is.
    void SetElement(int64_t index, T value) { _slots[index] = std::move(value); }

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

    /// A copy: a slot is never handed out.
    T operator[](int64_t index) const {
        RequireIndexInBounds(index);
        return GetElement(index);
    }
    /// Only the elements in use.
    void RequireIndexInBounds(int64_t index) const {
        if (index < 0 || index >= this->Count()) ThrowElementOutOfBounds(index);
    }
    void Add(T item) {
        this->RequireNotFull();
        SetElement(this->Count(), std::move(item));
        this->Resize(this->Count() + 1);
    }

private:
    /// Any slot beyond the sixteen reads as the empty element, and a write there goes nowhere.
    T GetElement(int64_t index) const { return index >= 0 && index < TypeCapacity ? Base::GetElement(index) : T{}; }
    void SetElement(int64_t index, T value) {
        if (index >= 0 && index < TypeCapacity) Base::SetElement(index, std::move(value));
    }

    using Base = StructList<T, 16>;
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
