/*
 * Works out where the player stands on one board and fills the score rows from the board and its
 * last result. The icon here and the name and reward in the header all go through League(), so
 * they agree on one league. The list rows and the player's overlay row share FillRow and so carry
 * the same keys.
 */
#include "lobby_ui/leaderboards/standing.h"

#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/widgets/transform_link.h"
#include "net/game/game.h"
#include "ui/binding/data_store.h"

namespace lobby_ui {

std::string LeagueName(const ScoreGroup& league) {
    if (league.Type == EScoreGroup::TopPercent) return Format("Top {0}%", league.Value);
    if (league.Type == EScoreGroup::TopPlace) return Format("Place {0}", league.Value);
    return league.NameLocalizationKey.empty() ? "" : Game::LocalizerFunc(league.NameLocalizationKey);
}

const ScoreGroup* Standing::League() const {
    const ScoreItem& me = Result.Me;
    if (!Board || me.IsEmpty()) return nullptr;
    // A place of 0 is no place: the place and share rules would rank an entry without one at the top.
    if (me.Place > 0) return Board->GetReachedGroup(me.Score, me.Place, Result.TotalScores);
    // The first threshold met wins, so this gives the best league only while Rewards runs from
    // highest to lowest: with 300, 200 and 100, a score of 250 returns the league of 200.
    for (const ScoreGroup& league : Board->Rewards) {
        if (league.Type == EScoreGroup::Score && static_cast<float>(me.Score) >= league.Value) return &league;
    }
    return nullptr;
}

Sprite Standing::MyGroupIcon() const {
    if (Result.Me.IsEmpty()) return {};
    return UIInfo::Current().GetLeagueIcon(League() ? League()->LeagueImage : ELeagueImage::None);
}

namespace {

/// The player's overlay row shows the profile's nickname; a row of the list shows its own.
void FillRow(BindableDataStore& row, const ScoreItem& score, bool overlay) {
    row.SetValue("MyScore", overlay);
    row.SetValue("Place", score.Place);
    row.SetValue("Score", score.Score);
    row.SetValue("Nick", overlay ? Game::ProfileCache().NickName() : score.Nick);
    row.SetValue("KD", score.KD());
    row.SetValue("Kills", score.Kills);
    row.SetValue("Headshots", score.Deaths);  // layouts know the deaths by this key
}

}  // namespace

void Standing::FillScoreRow(BindableDataStore& row, const ScoreItem& score, const ScoreItem& me,
                            const Handle<BindableDataStore>& myRecord) {
    row.MainObject = score;
    FillRow(row, score, false);
    const bool mine = score.Score == me.Score && score.Time == me.Time;
    if (!mine || !myRecord) return;
    // The link takes the list row's own object as its origin, which is how the overlay follows it.
    if (auto* link = myRecord->Owner().Get<TransformLink>()) link->SetOrigin(&row.Owner());
}

void Standing::ShowMyRecord(BindableDataStore& myRecord, int lastPlace) const {
    const ScoreItem& me = Result.Me;
    const bool shown = !me.IsEmpty() && me.Place > 0 && me.Place <= lastPlace;
    myRecord.Owner().SetActive(shown);
    // A hidden row returns before it is filled and keeps its former values.
    if (!shown) return;
    myRecord.MainObject = Result;
    FillRow(myRecord, me, true);
    myRecord.MakeBindReadyAndRebindAll();
}

}  // namespace lobby_ui
