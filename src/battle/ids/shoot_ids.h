#pragma once

#include "battle/layer.h"

namespace battle {

/// Names a group of shoot points by its number on the map, 1 to 63.
class ShootGroupId {
public:
    static constexpr int kMaxNumber = 63;
    static const ShootGroupId Undefined;

    constexpr ShootGroupId() = default;
    /// A number out of range is logged and cut to six bits.
    explicit ShootGroupId(int number);
    static constexpr ShootGroupId FromRawData(uint8_t data) {
        ShootGroupId id;
        id._data = data;
        return id;
    }

    constexpr bool IsUndefined() const { return _data == 0; }
    constexpr uint8_t Id() const { return _data; }
    constexpr uint8_t RawData() const { return _data; }
    constexpr operator uint8_t() const { return _data; }
    std::string ToString() const;

    constexpr bool operator==(const ShootGroupId&) const = default;

private:
    uint8_t _data = 0;
};

inline constexpr ShootGroupId ShootGroupId::Undefined;

/// Names a shoot point: its group in the upper six bits, its index within the group in the lower two.
class ShootPointId {
public:
    static constexpr int MaxIndex = 3;
    static const ShootPointId Undefined;
    /// Where mobs that enter the battle away from their point stand until their first move.
    static const ShootPointId SpawnPoint;

    constexpr ShootPointId() = default;
    constexpr ShootPointId(ShootGroupId group, int index) : _data(group.Id() << kIndexBits | (index & MaxIndex)) {}
    static constexpr ShootPointId FromRawData(uint8_t data) {
        ShootPointId id;
        id._data = data;
        return id;
    }

    constexpr ShootGroupId Group() const { return ShootGroupId::FromRawData(_data >> kIndexBits); }
    constexpr uint8_t Index() const { return _data & MaxIndex; }
    constexpr bool IsUndefined() const { return Group().IsUndefined(); }
    constexpr uint8_t RawData() const { return _data; }
    std::string ToString() const;

    constexpr auto operator<=>(const ShootPointId&) const = default;

private:
    static constexpr int kIndexBits = 2;

    uint8_t _data = 0;
};

inline constexpr ShootPointId ShootPointId::Undefined;
inline constexpr ShootPointId ShootPointId::SpawnPoint{ShootGroupId::FromRawData(ShootGroupId::kMaxNumber), 0};

}  // namespace battle

template <>
struct std::hash<battle::ShootGroupId> {
    size_t operator()(battle::ShootGroupId id) const noexcept { return id.RawData(); }
};

template <>
struct std::hash<battle::ShootPointId> {
    size_t operator()(battle::ShootPointId id) const noexcept { return id.RawData(); }
};
