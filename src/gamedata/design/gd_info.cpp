/*
 * Builds a registry of design records from the sections a root owns, and answers lookups by id.
 * Init makes the root current, then hands the sections one by one to RegisterBox, which indexes a
 * section's records and at once lets the section initialise them. Get, GetForInit and Exists all
 * rest on TryGet. The registry only borrows its pointers, since the sections own the records, and
 * one static pointer shared by all roots names the current one.
 */
#include "gamedata/design/gd_info.h"

#include "engine/types/meta_type.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"

namespace gamedata {

GDInfo::GDInfo() = default;

GDInfo::~GDInfo() {
    // A newer root may have taken over, and its pointer must survive this one.
    if (Internal::InfoRef == this) Internal::InfoRef = nullptr;
}

const GDInfo& GDInfo::Current() {
    if (!Internal::InfoRef) throw std::logic_error("No design data is loaded");
    return *Internal::InfoRef;
}

const GDInfo* GDInfo::TryCurrent() {
    return Internal::InfoRef;
}

void GDInfo::MakeCurrent() const {
    Internal::InfoRef = this;
}

void GDInfo::Init() {
    // Comes first so that code run by the steps below can already reach this root through Current.
    MakeCurrent();
    constexpr size_t kRegistryCapacity = 2000;
    // The None entry makes TryGet(None) null and keeps a record without an id out of the registry,
    // as its key is taken.
    _infos = {{EntityType::None, nullptr}};
    _infos.reserve(kRegistryCapacity);
    _sections.clear();
    if (_battleScoreTypes) _battleScoreTypes->Init();

    RegisterBox(_mobs.get(), "mobs");
    RegisterBox(_weapons.get(), "weapons");
    RegisterBox(_bots.get(), "bots");
    RegisterBox(_consumables.get(), "consumables");
    RegisterBox(_equipment.get(), "equipment");
    RegisterBox(_maps.get(), "maps");
    RegisterBox(_perks.get(), "perks");
    RegisterBox(_matches.get(), "matches");
    RegisterBox(_loot.get(), "loot");
    RegisterBox(_skins.get(), "skins");
}

void GDInfo::RegisterBox(GdInfoSection* box, std::string_view name) {
    if (!box) return;
    const std::string boxClass = ShortTypeName(typeid(*box));
    // The first record present stands for the category of the whole section; a section with no
    // records claims none.
    const auto first =
        std::find_if(box->_types.begin(), box->_types.end(), [](auto& record) { return record != nullptr; });
    if (first != box->_types.end() && !_sections.emplace((*first)->Type().Category(), box).second) {
        throw std::runtime_error(Format("Two sections hold the category of {0}", (*first)->Type()));
    }
    for (const auto& record : box->_types) {
        if (!record) {
            Debug::LogError("There is a null element in box {0} ({1}). Exception {2} ", boxClass, name,
                            "The record is missing");
        } else if (!_infos.emplace(record->Type(), record.get()).second) {
            Debug::LogError("Exception while adding item {0}({1}) to info box {2} ({3}). Exception {4} ",
                            record->Type(), record->Name(), boxClass, name, "The id is taken");
        }
    }
    // Records initialise here, before later boxes are registered, so a mob's Init cannot yet find
    // a weapon through the registry.
    box->InitSection(*this);
}

const TypeInfo* GDInfo::TryGet(EntityType id) const {
    const auto found = _infos.find(id);
    return found == _infos.end() ? nullptr : found->second;
}

const TypeInfo* GDInfo::Get(EntityType id) const {
    const TypeInfo* record = TryGet(id);
    if (!record && !id.IsNone()) Debug::LogError("[GDInfo] - Get: {0} not found! return null", id);
    return record;
}

TypeInfo* GDInfo::GetForInit(EntityType id) {
    // Get hands out a const record, so the registry is read again for the mutable pointer.
    return Get(id) ? _infos.at(id) : nullptr;
}

bool GDInfo::Exists(EntityType id) const {
    return TryGet(id) != nullptr;
}

const GdInfoSection* GDInfo::GetCategoryInfoBox(EntityType::EnityKind kind) const {
    using Kind = EntityType::EnityKind;
    switch (kind) {
        case Kind::Weapon: return _weapons.get();
        case Kind::Wear: return _equipment.get();
        case Kind::Consumable: return _consumables.get();
        case Kind::Mob: return _mobs.get();
        case Kind::Buff: return _perks.get();
        case Kind::Maps: return _maps.get();
        case Kind::Loot: return _loot.get();
        case Kind::Match: return _matches.get();
        case Kind::Skin: return _skins.get();
        case Kind::Misc: return _bots.get();
        case Kind::Block:
        case Kind::Ammo:
        case Kind::WorldObject:
        case Kind::WeaponPart: return nullptr;
    }
    throw std::out_of_range("kind");
}

}  // namespace gamedata
