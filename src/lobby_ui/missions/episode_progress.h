#pragma once

#include "gamedata/ids/entity_type.h"
#include "lobby_ui/layer.h"
#include "ui/windows/ui_window.h"

namespace gamedata {
class MatchGroupInfo;
class MatchInfo;
}  // namespace gamedata
namespace lobby_service {
class MatchStore;
}

namespace lobby_ui {

/// How far a player has come in one PvE episode. A flag is a goal of a mission.
struct EpisodeProgress {
    enum class ERewardsState : int32_t { Nothing, AllMissions, AllFlags };

    static EpisodeProgress Of(const MatchGroupInfo& episode, const MatchStore& matches);
    /// That of the cached profile.
    static EpisodeProgress Of(const MatchGroupInfo& episode);

    bool AllFlags() const { return FlagsDone >= FlagsCount; }
    // An episode without goals would otherwise fill its bar with a value that is not a number.
    float Share() const { return FlagsCount == 0 ? 0 : static_cast<float>(FlagsDone) / static_cast<float>(FlagsCount); }
    /// The reward that can be claimed now.
    ERewardsState RewardsState() const;

    int FlagsDone = 0;
    int FlagsCount = 0;
    int RewardsTaken = 0;
    bool AllMissions = false;
};

std::string EpisodeName(const MatchGroupInfo& episode);

/// Claims the episode's next reward, and ends once `window` is back on view after showing the loot.
Task<bool> ClaimEpisodeReward(EntityType episode, WindowHandle window);

int PveEnergy();
int PveEnergyCap();

template <class Model>
void DescribeEnergy(TypeBuilder<Model>& type) {
    type.Bindable("Energy", [](const Model&) { return PveEnergy(); })
        .Bindable("EnergyCap", [](const Model&) { return PveEnergyCap(); })
        .Bindable("EnergyAmountN", [](const Model&) { return static_cast<float>(PveEnergy()) / PveEnergyCap(); });
}

}  // namespace lobby_ui
