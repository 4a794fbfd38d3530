/*
 * Looks up ranks by points and points by rank, and rebuilds the table from the designers' sheet; a
 * rank is its position in that table.
 */
#include "gamedata/progression/ranks_info.h"

#include "engine/text/parse.h"
#include "engine/text/strings.h"
#include "gamedata/design/clamped_at.h"

namespace gamedata {

uint32_t RanksInfo::GetRankPoints(uint32_t rank) const {
    return ClampedAt(_ranks, rank).RankPoints;
}

// Searches from the top, so with thresholds 0, 100 and 250, 120 points give rank 1; an empty table
// gives 0.
uint8_t RanksInfo::GetRank(uint32_t rankPoints) const {
    for (size_t rank = _ranks.size(); rank-- > 0;) {
        if (_ranks[rank].RankPoints <= rankPoints) return static_cast<uint8_t>(rank);
    }
    return 0;
}

void RanksInfo::Internal::FillRawData(RanksInfo& info, const TextTable& columns) {
    enum Column : size_t { kKey = 4, kPoints = 5, kWin = 17, kDefeat = 18 };
    constexpr size_t kFirstRow = 2;

    info._ranks.clear();
    const std::vector<std::string>& points = columns.at(kPoints);
    // Leaves out the last row too: of ten rows, 2 to 8 are read.
    for (size_t row = kFirstRow; row + 1 < columns[0].size(); ++row) {
        if (IsBlank(points.at(row))) continue;
        const auto change = [&](Column column) -> int8_t {
            const std::string& cell = columns.at(column).at(row);
            return cell.empty() ? 0 : Parse<int8_t>(cell);
        };
        // The id is the size before insertion, so blank rows leave no gap.
        info._ranks.push_back({.Id = static_cast<uint8_t>(info._ranks.size()),
                               .LocalizeNameKey = columns[kKey].at(row),
                               .RankPoints = Parse<uint16_t>(points[row]),
                               .DefeatPoints = change(kDefeat),
                               .WinPoints = change(kWin)});
    }
}

}  // namespace gamedata
