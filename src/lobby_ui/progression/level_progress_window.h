#pragma once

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

    static void Describe(TypeBuilder<LevelProgressViewModel>& type);

    void Setup(const UnlockTable::value_type& level);

    int Level() const { return _level; }
    /// Which of the five unlock places each item takes, by the number of items; the rest are hidden.
    static std::vector<size_t> UnlockPlaces(size_t count);
    static LoadoutFigure DamagePerSecond();
    /// The name of a difficulty, as match cards write it; empty for any other value.
    static std::string GetLocalizedComplexity(EGameDifficulty difficulty);

private:
    Handle<RewardViewModel> _health;
    Handle<RewardViewModel> _box;
    std::vector<Handle<UnlockItemViewModel>> _unlockItemViewModels;

    uint8_t _level = 0;
};

/// The player's path through the levels, one card a level that opens something, in tiers.
class LevelProgressWindow final : public CardStripWindow {
public:
    static void Describe(TypeBuilder<LevelProgressWindow>& type);

    /// "EXP: 2500/10000", of the current level.
    static std::string Experience();
    /// Of the current level, from 0 to 100; full at the last level.
    static int LevelProgressPercent();
    /// The same share, from 0 to 1.
    static float SliderLevelProgress() { return WindowHeaderViewModel::PlayerXpDeltaNorm(); }

private:
    Collection Cards() override;
};

}  // namespace lobby_ui
