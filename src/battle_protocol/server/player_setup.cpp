/*
 * Turns what a joining player brings along into the components that a seat's entity carries
 * through the battle. SeatHuman lets the match override the loadout first, then has PreparePlayer
 * cap the level, build the player record, merge the buffs, and derive the active perks and
 * consumables from the result. The order matters, because each step reads what the one before it
 * wrote. All this happens on local copies; the seat's own id, team and position are carried over,
 * and the seat is written once the new record is complete.
 */
#include "battle_protocol/server/player_setup.h"

#include "battle/world/entities_world.h"
#include "battle/world/game.h"
#include "battle_protocol/server/battle_api_receiver.h"
#include "engine/text/parse.h"
#include "engine/text/strings.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"

namespace battle_protocol {
namespace {

// The part of a player's health that does not depend on level, needed when PreparePlayer has to
// work out health anew for a capped level.
constexpr int kBaseHealth = 100;
constexpr std::string_view kNamelessPlayer = "Your Nick Name";

/// What the match prescribes goes before what the player has chosen.
void ImposeLoadout(BattlePlayerData& entry, const MatchInfo& match) {
    // Both conditions must hold: with the flag set but a weapon of type None, the player keeps the
    // chosen weapon instead of ending up with none.
    if (match.PredefinedWeaponForPlayers() && !match.PredefinedWeapon().Type().IsNone()) {
        entry.CharacterData.EquipedWeapon = match.PredefinedWeapon();
    }
    // The buffs are copied out, extended and set back; without the last step the match's additions
    // would be lost with the local copy.
    AllBuffs buffs = entry.CharacterData.CharacterBuffs();
    for (const SelectedBuff& buff : match.PredefinedBuffs()) buffs.AddBuff(buff.Type.Element(), buff.Level);
    entry.CharacterData.SetCharacterBuffs(buffs);

    const MobSkinData& uniform = match.PlayerSkin();
    for (const EntityType skin : {uniform.BodySkin, uniform.HeadSkin, uniform.HatSkin, uniform.GlassesSkin,
                                  uniform.GlovesSkin, uniform.WeaponSkin}) {
        // A part left at None keeps the player's own choice, so a uniform that names just a hat
        // changes nothing else.
        if (!skin.IsNone()) entry.Skin.SetSkinType(skin);
    }
}

/// For analytics, so a bad value keeps nobody out.
void TakeIdentity(PlayerData& player, const BattlePlayerData& entry) {
    // Text that does not parse becomes a default Guid, so one bad id does not stop the others from
    // being taken.
    const auto guid = [](const std::string& text) { return Guid::TryParse(text).value_or(Guid()); };
    player.InstallId = guid(entry.InstallId);
    player.SessionKey = guid(entry.SessionKey);
    player.AppKey = guid(entry.AppKey);
    player.AdvertisingId = guid(entry.AdvertisingId);
    player.AppsflyerId = entry.AppsflyerId;
    player.BattleNumber = entry.BattleNumber;
    player.JoinBattleTime = entry.JoinBattleTime;
    // at() throws when a part is missing, and the fields are filled in order. "3.14.159" gives 3,
    // 14 and 159, while "3.14" sets major and minor and then leaves the build as it was.
    Guarded("The app version of a joining player", [&] {
        const std::vector<std::string> parts = Split(entry.AppVersion, '.');
        player.AppVersionMajor = Parse<uint8_t>(parts.at(0));
        player.AppVersionMinor = Parse<uint16_t>(parts.at(1));
        player.AppVersionBuild = Parse<uint16_t>(parts.at(2));
    });
}

// Starts from the character's own buffs, which for a seated human already include those of the
// match, and adds the perks of weapon, skin and equipment. PreparePlayer stores the result back as
// the character's buffs, so this should run once per record: a second run would add the same perks
// again.
AllBuffs GatherBuffs(const PlayerData& player) {
    AllBuffs buffs = player.CharacterBuffs();
    for (const auto& [perk, level] : player.CurrentWeapon().Type().RequiredInfo<ShootTypeInfo>().GetPerks()) {
        buffs.AddBuff(perk.Element(), level);
    }
    for (const auto& [perk, level] : player.Skin.GetPerks()) buffs.AddBuff(perk.Element(), level);
    for (const auto& [settings, level] : player.GetEquipmentBuffs()) buffs.AddBuff(settings->Type().Element(), level);
    return buffs;
}

// Sorts out the buffs that work as active perks. The pointer cast yields null both for a type
// missing from the design data and for an entry that is no BuffSettings, so both are logged and
// skipped. Known buffs that are not active perks are passed over without a message.
ActivePerksData ActivePerksOf(const AllBuffs& buffs) {
    ActivePerksData perks;
    for (const SelectedBuff& buff : buffs.ToArray()) {
        const auto* settings = dynamic_cast<const BuffSettings*>(Game::Info().TryGet(buff.Type));
        if (!settings) {
            Debug::LogError("[{0}] - ReadyToPlay: Perk {1} is not found in settings. Skipped", "BattleApiReceiver",
                            buff.Type);
        } else if (settings->Kind != BuffKind::None && dynamic_cast<const ActivePerkSettings*>(settings)) {
            perks.AddPerk(*settings, buff.Level, true);
        }
    }
    return perks;
}

ConsumablesData ConsumablesOf(const PlayerData& player) {
    const ConsumablesGdInfoSection& rules = Game::Info().Consumables();
    const EquipmentInfo::UpgradeInfo belt = player.CharacterData.GetBelt();
    const Consumables& stock = player.Consumables;
    // The values are matched by position, in three groups: ammo, medkits, drones. Each has the
    // player's stock, the default count and the settings of its pack, and medkits add the healing
    // bonus. Neighbouring counts swapped by mistake would still compile. The belt's extra is added
    // before clamping, so 65530 + 10 stays at 65535 instead of wrapping round to 4.
    return {stock.CoverPiercingCount,
            MathUtils::ClampUInt16(belt.Ammo + rules.ExplosiveAmmoDefaultCount),
            rules.Present(rules.AmmoPackInBattle).Consumable.RequiredInfo<AmmoConsumableSettings>(),
            stock.MediKitCount,
            MathUtils::ClampUInt16(belt.Medkits + rules.MedkitDefaultCount),
            rules.Present(rules.MedkitPackInBattle).Consumable.RequiredInfo<DefenceRestoreConsumable>(),
            belt.HealingBonus,
            stock.DroneCount,
            rules.DronesDefaultCount,
            rules.Present(rules.DronesPackInBattle).Consumable.RequiredInfo<DroneConsumableSettings>()};
}

}  // namespace

BattleApiReceiver::PreparedPlayer BattleApiReceiver::PreparePlayer(
    uint64_t uid, PlayerId id, uint8_t team, std::string_view name, uint16_t health, uint32_t hardMoney,
    uint32_t softMoney, MobViewSkinData skin, BattleCharacterData characterData, Consumables consumables, uint8_t level,
    const BattleMatchSetting& matchSetting) {
    // Above the match's cap, level, health and armor come down together, before the record is
    // built from them. With a cap of 10 and 5 health per level, a level 14 player enters at level
    // 10 with 100 + 5 * 10 = 150 health. At or below the cap, the health passed in stands.
    if (const int maxLevel = matchSetting.GetMatchSetting().PlayerMinMaxLevel.Max(); level > maxLevel) {
        level = maxLevel;
        health = kBaseHealth + Game::Info().Levels().HpAddPerLevel() * level;
        characterData.CropArmorForLevel(level);
    }
    PlayerData player(uid, id, team, name, health, hardMoney, softMoney, skin, characterData, consumables, level);
    // Must come before the return below, which derives the active perks from the merged buffs;
    // otherwise perks from weapon, skin and equipment would be missing there.
    player.CharacterData.SetCharacterBuffs(GatherBuffs(player));
    return {player, ActivePerksOf(player.CharacterBuffs()), ConsumablesOf(player)};
}

void SeatHuman(const SafeEntityManager& manager, Entity seat, BattlePlayerData entry,
               const BattleMatchSetting& setting) {
    auto& seated = manager.GetComponentData<PlayerData>(seat);
    ImposeLoadout(entry, setting.MatchId().RequiredInfo<MatchInfo>());
    // Id and team come from the seat, not from the entry, so the newcomer takes over the place
    // that the session already knows.
    auto [player, perks, consumables] = BattleApiReceiver::PreparePlayer(
        entry.PublicId.Raw(), seated.Id, seated.TeamId, IsBlank(entry.Name) ? kNamelessPlayer : entry.Name,
        entry.Health, entry.HardMoney, entry.SoftMoney, entry.Skin, entry.CharacterData, entry.Consumables, entry.Level,
        setting);
    player.SetIsConnected(true);
    // The new record replaces the seated one whole, so whatever should outlast the change of
    // player has to be copied across before the move.
    player.Position = seated.Position;
    player.YRotation = seated.YRotation;
    player.LastShootPoint = seated.LastShootPoint;
    player.Rank = entry.Rank;
    player.MatchId = setting.MatchId();
    player.MatchAppearance = setting.Appearance();
    player.InterestedConditions = entry.InterestedConditions;
    TakeIdentity(player, entry);

    // Taken now because the reference to the seated record may no longer be valid once components
    // are added.
    const MobId mob(seated.Id);
    seated = std::move(player);  // before the seat's entity changes shape below
    manager.AddComponentData(seat, perks);
    manager.AddComponentData(seat, consumables);
    // A character still standing on the seat falls without a death counted against the newcomer.
    if (!EntitiesWorld::GetMobFromId(mob).IsNull()) {
        EntitiesWorld::Raise(manager, MobDeathEvent{.Victim = mob, .Killer = mob, .FakeDeath = true});
    }
}

}  // namespace battle_protocol
