/*
 * Reads the perk tree by index and checks the perk section's records. Cell lookups go through one
 * table of member pointers, so separately named cells act as an array. The checks only report or
 * throw; they leave the records as they are.
 */
#include "gamedata/perks/perks_section.h"

#include "engine/types/type_builder.h"
#include "framework/log/debug.h"

namespace gamedata {

// The order here defines the index: index 0 is `_treeCell1`, index 10 is `_treeCell11`.
const std::array<TreeCell PerkTree::*, PerkTree::kCellCount> PerkTree::kCells{
    &PerkTree::_treeCell1, &PerkTree::_treeCell2,  &PerkTree::_treeCell3,  &PerkTree::_treeCell4,
    &PerkTree::_treeCell5, &PerkTree::_treeCell6,  &PerkTree::_treeCell7,  &PerkTree::_treeCell8,
    &PerkTree::_treeCell9, &PerkTree::_treeCell10, &PerkTree::_treeCell11,
};

TreeCell PerkTree::operator[](int index) const {
    return index >= 0 && index < kCellCount ? this->*kCells[index] : TreeCell();
}

std::array<TreeCell, PerkTree::kCellCount> PerkTree::Cells() const {
    std::array<TreeCell, kCellCount> cells;
    for (int index = 0; index < kCellCount; ++index) cells[index] = (*this)[index];
    return cells;
}

int PerkTree::GetOpenRequirementIndex(uint8_t index) {
    // Each entry is the parent of the cell at that position: cell 7 needs 6, which needs 5, which
    // needs the root 0, whose -1 ends the chain.
    constexpr std::array<int, kCellCount> kParents{-1, 0, 0, 2, 3, 0, 5, 6, 0, 8, 9};
    return index < kCellCount ? kParents[index] : -1;
}

std::vector<const BuffSettings*> PerksGdInfoSection::All() const {
    std::vector<const BuffSettings*> perks = TypesOf<BuffSettings>();
    if (perks.size() != Types().size()) throw std::logic_error("The perk section holds a record that is no perk");
    return perks;
}

void PerksGdInfoSection::OnEnable() const {
    // A document writes a record out each time that it is listed, so its copies are known by their id.
    const std::vector<const BuffSettings*> perks = TypesOf<BuffSettings>();
    for (size_t i = 0; i < perks.size(); ++i) {
        // Starting at i + 1 compares each pair once, so three copies of a perk give three errors.
        for (size_t j = i + 1; j < perks.size(); ++j) {
            if (perks[i]->Type() != perks[j]->Type()) continue;
            Debug::LogError("[{0}] - {1}: Duplicate perks found: {2} and {3}, id: {4}", "PerksGdInfoSection",
                            "OnEnable", perks[i]->Name(), perks[j]->Name(), EnumName(perks[i]->Kind));
        }
    }
}

}  // namespace gamedata
