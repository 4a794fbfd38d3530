#pragma once

#include "lobby_ui/missions/episode_progress.h"

namespace engine {
class Image;
}
namespace ui {
class BindableDataStore;
class CustomScrollRect;
}  // namespace ui

namespace lobby_ui {

class PveMatchesWindow;

/// The PvE episodes by tier, with their progress and rewards, above the missions of the selected one.
class PveEpisodesWindow final : public UIWindow {
public:
    /// With no episode, or no data at all, the window goes to where the player has got.
    struct Data {
        bool operator==(const Data&) const = default;

        const MatchGroupInfo* Episode = nullptr;
        int SelectedIndex = -1;
        bool Animate = false;
        bool IsCoreGame = false;
    };

    static void Describe(TypeBuilder<PveEpisodesWindow>& type);

    void SelectEpisode(const MatchGroupInfo& item, int firstSelectedMatchIndex, bool animate);
    bool IsEpisodeClaim() const;
    void CollectRewardSelected() { Spawn(ClaimNextReward(_selectedEpisode, _selectedEpisodeStore)); }
    void CollectReward(Object* claimButtonGo);

    void Awake() override;
    void Show(bool fromHistory) override;
    void MakeBindReadyAndRebindAll() override;

private:
    void SelectWhereThePlayerIs();
    /// One tier group a frame; a newer build takes the place of one that has not finished.
    void SetupEpisodes();
    Task<> BuildEpisodes();
    void SetupEpisode(BindableDataStore& card, const MatchGroupInfo& episode);
    void OnEpisodeClick(const MatchGroupInfo& episode);
    /// Where the view stands with the episode's card in it.
    static int ScrollOffsetOf(const MatchGroupInfo& episode);
    Task<> ScrollAsyncTo(int scrollOffset, float delay);
    Task<> ClaimNextReward(const MatchGroupInfo* episode, Handle<BindableDataStore> store);

    Handle<CustomScrollRect> _episodesScroll;
    ObjectTemplate _groupPrefab;
    ObjectTemplate _episodePrefab;
    Handle<Object> _tiersButtonsContainer;
    ObjectTemplate _tierButtonPrefab;  // no tier buttons are made from it
    Handle<PveMatchesWindow> _pveMatches;
    Handle<Image> _back;
    bool _matchesInline = true;

    bool _isCoreGame = false;
    int _forceScrollAtGroup = 0;  // the tier group that the next build brings into view; -1 once done
    const MatchGroupInfo* _selectedEpisode = nullptr;
    const MatchGroupInfo* _selectedPrevEpisode = nullptr;
    Handle<BindableDataStore> _selectedEpisodeStore;  // the card of the selected episode in the last build
    Task<> _episodesBuild;
};

}  // namespace lobby_ui
