/*
 * Keeps a weapon's five stored module levels and its card count in one 32-bit word, which can be
 * copied, compared and hashed as a whole. Levels fill bits 0 to 19 and cards bits 24 to 31. Saving
 * spreads the word into named bytes next to a weapon id that the caller holds, and loading puts
 * them back through the same setters.
 */
#pragma once

#include "gamedata/layer.h"

namespace gamedata {

// The order fixes each level's place in the word, so reordering changes what existing raw words
// mean. Stock must stay last, because the level methods use it as their bound.
enum class EWeaponModule : uint8_t { Body, Scope, Trigger, Barrel, Magazine, Stock };

/// The upgrade levels of one weapon (4 bits each) and its collected cards, packed into a word.
class WeaponData {
public:
    /// The cards byte of a weapon that needs no cards.
    static constexpr uint8_t kUnlockedCards = 255;

    constexpr WeaponData() = default;
    static constexpr WeaponData FromRaw(uint32_t raw) { return WeaponData(raw); }
    constexpr uint32_t Raw() const { return _raw; }

    /// The stock has no bits of its own: it reads the trigger's level, and setting it changes nothing.
    uint8_t GetModuleLevel(EWeaponModule module) const;
    void SetModuleLevel(EWeaponModule module, uint8_t level);

    uint8_t BodyLevel() const { return GetModuleLevel(EWeaponModule::Body); }
    uint8_t ScopeLevel() const { return GetModuleLevel(EWeaponModule::Scope); }
    uint8_t TriggerLevel() const { return GetModuleLevel(EWeaponModule::Trigger); }
    uint8_t BarrelLevel() const { return GetModuleLevel(EWeaponModule::Barrel); }
    uint8_t MagazineLevel() const { return GetModuleLevel(EWeaponModule::Magazine); }
    uint8_t StockLevel() const { return GetModuleLevel(EWeaponModule::Stock); }
    void SetBodyLevel(uint8_t level) { SetModuleLevel(EWeaponModule::Body, level); }
    void SetScopeLevel(uint8_t level) { SetModuleLevel(EWeaponModule::Scope, level); }
    void SetTriggerLevel(uint8_t level) { SetModuleLevel(EWeaponModule::Trigger, level); }
    void SetBarrelLevel(uint8_t level) { SetModuleLevel(EWeaponModule::Barrel, level); }
    void SetMagazineLevel(uint8_t level) { SetModuleLevel(EWeaponModule::Magazine, level); }

    constexpr uint8_t Cards() const { return _raw >> kCardsShift; }
    // Clears the top byte before filling it: 0x00000012 with 255 cards becomes 0xFF000012, the
    // levels untouched.
    constexpr void SetCards(uint8_t cards) { _raw = (_raw & ~(0xFFu << kCardsShift)) | uint32_t{cards} << kCardsShift; }
    // A default weapon has 0 cards and so counts as locked; only the value 255 unlocks.
    constexpr bool CardsLocked() const { return Cards() != kUnlockedCards; }
    // Body level 0 stands for a weapon not yet bought.
    bool IsBought() const { return BodyLevel() > 0; }

    template <class Serializer>
    void Save(Serializer& out, uint8_t weaponId) const {
        out.SetByte("id", weaponId);
        // The stock is left out, since its level is the trigger's.
        for (const auto& [name, module] : kStoredLevels) out.SetByte(name, GetModuleLevel(module));
        out.SetByte("cards", Cards());
    }

    template <class Serializer>
    void Load(Serializer& in, uint8_t& weaponId) {
        // The id goes back through the parameter, because the word has no room set aside for it.
        weaponId = in.GetByte("id");
        // Overwrites the levels and cards only; bits 20 to 23 keep what they held.
        for (const auto& [name, module] : kStoredLevels) SetModuleLevel(module, in.GetByte(name));
        SetCards(in.GetByte("cards"));
    }

    template <class Serializer>
    static WeaponData CreateAndLoad(Serializer& in, uint8_t& weaponId) {
        // Starts from a zero word, so nothing but the loaded fields is set.
        WeaponData data;
        data.Load(in, weaponId);
        return data;
    }

    constexpr int GetHashCode() const { return static_cast<int>(_raw); }
    bool operator==(const WeaponData&) const = default;
    std::string ToString() const;

private:
    static constexpr int kCardsShift = 24;
    // Save and Load both walk this table, so they agree on names and order. The trigger comes
    // before the scope here, unlike in the enum; bit positions come from the enum, not from this
    // order.
    static constexpr std::pair<std::string_view, EWeaponModule> kStoredLevels[] = {
        {"bodyLevel", EWeaponModule::Body},         {"triggerLevel", EWeaponModule::Trigger},
        {"scopeLevel", EWeaponModule::Scope},       {"barrelLevel", EWeaponModule::Barrel},
        {"magazineLevel", EWeaponModule::Magazine},
    };

    constexpr explicit WeaponData(uint32_t raw) : _raw(raw) {}

    uint32_t _raw = 0;
};

}  // namespace gamedata
