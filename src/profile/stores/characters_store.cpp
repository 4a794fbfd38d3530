/*
 * Keeps what a character owns and wears, and turns it into the stored form and back. Skin calls go
 * through SkinsOf and WornOf, which map a category number to its ownership table and its worn
 * byte; the table below gives that pairing its storage keys and order. Equipping depends on
 * ownership, and spending the last use of a limited skin puts its base skin back on. The equipped
 * weapon and belt are kept only as numbers that refer to the arsenal.
 */
#include "profile/stores/characters_store.h"

#include "engine/text/format.h"
#include "framework/log/debug.h"
#include "gamedata/gear/skin_info.h"
#include "gamedata/progression/profile_defaults.h"
#include "gamedata/runtime/game_core.h"
#include "profile/stores/arsenal_store.h"

namespace profile {
namespace {

/// In the order of the stored form, where gloves come before hats.
constexpr struct StoredSkinCategory {
    // The number that SkinsOf and WornOf take, so the stored order can differ from the order of
    // the enum.
    int Index() const { return static_cast<int>(Category); }

    ESkinCategory Category;
    std::string_view WornKey, CountKey, ArrayKey;
} kStoredSkinCategories[] = {
    {ESkinCategory::Body, "EquippedBodySkin", "BodySkins_count", "BodySkins"},
    {ESkinCategory::Heads, "EquippedHeadSkin", "HeadSkins_count", "HeadSkins"},
    {ESkinCategory::Gloves, "EquippedGlovesSkin", "GlovesSkins_count", "GlovesSkins"},
    {ESkinCategory::Hats, "EquippedHatSkin", "HatSkins_count", "HatSkins"},
    {ESkinCategory::Glasses, "EquippedGlassesSkin", "GlassesSkins_count", "GlassesSkins"},
    {ESkinCategory::Weapon, "EquippedWeaponSkin", "WeaponSkins_count", "WeaponSkins"},
};

// An id that the design data lacks, or that is not a skin, gives a null pointer here and counts as
// unlimited.
bool HasLimitedUses(EntityType skinId) {
    const auto* skin = dynamic_cast<const SkinInfo*>(GameCore::Info().TryGet(skinId));
    return skin && skin->UseLeftCount() != EUseLeftCount::Infinity;
}

constexpr uint8_t kFreshHat = 1;

}  // namespace

void SkinData::Save(ISerializer& out) const {
    out.SetByte("Availables", _availables.Value);
    out.SetByte("Value", _value);
}

void SkinData::Load(ISerializer& in) {
    _availables.Value = in.GetByte("Availables");
    _value = in.GetByte("Value");
}

void CharactersStore::SetupFreshProfileState() {
    // A permanent weapon's index in the arsenal is the element of its type, so the element can be
    // stored directly.
    EquippedWeaponIndex = GameCore::Info().ProfileFreshData().Weapon.Element();
    for (int category = 0; category < kCategories; ++category) SkinsOf(category)[0].SetAvailable(0);
    // A new player starts in the field cap (base 1) and owns it: variant 1 of base 0 owned in its place left him
    // wearing a cap that he did not own, and lost for good once he wore another.
    const EntityType cap = EntityType::GetSkinType(ESkinCategory::Hats, kFreshHat);
    Skin(cap).SetAvailable(cap.ElementHi());
    EquippedSkinRef(ESkinCategory::Hats) = cap.Element();
}

// The one place that pairs a category with its table: the non-const overload calls this and casts
// the const away. A number outside the enum matches no case and reaches the throw.
const CharactersStore::Bases& CharactersStore::SkinsOf(int category) const {
    switch (static_cast<ESkinCategory>(category)) {
        case ESkinCategory::Body: return _bodySkins;
        case ESkinCategory::Heads: return _headSkins;
        case ESkinCategory::Hats: return _hatSkins;
        case ESkinCategory::Glasses: return _glassesSkins;
        case ESkinCategory::Gloves: return _glovesSkins;
        case ESkinCategory::Weapon: return _weaponSkins;
    }
    throw std::out_of_range(Format("category {0}", category));
}

// Pairs categories with worn bytes as SkinsOf does with tables; a category added to one has to be
// added to the other.
const uint8_t& CharactersStore::WornOf(int category) const {
    switch (static_cast<ESkinCategory>(category)) {
        case ESkinCategory::Body: return _equippedBodySkin;
        case ESkinCategory::Heads: return _equippedHeadSkin;
        case ESkinCategory::Hats: return _equippedHatSkin;
        case ESkinCategory::Glasses: return _equippedGlassesSkin;
        case ESkinCategory::Gloves: return _equippedGlovesSkin;
        case ESkinCategory::Weapon: return _equippedWeaponSkin;
    }
    throw std::out_of_range(Format("category {0}", category));
}

bool CharactersStore::IsSkinBought(EntityType skinId) const {
    // Answered before any lookup, so element 0 counts as owned whatever its table entry holds.
    if (skinId.Element() == 0) return true;
    const SkinData skin = GetSkinData(skinId);
    // The variant's bit stays set when the uses run out, so a limited skin also needs a use left
    // to count as owned.
    return skin.IsAvailable(skinId.ElementHi()) && (!HasLimitedUses(skinId) || skin.UseLeftCount() != 0);
}

void CharactersStore::BuySkin(EntityType skinId, bool useCards) {
    // The minus applies after promotion to int, so a price of 20 passes -20, not 236.
    if (useCards) AddSkinCards(skinId, -static_cast<uint8_t>(skinId.RequiredInfo<SkinInfo>().CardsPrice().Amount));
    // Adds one bit; the variants of this base that are already owned stay owned.
    Skin(skinId).SetAvailable(skinId.ElementHi());
}

void CharactersStore::AddSkinCards(EntityType skinId, int amount) {
    // Byte arithmetic would wrap the count: cards won past 255 would wipe those collected, and a price above the count
    // paid before the free skin was taken would leave a pile of cards.
    SkinData& skin = Skin(skinId);
    skin.SetSkinCardsCount(int64_t{skin.SkinCardsCount()} + amount);
}

EntityType CharactersStore::GetEquippedSkin(ESkinCategory category) const {
    return EntityType::GetSkinType(category, WornOf(static_cast<int>(category)));
}

bool CharactersStore::TryEquipSkin(EntityType skinId) {
    if (!IsSkinBought(skinId)) return false;
    // The element carries both base and variant, so this one byte also records which variant is
    // worn. A refused skin leaves it unchanged.
    WornOf(skinId.SubCategory()) = skinId.Element();
    return true;
}

// True if any variant that the design data lists for this skin's type is the one worn.
bool CharactersStore::IsBaseOrSubSkinsEquipped(EntityType skinId) const {
    return std::ranges::any_of(GameCore::Info().Skins().GetAllSkinsByType(skinId),
                               [&](EntityType variant) { return IsSkinEquipped(variant); });
}

MobViewSkinData CharactersStore::GetMobViewSkinData() const {
    MobViewSkinData outfit;
    for (const auto& stored : kStoredSkinCategories) outfit.SetSkinType(GetEquippedSkin(stored.Category));
    return outfit;
}

void CharactersStore::AddUseLeftCount(EntityType skinId) {
    // Replaces the count with the one in the design data; uses still left are not added on top.
    // The variant bits in the same byte are kept.
    Skin(skinId).SetUseLeftCount(static_cast<uint8_t>(skinId.RequiredInfo<SkinInfo>().UseLeftCount()));
}

void CharactersStore::UseEquippedSkins() {
    for (const EntityType skin : GetMobViewSkinData().Skins()) UseEquippedSkin(skin);
}

void CharactersStore::UseEquippedSkin(EntityType skinId) {
    if (!HasLimitedUses(skinId)) return;
    SkinData& skin = Skin(skinId);
    // The check keeps a count of 0 from going below zero. With 1 use left, this step makes it 0
    // and the next one takes the skin off in the same call.
    if (skin.UseLeftCount() > 0) skin.SetUseLeftCount(skin.UseLeftCount() - 1);
    // Tested apart from the decrement, so a skin that was already at 0 is replaced too.
    if (skin.UseLeftCount() == 0) TryEquipSkin(SkinsGDInfoSection::GetBaseSkin(skinId));
}

bool CharactersStore::IsTemporaryWeaponEquipped() const {
    return EquippedWeaponIndex >= ArsenalStore::TempWeaponStartIndex;
}

void CharactersStore::EqiupBelt(EntityType belt) {
    // EquppedBeltIndex subtracts one and the result indexes the arsenal's belts, so just elements
    // 1 and 2 may be stored: element 2 becomes index 1.
    if (belt.Element() < 1 || belt.Element() > ArsenalStore::BeltsCount)
        throw std::out_of_range("There is no such belt (EquppedBeltIndex)");
    _equippedBeltIndex = belt.Element();
}

std::optional<uint8_t> CharactersStore::EquppedBeltIndex() const {
    if (_equippedBeltIndex == 0) return std::nullopt;
    return _equippedBeltIndex - 1;
}

EntityType CharactersStore::GetEquippedBeltType() const {
    return _equippedBeltIndex == 0 ? EntityType::None : EntityType::GetArmorType(EWear::ArmorBelt, _equippedBeltIndex);
}

void CharactersStore::ApplyOfflineGame(const CharactersStore& characters, const ArsenalStore& arsenalStore) {
    const uint8_t index = characters.EquippedWeaponIndex;
    // The range test has to come first, because WeaponExists throws for an index that is neither
    // permanent nor temporary, such as 0 or 100. If either test fails, the current weapon stays in
    // hand.
    if (ArsenalStore::IsWeaponIndex(index) && arsenalStore.WeaponExists(index)) EquippedWeaponIndex = index;
}

void CharactersStore::Save(ISerializer& out) const {
    out.Align2();
    // Writes the current version constant; the Version member holds what Load last read.
    out.SetUInt16("Version", kProfileVersion);
    for (const auto& stored : kStoredSkinCategories) out.SetByte(stored.WornKey, WornOf(stored.Index()));
    for (const auto& stored : kStoredSkinCategories) {
        const Bases& bases = SkinsOf(stored.Index());
        // Just the bases that differ from a default SkinData are written, each with its number as
        // Id, since its position in the array no longer tells which base it is.
        SaveSparse(
            out, stored.CountKey, stored.ArrayKey, kBasesPerCategory,
            [&](int base) { return bases[base] != SkinData(); },
            [&](uint8_t base) {
                out.SetByte("Id", base);
                bases[base].Save(out);
            });
    }
    out.SetByte("AgentEquippedWeapon", EquippedWeaponIndex);
    out.SetByte("EquippedBelt", _equippedBeltIndex);
}

// Reads in the same order as Save writes; a change to one needs the same change in the other.
void CharactersStore::Load(ISerializer& in) {
    in.Align2();
    Version = in.GetUInt16("Version");
    for (const auto& stored : kStoredSkinCategories) WornOf(stored.Index()) = in.GetByte(stored.WornKey);
    // Bases at their default are absent from the stored form, so without this reset they would
    // keep what this object held before.
    for (int category = 0; category < kCategories; ++category) SkinsOf(category) = {};
    for (const auto& stored : kStoredSkinCategories) {
        LoadEntries(in, stored.ArrayKey, in.GetByte(stored.CountKey), [&] {
            const uint8_t base = in.GetByte("Id");
            // An entry with an unknown base is still read, into this throwaway, so that the next
            // entry starts at the right place. An Id of 16 or more ends up here and is logged.
            SkinData skipped;
            (base < kBasesPerCategory ? SkinsOf(stored.Index())[base] : skipped).Load(in);
            if (base >= kBasesPerCategory)
                Debug::LogError(Modules::Profile, "[CharactersStore] - Load: Wrong skin id {0}. Skin is skipped", base);
        });
    }
    EquippedWeaponIndex = in.GetByte("AgentEquippedWeapon");
    _equippedBeltIndex = in.GetByte("EquippedBelt");
}

}  // namespace profile
