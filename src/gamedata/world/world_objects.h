/*
 * Holds the data of terrain blocks and of objects placed in the world, with defaults that stand
 * until something overwrites them. A crafting station extends the general object record with links
 * to other records, which it owns. A separate box owns four object sections and lends them out as
 * read-only pointers.
 */
#pragma once

// Records of blocks and placeable objects. The document format carries them; no registered section holds them.

#include "gamedata/design/type_info.h"

namespace gamedata {

/// A kind of terrain block.
class BlockInfo final : public TypeInfo {
public:
    // The three sound enums do not share numbering: Glass is 10 here, 1 in SoundDestroyBlockType
    // and 6 in SoundBuildBlockType. Convert between them by name, not by casting the number.
    enum class SoundDiggBlockType : uint8_t {
        None,
        Grass,
        Gravel,
        Ladder,
        Sand,
        Snow,
        Stone,
        Wood,
        Leaves,
        Ice,
        Glass,
        Wool,
        Water,
        Slime
    };
    // Zero is Default here and None is 7, whereas zero means None in SoundDiggBlockType.
    enum class SoundDestroyBlockType : uint8_t { Default, Glass, Pumpking, Wool, Sand, Solid, Grass, None, Slime };
    enum class SoundBuildBlockType : uint8_t {
        Default,
        Lilipad,
        Wood,
        Stone,
        Sand,
        Solid,
        Glass,
        Grass,
        Bars,
        Spawner,
        Anvil,
        None,
        Slime
    };

    static void Describe(TypeBuilder<BlockInfo>& type);

    float BlastResistance = 0;
    float Flammability = 0;
    bool IsTransparent = false;
    bool IsSolid = true;
    bool CanLevitate = true;
    bool DestroyAfterFall = false;
    bool IsLikeVines = false;
    bool CanGetFireFromLava = false;
    uint8_t LightLevel = 0;
    uint8_t SkyLightReduction = 0;
    uint8_t BlockLightReduction = 0;
    uint8_t SubMeshId = 0;
    uint8_t MaxDecorId = 0;
    uint8_t MinimalPickaxeDamage = 0;
    uint8_t MaxHealth = 100;
    SoundDiggBlockType SoundWhenBlockIsDug = SoundDiggBlockType::None;
    SoundDestroyBlockType SoundWhenBlockIsDestroyed = SoundDestroyBlockType::Default;
    SoundBuildBlockType SoundWhenBlockIsBuilt = SoundBuildBlockType::Default;
};

enum class WorldObjectLogicKind : uint8_t { NoLogic, CraftingStation, Door, Chest, Bed };

/// A kind of object that stands in the world.
class WorldObjectInfo : public TypeInfo {
public:
    static void Describe(TypeBuilder<WorldObjectInfo>& type);

    int Armor = 0;
    uint8_t MaxHealth = 10;
    uint8_t MinimalAxeDamage = 0;
    // Does not follow from the C++ type: a newly made CraftingStationInfo also starts as NoLogic.
    WorldObjectLogicKind LogicKind = WorldObjectLogicKind::NoLogic;
};

/// An object at which things are made.
class CraftingStationInfo final : public WorldObjectInfo {
public:
    static void Describe(TypeBuilder<CraftingStationInfo>& type);

    // Null until filled, so test before following either link. Holding them by unique_ptr means
    // that a station cannot be copied, and that destroying it destroys the records it still holds.
    std::unique_ptr<TypeInfo> PreviousLevel;
    std::unique_ptr<TypeInfo> NextLevel;
    std::vector<std::unique_ptr<TypeInfo>> AvailableRecipes;
    std::vector<std::unique_ptr<TypeInfo>> UpgradeTypes;
};

/// The sections of world objects; each may be absent.
class WorldObjectBoxes {
public:
    static void Describe(TypeBuilder<WorldObjectBoxes>& type);

    // Lent, not given: the box still owns the section, so do not delete the pointer or keep it
    // longer than the box.
    const GdInfoSection* Flora() const { return _flora.get(); }
    const GdInfoSection* CraftingStations() const { return _craftingStations.get(); }
    const GdInfoSection* Furniture() const { return _furniture.get(); }
    const GdInfoSection* NatureProps() const { return _natureProps.get(); }

private:
    std::unique_ptr<GdInfoSection> _flora;
    std::unique_ptr<GdInfoSection> _craftingStations;
    std::unique_ptr<GdInfoSection> _furniture;
    std::unique_ptr<GdInfoSection> _natureProps;
};

}  // namespace gamedata
