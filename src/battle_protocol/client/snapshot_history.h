#pragma once

#include <vector>

#include "battle_protocol/layer.h"

namespace battle_protocol {

/// The last messages of one kind, newest first. Once it is full, each new one takes over the oldest one's storage.
template <class T>
class SnapshotHistory {
public:
    static constexpr size_t kCapacity = 300;

    struct Entry {
        float Time = 0;  // the server's play time
        T Data{};
    };

    bool IsEmpty() const { return _count == 0; }
    size_t Count() const { return _count; }
    /// 0 is the newest.
    Entry& operator[](size_t age) { return _entries[(_pushed - 1 - age) % kCapacity]; }
    Entry& Newest() { return (*this)[0]; }
    Entry& Oldest() { return (*this)[_count - 1]; }

    /// Returns the data to overwrite.
    T& Push(float time) {
        ++_pushed;
        if (_count < kCapacity) ++_count;
        Newest().Time = time;
        return Newest().Data;
    }
    void PopOldest() { --_count; }
    void Clear() { _count = 0; }

private:
    std::vector<Entry> _entries = std::vector<Entry>(kCapacity);
    size_t _pushed = 0;
    size_t _count = 0;
};

}  // namespace battle_protocol
