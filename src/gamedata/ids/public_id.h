#pragma once

#include <compare>

#include "gamedata/layer.h"

namespace gamedata {

/// A player's public id. Its low 48 bits make the 9-character text that players read, type and share.
class PublicId {
public:
    static constexpr char SepChar = '_';
    static constexpr size_t SepCharPosition = 4;

    constexpr PublicId() = default;
    constexpr explicit PublicId(uint64_t raw) : _data(raw) {}

    static bool IsValid(std::string_view text);
    static bool CheckSymbol(char symbol);
    /// Throws for a text that is not valid.
    static PublicId Parse(std::string_view text);

    constexpr uint64_t Raw() const { return _data; }
    std::string ToString() const;
    constexpr int GetHashCode() const { return static_cast<int>(_data ^ (_data >> 32)); }
    constexpr auto operator<=>(const PublicId&) const = default;

private:
    /// The symbols by their 6-bit values. Shared by every client and server: changing it changes every player's id.
    static constexpr std::string_view _charsTable = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-";

    uint64_t _data = 0;
};

}  // namespace gamedata

template <>
struct std::hash<gamedata::PublicId> {
    size_t operator()(gamedata::PublicId id) const { return id.Raw(); }
};
