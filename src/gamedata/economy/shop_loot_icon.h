/*
 * Lists the pictures that a shop entry can show, as one-byte codes that follow from the order of
 * the names alone.
 */
#pragma once

#include "gamedata/layer.h"

namespace gamedata {

/// The picture of a shop entry.
// clang-format off
enum class EShopLootIcon : uint8_t {
    // No entry has an explicit value, so counting starts here at 0. A value-initialized icon, such
    // as the default of ShopLootBoxInfo::ShopIcon, is therefore ProductHard_1; no entry stands for
    // a missing picture.
    ProductHard_1, ProductHard_2, ProductHard_3, ProductHard_4, ProductHard_5, ProductSoft_1, ProductSoft_2,
    // Inserting or removing a name shifts the code of each one after it: starter_pack is 10 only
    // because ten names precede it.
    ProductSoft_3, ProductSoft_4, ProductSoft_5, starter_pack, weapon_armor_pack_3, weapon_armor_pack_4,
    weapon_armor_pack_5, weapon_armor_pack_6, weapon_armor_pack_7, weapon_armor_pack_8, weapon_armor_pack_9,
    weapon_armor_pack_10, weapon_armor_pack_11, weapon_armor_pack_12, weapon_armor_pack_13, weapon_armor_pack_14,
    temp_weapon_pack_1, temp_weapon_pack_2, temp_weapon_pack_3, temp_weapon_pack_4, temp_weapon_pack_5,
    temp_weapon_pack_6, temp_weapon_pack_7, gentleman_pack, mafia_pack, agent_pack, guerrilla_pack, hunter_pack,
    swat_pack, cyberpunk_pack, pro_pack, marksman_pack, Outfit_pack, HGG_pack, Medkit_25, Medkit_100, Medkit_250,
    Ammo_45, Ammo_150, Ammo_250, Consumables_pack_small, Consumables_pack_middle, Consumables_pack_big, gs_small,
    gs_small_2, gs_middle, gs_middle_2, gs_big, gs_big_2, Common_Armor_Pack, Dron_01_shop, Dron_02_shop,
    Drons_3pieces, Drons_3pieces_chest, Medkits_ammo_dron, FR_R2_bundle, Kember_Tac_Prem_bundle, TC_21_Pro_bundle,
    AWP_bundle, AWP_bundle_gold, Mak_15_Pro_bundle, DRC_1_Pro_bundle, DRC_1_Pro_bundle_gold, MR107_Pro_bundle,
    MR107_Pro_bundle_gold, Cards_Common_Uncommon_Rare, Cards_Common, Cards_Uncommon, Cards_Rare, Cards_Epic,
    Cards_Legendary, Combat_body_armour_SKS, WeaponBlueprints_TierSPlus, WeaponBlueprints_TierS,
    WeaponBlueprints_TierA, WeaponBlueprints_TierB, WeaponBlueprints_TierC, WeaponBlueprints_TierD,
    // The last code is 86. New names added after it leave the existing codes alone, and uint8_t
    // has room up to 255.
    WeaponBlueprints_AllTier_1, WeaponBlueprints_AllTier_2,
};
// clang-format on

}  // namespace gamedata
