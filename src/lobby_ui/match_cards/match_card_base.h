#pragma once

#include "engine/canvas/graphics/sprite.h"
#include "engine/scene/instantiate.h"
#include "gamedata/matches/battle_match_setting.h"
#include "lobby_ui/match_cards/match_readiness.h"
#include "ui/binding/data_store.h"

namespace lobby_ui {

/// What a card may say of a match's rules.
enum class EMatchCardCondition : uint8_t {
    Mode,
    Intencity,
    Players,
    NearShootLine,
    FarShootLine,
    TwoShootingLines,
    Wind,
    Duration,
    CustomShootLine,
    ScoreMultiplier,
    LastStandLives,
};

/// The match in the variant that the lobby lists for a player of that level.
BattleMatchSetting VariantForLevel(const MatchInfo& match, uint8_t level);

/// "05:10:00", or from one day on "3 days".
std::string ResetTimeText(TimeSpan left, const std::string& daysKey = "Common/Dict/Days");

/// What the full and the compact match card share: the match's rules, and the player's figures against its advice.
/// A card is not ready for binding until it has been given a match.
class MatchCardBase : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<MatchCardBase>& type);

    MatchCardBase() { MakeBindUnready(); }

    EntityType MatchId() const { return _matchId; }
    const MatchInfo& Match() const { return _matchId.RequiredInfo<MatchInfo>(); }
    const BattleMatchSetting& MatchSettings() const { return _matchSetting; }

    std::string MapName() const;
    std::string GameMode() const;
    std::string GameModeDescL10NKey() const;
    Sprite GameModeIcon() const;
    /// "4x4", or "6" for everyone against everyone.
    std::string Players() const;
    std::string ShootingLineText() const { return ConditionText(LineCondition()); }
    bool IsWind() const;
    int LastStandLives() const;
    int LockedLevel() const { return Match().LevelLock(); }
    bool HaveLeaderboard() const { return Match().HaveLeaderboard(); }
    bool IsShowOnlineCounter() const;
    bool IsAltAppearanceMode() const { return MapAppearance() != EMapAppearance::Day; }
    virtual EMapAppearance MapAppearance() const = 0;
    virtual LoadoutFigures Figures() const = 0;

    std::string ConditionText(EMatchCardCondition condition) const;
    /// Opens the match's leaderboard, or else its goals.
    void OnRewardsButtonClick();

    void MakeBindReadyAndRebindAll() override;

    // Text keys.
    std::string FarShootingLine = "Lobby/MatchCards/FarShootingLine";
    std::string NearShootingLine = "Lobby/MatchCards/NearShootingLine";
    std::string CustomShootingLine = "Lobby/MatchCards/CustomShootingLine";
    std::string TwoShootingLine = "Lobby/MatchCards/TwoShootingLines";
    std::string Wind = "Lobby/MatchCards/Wind";
    std::string Duration = "Lobby/MatchCards/Duration";
    std::string ScoreMultiplier = "Lobby/MatchCards/ScoreMultiplier";

protected:
    virtual std::vector<EMatchCardCondition> ConditionsEnumerator() const = 0;

    void ShowMatch(EntityType matchId, const BattleMatchSetting& variant);
    EMatchCardCondition LineCondition() const;
    /// The catalogue's picture for the card's appearance.
    Sprite CataloguePicture() const;

    /// "Description", "Icon" (the condition's number) and "IconMode" of one condition's widget.
    void SetupMatchCondition(BindableDataStore& widget, EMatchCardCondition condition) const;
    /// How the card fills its condition widgets.
    virtual void ConditionsSetup(BindableDataStore& widget, EMatchCardCondition condition) const {
        SetupMatchCondition(widget, condition);
    }

private:
    EntityType _matchId;
    BattleMatchSetting _matchSetting;
    Handle<Object> _conditionContainer;
    ObjectTemplate _conditionPrefab;
};

}  // namespace lobby_ui
