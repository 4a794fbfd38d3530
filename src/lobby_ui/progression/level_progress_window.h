#pragma once

#include "gamedata/matches/battle_match_setting.h"
#include "lobby_ui/events/card_strip_window.h"
#include "lobby_ui/match_cards/match_readiness.h"
#include "lobby_ui/progression/player_progression.h"
#include "lobby_ui/shell/window_header.h"

namespace lobby_ui {

class RewardViewModel;

/// One level of the player's path: the health and box that it brings, what it opens, and how the equipped rifle
/// stands against the best one that the level allows.
class LevelProgressViewModel final : public APropertyBindableBehaviour {
public:
    enum class EGameDifficulty : uint8_t { Easy, Normal, Hard };

    static constexpr size_t kUnlockPlaces = 5;
    // The text keys of the difficulties, as match cards write them.
    static constexpr std::string_view DifficultyModeEasy = "Common/MatchCards/Easy";
    static constexpr std::string_view DifficultyModeNormal = "Common/MatchCards/Normal";
    static constexpr std::string_view DifficultyModeHard = "Common/MatchCards/Hard";
    // The rest of a match card's text keys; the level card names no match, so nothing shows them.
    static constexpr std::string_view FarShootingLine = "Lobby/MatchCards/FarShootingLine";
    static constexpr std::string_view NearShootingLine = "Lobby/MatchCards/NearShootingLine";
    static constexpr std::string_view CustomShootingLine = "Lobby/MatchCards/CustomShootingLine";
    static constexpr std::string_view TwoShootingLine = "Lobby/MatchCards/TwoShootingLines";
    static constexpr std::string_view Wind = "Lobby/MatchCards/Wind";
    static constexpr std::string_view Duration = "Lobby/MatchCards/Duration";
    static constexpr std::string_view ScoreMultiplier = "Lobby/MatchCards/ScoreMultiplier";

    static void Describe(TypeBuilder<LevelProgressViewModel>& type);

    void Setup(const UnlockTable::value_type& level);

    int Level() const { return _level; }
    /// Which of the five unlock places each item takes, by the number of items; the rest are hidden.
    static std::vector<size_t> UnlockPlaces(size_t count);
    static LoadoutFigure DamagePerSecond();
    /// The name of a difficulty, as match cards write it; empty for any other value.
    static std::string GetLocalizedComplexity(EGameDifficulty difficulty);

    // What a match card shows of its match. A level card is given none, so these describe an empty setting.
    std::string BattleComplexity() const;
    uint8_t DifficultyState() const;
    std::string MapName() const;
    /// "-" offline.
    std::string OnlineCount() const;
    /// Megabytes; 0 before a size is known.
    int64_t ContentSize() const;
    int64_t LoadedSize() const;
    int PrecentComplete() const;
    Task<> OnLoadButtonClick();

private:
    Handle<RewardViewModel> _health;
    Handle<RewardViewModel> _box;
    std::vector<Handle<UnlockItemViewModel>> _unlockItemViewModels;

    uint8_t _level = 0;
    // A match card's own, which nothing fills here.
    BattleMatchSetting _battleVariant;
    int64_t _downloadSize = -1;  // bytes; -1 while unknown
    float _downloadProgress = 0;
    Task<> _downloadOperation;
    int _conditionRewardIndex = 0;
    float _fakeOnlineWeight = 0;
};

/// The player's path through the levels, one card a level that opens something, in tiers.
class LevelProgressWindow final : public CardStripWindow {
public:
    static void Describe(TypeBuilder<LevelProgressWindow>& type);

    /// Opens over the current window, with the group as its history data. The scene calls it: no code keeps an opener.
    WindowHandle Open(const MatchGroupInfo* matchGroup);

    /// "EXP: 2500/10000", of the current level.
    static std::string Experience();
    /// Of the current level, from 0 to 100; full at the last level.
    static int LevelProgressPercent();
    /// The same share, from 0 to 1.
    static float SliderLevelProgress() { return WindowHeaderViewModel::PlayerXpDeltaNorm(); }

private:
    Collection Cards() override;
    bool& ScrollToEvent() override;
};

}  // namespace lobby_ui
