#pragma once

#include <bit>
#include <mutex>

#include "framework/layer.h"

namespace framework {

/// Storage to borrow for a while: arrays of at least 16 elements whose length is a power of two, kept by length and
/// handed out again. One pool an element type for the whole process; any thread may use it.
template <class T>
class ArrayPool {
public:
    static constexpr size_t kSmallestLength = 16;

    static ArrayPool& Shared() {
        static ArrayPool pool;
        return pool;
    }

    /// An empty vector with room for at least that many elements: the smallest power of two not below it, and 16 at
    /// least.
    std::vector<T> Rent(size_t minimumLength) {
        const size_t length = std::bit_ceil(std::max(minimumLength, kSmallestLength));
        {
            const std::lock_guard lock(_lock);
            std::vector<std::vector<T>>& kept = _kept[std::countr_zero(length)];
            if (!kept.empty()) {
                std::vector<T> array = std::move(kept.back());
                kept.pop_back();
                return array;
            }
        }
        std::vector<T> array;
        array.reserve(length);
        return array;
    }
    /// Takes the storage back, emptied; storage of a length that no rent gives is let go.
    void Return(std::vector<T> array) {
        array.clear();
        const size_t length = array.capacity();
        if (length < kSmallestLength || !std::has_single_bit(length)) return;
        const std::lock_guard lock(_lock);
        std::vector<std::vector<T>>& kept = _kept[std::countr_zero(length)];
        if (kept.size() < kKeptOfALength) kept.push_back(std::move(array));
    }

private:
    /// Arrays of one length that wait, past which a returned one is let go.
    static constexpr size_t kKeptOfALength = 32;

    std::mutex _lock;
    std::array<std::vector<std::vector<T>>, 64> _kept;  // by the power of two of their length
};

}  // namespace framework
