/*
 * Shows and hides the loading screen as the state manager reports progress. Each report goes
 * through OnProgressChanged, which compares the manager's loading flag with the object's own
 * active flag; only when they differ does it start or stop the tips, pick a picture and lay out
 * the contracts. Music and bindings are refreshed on each report. The tips run as a separate task,
 * which ends through its cancellation token.
 */
#include "boot/screens/loader_view.h"

#include "engine/frame/time.h"
#include "engine/random.h"
#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/quests/contract_view_model.h"
#include "scene/game/game_view.h"

namespace boot {
namespace {

const WorldStateEnterData& Entry() {
    return Game::StateManager().WorldData;
}

// The match's intensity is used directly as the contract group, so the numbers of the two must
// agree.
EQuestGroup EntryContractPack() {
    return static_cast<EQuestGroup>(Entry().MatchId.RequiredInfo<MatchInfo>().Intencity());
}

}  // namespace

void LoaderView::Describe(TypeBuilder<LoaderView>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_window", &LoaderView::_window)
        .Field("_image", &LoaderView::_image)
        .Field("_screen1", &LoaderView::_screen1)
        .Field("_screen2", &LoaderView::_screen2)
        .Field("_screen3", &LoaderView::_screen3)
        .Field("_contractViewEasy1", &LoaderView::_contractViewEasy1)
        .Field("_contractViewEasy2", &LoaderView::_contractViewEasy2)
        .Field("_contractViewMid1", &LoaderView::_contractViewMid1)
        .Field("_contractViewMid2", &LoaderView::_contractViewMid2)
        .Field("_contractViewHard1", &LoaderView::_contractViewHard1)
        .Field("_contractViewHard2", &LoaderView::_contractViewHard2)
        .Bindable("IsLoadKind",
                  [](const LoaderView& view, LoadKind kind) { return view._stateManager->CurrentLoadKind == kind; })
        .Bindable("MapName", [](const LoaderView&) { return Entry().MapName; })
        .Bindable("GameMode", [](const LoaderView&) { return Entry().PotentialGameMode; })
        .Bindable(
            "GameModeSprite",
            [](const LoaderView&) { return lobby_ui::UIInfo::Current().GetGameModeIcon(Entry().PotentialGameMode); })
        .Bindable("State", [](const LoaderView&) { return std::string(); })
        .Bindable("GameModeNameL10NKey", &LoaderView::GameModeNameL10NKey)
        .Bindable("GameModeDescL10NKey", &LoaderView::GameModeDescL10NKey)
        .Bindable("Progress", &LoaderView::Progress)
        .Bindable("ProgressPercent", &LoaderView::ProgressPercent)
        .Bindable("CurrentTipKey", &LoaderView::CurrentTipKey);
}

void LoaderView::Awake() {
    APropertyBindableBehaviour::Awake();
    _stateManager = &Game::StateManager();
    _stateManager->ProgressChanged.Connect(this, &LoaderView::OnProgressChanged);
    // The screen starts hidden, and OnProgressChanged brings it up with the first report of a
    // running load. The subscription above is therefore made before the object goes inactive.
    Owner().SetActive(false);
    if (_window) _window->SetActive(true);
}

void LoaderView::Update() {
    // RotateTips replaces the tip between progress reports and rebinds nothing itself, so the key
    // is refreshed here each frame.
    RebindProperty("CurrentTipKey");
}

bool LoaderView::IsBattle() const {
    return _stateManager->CurrentLoadKind == LoadKind::LoadCoreGame;
}

std::string LoaderView::GameModeNameL10NKey() const {
    return GetNameLocalizationKey(Entry().PotentialGameMode);
}

std::string LoaderView::GameModeDescL10NKey() const {
    return GetDescriptionLocalizationKey(Entry().PotentialGameMode);
}

void LoaderView::ShowContracts() {
    const std::array slots{_contractViewEasy1, _contractViewEasy2, _contractViewMid1,
                           _contractViewMid2,  _contractViewHard1, _contractViewHard2};
    // The parent is switched along with the slot, so whatever frames an unused slot disappears
    // too.
    const auto show = [](const lobby_ui::ContractViewModel& slot, bool shown) {
        slot.Owner().SetActive(shown);
        if (Object* parent = slot.Owner().Parent()) parent->SetActive(shown);
    };
    // All slots are hidden before the first is shown, so leftovers of the previous load vanish
    // even on the early return below, and no later hide can undo a show.
    for (const auto& slot : slots) {
        if (slot) show(*slot, false);
    }
    const PlayerProfile& profile = Game::ProfileCache();
    if (!IsBattle() || !Game::Info().Quests().CheckQuestsEnable(profile.Stats().MatchPlayed(), profile.Stats().Level()))
        return;
    const EQuestGroup pack = EntryContractPack();
    for (uint8_t index = 0; index < slots.size(); ++index) {
        // The slot's position is also the contract's index in the pack: _contractViewMid1 is slot
        // 2 and shows Items[2]. The entry is looked up before the slot is tested, so the pack is
        // read at 0 to 5 even where a slot is unset. Contracts that are inactive, or done and
        // waiting for their claim, leave their slot hidden.
        const QuestData& contract = profile.Quests()[pack].Items[index];
        if (!slots[index] || !contract.IsActive() || contract.IsDoneWaitClaim()) continue;
        show(*slots[index], true);
        slots[index]->Setup(nullptr, contract, pack, index);
    }
}

float LoaderView::Progress() const {
    // Before Awake has taken the manager, a binding that asks gets 0 here and an empty text from
    // ProgressPercent.
    return _stateManager ? _stateManager->OverallProgress() : 0;
}

std::string LoaderView::ProgressPercent() const {
    if (!_stateManager) return "";
    return Format("{0}%", RoundToInt(Progress() * 100));
}

void LoaderView::OnProgressChanged() {
    const bool isLoading = _stateManager->IsLoading();
    // True only on a change: loading while hidden, or idle while shown. Reports in the middle of a
    // load skip the block, so the tips and the picture stay.
    if (isLoading != Owner().ActiveSelf()) {
        _cancelTipsHandlerSource.Cancel();
        if (isLoading) {
            _showedTips.clear();
            _currentTip = {};
            // The old source has just been cancelled and its token would end the new rotation at
            // once, so a fresh one is needed before RotateTips is called.
            _cancelTipsHandlerSource = {};
            _tipRotation = RotateTips(_cancelTipsHandlerSource.Token());
            _tipRotation.LogErrors();
            // A chance of its own, from the clock: a draw from the game's stream would move every chance of the battle
            // that it loads, and a battle played again with the same seed would play otherwise.
            RandomStream picture(static_cast<uint64_t>(Time::UtcMilliseconds()));
            if (_image) _image->SetSprite(std::array{_screen1, _screen2, _screen3}.at(picture.Range(0, 3)));
            ShowContracts();
        }
        Owner().SetActive(isLoading);
        if (isLoading) MakeBindReadyAndRebindAll();
    }
    UpdateMusic();
    RebindAll();
}

void LoaderView::UpdateMusic() {
    const StateManager& states = *_stateManager;
    AudioPlaylist& music = GameView::Ref()->BattleMusic;
    const bool hasJustBegun = states.Stage() == static_cast<uint32_t>(CoreGameLoadingStageKind::InitWorld);
    // Reports come many times during a load, so music that already plays is left alone, except at
    // the InitWorld stage, where a new pick is made. The stop below needs both the load to be over
    // and the kind not to be a battle, so battle music lasts through the battle and through the
    // load back to the lobby.
    if (states.IsLoading() && IsBattle() && (!music.IsPlaying() || hasJustBegun)) music.PlayRandom(this, true);
    if (!states.IsLoading() && !IsBattle() && music.IsPlaying()) music.Stop(this);
}

Task<> LoaderView::RotateTips(CancellationToken cancel) {
    while (!cancel.IsCancelled()) {
        _currentTip = Game::Info().GameTipsGdInfoSection().GetTip(Game::ProfileCache().Stats().Level(), _showedTips);
        // Noted before the wait, so the next GetTip call already knows of this tip.
        _showedTips.push_back(_currentTip);
        try {
            co_await Delay(_currentTip.ShowDuration, cancel);
        } catch (const Cancelled&) {
            // Cancelling is the normal end of the rotation, so it finishes without an error for
            // LogErrors to report.
            co_return;
        }
    }
}

}  // namespace boot
