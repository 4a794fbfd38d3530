#pragma once

#include "gamedata/design/text_table.h"
#include "gamedata/economy/loot_item.h"

namespace gamedata {

struct RankInfo {
    static void Describe(TypeBuilder<RankInfo>& type);

    uint8_t Id = 0;
    std::string LocalizeNameKey;
    uint32_t RankPoints = 0;  // needed to reach it
    int8_t DefeatPoints = 0;  // also for leaving
    int8_t WinPoints = 0;
    LootItem Reward;
};

/// The ranks, lowest first.
class RanksInfo {
public:
    static constexpr int RanksCount = 14;
    static constexpr uint32_t MaxSkillPoints = 65000;

    static void Describe(TypeBuilder<RanksInfo>& type);

    const std::vector<RankInfo>& Ranks() const { return _ranks; }
    const RankInfo& operator[](uint32_t rank) const { return _ranks.at(rank); }
    /// A rank beyond the last needs what the last needs.
    uint32_t GetRankPoints(uint32_t rank) const;
    uint8_t GetRank(uint32_t rankPoints) const;
    const std::string& GetRankName(uint32_t rank) const { return (*this)[rank].LocalizeNameKey; }

    /// What the design tools do to a record.
    struct Internal {
        /// Replaces the ranks by those of the designers' sheet, given column by column.
        static void FillRawData(RanksInfo& info, const TextTable& columns);
    };

private:
    std::vector<RankInfo> _ranks{RanksCount};
};

}  // namespace gamedata
