#pragma once

#include <map>

#include "gamedata/ids/entity_type.h"
#include "lobby_ui/layer.h"
#include "ui/binding/bindable_behaviour.h"

namespace gamedata {
class MatchInfo;
}

namespace lobby_ui {

class MatchSettingViewModel;

/// The challenges on one map, or on all of them, shown one at a time. Each map remembers its choice for the run.
class GlobalMapWindow_MatchTab final : public APropertyBindableBehaviour {
public:
    /// What every match tab keeps for the rest of the run.
    struct ProcessWide {
        /// The index of the chosen match in each map's list, by the map's element number (a tab of all maps counts
        /// as element 0).
        std::map<uint8_t, uint8_t> _selectedMatchIndexPerMapId;
    };

    static void Describe(TypeBuilder<GlobalMapWindow_MatchTab>& type);
    static ProcessWide& Shared();

    /// No map stands for all maps.
    void SetupMap(EntityType mapType, uint8_t level, bool showOnlyCompatible);
    /// Ignores a match that is not listed.
    void SelectMatch(EntityType matchId);
    void ChangeMatchButton(int direction);
    Task<> OnPlayButtonClick();

    /// Null while the list is empty.
    /// As of the last rebind.
    const MatchInfo* SelectedMatch() const { return _selectedMatch; }
    int SelectedMatchIndex() const;
    const std::vector<const MatchInfo*>& Matches() const { return _matches; }
    int MatchesCount() const { return static_cast<int>(_matches.size()); }
    MatchSettingViewModel& ViewModel() const;

    void MakeBindReadyAndRebindAll() override;

    Signal<const MatchInfo&> Selected;

private:
    Handle<MatchSettingViewModel> _battleVariantViewModel;
    Handle<MatchSettingViewModel> _battleVariantViewModel2;

    EntityType _mapType;
    uint8_t _level = 0;
    std::vector<const MatchInfo*> _matches;
    const MatchInfo* _selectedMatch = nullptr;
};

}  // namespace lobby_ui
