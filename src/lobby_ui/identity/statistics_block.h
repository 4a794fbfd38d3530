/*
 * Adds one shared set of statistics bindings to the type description of a window. The window calls
 * AddTo from its own Describe, and the getters ignore the window they are given and read the
 * cached profile instead. Windows therefore hold no copy of these figures and need a rebind to
 * show new ones.
 */
#pragma once

#include "engine/canvas/graphics/sprite.h"
#include "engine/types/type_builder.h"
#include "gamedata/records/stats_store.h"
#include "lobby_ui/layer.h"

namespace lobby_ui {

/// The cached profile's battle statistics, as every window that lists them shows them.
struct StatisticsBlock {
    template <class Window>
    static void AddTo(TypeBuilder<Window>& type) {
        // Rank 0 means that the player has no rank: HaveRank is then false, while RankName and
        // RankIcon are still bound.
        type.Bindable("KillPerDie", [](const Window&) { return Stats().KillPerDie(); })
            .Bindable("BestWinSerie", [](const Window&) { return Stats().MaxVictorySeries; })
            .Bindable("WinPercent", [](const Window&) { return Percent(Stats().WinPercent()); })
            .Bindable("HeadshotPercentPerBattle", [](const Window&) { return Percent(Stats().HeadshotPercent()); })
            .Bindable("KillsPerBattle", [](const Window&) { return Stats().MaxFragCount; })
            .Bindable("BestKillSerie", [](const Window&) { return Stats().MaxKillSeries; })
            .Bindable("AverageAccuracy", [](const Window&) { return Percent(Stats().AverageAccuracy()); })
            .Bindable("MaxScorePerBattle", [](const Window&) { return Stats().MaxScoreInBattle; })
            .Bindable("RankName", [](const Window&) { return RankName(Stats().Rank()); })
            .Bindable("HaveRank", [](const Window&) { return Stats().Rank() != 0; })
            .Bindable("RankIcon", &RankIcon);
    }

    static const StatsStore& Stats();
    static std::string Percent(float share);
    static std::string RankName(uint8_t rank);
    static Sprite RankIcon();
};

}  // namespace lobby_ui
