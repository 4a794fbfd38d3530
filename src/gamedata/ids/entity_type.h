/*
 * Packs category, subcategory and element into one 16-bit number and offers factories, bit
 * accessors and record lookups around it. The factories for a given kind pass through the
 * three-part constructor and the element setters through SetBits. Equality, order and hash use the
 * raw number, so two ids are equal exactly when all three parts are.
 */
#pragma once

#include <compare>

#include "gamedata/economy/price.h"
#include "gamedata/ids/entity_kinds.h"

namespace gamedata {

class TypeInfo;

/// The 16-bit id of a kind of thing (a rifle, a map, a perk): category, subcategory and element in 4, 4 and 8 bits.
class EntityType {
public:
    // Has to fit the top 4 bits, 0 to 15; 10 and 14 have no name.
    enum class EnityKind : uint8_t {
        Block = 0,
        Weapon = 1,
        Ammo = 2,
        Wear = 3,
        WorldObject = 4,
        Consumable = 5,
        Mob = 6,
        Buff = 7,
        Maps = 8,
        WeaponPart = 9,
        Loot = 11,
        Match = 12,
        Skin = 13,
        Misc = 15,
    };

    // Raw 0, which is also a default-constructed id and the block Air.
    static const EntityType None;
    static const EntityType Hero;       ///< the character record that every player shares
    static const EntityType EmptyPerk;  ///< what a weapon or piece of equipment without a perk names

    static void Describe(TypeBuilder<EntityType>& type);

    constexpr EntityType() = default;
    constexpr explicit EntityType(uint16_t uid) : _uid(uid) {}
    // Skin, slot 2, element 0x43: (2 + 13 * 16) * 256 + 0x43 = 0xD243. The element is cut to 8
    // bits but the subcategory is not, so it must be 0 to 15: a 16 would raise the category by
    // one.
    constexpr EntityType(int category, int subCategory, int element)
        : _uid(static_cast<uint16_t>((subCategory + category * 16) * 256 + (element & kElementMask))) {}
    constexpr EntityType(EnityKind category, int subCategory, int element)
        : EntityType(static_cast<int>(category), subCategory, element) {}

    static constexpr EntityType FromUid(uint16_t uid) { return EntityType(uid); }
    // Keeps the low 12 bits of the number and replaces its category: Skin with 0x1203 gives
    // 0xD203.
    static constexpr EntityType FromUid(EnityKind category, uint16_t uid) { return {category, (uid >> 8) & 0xF, uid}; }

    static constexpr EntityType GetBlockType(BlockKind block) { return {EnityKind::Block, 0, static_cast<int>(block)}; }
    static constexpr EntityType GetToolType(ToolKind kind, uint8_t id) {
        return {EnityKind::Weapon, static_cast<int>(kind), id};
    }
    static constexpr EntityType GetRangedWeaponType(uint8_t id) { return GetToolType(ToolKind::Ranged, id); }
    static constexpr EntityType GetRangedWeaponType(RangedWeaponKind, uint8_t id) { return GetRangedWeaponType(id); }
    static constexpr EntityType GetAmmoType(uint8_t id) { return {EnityKind::Ammo, 0, id}; }
    static constexpr EntityType GetArmorType(EWear wear, uint8_t id) {
        return {EnityKind::Wear, static_cast<int>(wear), id};
    }
    static constexpr EntityType GetBlockObjectType(WorldObjectCategory kind, uint8_t id) {
        return {EnityKind::WorldObject, static_cast<int>(kind), id};
    }
    static constexpr EntityType GetConsumableType(uint8_t id) { return {EnityKind::Consumable, 0, id}; }
    static constexpr EntityType GetMobType(EMobCategory kind, uint8_t id) {
        return {EnityKind::Mob, static_cast<int>(kind), id};
    }
    static constexpr EntityType GetBuffType(uint8_t id) { return {EnityKind::Buff, 0, id}; }
    static constexpr EntityType GetMapType(uint8_t id) { return {EnityKind::Maps, 0, id}; }
    static constexpr EntityType GetLootType(uint8_t id) { return {EnityKind::Loot, 0, id}; }
    static constexpr EntityType GetMatchType(EMatchGroup group, uint8_t id) {
        return {EnityKind::Match, static_cast<int>(group), id};
    }
    static constexpr EntityType GetSkinType(ESkinCategory slot, uint8_t id) {
        return {EnityKind::Skin, static_cast<int>(slot), id};
    }
    static constexpr EntityType GetResourceType(EResource resource) {
        return {EnityKind::Misc, 0, static_cast<int>(resource)};
    }
    // Goes through the resource, so a currency and its resource share one id.
    static constexpr EntityType GetResourceType(ECurrency currency) { return GetResourceType(ToResource(currency)); }
    static constexpr EntityType GetBotType(uint8_t id) {
        return {EnityKind::Misc, static_cast<int>(EMiscCategory::Bot), id};
    }

    constexpr uint16_t RawUid() const { return _uid; }
    constexpr bool IsNone() const { return _uid == 0; }
    constexpr EnityKind Category() const { return static_cast<EnityKind>(_uid >> 12); }
    constexpr uint8_t SubCategory() const { return (_uid >> 8) & 0xF; }
    constexpr uint8_t Element() const { return _uid & kElementMask; }
    constexpr void SetElement(uint8_t element) { SetBits(kElementMask, element); }

    struct Internal {
        /// Replaces all 16 bits.
        static constexpr void RawSet(EntityType& id, uint16_t uid) { id._uid = uid; }
    };

    /// A skin's element holds its base skin (low 5 bits) and its variant (high 3 bits).
    constexpr uint8_t ElementLo() const { return _uid & kLoMask; }
    constexpr uint8_t ElementHi() const { return (_uid & kHiMask) >> kHiShift; }
    constexpr void SetElementLo(uint8_t value) { SetBits(kLoMask, value); }
    // Bits above the third are lost: 9 << 5 is 0x120, and the mask leaves 0x20, which is variant
    // 1.
    constexpr void SetElementHi(uint8_t value) { SetBits(kHiMask, value << kHiShift); }

    template <class Enum>
    constexpr Enum GetSubCategory() const {
        // Unchecked: a subcategory without an enumerator still comes back as an Enum value, so
        // test the range before indexing with it.
        return static_cast<Enum>(SubCategory());
    }
    template <class Enum>
    constexpr bool IsSubCategory(Enum value) const {
        return SubCategory() == static_cast<int>(value);
    }

    /// The record in the current design data; an unknown id is logged and gives null.
    const TypeInfo* Info() const;
    bool Exists() const;

    /// As `Info`; a record of another class throws.
    template <class T>
    const T* TypedInfo() const {
        const TypeInfo* info = Info();
        // Casting to a reference makes a wrong class throw std::bad_cast, so null is left to mean
        // that there is no record.
        return info ? &dynamic_cast<const T&>(*info) : nullptr;
    }

    /// As `TypedInfo`, for callers that cannot go on without the record.
    template <class T>
    const T& RequiredInfo() const {
        // A wrong class has already thrown in TypedInfo, so only a missing record reaches the
        // out_of_range.
        const T* info = TypedInfo<T>();
        if (!info) throw std::out_of_range("No design record for " + ToString());
        return *info;
    }

    std::string ToString() const;    ///< Weapon:1:3
    std::string ToStringEx() const;  ///< Weapon:Ranged:3
    /// The subcategory as a value of its category's enumeration, with that enumeration; none for a category without
    /// one.
    std::optional<std::pair<const MetaType*, int64_t>> GetSubcategoryEnum() const;
    std::string GetSubcategoryString() const;
    std::string LocalizeNameKey() const;
    std::string LocalizeDescriptionKey() const;
    std::string ToLocaleString(std::string_view postfix) const;

    constexpr int GetHashCode() const { return _uid; }
    // Orders by category, then subcategory, then element, because they lie from the high bits to
    // the low.
    constexpr auto operator<=>(const EntityType&) const = default;

private:
    static constexpr int kElementMask = 0xFF;
    static constexpr int kLoMask = 0x1F;
    static constexpr int kHiMask = 0xE0;
    // Must equal the number of bits in kLoMask. The two masks split the element without overlap
    // into 32 bases of 8 variants.
    static constexpr int kHiShift = 5;

    // Masking the new bits as well keeps an oversized value out of the neighbouring fields.
    constexpr void SetBits(int mask, int bits) { _uid = static_cast<uint16_t>((_uid & ~mask) | (bits & mask)); }

    uint16_t _uid = 0;
};

// Defined after the class because a static member of the class's own type cannot be constexpr
// while the class is incomplete.
inline constexpr EntityType EntityType::None{};
inline constexpr EntityType EntityType::Hero{0x6000};
// Buff, subcategory 0, element 0. It differs from None, so IsNone is false for it.
inline constexpr EntityType EntityType::EmptyPerk{0x7000};

}  // namespace gamedata

template <>
struct std::hash<gamedata::EntityType> {
    // The raw number is the hash, so different ids have different hashes.
    size_t operator()(gamedata::EntityType id) const { return id.RawUid(); }
};
