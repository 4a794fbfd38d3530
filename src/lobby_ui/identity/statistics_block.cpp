/*
 * Reads the cached profile's statistics and turns them into the texts and the icon that the
 * bindings show.
 */
#include "lobby_ui/identity/statistics_block.h"

#include "gamedata/progression/ranks_info.h"
#include "lobby_ui/assets/ui_info.h"
#include "net/game/game.h"

namespace lobby_ui {

const StatsStore& StatisticsBlock::Stats() {
    return Game::ProfileCache().Stats();
}

std::string StatisticsBlock::Percent(float share) {
    // The share is a fraction of one, so 0.5 becomes 50%.
    return Format("{0:00}%", share * 100);
}

std::string StatisticsBlock::RankName(uint8_t rank) {
    return Game::LocalizerFunc(Game::Info().Ranks().GetRankName(rank));
}

Sprite StatisticsBlock::RankIcon() {
    return UIInfo::Current().GetRankIcon(Stats().Rank());
}

}  // namespace lobby_ui
