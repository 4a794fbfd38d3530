#pragma once

#include <compare>

#include "engine/basics.h"

namespace engine {

/// A 128-bit unique id. The default one is empty: all zeros.
struct Guid {
    /// In storage order: a 32-bit and two 16-bit fields, little-endian, then eight single bytes.
    std::array<uint8_t, 16> Data{};

    /// From the system's secure random source, whatever the game's seed.
    static Guid NewGuid();
    /// Reads 32 hexadecimal digits, bare or grouped 8-4-4-4-12, also in braces.
    static std::optional<Guid> TryParse(std::string_view text);
    /// As `TryParse`, but throws std::invalid_argument.
    static Guid Parse(std::string_view text);

    bool IsEmpty() const { return *this == Guid(); }
    /// Lower case, grouped 8-4-4-4-12; the format "N" leaves the hyphens out.
    std::string ToString(std::string_view format = {}) const;

    auto operator<=>(const Guid&) const = default;
};

}  // namespace engine

template <>
struct std::hash<engine::Guid> {
    size_t operator()(const engine::Guid& guid) const {
        return std::hash<std::string_view>()({reinterpret_cast<const char*>(guid.Data.data()), guid.Data.size()});
    }
};
