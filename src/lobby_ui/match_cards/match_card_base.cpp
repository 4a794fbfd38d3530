/*
 * Supplies the texts, icons and figures that the full and the compact match card bind to, and
 * fills one widget for each rule a card lists. A derived card hands its match and variant to
 * ShowMatch, which stores them and then binds everything. Until then the card stays unready,
 * because most getters look up the match or its setting. Through virtual calls the derived class
 * decides which conditions are listed, which appearance is shown and how the figures are reckoned.
 */
#include "lobby_ui/match_cards/match_card_base.h"

#include "engine/text/strings.h"
#include "engine/types/editor_attributes.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/badges/notification_keys.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "ui/panels/items_panel.h"

namespace lobby_ui {
namespace {

// Binds one figure under three names. The member pointer is a template argument, so the lambdas
// capture nothing, and Figures() is virtual, so the same bindings give each kind of card its own
// figures. They are reckoned anew on each read.
template <LoadoutFigure LoadoutFigures::* figure>
void DescribeFigure(TypeBuilder<MatchCardBase>& type, std::string_view value, std::string_view recommended,
                    std::string_view state) {
    type.Bindable(value, [](const MatchCardBase& card) { return (card.Figures().*figure).Value; })
        .Bindable(recommended, [](const MatchCardBase& card) { return (card.Figures().*figure).Recommended; })
        .Bindable(state, [](const MatchCardBase& card) { return (card.Figures().*figure).ColorState(); });
}

// A key without a translation yields an empty string, so a condition still shows its numbers when
// its label is missing.
std::string TextOrEmpty(const std::string& key) {
    return Game::LocalizerTryGetFunc(key).value_or("");
}

}  // namespace

// The level chooses only the setting's index. The appearance is day for every level; a card that
// follows the environment works out its own in MapAppearance().
BattleMatchSetting VariantForLevel(const MatchInfo& match, uint8_t level) {
    return {match.Type(), match.GetMatchSettingIndexForLevel(level), EMapAppearance::Day};
}

std::string ResetTimeText(TimeSpan left, const std::string& daysKey) {
    // A renewal that is due or past reads as zero, so a negative span is never formatted.
    if (left.TotalSeconds() <= 0) return "0 00:00:00";
    // Only whole days are shown and the rest is cut off: 2 days and 23 hours read as 2.
    if (left > TimeSpan::FromDays(1)) return Format("{0} {1}", left.Days(), ToLower(Game::LocalizerFunc(daysKey)));
    return left.ToString("hh\\:mm\\:ss");  // exactly one day reads 00:00:00, the moment of the renewal
}

void MatchCardBase::Describe(TypeBuilder<MatchCardBase>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_conditionContainer", &MatchCardBase::_conditionContainer)
        .Field("_conditionPrefab", &MatchCardBase::_conditionPrefab)
        .Field("FarShootingLine", &MatchCardBase::FarShootingLine)
        .Field("NearShootingLine", &MatchCardBase::NearShootingLine)
        .Field("CustomShootingLine", &MatchCardBase::CustomShootingLine)
        .Field("TwoShootingLine", &MatchCardBase::TwoShootingLine)
        .Field("Wind", &MatchCardBase::Wind)
        .Field("Duration", &MatchCardBase::Duration)
        .Field("ScoreMultiplier", &MatchCardBase::ScoreMultiplier)
        .Bindable("MapName", &MatchCardBase::MapName)
        .Bindable("GameMode", &MatchCardBase::GameMode)
        .Bindable("BattleComplexity", &MatchCardBase::GameMode)
        .Bindable("GameModeIcon", &MatchCardBase::GameModeIcon)
        .Bindable("Players", &MatchCardBase::Players)
        .Bindable("ShootingLineText", &MatchCardBase::ShootingLineText)
        .Bindable("IsWind", &MatchCardBase::IsWind)
        .Bindable("LastStandLives", &MatchCardBase::LastStandLives)
        .Bindable("LockedLevel", &MatchCardBase::LockedLevel)
        .Bindable("HaveLeaderboard", &MatchCardBase::HaveLeaderboard)
        .Bindable("IsShowOnlineCounter", &MatchCardBase::IsShowOnlineCounter)
        .Bindable("BattleVariantNotificationKey",
                  [](const MatchCardBase& card) { return Boxed(MatchSettingNotificationKey(card.MatchSettings())); })
        .Bindable("IsAltAppearanceMode", &MatchCardBase::IsAltAppearanceMode)
        .Bindable("MapAppearance", &MatchCardBase::MapAppearance)
        .Bindable("AltAppearanceModeTimer", [](const MatchCardBase&) { return std::string("00:00"); })
        .Callable("OnRewardsButtonClick", &MatchCardBase::OnRewardsButtonClick);
    DescribeFigure<&LoadoutFigures::Armor>(type, "ArmorValue", "RecommendedArmor", "RecommendedArmorColorState");
    DescribeFigure<&LoadoutFigures::Damage>(type, "DamageValue", "RecommendedDamage", "RecommendedDamageColorState");
    DescribeFigure<&LoadoutFigures::DamagePerSecond>(type, "DamagePerSecond", "RecommendedDamagePerSecond",
                                                     "RecommendedDamagePerSecondColorState");
    DescribeFigure<&LoadoutFigures::Zoom>(type, "Zoom", "RecommendedZoom", "RecommendedZoomColorState");
    DescribeFigure<&LoadoutFigures::Range>(type, "Range", "RecommendedRange", "RecommendedRangeColorState");
}

void MatchCardBase::ShowMatch(EntityType matchId, const BattleMatchSetting& variant) {
    // Both fields must be set before the rebind, since the getters it triggers read them. A second
    // call with another match replaces the first and refills the conditions.
    _matchId = matchId;
    _matchSetting = variant;
    MakeBindReadyAndRebindAll();
}

void MatchCardBase::MakeBindReadyAndRebindAll() {
    // Keeps the constructor's unready state until a match is set; binding earlier would make the
    // getters look up the info of no entity.
    if (_matchId.IsNone()) return;
    APropertyBindableBehaviour::MakeBindReadyAndRebindAll();
    // The condition list is optional: a card laid out without a container still binds its
    // properties.
    if (!_conditionContainer) return;
    AnItemsPanel::RefillItems<BindableDataStore>(
        _conditionContainer, _conditionPrefab, ConditionsEnumerator(),
        [this](BindableDataStore& widget, EMatchCardCondition condition) { ConditionsSetup(widget, condition); });
}

std::string MatchCardBase::MapName() const {
    return Game::LocalizerFunc(_matchSetting.MapId().LocalizeNameKey());
}

std::string MatchCardBase::GameMode() const {
    return Game::LocalizerFunc(GetNameLocalizationKey(_matchSetting.Mode()));
}

std::string MatchCardBase::GameModeDescL10NKey() const {
    return GetDescriptionLocalizationKey(_matchSetting.Mode());
}

Sprite MatchCardBase::GameModeIcon() const {
    return UIInfo::Current().GetGameModeIcon(_matchSetting.Mode());
}

std::string MatchCardBase::Players() const {
    // An enumerator cannot begin with a digit, so its name carries one leading character, which is
    // dropped to leave "4x4". The name must not be empty, or substr throws.
    return EnumName(_matchSetting.Players()).substr(1);
}

bool MatchCardBase::IsWind() const {
    // The lower bound decides: a range of 2 to 5 counts as wind, one of 0 to 5 does not.
    return _matchSetting.GetMatchSetting().Wind.Min() > 0;
}

int MatchCardBase::LastStandLives() const {
    // Matches without this extension have 0 lives, which callers take to mean that the match is no
    // last stand.
    const auto* lastStand = Match().ExtAs<MatchInfoExtLastStand>();
    return lastStand ? lastStand->LifesCount : 0;
}

bool MatchCardBase::IsShowOnlineCounter() const {
    return !IsOffline();
}

Sprite MatchCardBase::CataloguePicture() const {
    return UIInfo::Current().GetMatchIcon(IsAltAppearanceMode() ? Match().AltAppearanceMatchImage()
                                                                : Match().MatchImage());
}

EMatchCardCondition MatchCardBase::LineCondition() const {
    // The R and B values of a line are treated alike; only near, far or both matters. Any other
    // value falls to the custom line, whose text has no distances.
    switch (_matchSetting.LinesTeamR()) {
        case EShootingLine::RNear:
        case EShootingLine::BNear: return EMatchCardCondition::NearShootLine;
        case EShootingLine::RFar:
        case EShootingLine::BFar: return EMatchCardCondition::FarShootLine;
        case EShootingLine::RNearFar:
        case EShootingLine::BNearFar: return EMatchCardCondition::TwoShootingLines;
        default: return EMatchCardCondition::CustomShootLine;
    }
}

std::string MatchCardBase::ConditionText(EMatchCardCondition condition) const {
    // Looked up for every condition, so the variant's map must have its info even when the text
    // asked for names no distance.
    const MapInfo& map = _matchSetting.MapId().RequiredInfo<MapInfo>();
    const RangeInt near = map.NearLine_MinMaxDistances, far = map.FarLine_MinMaxDistances;
    const auto distances = [](const std::string& key, RangeInt from, RangeInt to) {
        return Format("{0} {1}-{2}m", TextOrEmpty(key), from.Min(), to.Max());
    };
    switch (condition) {
        case EMatchCardCondition::Mode: return GameMode();
        case EMatchCardCondition::Intencity:
            return Game::LocalizerFunc(GetNameLocalizationKey(_matchSetting.Intencity()));
        case EMatchCardCondition::Players: return Players();
        case EMatchCardCondition::NearShootLine: return distances(NearShootingLine, near, near);
        case EMatchCardCondition::FarShootLine: return distances(FarShootingLine, far, far);
        // Spans from the near line's minimum to the far line's maximum: 50-100 and 200-300 give
        // "50-300m".
        case EMatchCardCondition::TwoShootingLines: return distances(TwoShootingLine, near, far);
        case EMatchCardCondition::CustomShootLine: return TextOrEmpty(CustomShootingLine);
        case EMatchCardCondition::Wind: return TextOrEmpty(Wind);
        case EMatchCardCondition::Duration:
            return TimeSpan::FromSeconds(_matchSetting.Duration()).ToString("mm\\:ss") + " " + TextOrEmpty(Duration);
        case EMatchCardCondition::ScoreMultiplier:
            // The multiplier depends on the player's level and is shown with one decimal, so 2
            // reads "x2.0".
            return Format("{0}: x{1:0.0}", TextOrEmpty(ScoreMultiplier),
                          Match().GetMultipliers(PlayerLevel()).ScoreMultiplier);
        case EMatchCardCondition::LastStandLives: return Format("{0}", LastStandLives());
    }
    // Reached only by a value outside the enumeration. With no default case above, a compiler can
    // warn when a new condition lacks its text.
    return {};
}

void MatchCardBase::SetupMatchCondition(BindableDataStore& widget, EMatchCardCondition condition) const {
    widget.SetValue("Description", ConditionText(condition));
    // The widget gets the enumerator itself, so inserting one in the middle of EMatchCardCondition
    // shifts the icons of those after it.
    widget.SetValue("Icon", condition);
    // Other conditions leave "IconMode" unset here. The compact card writes it afterwards for each
    // of its conditions.
    if (condition == EMatchCardCondition::Mode) widget.SetValue("IconMode", GameModeIcon());
    if (condition == EMatchCardCondition::Intencity)
        widget.SetValue("IconMode", UIInfo::Current().GetIntencityIcon(_matchSetting.Intencity()));
}

void MatchCardBase::OnRewardsButtonClick() {
    MetaGameView* lobby = GameView::Meta();
    // Both windows belong to the lobby's view, so without one the click does nothing.
    if (!lobby) return;
    if (HaveLeaderboard()) {
        // HaveLeaderboard() must imply at least one board, since front() of an empty list is
        // undefined.
        lobby->LeaderboardsWindow().Open(Match().Rewards().Boards.front());
    } else {
        // The window keeps a pointer to this match and not a copy, so the match info must outlive
        // the window's use of it.
        lobby->MatchConditionWindow().Open(Match());
    }
}

}  // namespace lobby_ui
