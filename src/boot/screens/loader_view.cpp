#include "boot/screens/loader_view.h"

#include "engine/frame/time.h"
#include "engine/random.h"
#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/quests/contract_view_model.h"
#include "net/manager/maps.h"
#include "scene/game/game_view.h"

namespace boot {
namespace {

const WorldStateEnterData& Entry() {
    return Game::StateManager().WorldData;
}

EQuestGroup EntryContractPack() {
    return static_cast<EQuestGroup>(Entry().MatchId.RequiredInfo<MatchInfo>().Intencity());
}

}  // namespace

void LoaderView::Describe(TypeBuilder<LoaderView>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_window", &LoaderView::_window)
        .Field("_screen1", &LoaderView::_screen1)
        .Field("_screen2", &LoaderView::_screen2)
        .Field("_screen3", &LoaderView::_screen3)
        .Bindable("IsBattle", &LoaderView::IsBattle)
        .Bindable("IsLoadKind",
                  [](const LoaderView&, LoadKind kind) { return Game::StateManager().CurrentLoadKind == kind; })
        .Bindable("MapName", [](const LoaderView&) { return Entry().MapName; })
        .Bindable("GameMode", [](const LoaderView&) { return Entry().PotentialGameMode; })
        .Bindable(
            "GameModeSprite",
            [](const LoaderView&) { return lobby_ui::UIInfo::Current().GetGameModeIcon(Entry().PotentialGameMode); })
        .Bindable("State", [](const LoaderView&) { return std::string(); })
        .Bindable("Background", &LoaderView::Background)
        .Bindable("MapNameKey", &LoaderView::MapNameKey)
        .Bindable("GameModeNameL10NKey", &LoaderView::GameModeNameL10NKey)
        .Bindable("HeadingKey", &LoaderView::HeadingKey)
        .Bindable("GameModeDescL10NKey", &LoaderView::GameModeDescL10NKey)
        .Bindable("BriefL10NKey", &LoaderView::BriefL10NKey)
        .Bindable("Contracts", &LoaderView::Contracts)
        .Bindable("HasContracts", [](const LoaderView& view) { return !view._openContracts.empty(); })
        .Bindable("Progress", &LoaderView::Progress)
        .Bindable("ProgressPercent", &LoaderView::ProgressPercent)
        .Bindable("CurrentTipKey", &LoaderView::CurrentTipKey);
}

void LoaderView::Awake() {
    APropertyBindableBehaviour::Awake();
    Game::StateManager().ProgressChanged.Connect(this, &LoaderView::OnProgressChanged);
}

bool LoaderView::IsBattle() const {
    return Game::StateManager().CurrentLoadKind == LoadKind::LoadCoreGame;
}

std::string LoaderView::MapNameKey() const {
    const MapInfo* map = FindMapByScene(Entry().MapName);
    return map ? map->Type().LocalizeNameKey() : "";
}

std::string LoaderView::GameModeNameL10NKey() const {
    return IsBattle() ? GetNameLocalizationKey(Entry().PotentialGameMode) : "";
}

std::string LoaderView::HeadingKey() const {
    // A lesson or a mission borrows a mode, and goes by its own name here as on its summary.
    const EntityType match = Entry().MatchId;
    if (IsBattle() && !match.IsNone() &&
        (match.IsSubCategory(EMatchGroup::Onboarding) || Entry().PotentialGameMode == EGameMode::PveSimple)) {
        return match.LocalizeNameKey();
    }
    return GameModeNameL10NKey();
}

std::string LoaderView::GameModeDescL10NKey() const {
    return IsBattle() ? GetDescriptionLocalizationKey(Entry().PotentialGameMode) : "";
}

std::string LoaderView::BriefL10NKey() const {
    // A mission borrows a mode whose rules say nothing of its targets.
    if (IsBattle() && Entry().PotentialGameMode == EGameMode::PveSimple && !Entry().MatchId.IsNone()) {
        return Entry().MatchId.LocalizeDescriptionKey();
    }
    return GameModeDescL10NKey();
}

TipSetting LoaderView::TipsSetting() const {
    if (!IsBattle() || Entry().MatchId.IsNone()) return {.HasMap = false, .HasDrones = false};
    const MatchInfo& match = Entry().MatchId.RequiredInfo<MatchInfo>();
    return {.HasMap = match.OpenMapHudEnabled,
            .HasDrones = match.DronesHudEnabled,
            .IsLesson = Entry().MatchId.IsSubCategory(EMatchGroup::Onboarding)};
}

void LoaderView::FindOpenContracts() {
    _openContracts.clear();
    const PlayerProfile& profile = Game::ProfileCache();
    if (!IsBattle() || !Game::Info().Quests().CheckQuestsEnable(profile.Stats().MatchPlayed(), profile.Stats().Level()))
        return;
    // Only what this battle can move: a mission has no side to avenge, no drones to launch and only so many men.
    const MatchInfo& match = Entry().MatchId.RequiredInfo<MatchInfo>();
    const BattleScoreTypes& counts = Game::Info().BattleScoreTypes();
    for (uint8_t slot = 0; slot < QuestsStore::ContractsPackData::kSlots; ++slot) {
        const QuestData& contract = profile.Quests()[EntryContractPack()].Items[slot];
        if (!contract.IsActive() || contract.IsDoneWaitClaim()) continue;
        const BattleScoreTypeInfo* count = counts.TryGet(static_cast<uint8_t>(contract.Condition()));
        const uint16_t inOneBattle = contract.TakesOneBattle() ? contract.TargetScore() : 0;
        if (!count || match.CanCount(count->ScoreType, inOneBattle)) _openContracts.push_back(slot);
    }
}

Collection LoaderView::Contracts() {
    return Collection::Of<ContractViewModel>(_openContracts, [](ContractViewModel& card, uint8_t slot) {
        card.Setup(nullptr, Game::ProfileCache().Quests()[EntryContractPack()].Items[slot], EntryContractPack(), slot);
    });
}

float LoaderView::Progress() const {
    return Game::StateManager().OverallProgress();
}

std::string LoaderView::ProgressPercent() const {
    return Format("{0}%", RoundToInt(Progress() * 100));
}

void LoaderView::OnProgressChanged() {
    const bool isLoading = Game::StateManager().IsLoading();
    if (isLoading != _window->ActiveSelf()) {
        _tipRotation = isLoading ? RotateTips() : Task<>();
        _tipRotation.LogErrors();
        if (isLoading) {
            // A chance of its own, from the clock: a draw from the game's stream would move every chance of the battle
            // that it loads, and a battle played again with the same seed would play otherwise.
            RandomStream picture(static_cast<uint64_t>(Time::UtcMilliseconds()));
            _background = std::array{_screen1, _screen2, _screen3}.at(picture.Range(0, 3));
            FindOpenContracts();
        }
        _window->SetActive(isLoading);
        if (isLoading) MakeBindReadyAndRebindAll();
    }
    UpdateMusic();
    if (isLoading) RebindAll({"Contracts"});
}

void LoaderView::UpdateMusic() {
    const StateManager& states = Game::StateManager();
    AudioPlaylist& music = GameView::Ref()->BattleMusic;
    const bool hasJustBegun = states.Stage() == static_cast<uint32_t>(CoreGameLoadingStageKind::InitWorld);
    if (states.IsLoading() && IsBattle() && (!music.IsPlaying() || hasJustBegun)) music.PlayRandom(this, true);
    if (!states.IsLoading() && !IsBattle() && music.IsPlaying()) music.Stop(this);
}

Task<> LoaderView::RotateTips() {
    std::vector<GameTipInfo> showedTips;
    while (true) {
        _currentTip = Game::Info().GameTipsGdInfoSection().GetTip(Game::ProfileCache().Stats().Level(), showedTips,
                                                                  TipsSetting());
        showedTips.push_back(_currentTip);
        RebindProperty("CurrentTipKey");
        co_await Delay(_currentTip.ShowDuration);
        // Mends a hang: when no tip fits, the empty one lasts no time, and asking again at once would never end the
        // frame.
        if (_currentTip.IsNull()) co_await NextFrame();
    }
}

}  // namespace boot
