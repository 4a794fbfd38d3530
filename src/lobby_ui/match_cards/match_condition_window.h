#pragma once

#include "engine/scene/instantiate.h"
#include "gamedata/matches/match_info.h"
#include "lobby_ui/layer.h"
#include "ui/binding/collection.h"
#include "ui/windows/ui_window.h"

namespace ui {
class BindableDataStore;
class CustomScrollRect;
}  // namespace ui

namespace lobby_ui {

class ConditionalRewardViewModel;

/// Pages through a match's goals, and can start the match.
class MatchConditionWindow final : public UIWindow {
public:
    struct Opener : OpenerBase<MatchConditionWindow> {
        WindowHandle Open(const MatchInfo& match) { return OpenerBase::Open(&match); }
    };

    static void Describe(TypeBuilder<MatchConditionWindow>& type);

    /// Also lays one indicator a page into the indicator panel, with "IsSelected" while its page is centred.
    Collection RewardConditions();
    bool IsOneRewardCondition() const { return PageCount() == 1; }
    bool LeftArrowActive() const { return _selectedVariant > 0; }
    bool RightArrowActive() const { return _selectedVariant < PageCount() - 1; }
    std::string NextResetTime() const;
    std::string XpMultiplier() const;
    std::string GloryMultiplier() const;
    int MapId() const { return Match().MapId().Element(); }

    /// The sign gives the direction.
    void ArrowButton(int value);
    void Play();

    void Awake() override;
    void Start() override;
    void Show(bool fromHistory) override;
    void Hide(bool toHistory) override;

private:
    const MatchInfo& Match() const {
        if (!_matchInfo) throw std::logic_error("The conditions window has no match");
        return *_matchInfo;
    }
    int PageCount() const { return static_cast<int>(Match().Rewards().GetRewards().size()); }
    void OnPageChanged(int page);
    /// Sets up the page of one goal, and lays its indicator into the indicator panel.
    void SetupConditionalRewardViewModel(ConditionalRewardViewModel& item, const MatchInfo& match, uint8_t goal);
    /// The indicator of the page at `position` reads "IsSelected" live.
    void ConditionIndicatorSetup(BindableDataStore& indicator, int position);

    Handle<CustomScrollRect> _scrollConditions;
    Handle<Object> _conditionsIndicatorPanel;
    ObjectTemplate _conditionsIndicatorPrefab;  // a BindableDataStore
    std::string _daysTextKey = "Common/Dict/Days";
    const MatchInfo* _matchInfo = nullptr;  // from the window's data
    int _selectedVariant = 0;
};

}  // namespace lobby_ui
