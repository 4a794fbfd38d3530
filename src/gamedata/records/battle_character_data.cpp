/*
 * Values a loadout's armour, walks the perks that its pieces bring, and saves, loads, hashes and
 * prints it. One table of the five slots drives the serializing, the level cropping and the text,
 * while the total value, the hash and the perk walk go through Pieces(), which lists the slots in
 * the same order. A piece id without an equipment record counts as no piece.
 */
#include "gamedata/records/battle_character_data.h"

#include "engine/text/format.h"
#include "framework/serialization/instantiate.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/perks/buff_settings.h"
#include "gamedata/records/record_fields.h"

namespace gamedata {

namespace {

struct EquipmentSlot {
    EquipmentLevel BattleCharacterData::* Piece;
    std::string_view TypeField;
    std::string_view LevelField;
    std::string_view Label;
};

constexpr EquipmentSlot kEquipmentSlots[] = {
    {&BattleCharacterData::ArmorChest, "armorChestType", "armorChestLevel", "body"},
    {&BattleCharacterData::ArmorGlove, "armorGloveType", "armorGloveLevel", "glove"},
    {&BattleCharacterData::ArmorPants, "armorPantsType", "armorPantsLevel", "pants"},
    {&BattleCharacterData::ArmorHead, "armorHeadType", "armorHeadLevel", "head"},
    {&BattleCharacterData::ArmorBelt, "armorBeltType", "armorBeltLevel", "belt"},
};

/// Loadouts come from peers, so the id may name anything.
template <class T>
const T* FindRecord(EntityType id) {
    // The cast turns a record of another kind into null, so callers test one pointer for both a
    // missing and a mismatched record.
    return dynamic_cast<const T*>(GDInfo::Current().TryGet(id));
}

const EquipmentInfo* FindArmor(EquipmentLevel piece) {
    return piece.Type.IsSubCategory(EWear::ArmorBelt) ? nullptr : FindRecord<EquipmentInfo>(piece.Type);
}

// All five types come before the first level, so the two loops cannot be merged without changing
// the layout of a saved loadout.
void EquipmentFields(auto io, auto& self) {
    for (const EquipmentSlot& slot : kEquipmentSlots) IdField(io, slot.TypeField, (self.*slot.Piece).Type);
    for (const EquipmentSlot& slot : kEquipmentSlots) io.Field(slot.LevelField, (self.*slot.Piece).Level);
}

void BuffFields(auto io, std::vector<AllBuffs::Buff>& buffs) {
    io.List("buffs_count", As<uint8_t>, "buffs", buffs, [&](auto& buff) {
        io.Field("buff_elem", buff.Element);
        io.Field("buff_level", buff.Level);
    });
}

}  // namespace

uint16_t BattleCharacterData::GetArmorPartValue(EquipmentLevel piece) {
    const EquipmentInfo* armor = FindArmor(piece);
    return armor ? static_cast<uint16_t>(armor->GetUpgradeInfo(piece.Level).Armor) : 0;
}

// Keeps the wanted level unless the player's level has not unlocked it; then the highest unlocked
// row supplies the level.
uint8_t BattleCharacterData::GetArmorPartLevelCropped(EquipmentLevel piece, uint8_t level) {
    const EquipmentInfo* armor = FindArmor(piece);
    if (!armor) return 0;
    const LevelAndRank player{.level = level};
    const auto& row = armor->IsLocked(piece.Level, player) ? armor->GetMaxUnlockedUpgradeInfo(player)
                                                           : armor->GetUpgradeInfo(piece.Level);
    return static_cast<uint8_t>(row.UpgradeLevel());
}

// The level sits in the top byte, so level 3 flips the bits of 0x03000000, and one piece hashes
// differently at each level.
int BattleCharacterData::GetHash(EquipmentLevel piece) {
    return piece.Type.GetHashCode() ^ (piece.Level << 24);
}

uint16_t BattleCharacterData::TotalArmorValue() const {
    uint16_t total = 0;
    for (const EquipmentLevel piece : Pieces()) total += GetArmorPartValue(piece);
    return total;
}

EquipmentInfo::UpgradeInfo BattleCharacterData::GetBelt() const {
    // Not FindArmor, which gives null for belts.
    const auto* belt = FindRecord<EquipmentInfo>(ArmorBelt.Type);
    return belt ? belt->GetUpgradeInfo(ArmorBelt.Level) : EquipmentInfo::UpgradeInfo();
}

void BattleCharacterData::SetArmor(EquipmentLevel chest, EquipmentLevel glove, EquipmentLevel pants,
                                   EquipmentLevel head, EquipmentLevel belt) {
    ArmorChest = chest;
    ArmorGlove = glove;
    ArmorPants = pants;
    ArmorHead = head;
    ArmorBelt = belt;
}

void BattleCharacterData::CropArmorForLevel(uint8_t level) {
    for (const EquipmentSlot& slot : kEquipmentSlots) {
        EquipmentLevel& piece = this->*slot.Piece;
        piece.Level = GetArmorPartLevelCropped(piece, level);
    }
}

// Copies the pieces, so the walk neither needs the loadout to outlive it nor sees later changes to
// it.
BattleCharacterData::EquipmentBuffsEnumerator::EquipmentBuffsEnumerator(const BattleCharacterData& data, bool empty)
    : _empty(empty) {
    const auto pieces = data.Pieces();
    std::ranges::copy(pieces, _armors.begin());
}

// Two counters carry the place between calls: _armorIter stays on a piece while it yields perks,
// and moves on once NextPerkOf reports it used up. A piece with two perks answers two calls, and
// the third goes on to the next piece.
bool BattleCharacterData::EquipmentBuffsEnumerator::MoveNext() {
    if (_empty) return false;
    constexpr uint8_t kPieces = 5;
    for (; _armorIter < kPieces; ++_armorIter) {
        if (NextPerkOf(_armors[_armorIter])) return true;
    }
    return false;
}

bool BattleCharacterData::EquipmentBuffsEnumerator::NextPerkOf(EquipmentLevel piece) {
    const auto* equipment = piece.Type.IsNone() ? nullptr : FindRecord<EquipmentInfo>(piece.Type);
    if (!equipment) return false;
    while (true) {
        if (_perkIter >= EquipmentInfo::PERKS_COUNT) {
            _perkIter = 0;
            return false;
        }
        // Stepping on before the checks keeps a skipped perk from being read again without end.
        const EntityType perk = equipment->GetPerk(_perkIter++);
        if (perk.IsNone()) continue;
        // A perk id without its record is passed over: the caller would follow a null record.
        const auto* settings = perk.TypedInfo<BuffSettings>();
        if (!settings) continue;
        // The piece's tier number serves directly as the perk level, capped at Level5.
        const auto level = static_cast<BuffLevel>(equipment->GetTierByUpgradeLevel(piece.Level));
        _current = {settings, std::min(level, BuffLevel::Level5)};
        return true;
    }
}

void BattleCharacterData::Save(auto& out) const {
    out.Align4();
    out.SetUInt32("weaponData", EquipedWeapon.Data().Raw());
    out.SetUInt16("weaponType", EquipedWeapon.Type().RawUid());
    EquipmentFields(Saving(out), *this);
    std::vector<AllBuffs::Buff> buffs;
    // ToArray leaves out empty slots, so a list with a gap is saved without it.
    for (const SelectedBuff& buff : _characterBuffs.ToArray()) buffs.push_back({buff.Type.Element(), buff.Level});
    BuffFields(Saving(out), buffs);
}

void BattleCharacterData::Load(auto& in) {
    in.Align4();
    // Read in a statement of its own: the order in which constructor arguments are evaluated is
    // unspecified, and the data must be read before the type.
    const WeaponData weaponData = WeaponData::FromRaw(in.GetUInt32("weaponData"));
    EquipedWeapon = WeaponItem(EntityType(in.GetUInt16("weaponType")), weaponData, false);
    EquipmentFields(Loading(in), *this);
    std::vector<AllBuffs::Buff> buffs;
    BuffFields(Loading(in), buffs);
    // Cleared first, since AddBuff merges into what is there. It also ignores empty entries and
    // keeps the higher level of a perk listed twice, so the list may come in with either.
    _characterBuffs = {};
    for (const AllBuffs::Buff& buff : buffs) _characterBuffs.AddBuff(buff.Element, buff.Level);
}

INSTANTIATE_SAVE_LOAD(BattleCharacterData);

int BattleCharacterData::GetHashCode() const {
    int hash = EquipedWeapon.GetHashCode() ^ _characterBuffs.GetHashCode();
    for (const EquipmentLevel piece : Pieces()) hash ^= GetHash(piece);
    return hash;
}

std::string BattleCharacterData::ToString() const {
    std::string text = Format("Weapon {0}, ", EquipedWeapon);
    for (const EquipmentSlot& slot : kEquipmentSlots) {
        text += Format("{0} {1}/{2}, ", slot.Label, (this->*slot.Piece).Type, (this->*slot.Piece).Level);
    }
    return text + "buffs " + _characterBuffs.ToString();
}

}  // namespace gamedata
