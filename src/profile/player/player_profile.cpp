/*
 * Builds, compares and stores a player's profile, which is a set of separate stores. WithStore
 * turns an EStore value into the member that holds it, and comparing, saving and loading a single
 * store all go through it. SetupFreshProfile wipes everything but the info store and then fills
 * the stores from the design data, so anything meant to survive has to be put back after the wipe.
 * The battle loadout is put together anew on each call and leaves the profile as it was.
 */
#include "profile/player/player_profile.h"

#include "engine/frame/runtime.h"
#include "engine/platform/deployment.h"
#include "engine/platform/device.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "gamedata/records/battle_character_data.h"
#include "gamedata/runtime/game_core.h"
#include "gamedata/weapons/weapon_data.h"
#include "profile/storage/profile_storage.h"

namespace profile {
namespace {

// Resources not set here keep the value that a new ResourcesStore gives them.
ResourcesStore StartingResources(const ProfleFreshData& fresh) {
    ResourcesStore resources;
    resources.SoftMoneyMut(fresh.Soft);
    resources.HardMoneyMut(fresh.Hard);
    resources.QualityPointsMut(fresh.QualityPoints);
    resources.PerkPointsMut(fresh.PerkPoints);
    resources.ConsumableAmmoKitMut(fresh.ConsumableAmmoKit);
    resources.ConsumableMedKitMut(fresh.ConsumableMedKit);
    resources.ConsumableDroneMut(fresh.ConsumableDrones);
    return resources;
}

}  // namespace

// Passes a pointer to member, not a reference, so one visitor can apply it to two profiles, as
// Differs does. The visitor must return the same type for each store. Because the return type is
// deduced, this definition has to stay above the methods that call it.
auto PlayerProfile::WithStore(EStore store, const auto& visit) {
    switch (store) {
        case EStore::Info: return visit(&PlayerProfile::_info);
        case EStore::Stats: return visit(&PlayerProfile::_stats);
        case EStore::Resources: return visit(&PlayerProfile::_resources);
        case EStore::Loot: return visit(&PlayerProfile::_loot);
        case EStore::Sync: return visit(&PlayerProfile::_sync);
        case EStore::Arsenal: return visit(&PlayerProfile::_arsenal);
        case EStore::Characters: return visit(&PlayerProfile::_characters);
        case EStore::Quests: return visit(&PlayerProfile::_quests);
        case EStore::Matches: return visit(&PlayerProfile::_matches);
        case EStore::Friends: return visit(&PlayerProfile::_friends);
    }
    throw std::out_of_range("There is no such store");
}

void PlayerProfile::SetupFreshProfile() {
    Debug::Log("[PlayerProfile] - SetupDefaultProfile");
    // The old info store is taken out while the rest is replaced by defaults. It survives whole,
    // which is why the name and the rename count are overwritten below.
    _info = std::exchange(*this, {})._info;
    constexpr std::string_view kStep = "[PlayerProfile] - SetupFreshProfile";
    Guarded(kStep, [this] {
        // Only a profile that has no public id yet gets this one.
        if (_info.PublicId.empty()) _info.PublicId = gamedata::PublicId(1).ToString();
    });
    // The device name serves as the first nickname, with hyphens for spaces: "My Phone" becomes
    // "My-Phone".
    _info.Name = Replace(Device::Current().Name, " ", "-");
    _info.RenameNicknameCount = 0;

    // The stores are set up one at a time, from left to right, each in a guarded step of its own.
    // Stats and resources are filled further down; matches and friends start from their defaults.
    const auto setUp = [&](auto&... store) { (Guarded(kStep, [&store] { store.SetupFreshProfileState(); }), ...); };
    setUp(_loot, _sync, _characters, _arsenal, _quests);

    const GDInfo& design = GameCore::Info();
    _stats.SetFirstPlayTimeInGameToNow();
    _stats.SetXp(design.Levels().FirstLevelExperience());
    _resources = StartingResources(design.ProfileFreshData());
    // No guard here: a profile without its first weapon is of no use.
    WeaponData starter;
    starter.SetBodyLevel(1);
    // Placed after the arsenal's own set-up, so that the starter weapon is the last thing written
    // to its slot.
    _arsenal.SetWeapon(design.ProfileFreshData().Weapon.Element(), starter);
    // This toggle sets only the wins; unlike SkipOnboarding, it does not mark the onboarding group
    // as done.
    if (design.FeatureToggles().Match_BypassOnboarding) _stats.Wins = OnboardingWins();
    // Test runs and test servers want players who have done the lessons in the shipped game, toggles unchanged.
    if (FreshProfilesSkipOnboarding()) SkipOnboarding();
}

void PlayerProfile::SkipOnboarding() {
    // Assigns and does not add: a player with 40 wins would drop to 5 if the group has 5 matches.
    _stats.Wins = OnboardingWins();
    _matches.MakeGroupDone(GameCore::Info().Matches().OnBoardingGroup().Type());
}

uint8_t PlayerProfile::OnboardingWins() {
    // The count has to fit in a byte; 260 matches would come out as 4.
    return static_cast<uint8_t>(GameCore::Info().Matches().OnBoardingGroup().MatchesCount());
}

bool& PlayerProfile::FreshProfilesSkipOnboarding() {
    struct Switch {
        // The setting is read when the Switch is constructed. Callers get a reference to the
        // stored flag, so a test can change it without touching the environment.
        bool On = Deployment::GetBool("FRESH_PROFILES_SKIP_ONBOARDING");
    };
    return Service<Switch>().On;
}

BattleCharacterData PlayerProfile::ConstructBattleCharacterData() const {
    BattleCharacterData loadout;
    loadout.EquipedWeapon = _arsenal.GetWeaponItem(_characters.EquippedWeaponIndex);

    AllBuffs buffs;
    const EntityType perk = GameCore::Info().Perks().DefaultPerk;
    // The only buff is the design data's default perk, at base level. Without such a perk the
    // loadout gets an empty set.
    if (!perk.IsNone()) buffs.AddBuff(perk.Element(), BuffLevel::BaseLevel);
    loadout.SetCharacterBuffs(buffs);

    const auto worn = [](EWear wear, uint8_t level) {
        return EquipmentLevel{EntityType::GetArmorType(wear, 0), level};
    };
    // The order of the arguments decides which piece is which. They all have the same type, so the
    // compiler would not notice a swap.
    loadout.SetArmor(
        worn(EWear::ArmorChest, _arsenal.ArmorLevelChest()), worn(EWear::ArmorGlove, _arsenal.ArmorLevelGlove()),
        worn(EWear::ArmorPants, _arsenal.ArmorLevelPants()), worn(EWear::ArmorHead, _arsenal.ArmorLevelHead()),
        worn(EWear::ArmorBelt, _arsenal.GetBeltLevel(0)));
    return loadout;
}

DateTime PlayerProfile::GetNearestTimer() const {
    // The earlier moment wins, so a store with nothing due must answer a late time. Free bundle
    // times of the loot store are not considered here.
    return std::min(_matches.GetNearestTimer(), _quests.GetNearestTimer());
}

bool PlayerProfile::Differs(EStore store, const PlayerProfile& other) const {
    return WithStore(store, [&](auto member) { return this->*member != other.*member; });
}

void PlayerProfile::UpdateInfoIds(const ConnectionId& id) {
    // A connection type without a case leaves the profile unchanged.
    switch (id.Type) {
        case ETypeConnection::FacebookId: return _info.SetFacebookId(id.Key);
        case ETypeConnection::VkontakteId: return _info.SetVkontakteId(id.Key);
        case ETypeConnection::AppleId: return _info.SetAppleId(id.Key);
        case ETypeConnection::GameCenterId: return _info.SetGameCenterId(id.Key);
        case ETypeConnection::PlayServiceId: return _info.SetPlayServiceId(id.Key);
        case ETypeConnection::DeviceId: return _info.SetDeviceId(id.Key);
        case ETypeConnection::PublicId: return ChangePublicId(id.Key);
    }
}

void PlayerProfile::SaveStore(EStore store, IProfileStorage& storage) const {
    SpawnGlobal(storage.SaveStore(store, *this));
}

void PlayerProfile::Save(ISerializer& out) const {
    for (uint8_t store = 0; store < kFileOrder.size(); ++store) SaveSection(EStore{store}, out);
}

void PlayerProfile::Load(ISerializer& in) {
    for (uint8_t store = 0; store < kFileOrder.size(); ++store) LoadSection(EStore{store}, in);
}

void PlayerProfile::SaveSection(EStore store, ISerializer& out) const {
    // The enumerator's name is the section's key, so renaming one would separate the store from
    // data already saved under the old name.
    WithStore(store, [&](auto member) { Saving(out).Field(EnumName(store), this->*member); });
}

void PlayerProfile::LoadSection(EStore store, ISerializer& in) {
    // Loads straight into the live member and leaves the other stores as they are.
    WithStore(store, [&](auto member) { Loading(in).Field(EnumName(store), this->*member); });
}

}  // namespace profile
