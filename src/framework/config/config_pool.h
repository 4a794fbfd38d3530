#pragma once

#include <deque>

#include "framework/layer.h"

namespace framework {

/// The pool of one kind of configuration node: first in, first out, unbounded and never trimmed. Taking gives the
/// oldest node put back, or a new one. Nothing checks whether a node is put back twice.
///
/// One pool a thread, where the library would share one between all: the lobby host reads and writes profiles on
/// several threads at once, and a pool shared without a lock would hand one node to two of them.
template <class T>
class ConfigPool {
public:
    static T* Take() {
        std::deque<T*>& free = Free().Nodes;
        if (free.empty()) return new T();
        T* const node = free.front();
        free.pop_front();
        return node;
    }
    static void Put(T* node) { Free().Nodes.push_back(node); }
    /// Nodes that wait in this thread's pool.
    static size_t Count() { return Free().Nodes.size(); }

private:
    struct Kept {
        Kept() = default;
        Kept(const Kept&) = delete;
        Kept& operator=(const Kept&) = delete;
        ~Kept() {
            for (T* node : Nodes) delete node;
        }
        std::deque<T*> Nodes;
    };
    static Kept& Free() {
        thread_local Kept kept;
        return kept;
    }
};

}  // namespace framework
