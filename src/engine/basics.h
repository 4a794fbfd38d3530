#pragma once

// The vocabulary of the whole tree. Keep it light: every file pays for what stands here.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

/// The platform layer. It knows nothing of the game.
namespace engine {

using Bytes = std::vector<uint8_t>;

/// Base of what has an identity and is therefore never copied or moved.
class Pinned {
public:
    Pinned() = default;
    Pinned(const Pinned&) = delete;
    Pinned& operator=(const Pinned&) = delete;
};

}  // namespace engine
