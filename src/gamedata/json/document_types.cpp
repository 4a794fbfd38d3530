/*
 * Ties types to the names and members that documents use for them. DocumentName makes a name from
 * a type, and Classes uses it to build the table that FindDesignClass searches and DesignClasses
 * lists. ForEachStoredMember walks the values inside a record, while the two EnumerateTypes
 * functions walk the chain of its base classes.
 */
#include "gamedata/json/document_types.h"

#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "gamedata/world/world_objects.h"

namespace gamedata {

namespace {

using MemberVisitor = std::function<void(std::string_view, MetaValue)>;
using ClassesByName = std::map<std::string, const MetaType*, std::less<>>;

template <class T>
T* ValueAs(MetaValue value) {
    // Compares exact types, so an object of a derived class gives null. The cast from an untyped
    // address is valid only on such a match.
    return *value.Type->Id == typeid(T) ? static_cast<T*>(value.Address) : nullptr;
}

template <class... Classes>
ClassesByName NameClasses() {
    // The keys come from DocumentName, so naming and lookup cannot drift apart. Of two equal names
    // the map would keep only one.
    return {{DocumentName(TypeOf<Classes>()), &TypeOf<Classes>()}...};
}

/// Pairs the names with the members, in order.
void VisitMembers(const MemberVisitor& visit, std::initializer_list<std::string_view> names, auto&... members) {
    // The comma fold runs from left to right, which keeps each name with its member. Nothing
    // checks the iterator, so there must be at least as many names as members.
    auto name = names.begin();
    (visit(*name++, ValueOf(members)), ...);
}

}  // namespace

std::string DocumentName(const MetaType& type) {
    const std::type_info& id = *type.Id;
    if (id == typeid(Vec2)) return "Engine.Vector2";
    if (id == typeid(Vec3)) return "Engine.Vector3";
    if (id == typeid(Color) || id == typeid(Bounds)) return "Engine." + type.Name;
    // A full name that differs from the short one is used as it stands; when both are equal, the
    // fixed prefix is added.
    return type.FullName != type.Name ? type.FullName : "Brasswhistle.GDI." + type.Name;
}

namespace {

// Built on the first call and shared afterwards; initialization of a local static is thread-safe.
// A class left out of this list cannot be found by its name.
const ClassesByName& Classes() {
    // clang-format off
    static const ClassesByName classes = NameClasses<
        GdInfoSection, MobsGdInfoSection, WeaponsGdInfoSection, LootGdInfoSection, PerksGdInfoSection,
        ConsumablesGdInfoSection, EquipmentsGdInfoSection, MapsGdInfoSection, MatchesGdInfoSection, SkinsGDInfoSection,
        FeatureTogglesGdInfoSection, GameTipsGdInfoSection,
        ShootTypeInfo, ThrowTypeInfo, EquipmentInfo, ArmorInfo, SkinInfo,
        MobInfo, NpcInfo, CreatureInfo, BotInfo, MapInfo, BlockInfo, WorldObjectInfo, CraftingStationInfo,
        BuffSettings, ActivePerkSettings, HoldBreathPerkSettings, KillerShotPerkSettings, ConcentrationPerkSettings,
        BattleRagePerkSettings, ChameleonPerkSettings, PassivePerkSettings, StunShotPerkSettings,
        FraudDeathPerkSettings, ImproveConsumablePerkSettings, MoreConsumablesPerkSettings, PercentPerkSettings,
        MultiplierPerkSettings,
        ConsumableSettings, AmmoConsumableSettings, DefenceRestoreConsumable, DroneConsumableSettings,
        ConsumablePackInfo,
        MatchInfo, MatchGroupInfo, LeaderboardInfo, MatchInfoExtDM, MatchInfoExtLastStand, MatchInfoExtRoyalSandbox,
        MatchInfoExtPvESimple, MatchInfoExtPvERandomTargets,
        LootBoxInfo, ShopLootBoxInfo, ShopLootBoxInfoBundleExt, ShopLootBoxInfoExtSpecialOffer,
        SpecialOfferFilterTempWeaponOver, SpecialOfferFilterWeaponExist, SpecialOfferFilterNoMvpFewTimes,
        SpecialOfferFilterLoseSequence, SpecialOfferFilterWithTagExist>();
    // clang-format on
    return classes;
}

}  // namespace

// Null means that the name is not listed, which includes GDInfo itself. The map's std::less<> lets
// the search use the view without building a string.
const MetaType* FindDesignClass(std::string_view documentName) {
    const auto found = Classes().find(documentName);
    return found == Classes().end() ? nullptr : found->second;
}

std::vector<const MetaType*> DesignClasses() {
    // GDInfo is not in the table, so it is put in front; the rest follow in the order of their
    // document names.
    std::vector<const MetaType*> classes{&TypeOf<GDInfo>()};
    for (const auto& [name, type] : Classes()) classes.push_back(type);
    return classes;
}

// The types tested here have their members named by hand in the document's spelling. VisitMembers
// takes references, so the visitor is given the record's own members and not copies.
void ForEachStoredMember(MetaValue record, const MemberVisitor& visit) {
    if (auto* vec2 = ValueAs<Vec2>(record)) {
        VisitMembers(visit, {"x", "y"}, vec2->x, vec2->y);
    } else if (auto* vec3 = ValueAs<Vec3>(record)) {
        VisitMembers(visit, {"x", "y", "z"}, vec3->x, vec3->y, vec3->z);
    } else if (auto* color = ValueAs<Color>(record)) {
        VisitMembers(visit, {"r", "g", "b", "a"}, color->r, color->g, color->b, color->a);
    } else if (auto* box = ValueAs<Bounds>(record)) {
        VisitMembers(visit, {"center", "extents"}, box->Center, box->Extents);
    } else if (auto* curve = ValueAs<AnimationCurve>(record)) {
        VisitMembers(visit, {"keys", "postWrapMode", "preWrapMode"}, curve->Keys, curve->PostWrapMode,
                     curve->PreWrapMode);
    } else if (auto* key = ValueAs<Keyframe>(record)) {
        VisitMembers(
            visit, {"m_Time", "m_Value", "m_InTangent", "m_OutTangent", "m_WeightedMode", "m_InWeight", "m_OutWeight"},
            key->Time, key->Value, key->InTangent, key->OutTangent, key->WeightedMode, key->InWeight, key->OutWeight);
    } else {
        record.ForEachField(visit);
    }
}

// Runs from the given class to its root, both included.
std::vector<const MetaType*> EnumerateTypesUp(const MetaType* from) {
    if (!from) throw std::invalid_argument("from");
    std::vector<const MetaType*> types;
    for (const MetaType* type = from; type; type = type->Base) types.push_back(type);
    return types;
}

// Root first, the given class last; a null argument throws in EnumerateTypesUp.
std::vector<const MetaType*> EnumerateTypesDown(const MetaType* from) {
    std::vector<const MetaType*> types = EnumerateTypesUp(from);
    std::ranges::reverse(types);
    return types;
}

// True for the two types whose members ForEachStoredMember names by hand but for which
// DocumentName has no engine name.
bool IsBare(const MetaType& type) {
    return *type.Id == typeid(AnimationCurve) || *type.Id == typeid(Keyframe);
}

}  // namespace gamedata
