#pragma once

#include "engine/canvas/graphics/sprite.h"
#include "engine/types/type_builder.h"
#include "gamedata/rewards/activity_rewards.h"
#include "lobby_service/matches/score_item.h"
#include "lobby_ui/layer.h"
#include "ui/binding/collection.h"
#include "ui/binding/data_store.h"

namespace lobby_ui {

/// "Top 10%", "Place 3", or the league's own name.
std::string LeagueName(const ScoreGroup& league);

/// Where the player stands on one board, as the compact board and the window show it.
struct Standing {
    /// Describes these members on a view model whose `standing`, a member or a method, gives its standing.
    template <auto standing, class Model>
    static void AddTo(TypeBuilder<Model>& type) {
        type.Bindable("IsMeHaveLeague",
                      [](const Model& model) { return std::invoke(standing, model).League() != nullptr; })
            .Bindable("MyGroupIcon", [](const Model& model) { return std::invoke(standing, model).MyGroupIcon(); })
            .Bindable("MyGroupName", [](const Model& model) { return std::invoke(standing, model).MyGroupName(); })
            .Bindable("MyReward", [](const Model& model) { return std::invoke(standing, model).MyReward(); })
            .Bindable("MyPlace", [](const Model& model) { return std::invoke(standing, model).MyPlace(); })
            .Bindable("MyScore", [](const Model& model) { return std::invoke(standing, model).MyScore(); })
            .Bindable("FirstLeagueScoreLeft",
                      [](const Model& model) { return std::invoke(standing, model).FirstLeagueScoreLeft(); });
    }

    /// The best league reached, or null. An empty entry reaches none, and one without a place only those by score.
    const ScoreGroup* League() const;
    Sprite MyGroupIcon() const;
    std::string MyGroupName() const { return League() ? LeagueName(*League()) : ""; }
    std::string MyReward() const { return League() ? League()->ValueString() : kNoFigure; }
    std::string MyPlace() const { return Result.Me.IsEmpty() ? kNoFigure : std::to_string(Result.Me.Place); }
    std::string MyScore() const { return Result.Me.IsEmpty() ? kNoFigure : std::to_string(Result.Me.Score); }
    /// What the lowest league asks.
    float FirstLeagueScore() const { return Board && !Board->Rewards.empty() ? Board->Rewards.back().Value : 0; }
    TextParams FirstLeagueScoreLeft() const { return {Result.Me.Score, FirstLeagueScore()}; }
    /// Shows the player's overlay row, filled as the own row, while the player has a place from 1 to `lastPlace`.
    void ShowMyRecord(BindableDataStore& myRecord, int lastPlace = INT_MAX) const;
    /// Fills one row of the scores. The player's own is the one with the player's score and time; the overlay row
    /// of the player, where there is one, follows it.
    static void FillScoreRow(BindableDataStore& row, const ScoreItem& score, const ScoreItem& me,
                             const Handle<BindableDataStore>& myRecord);

    static constexpr const char* kNoFigure = "--";

    const LeaderboardReward* Board = nullptr;
    ScoreResult Result;
};

}  // namespace lobby_ui
