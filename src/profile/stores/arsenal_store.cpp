/*
 * Keeps a player's weapons, temp weapons and worn armor, and saves and loads them. Permanent
 * weapons and temp slots share one range of indexes: Weapon, SetWeapon and GetWeaponItem look at
 * the index and go to the right array, and an index that fits neither throws. Weapon data is
 * handed out by value, so a change is made on a copy and stored again with SetWeapon. The temp
 * slots are a fixed set, so lending a weapon may push out another. Save and Load must handle the
 * same fields in the same order.
 */
#include "profile/stores/arsenal_store.h"

#include "framework/log/debug.h"
#include "gamedata/gear/equipment_info.h"
#include "gamedata/progression/profile_defaults.h"
#include "gamedata/weapons/weapons_section.h"
#include "profile/stores/time_stamps.h"

namespace profile {
namespace {

// The saved get time counts these steps, so another value here would shift the dates in profiles
// already stored.
constexpr uint32_t kSecondsPerGetTimeStep = 2;

int PermanentSlot(int index) {
    if (!ArsenalStore::IsPermanentIndex(index)) throw std::out_of_range(Format("Weapon index {0} is invalid", index));
    return index;
}

}  // namespace

TempWeapon::TempWeapon(WeaponItem weapon, int useCount) : Weapon(weapon) {
    SetGetDate(DateTime::UtcNow());
    SetUseCount(useCount);
}

DateTime TempWeapon::GetDate() const {
    return FromStamp(_getTime * kSecondsPerGetTimeStep);
}

// The division drops odd seconds: a stamp of 101 is kept as 50 and read back as 100.
void TempWeapon::SetGetDate(DateTime time) {
    _getTime = static_cast<uint16_t>(ToStamp(time) / kSecondsPerGetTimeStep);
}

void TempWeapon::Save(ISerializer& out) const {
    out.Align2();
    out.SetUInt16("rawId", Weapon.Type().RawUid());
    // An empty slot ends after its id. Load stops at the same point, so the two must change
    // together.
    if (Weapon.Type().IsNone()) return;
    out.SetUInt16("getTime", _getTime);
    out.SetByte("usesLeft", _useCount);
    out.SetByte("prolongCount", ProlongCount);
    Weapon.Data().Save(out, Weapon.Index());
}

// Resets the slot first, so an entry without a weapon leaves nothing of the one held before.
void TempWeapon::Load(ISerializer& in) {
    *this = {};
    in.Align2();
    const EntityType type(in.GetUInt16("rawId"));
    if (type.IsNone()) return;
    _getTime = in.GetUInt16("getTime");
    _useCount = in.GetByte("usesLeft");
    ProlongCount = in.GetByte("prolongCount");
    // The data carries an index as well, but the weapon's type is already known from rawId, so it
    // is dropped.
    uint8_t unusedId = 0;
    Weapon = WeaponItem(type, WeaponData::CreateAndLoad(in, unusedId), true);
}

// Sets the starter weapon and the armor levels only; other weapons, belts and temp slots stay as
// they are.
void ArsenalStore::SetupFreshProfileState() {
    const ProfleFreshData& fresh = GameCore::Info().ProfileFreshData();
    WeaponData starter;
    starter.SetBodyLevel(1);
    SetWeapon(fresh.Weapon.Element(), starter);
    // The order is that of WearFields: chest, glove, pants, head.
    _armors = {{fresh.ArmorBodyLevel, fresh.ArmorGloveLevel, fresh.ArmorPantsLevel, fresh.ArmorHeadLevel}};
}

WeaponData ArsenalStore::Weapon(int index) const {
    return IsTempIndex(index) ? GetTempWeapon(index).Weapon.Data() : _weapons[PermanentSlot(index)];
}

void ArsenalStore::SetWeapon(int index, WeaponData data) {
    // Replaces just the weapon's data; the slot's type, get time and prolong count remain.
    if (IsTempIndex(index)) return GetTempWeapon(index).Weapon.SetData(data);
    _weapons[PermanentSlot(index)] = data;
}

void ArsenalStore::SetWeaponCards(int index, uint8_t cards) {
    WeaponData data = Weapon(index);
    data.SetCards(cards);
    SetWeapon(index, data);
}

void ArsenalStore::SetModuleLevel(int index, EWeaponModule module, uint8_t level) {
    WeaponData data = Weapon(index);
    data.SetModuleLevel(module, level);
    SetWeapon(index, data);
}

WeaponItem ArsenalStore::GetWeaponItem(uint8_t index) const {
    if (IsTempIndex(index)) return GetTempWeapon(index).Weapon;
    return {EntityType::GetRangedWeaponType(index), Weapon(index), false};
}

// Looks at the permanent weapons alone, so a lent weapon does not count as bought.
int ArsenalStore::BoughtWeaponsCount() const {
    return static_cast<int>(std::ranges::count_if(_weapons, &WeaponData::IsBought));
}

std::vector<std::pair<uint8_t, WeaponItem>> ArsenalStore::GetAllWeaponsIndex(bool includeTempWeapons,
                                                                             bool getOnlyBought) const {
    std::vector<std::pair<uint8_t, WeaponItem>> weapons;
    // Starts at 1, so index 0 is never listed.
    for (uint8_t index = 1; index < WeaponsCount; ++index) {
        const WeaponItem item = GetWeaponItem(index);
        if (item.Exists() && (!getOnlyBought || item.Data().IsBought())) weapons.emplace_back(index, item);
    }
    if (includeTempWeapons) {
        // Temp weapons follow the permanent ones and are not filtered by getOnlyBought.
        for (const auto& [index, lent] : GetTempWeapons()) weapons.emplace_back(index, lent.Weapon);
    }
    return weapons;
}

std::vector<WeaponItem> ArsenalStore::GetAllWeapons(bool includeTempWeapons) const {
    std::vector<WeaponItem> items;
    for (const auto& [index, item] : GetAllWeaponsIndex(includeTempWeapons, false)) items.push_back(item);
    return items;
}

int ArsenalStore::TempSlot(int index) {
    if (!IsTempIndex(index)) throw std::out_of_range("Temp weapon index is invalid (index)");
    return index - TempWeaponStartIndex;
}

// The index comes from the slot's address, so the argument must be an element of _tempWeapons
// itself, not a copy such as GetTempWeapons returns. The third slot gives TempWeaponStartIndex +
// 2.
uint8_t ArsenalStore::IndexOf(const TempWeapon& slot) const {
    return static_cast<uint8_t>(TempWeaponStartIndex + (&slot - _tempWeapons.begin()));
}

std::vector<std::pair<uint8_t, TempWeapon>> ArsenalStore::GetTempWeapons() const {
    std::vector<std::pair<uint8_t, TempWeapon>> lent;
    for (const TempWeapon& slot : _tempWeapons) {
        if (!slot.Weapon.Type().IsNone()) lent.emplace_back(IndexOf(slot), slot);
    }
    return lent;
}

// Does not look at the uses left, so a used-up weapon is still found. Asked for the None type, it
// gives the first empty slot.
std::optional<uint8_t> ArsenalStore::TryFindTempWeaponIndex(EntityType type) const {
    for (const TempWeapon& slot : _tempWeapons) {
        if (slot.Weapon.Type() == type) return IndexOf(slot);
    }
    return std::nullopt;
}

std::optional<TempWeapon> ArsenalStore::TryGetTempWeapon(EntityType type) const {
    const auto index = TryFindTempWeaponIndex(type);
    return index ? std::optional(GetTempWeapon(*index)) : std::nullopt;
}

uint8_t ArsenalStore::AddTempWeapon(EntityType type, int useCount) {
    const WeaponItem item(type, true);
    TempWeapon* slot = std::ranges::find(_tempWeapons, item, &TempWeapon::Weapon);
    if (slot != _tempWeapons.end()) {
        // A weapon that is already lent gets more uses instead of a second slot: 3 left and 5 new
        // make 8.
        slot->SetUseCount(slot->UseCount() + useCount);
        return IndexOf(*slot);
    }
    // Next choice is a slot that is empty or used up, whose content can be overwritten without
    // loss.
    slot = std::ranges::find_if(
        _tempWeapons, [](const TempWeapon& held) { return !held.Weapon.Data().IsBought() || held.UseCount() == 0; });
    // With every slot in use, the weapon with the earliest get date gives way, the first of them
    // on a tie. Adding therefore never fails for want of room.
    if (slot == _tempWeapons.end()) slot = std::ranges::min_element(_tempWeapons, {}, &TempWeapon::GetDate);
    *slot = TempWeapon(item, useCount);
    return IndexOf(*slot);
}

uint8_t ArsenalStore::ProlongTempWeapon(EntityType weaponId, uint8_t startedProlongCount, ETier tier) {
    const int uses = GameCore::Info().Weapons().TempWeaponsOf(tier).UseMin;
    // A weapon still in a slot continues its own count, and startedProlongCount is ignored.
    if (const auto index = TryFindTempWeaponIndex(weaponId)) {
        TempWeapon& held = GetTempWeapon(*index);
        held.SetUseCount(held.UseCount() + uses);
        // Held at 255: wrapped round, a weapon prolonged that often would count as never prolonged.
        held.ProlongCount = static_cast<uint8_t>(std::min(held.ProlongCount + 1, UINT8_MAX));
        return *index;
    }
    const uint8_t index = AddTempWeapon(weaponId, uses);
    // AddTempWeapon may have made a new slot, which knows nothing of earlier prolongations, so the
    // caller's count is carried on: 2 becomes 3, and 255 stays 255.
    GetTempWeapon(index).ProlongCount = static_cast<uint8_t>(std::min(startedProlongCount + 1, UINT8_MAX));
    return index;
}

// Returns a reference into the store, so assigning to the result changes the level worn. Belts
// have a level for each kind, the other pieces one for each place.
uint8_t& ArsenalStore::Wear(EntityType equipment) {
    const auto piece = equipment.GetSubCategory<EWear>();
    if (piece > EWear::ArmorBelt) throw std::invalid_argument("Index out of range");
    return piece == EWear::ArmorBelt ? GetBeltLevelRef(equipment) : ArmorLevel(piece);
}

int ArsenalStore::ArmorValue(EWear piece) const {
    return EntityType::GetArmorType(piece, 0).RequiredInfo<EquipmentInfo>().GetUpgradeInfo(ArmorLevel(piece)).Armor;
}

// Serves both directions: Save passes a const store, Load a mutable one. Sharing the list keeps
// names and order the same in both.
void ArsenalStore::WearFields(auto io, auto& self) {
    io.Field("armorLevelChest", self._armors[0]);
    io.Field("armorLevelGlove", self._armors[1]);
    io.Field("armorLevelPants", self._armors[2]);
    io.Field("armorLevelHead", self._armors[3]);
    IndexedFields(io, "belts", self._belts);
}

void ArsenalStore::Save(ISerializer& out) const {
    const Saving io(out);
    io.Align2();
    VersionField(io, "Version", Version);
    SaveSparse(
        out, "weaponsCount", "weapons", WeaponsCount,
        [&](int index) { return _weapons[index].IsBought() || _weapons[index].Cards() != 0; },
        [&](uint8_t index) { _weapons[index].Save(out, index); });
    io.Array("tempWeapons", _tempWeapons, [&](const TempWeapon& slot) { slot.Save(out); });
    WearFields(io, *this);
}

void ArsenalStore::Load(ISerializer& in) {
    const Loading io(in);
    io.Align2();
    VersionField(io, "Version", Version);
    LoadEntries(in, "weapons", in.GetByte("weaponsCount"), [&] {
        uint8_t index = 0;
        const WeaponData data = WeaponData::CreateAndLoad(in, index);
        // The entry has been read in full by now, so skipping it leaves the reader at the next
        // one. SetWeapon would throw on an index outside both ranges and fail the whole load.
        if (IsWeaponIndex(index)) return SetWeapon(index, data);
        Debug::LogError(Modules::Profile, "[ArsenalStore] - Load: Wrong weapon index {0}. Weapon is skipped", index);
    });
    // Version has to be read before this test. Data of version 1 is read without temp weapons.
    if (Version > 1) io.Array("tempWeapons", _tempWeapons, [&](TempWeapon& slot) { slot.Load(in); });
    WearFields(io, *this);
}

}  // namespace profile
