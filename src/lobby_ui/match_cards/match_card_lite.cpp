/*
 * Shows a match in brief, with figures for the player's level and a short list of conditions.
 * Setup fixes whether the card keeps its variant's appearance; otherwise Update follows the
 * environment and rebinds the card when that changes.
 */
#include "lobby_ui/match_cards/match_card_lite.h"

#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "lobby_ui/shell/lobby_game.h"

namespace lobby_ui {

void MatchSettingViewModelLite::Describe(TypeBuilder<MatchSettingViewModelLite>& type) {
    type.Base<MatchCardBase>()
        .Bindable("IsLock", &MatchSettingViewModelLite::IsLock)
        .Bindable("LocationImage", &MatchSettingViewModelLite::LocationImage);
}

void MatchSettingViewModelLite::Setup(EntityType matchId, const BattleMatchSetting& variant, float,
                                      bool lockEnvironment) {
    // Set before ShowMatch, because the binding it starts reads MapAppearance(), which depends on
    // this flag.
    _lockEnvironment = lockEnvironment;
    ShowMatch(matchId, variant);
}

bool MatchSettingViewModelLite::IsLock() const {
    // The required level itself is enough: with a lock of 5, level 4 is locked and level 5 is not.
    return PlayerLevel() < LockedLevel();
}

EMapAppearance MatchSettingViewModelLite::MapAppearance() const {
    if (_lockEnvironment) return MatchSettings().Appearance();
    return MatchSettings().GetMatchSetting().DayOnly ? EMapAppearance::Day : Game::MatchMakerCache().Environment();
}

void MatchSettingViewModelLite::Update() {
    if (_lockEnvironment || !ReadyForBind()) return;
    // Rebinds only on a change, since this runs on each update. The remembered value starts as
    // day, so a card first shown in another appearance is bound once more.
    if (std::exchange(_lastMapAppearance, MapAppearance()) != MapAppearance()) MakeBindReadyAndRebindAll();
}

std::vector<EMatchCardCondition> MatchSettingViewModelLite::ConditionsEnumerator() const {
    std::vector conditions{EMatchCardCondition::Mode, LineCondition(), EMatchCardCondition::Players};
    if (MatchSettings().Mode() == EGameMode::DeathMatchLastStand)
        conditions.push_back(EMatchCardCondition::LastStandLives);
    if (IsWind()) conditions.push_back(EMatchCardCondition::Wind);
    if (Game::Info().FeatureToggles().Match_CardConditions &&
        Match().GetMultipliers(PlayerLevel()).ScoreMultiplier > 0) {
        conditions.push_back(EMatchCardCondition::ScoreMultiplier);
    }
    return conditions;
}

void MatchSettingViewModelLite::ConditionsSetup(BindableDataStore& widget, EMatchCardCondition condition) const {
    SetupMatchCondition(widget, condition);
    widget.SetValue("IconMode", GameModeIcon());
}

}  // namespace lobby_ui
