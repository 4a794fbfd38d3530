#pragma once

#include "framework/containers/struct_buffers.h"
#include "framework/util/bits.h"
#include "gamedata/gear/mob_view_skin_data.h"
#include "profile/stores/stored_form.h"

namespace profile {

class ArsenalStore;

/// What the player has of one base skin: its owned variants, and either cards or the uses left.
class SkinData {
public:
    bool IsAvailable(int variant) const { return _availables[variant]; }
    void SetAvailable(int variant) { _availables.Set(variant, true); }
    bool IsBought() const { return _availables.Value != 0; }

    uint8_t SkinCardsCount() const { return _value; }
    /// Held between 0 and 255.
    /// Clamped, not wrapped as a byte: wrapping turned cards beyond 255 into a few, and a price above the cards held
    /// into nearly 256 cards.
    void SetSkinCardsCount(int64_t count) { _value = static_cast<uint8_t>(std::clamp<int64_t>(count, 0, UINT8_MAX)); }

    // Of a skin whose uses are limited. They share the byte of the cards.
    uint8_t UseLeftCount() const { return BitPacker::ReadBits(_value, 0, kUseBits); }
    void SetUseLeftCount(uint8_t count) { BitPacker::WriteBits(_value, 0, kUseBits, count); }
    uint8_t UseLeftSkinVariant() const { return BitPacker::ReadBits(_value, kUseBits, kVariantBits); }
    void SetUseLeftSkinVariant(uint8_t variant) { BitPacker::WriteBits(_value, kUseBits, kVariantBits, variant); }

    void Save(ISerializer& out) const;
    void Load(ISerializer& in);
    int GetHashCode() const { return _availables.Value * 397 ^ _value; }
    bool operator==(const SkinData&) const = default;

private:
    static constexpr int kUseBits = 5;
    static constexpr int kVariantBits = 3;

    ByteFlags _availables;
    uint8_t _value = 0;
};

/// The character's look and loadout. A skin of a category or base beyond the tables throws.
class CharactersStore : public Loadable<CharactersStore> {
public:
    using SkinData = profile::SkinData;

    static constexpr int kBasesPerCategory = 16;
    static constexpr int BodySkinsCount = kBasesPerCategory;
    static constexpr int HeadSkinsCount = kBasesPerCategory;
    static constexpr int GlovesSkinsCount = kBasesPerCategory;
    static constexpr int HatSkinsCount = kBasesPerCategory;
    static constexpr int GlassesSkinsCount = kBasesPerCategory;
    static constexpr int WeaponSkinsCount = kBasesPerCategory;

    void SetupFreshProfileState();

    SkinData& Skin(EntityType skinId) { return SkinsOf(skinId.SubCategory())[skinId.ElementLo()]; }
    SkinData GetSkinData(EntityType skinId) const { return SkinsOf(skinId.SubCategory())[skinId.ElementLo()]; }
    /// Element 0 of each category is everyone's.
    bool IsSkinBought(EntityType skinId) const;
    /// With `useCards` it takes the skin's price in cards, as far as there are any.
    void BuySkin(EntityType skinId, bool useCards);
    void AddSkinCards(EntityType skinId, int amount);

    uint8_t& EquippedSkinRef(ESkinCategory category) { return WornOf(static_cast<int>(category)); }
    EntityType GetEquippedSkin(ESkinCategory category) const;
    /// False for a skin that is not owned.
    bool TryEquipSkin(EntityType skinId);
    bool IsSkinEquipped(EntityType skinId) const { return WornOf(skinId.SubCategory()) == skinId.Element(); }
    bool IsBaseOrSubSkinsEquipped(EntityType skinId) const;
    MobViewSkinData GetMobViewSkinData() const;

    // Skins whose uses are limited. One that is used up gives way to its base.
    void AddUseLeftCount(EntityType skinId);
    void SetUseLeftSkinVariant(EntityType skinId) { Skin(skinId).SetUseLeftSkinVariant(skinId.ElementHi()); }
    void UseEquippedSkins();
    void UseEquippedSkin(EntityType skinId);

    bool IsTemporaryWeaponEquipped() const;
    void EqiupBelt(EntityType belt);
    /// The worn belt's index in the arsenal.
    std::optional<uint8_t> EquppedBeltIndex() const;
    EntityType GetEquippedBeltType() const;
    EntityType GetEquippedWearItem(EWear wearKind) const { return EntityType::GetArmorType(wearKind, 0); }

    /// Takes the weapon that an offline profile had in hand, if the arsenal holds it.
    void ApplyOfflineGame(const CharactersStore& characters, const ArsenalStore& arsenalStore);

    void Save(ISerializer& out) const;
    void Load(ISerializer& in);
    bool operator==(const CharactersStore&) const = default;

    uint16_t Version = 0;
    uint8_t EquippedWeaponIndex = 0;  // in the arsenal

private:
    static constexpr int kCategories = MobViewSkinData::kSlotCount;
    using Bases = StructArray<SkinData, kBasesPerCategory>;

    // Both by ESkinCategory; a category above the weapon's throws.
    const Bases& SkinsOf(int category) const;
    Bases& SkinsOf(int category) { return const_cast<Bases&>(std::as_const(*this).SkinsOf(category)); }
    const uint8_t& WornOf(int category) const;
    uint8_t& WornOf(int category) { return const_cast<uint8_t&>(std::as_const(*this).WornOf(category)); }

    // By base skin.
    Bases _bodySkins;
    Bases _headSkins;
    Bases _glovesSkins;
    Bases _hatSkins;
    Bases _glassesSkins;
    Bases _weaponSkins;
    // The worn skins' elements.
    uint8_t _equippedBodySkin = 0;
    uint8_t _equippedHeadSkin = 0;
    uint8_t _equippedHatSkin = 0;
    uint8_t _equippedGlassesSkin = 0;
    uint8_t _equippedGlovesSkin = 0;
    uint8_t _equippedWeaponSkin = 0;
    uint8_t _equippedBeltIndex = 0;  // the belt's element; 0 for none
};

}  // namespace profile
