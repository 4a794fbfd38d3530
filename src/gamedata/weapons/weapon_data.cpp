/*
 * Reads and writes single module levels inside the packed word, finding each by its enum value
 * times four bits.
 */
#include "gamedata/weapons/weapon_data.h"

#include "engine/text/format.h"
#include "framework/util/bits.h"

namespace gamedata {

namespace {

/// The levels lie in the order of EWeaponModule, from the lowest bits up.
constexpr int kLevelBits = 4;

}  // namespace

uint8_t WeaponData::GetModuleLevel(EWeaponModule module) const {
    // Values beyond the enum read as level 0 instead of reaching into other bits.
    if (module > EWeaponModule::Stock) return 0;
    if (module == EWeaponModule::Stock) module = EWeaponModule::Trigger;
    // Barrel is 3, so its level lies in bits 12 to 15: a word of 0x5000 gives 5.
    return static_cast<uint8_t>(BitPacker::ReadBits(_raw, static_cast<int>(module) * kLevelBits, kLevelBits));
}

void WeaponData::SetModuleLevel(EWeaponModule module, uint8_t level) {
    // Stock and anything above it is ignored, which protects the bits above the five levels.
    if (module < EWeaponModule::Stock)
        BitPacker::WriteBits(_raw, static_cast<int>(module) * kLevelBits, kLevelBits, level);
}

std::string WeaponData::ToString() const {
    return Format(
        "BodyLevel: {0}; ScopeLevel: {1}; TriggerLevel: {2}; BarrelLevel: {3}; MagazineLevel: {4}; StockLevel: {5}",
        BodyLevel(), ScopeLevel(), TriggerLevel(), BarrelLevel(), MagazineLevel(), StockLevel());
}

}  // namespace gamedata
