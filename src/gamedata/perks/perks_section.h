#pragma once

#include "gamedata/perks/buff_settings.h"

namespace gamedata {

/// One perk of the character's tree, with what each of its levels asks for.
struct TreeCell {
    static void Describe(TypeBuilder<TreeCell>& type);

    EntityType Perk;
    uint8_t MaxLevel = 0;  // a BuffLevel
    UpgradeRequirements LevelRequirements;
    UpgradeRequirements RankRequirements;
    BuffPrice Price;
};

/// The character's perks: a root, one single cell and three branches of three.
class PerkTree {
public:
    static constexpr int kCellCount = 11;

    static void Describe(TypeBuilder<PerkTree>& type);

    /// An index outside the tree gives an empty cell.
    TreeCell operator[](int index) const;
    std::array<TreeCell, kCellCount> Cells() const;

    UpgradeRequirements GetLevelRequirementsByIndex(uint8_t index) const { return (*this)[index].LevelRequirements; }
    UpgradeRequirements GetRankRequirementsByIndex(uint8_t index) const { return (*this)[index].RankRequirements; }
    BuffPrice GetPriceByIndex(uint8_t index) const { return (*this)[index].Price; }
    uint8_t GetMaxLevelByIndex(uint8_t index) const { return (*this)[index].MaxLevel; }
    /// The cell that must be open first, or -1.
    static int GetOpenRequirementIndex(uint8_t index);

    uint8_t Length = kCellCount;

private:
    static const std::array<TreeCell PerkTree::*, kCellCount> kCells;

    TreeCell _treeCell1, _treeCell2, _treeCell3, _treeCell4, _treeCell5, _treeCell6;
    TreeCell _treeCell7, _treeCell8, _treeCell9, _treeCell10, _treeCell11;
};

/// All perks, the cooldowns that they share (seconds) and the character's tree.
class PerksGdInfoSection final : public GdInfoSection {
public:
    static void Describe(TypeBuilder<PerksGdInfoSection>& type);

    const PerkTree& GetCharacterTree() const { return AgentPerkTree; }
    /// Throws when the section holds a record that is no perk.
    std::vector<const BuffSettings*> All() const;
    /// Reports records that are listed twice.
    void OnEnable() const;

    float ActiveBuffsCommonCooldown = 5;
    float ConsumablesCommonCooldown = 5;
    float Passive1CommonCooldown = 5;
    float Passive2CommonCooldown = 5;
    float Passive3CommonCooldown = 5;
    PerkTree AgentPerkTree;
    EntityType DefaultPerk;  // every player's character has it at the base level
};

}  // namespace gamedata
