/*
 * Numbers the kinds that are packed into entity ids, which EntityType casts to and from bits
 * without checking them. A subcategory has 4 bits, so its values must stay within 0 to 15, while
 * BlockKind has the 8 bits of the element. Renumbering an enumerator changes the ids built from
 * it.
 */
#pragma once

// What the subcategory (for blocks: the element) of an entity id means, by category.

#include "gamedata/layer.h"

namespace gamedata {

enum class ToolKind : uint8_t {
    Melle = 0,
    Ranged = 1,
    Magic = 2,
    Summon = 3,
    Throwing = 4,
    Shield = 5,
    Other = 6,
    ____Separator____ = 8,
    Hammers = 9,
    PickAxes = 10,
    Axes = 11,
    Hooks = 12,
    Fisihng = 13,
    MiscTools = 14,
    All = 15,
};

// Not kept in the id: GetRangedWeaponType ignores the value.
enum class RangedWeaponKind : uint8_t { Rifle = 0 };

/// The equipment slot.
enum class EWear : uint8_t {
    ArmorChest = 0,
    ArmorGlove = 1,
    ArmorPants = 2,
    ArmorHead = 3,
    ArmorBelt = 4,
    ArmorBots = 10
};

// Numbered by position, so a kind inserted before others shifts the ids of those after it.
enum class WorldObjectCategory : uint8_t { Flora, Furniture, Statues, Turrets, CraftingStations, NatureProps };

// The value is the second hex digit of the id: Npc 2 is 0x6802.
enum class EMobCategory : uint8_t { Heroes = 0, Npc = 8 };

enum class EWeaponPart : uint8_t {
    Base = 0,
    Scope = 1,
    Stock = 2,
    Handguard = 3,
    Magazine = 4,
    Barrel = 5,
    Bipod = 6,
    Monopod = 8,
    Suppressor = 9,
};

enum class ELoot : uint8_t {
    Onboarding = 0,
    Match = 1,
    LevelRankUp = 2,
    Contracts = 3,
    RegularEvent = 4,
    SpecialEvent = 5,
    Pve = 6,
    Shop = 7,
    Etc = 15,
};

enum class EMatchGroup : uint8_t {
    Arena = 0,
    Challenges = 1,
    Events = 2,
    Onboarding = 8,
    PveD = 9,
    PveC = 10,
    PveB = 11,
    PveA = 12,
    PveS = 13,
    Develop = 15,
};

/// The outfit slot.
enum class ESkinCategory : uint8_t { Body, Heads, Hats, Glasses, Gloves, Weapon };

// Resource ids use subcategory 0 too; bot 3 is 0xF103.
enum class EMiscCategory : uint8_t { Recipe, Bot };

// Category and subcategory are 0 for blocks, so the id equals this value and Air is the same id as
// EntityType::None.
enum class BlockKind : uint8_t {
    Air = 0,
    Void = 1,
    Water = 2,
    Lava = 3,
    Honey = 4,
    Fire = 5,
    Cobweb = 6,
    BlockObjectEmpty = 9,
    BlockObject = 10,
    VisualBlockId = BlockObject,
    Dirt = 11,
    Grass = 12,
    Sand = 13,
    Stone = 14,
    Wood = 15,
    Ore_Gold = 16,
    Ore_Iron = 17,
    Ore_Coal = 18,
    Ore_Diamond = 19,
    Gravel = 20,
    Show = 21,
    Ice = 22,
    StoneBricks = 23,
    Cobblestone = 24,
    AlienMetal = 25,
    Bricks = 26,
    Stone13 = 27,
    StoneWall = 28,
    WoodPlate = 29,
    Bookshelf = 30,
    Magma = 220,
    SoulSand = 221,
    Slime = 222,
    Bedrock = 255,
};

}  // namespace gamedata
