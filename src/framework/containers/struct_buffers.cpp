/*
 * All four throw kinds of `std::logic_error`, so one handler catches them: `std::out_of_range` for
 * a slot index, `InvalidOperationError` for a full list or absent element, the plain base for a
 * changed list.
 */
#include "framework/containers/struct_buffers.h"

#include "framework/containers/list_extensions.h"

namespace framework {

void ThrowIndexOutOfBounds(int64_t index) {
    throw std::out_of_range("Index out of bounds: " + std::to_string(index));
}

void ThrowBufferOverflow() {
    throw InvalidOperationError("Buffer overflow");
}

void ThrowElementOutOfBounds(int64_t index) {
    throw InvalidOperationError("Index out of bounds: " + std::to_string(index));
}

void ThrowListChanged() {
    throw std::logic_error("Collection was modified; enumeration operation may not execute.");
}

}  // namespace framework
