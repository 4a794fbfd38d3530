/*
 * Lists matches in one of three modes, an arena tier, a day's challenges or one map, and handles
 * the taps on their cards. Show takes the mode from the history data, sets the match group to
 * suit, connects the scroll and match list events and rebinds; Hide disconnects them. The list
 * comes from Variants, which builds cards from ListedMatches. A selection changes its field first
 * and then rebinds the properties that read it. The reward line and the small leaderboard are
 * filled by hand, outside the bindings.
 */
#include "lobby_ui/match_selection/battles_window.h"

#include "core/settings/game_settings.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "lobby_ui/leaderboards/leaderboard_view_models.h"
#include "lobby_ui/match_cards/match_card.h"
#include "lobby_ui/rooms/match_browser_window.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/lobby_memory.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/shell/window_header.h"
#include "lobby_ui/shop/offer_rows.h"
#include "lobby_ui/world_map/map_points.h"
#include "ui/panels/items_panel.h"
#include "ui/widgets/custom_scroll_rect.h"

namespace lobby_ui {
namespace {

using MatchList = std::vector<const MatchInfo*>;

constexpr float kMatchBrowserPeriod = 5;

const MatchGroupInfo& ArenaGroup() {
    return Game::Info().Matches().MultiplayerGroup();
}

// The tier comes from the level that unlocks the match. ArenaMatches and RefreshBoard both go by
// it, so a match is listed under the tier whose board is shown for it.
ETier TierOf(const MatchInfo& match) {
    return ETierExt::FromLevel(static_cast<uint8_t>(match.LevelLock()));
}

EMatchGroup GroupKindOf(const UIMatchData& item) {
    return item.MatchInfo->Type().GetSubCategory<EMatchGroup>();
}

MatchList ArenaMatches(ETier tier) {
    MatchList matches = ArenaGroup().GetAvailableMatches({});
    std::erase_if(matches, [&](const MatchInfo* match) { return TierOf(*match) != tier; });
    return matches;
}

/// With no map, those of all maps.
MatchList Challenges(EBattlesDay day, EntityType map) {
    const MatchGroupInfo& group = Game::Info().Matches().ChallengesGroup();
    MatchList matches = group.GetMatches();
    std::erase_if(matches, [&](const MatchInfo* match) {
        return !Includes(group.GetItem(match->Type())->DaysOfWeek, day) || (!map.IsNone() && match->MapId() != map);
    });
    return matches;
}

// Arena matches come first, then the challenges by day. A challenge that the arena group holds too
// is skipped, so it shows once: arena A, B and challenges B, C give A, B, C, of which those on the
// map stay.
MatchList MatchesOnMap(EntityType map) {
    const MatchGroupInfo& group = Game::Info().Matches().ChallengesGroup();
    MatchList matches = ArenaGroup().GetMatches(), challenges = group.GetMatches();
    std::stable_sort(challenges.begin(), challenges.end(), [&](const MatchInfo* a, const MatchInfo* b) {
        return group.GetItem(a->Type())->DaysOfWeek < group.GetItem(b->Type())->DaysOfWeek;
    });
    for (const MatchInfo* challenge : challenges) {
        if (!ArenaGroup().GetItem(challenge->Type())) matches.push_back(challenge);
    }
    std::erase_if(matches, [&](const MatchInfo* match) { return match->MapId() != map; });
    return matches;
}

// None for an object that is not inside a card, so callers have to reckon with that.
EntityType MatchOfCard(const Object& cardPart) {
    const auto* card = cardPart.GetInParent<MatchSettingViewModel>();
    return card ? card->MatchId() : EntityType::None;
}

void OpenFirstArenaBoard(const std::function<bool(const LeaderboardInfo*)>& wanted) {
    const auto& boards = ArenaGroup().Leaderboards();
    const auto board = std::find_if(boards.begin(), boards.end(), wanted);
    if (board != boards.end()) MetaGameView::Current().LeaderboardsWindow().Open(std::vector{*board});
}

}  // namespace

// The strings are the names by which the properties are bound, and RebindProperty takes the same
// ones: a name changed here must change in those calls too, or the property is no longer
// refreshed.
void BattlesWindow::Describe(TypeBuilder<BattlesWindow>& type) {
    type.Base<UIWindow>()
        .Field("_scrollVariants", &BattlesWindow::_scrollVariants)
        .Field("_dayMap", &BattlesWindow::_dayMap)
        .Field("_nightMapMap", &BattlesWindow::_nightMapMap)
        .Field("_gameModesButtonsContainer", &BattlesWindow::_gameModesButtonsContainer)
        .Field("_gameModeButtonPrefab", &BattlesWindow::_gameModeButtonPrefab)
        .Field("_leaderboardViewModelLite", &BattlesWindow::_leaderboardViewModelLite)
        .Field("_rewardLineContainer", &BattlesWindow::_rewardLineContainer)
        .Field("_rewardLineItemPrefab", &BattlesWindow::_rewardLineItemPrefab)
        .Bindable("Mode", &BattlesWindow::Mode)
        .Bindable("Variants", &BattlesWindow::Variants)
        .Bindable("CurrentTier", &BattlesWindow::CurrentTier)
        .Bindable("IsSelectedTier", &BattlesWindow::IsSelectedTier)
        .Bindable("SelectedDay", &BattlesWindow::SelectedDay)
        .Bindable("IsSelectedDay", &BattlesWindow::IsSelectedDay)
        .Bindable("DayOfWeek", &BattlesWindow::DayOfWeek)
        .Bindable("IsSelectedGroup", &BattlesWindow::IsSelectedGroup)
        .Bindable("IsSelectedMatch", &BattlesWindow::IsSelectedMatch)
        .Bindable("IsSelectedMatchArena", &BattlesWindow::IsSelectedMatchArena)
        .Bindable("MapOnCenterScroll", &BattlesWindow::MapOnCenterScroll)
        .Bindable("IsSelectedMap", &BattlesWindow::IsSelectedMap)
        .Bindable("IsMapLocked", &BattlesWindow::IsMapLocked)
        .Bindable("MapLockedLevel", &BattlesWindow::MapLockedLevel)
        .Bindable("MapOnlineCount", &BattlesWindow::MapOnlineCount)
        .Bindable("IsWaitingArenaStart", &BattlesWindow::IsWaitingArenaStart)
        .Bindable("WaitingArenaSeconds", &BattlesWindow::WaitingArenaSeconds)
        .Callable("Arena_Play", &BattlesWindow::Arena_Play)
        .Callable("Arena_CancelWait", &BattlesWindow::Arena_CancelWait)
        .Bindable("Tickets", &BattlesWindow::Tickets)
        .Bindable("TicketsCap", &BattlesWindow::TicketsCap)
        .Bindable("Character_Health", &BattlesWindow::Character_Health)
        .Bindable("Character_Armor", &BattlesWindow::Character_Armor)
        .Bindable("IsLeaderboardRewardReady", &BattlesWindow::IsLeaderboardRewardReady)
        .Bindable("HasLeaderboard", [](const BattlesWindow&) { return false; })
        .Bindable("FreeOffers", &BattlesWindow::FreeOffers)
        .Bindable("IsMatchBrowserShow", &BattlesWindow::IsMatchBrowserShow)
        .Bindable("MatchBrowserItems", &BattlesWindow::MatchBrowserItems)
        .Callable("SelectTier", &BattlesWindow::SelectTier)
        .Callable("SelectDay", &BattlesWindow::SelectDay)
        .Callable("SetLastSelectedVariant", &BattlesWindow::SetLastSelectedVariant)
        .Callable("SelectMatch", &BattlesWindow::SelectMatch)
        .Callable("Challenge_Play", &BattlesWindow::Challenge_Play)
        .Callable("PlayFastBattle", &BattlesWindow::PlayFastBattle)
        .Callable("OpenMatchesBrowser", &BattlesWindow::OpenMatchesBrowser)
        .Callable("CloseMatchesBrowser", &BattlesWindow::CloseMatchesBrowser)
        .Callable("OpenLeaderboard", &BattlesWindow::OpenLeaderboard)
        .Callable("OpenLeaderboards", &BattlesWindow::OpenLeaderboards)
        .Callable("OpenSeasonBoard", &BattlesWindow::OpenSeasonBoard)
        .Callable("OpenTierBoard", &BattlesWindow::OpenTierBoard)
        .Callable("OpenProgress", [](BattlesWindow&) {});
    type.Callable("SelectMap", [](BattlesWindow&, int) {})
        .Callable("OpenControlCentre", [](BattlesWindow&) { MetaGameView::Current().SkinsWindow().Open(); })
        .Callable("OpenArsenal", [](BattlesWindow&) { MetaGameView::Current().ArsenalWindow().Open(0); })
        .Callable("OpenArmorRoom", [](BattlesWindow&) { MetaGameView::Current().ArmorWindow().Open(); })
        .Callable("OpenLootboxes", [](BattlesWindow&) { MetaGameView::Current().LootWindow().Open(); })
        .Callable("OpenEvents", [](BattlesWindow&) { MetaGameView::Current().AllEventsWindow().Open(); })
        .Callable("OpenContractsCuba",
                  [](BattlesWindow&) { MetaGameView::Current().ContractsWindow().Open(EQuestGroup::Cuba); })
        .Callable("OpenContractsHotel",
                  [](BattlesWindow&) { MetaGameView::Current().ContractsWindow().Open(EQuestGroup::Hotel); })
        .Callable("OpenContractsAirport",
                  [](BattlesWindow&) { MetaGameView::Current().ContractsWindow().Open(EQuestGroup::Airport); });
}

// ChooseMode has to come first: the title, the reward line's score and the board all go by the
// mode and group it sets.
void BattlesWindow::Show(bool fromHistory) {
    ChooseMode();
    // A fresh opening puts the list back to its start, while a return from history leaves the
    // scroll position alone.
    if (!fromHistory)
        _scrollVariants->Content()->SetAnchoredPosition({0, _scrollVariants->Content()->AnchoredPosition().y});
    MakeBindUnready();
    UIWindow::Show(fromHistory);
    ShowTitle();
    // The challenges and a map share this window: kept from the other mode's show, the group and its score left the
    // challenges back from a map without their line and leaderboards, and a map under the challenges' line.
    TakeRewardLineScore();
    // From history as well: the hide removed these handlers, and without them the centred card went unstored and the
    // running matches unlisted; and the map may have turned day or night meanwhile, under the other picture.
    _scrollVariants->onSelectedItemChange.Connect(this, &BattlesWindow::CurrentSelectedVariantChange);
    Game::MatchMakerCache().MatchListUpdated.Connect(this, [this] { RebindProperty("MatchBrowserItems"); });
    UpdateAppearence();
    if (_battlesMode == EBattlesMode::Arena) RefreshBoard();
    WindowRebindAll();
}

// Disconnects what Show connected, so the events no longer reach a hidden window. A handler added
// there needs its counterpart here.
void BattlesWindow::Hide(bool toHistory) {
    UIWindow::Hide(toHistory);
    MakeBindUnready();
    _scrollVariants->onSelectedItemChange.Disconnect(this);
    Game::MatchMakerCache().MatchListUpdated.Disconnect(this);
}

void BattlesWindow::OnDisable() {
    if (MetaGameView* lobby = Owner().GetInParent<MetaGameView>()) GameView::DisableBlackout(lobby->TicketBlackout, 0);
}

// The type of the history data tells the modes apart: the openers pass a tier, nothing, or a map.
// Data that is neither a tier nor a map means the challenges.
void BattlesWindow::ChooseMode() {
    if (HistoryData().Is<ETier>()) {
        _battlesMode = EBattlesMode::Arena;
        _selectedTier = HistoryData().As<ETier>();
    } else if (HistoryData().Is<EntityType>()) {
        _battlesMode = EBattlesMode::Location;
        _selectedMap = HistoryData().As<EntityType>();
    } else {
        _battlesMode = EBattlesMode::Challenge;
        // Both days start equal, so no card gets a day lock until SelectDay picks another. The day
        // is the UTC one, from DayOfWeek.
        _today = _selectedDay = ToBattlesDay(DayOfWeek());
    }
    // Taken again from history too (see Show).
    _matchGroup = _battlesMode == EBattlesMode::Location ? nullptr
                  : _battlesMode == EBattlesMode::Arena  ? &ArenaGroup()
                                                         : &Game::Info().Matches().ChallengesGroup();
}

void BattlesWindow::ShowTitle() {
    auto& header = Owner().Require<WindowHeaderViewModel>();
    switch (_battlesMode) {
        case EBattlesMode::Arena: return header.SetHeader(Format("Arena -{0}-", EnumName(_selectedTier)));
        // Else the header of the mode shown before stays over the challenges.
        case EBattlesMode::Challenge: return header.SetHeader("Challenges");
        case EBattlesMode::Location:
            return header.SetHeader("Location - " + _selectedMap.RequiredInfo<MapInfo>().Name());
    }
}

const MatchGroupInfo* BattlesWindow::Group() const {
    return _matchGroup;
}

std::vector<UIMatchData> BattlesWindow::ListedMatches() const {
    const bool isArena = _battlesMode == EBattlesMode::Arena;
    // For a location this order stands. The other modes replace the list and sort it by intensity
    // instead.
    MatchList matches = MatchesOnMap(_selectedMap);
    if (_battlesMode != EBattlesMode::Location) {
        matches = isArena ? ArenaMatches(_selectedTier) : Challenges(_selectedDay, _selectedMap);
        std::stable_sort(matches.begin(), matches.end(),
                         [](const MatchInfo* a, const MatchInfo* b) { return a->Intencity() < b->Intencity(); });
    }
    std::vector<UIMatchData> items;
    for (const MatchInfo* match : matches) {
        // An arena match takes the variant for its own unlocking level, whoever plays; elsewhere
        // the player's level decides.
        items.push_back(
            {match, VariantForLevel(*match, isArena ? static_cast<uint8_t>(match->LevelLock()) : PlayerLevel())});
    }
    return items;
}

// More than a getter: each call builds the list anew, and for a location also the group buttons
// and the index of groups. SetupGroupHeader appends to both, so they are emptied first, or the
// entries would double.
Collection BattlesWindow::Variants() {
    if (_gameModesButtonsContainer) AnItemsPanel::ClearContainer(*_gameModesButtonsContainer);
    _groupsItemIndex.clear();

    const std::vector<UIMatchData> items = ListedMatches();
    Collection cards = Collection::Of<MatchSettingViewModel>(
        items,
        [this](MatchSettingViewModel& card, const UIMatchData& item) { SetupBattleVariantViewModel(card, item); });
    if (_battlesMode != EBattlesMode::Location) return cards;

    // With nothing chosen yet, the first match becomes the chosen one, so the map has a card
    // marked and, for an arena match, a board to look for.
    if (_selectedMatch.IsNone() && !items.empty()) Select(items.front().MatchInfo->Type());
    return cards.GroupedBy<UIMatchData, BindableDataStore>(
        GroupKindOf, [this](BindableDataStore& header, const UIMatchData& first) { SetupGroupHeader(header, first); });
}

void BattlesWindow::SetupBattleVariantViewModel(MatchSettingViewModel& card, const UIMatchData& item) {
    // With today Monday and Tuesday picked, the cards carry Tuesday as their lock; with Monday
    // picked they carry none. The arena and the maps set no lock by day.
    const bool isOtherDay = _battlesMode == EBattlesMode::Challenge && _selectedDay != _today;
    card.LockByDayOfWeek = isOtherDay ? std::optional(_selectedDay) : std::nullopt;
    card.CustomClickAction({this, &BattlesWindow::OnCardClick});
    card.Owner().SetName(item.MatchInfo->Name());
    card.Setup(item.MatchInfo->Type(), item.MatchSetting);
    // Drops a pending jump to item 0, so SetLastSelectedVariant then centres the stored item,
    // unless the flag is set again in between.
    Service<LobbyMemory>()._scrollToEvent = false;
}

void BattlesWindow::SetupGroupHeader(BindableDataStore& header, const UIMatchData& first) {
    const std::string title = EnumName(GroupKindOf(first));
    header.SetValue("Title", title);
    header.SetValue("Icon", 1);

    const int group = static_cast<int>(_groupsItemIndex.size());
    // The first card stands right after its header. A header at 0 with three cards puts the next
    // header at 4, which gives 1 and 5. IsSelectedGroup runs a binary search on these and needs
    // them ascending, so headers must be set up in list order.
    _groupsItemIndex.push_back(header.Owner().SiblingIndex() + 1);
    if (!_gameModesButtonsContainer) return;
    AnItemsPanel::FillItem<BindableDataStore>(
        _gameModesButtonsContainer, _gameModeButtonPrefab, _groupsItemIndex.back(),
        [&](BindableDataStore& button, int firstCard) {
            button.SetValue("Title", title);
            button.SetValue("Icon", 1);
            // A function, not a value, since the answer changes with the scroll. This and the
            // click below outlive the call, so they copy group and firstCard.
            button.SetValue("IsSelected", [this, group](BindableDataStore&) { return IsSelectedGroup(group); });
            button.Click = {this,
                            [this, firstCard](BindableDataStore&) { _scrollVariants->SetCenteringTarget(firstCard); }};
        });
}

bool BattlesWindow::IsSelectedGroup(int indexGroup) const {
    // Finds the first group that starts beyond the centred item; the one before it holds the item.
    // With starts 1 and 5, item 3 gives group 0 and item 5 gives group 1. Item 0, the first
    // header, lies before both starts and would give -1, hence the lower bound of 0.
    const auto next =
        std::upper_bound(_groupsItemIndex.begin(), _groupsItemIndex.end(), _scrollVariants->CurrentItem());
    return indexGroup == std::max<int64_t>(0, next - _groupsItemIndex.begin() - 1);
}

void BattlesWindow::SelectTier(ETier tier) {
    _selectedTier = tier;
    RebindProperty({"CurrentTier", "Variants", "IsSelectedTier"});
    ShowTitle();
    RefreshBoard();
}

// Neither the title nor the board depends on the day, so both are left alone. _today stays as it
// was, and the cards of another day are locked against it.
void BattlesWindow::SelectDay(EBattlesDay day) {
    _selectedDay = day;
    RebindProperty({"SelectedDay", "IsSelectedDay", "Variants"});
}

void BattlesWindow::SetLastSelectedVariant() {
    // The exchange reads the flag and clears it, so the jump to item 0 happens once and later
    // calls go to the stored item.
    _scrollVariants->SetCenteringTarget(std::exchange(Service<LobbyMemory>()._scrollToEvent, false) ? 0
                                                                                                    : _selectedVariant);
}

void BattlesWindow::CurrentSelectedVariantChange(int newSelected) {
    _selectedVariant = newSelected;
    Game::Settings()->SelectedBattleVar.Set(newSelected);
}

bool BattlesWindow::IsSelectedMatch(Object& cardPart) const {
    // Without the check for none, an object outside a card would match an empty selection and look
    // chosen.
    return !_selectedMatch.IsNone() && MatchOfCard(cardPart) == _selectedMatch;
}

void BattlesWindow::SelectMatch(Object& cardPart) {
    Select(MatchOfCard(cardPart));
}

// IsSelectedMatchArena is derived from the same field and so is rebound with it. The board follows
// the choice only on a map; in the arena it goes by the tier.
void BattlesWindow::Select(EntityType match) {
    _selectedMatch = match;
    RebindProperty({"IsSelectedMatch", "IsSelectedMatchArena"});
    RefreshBoard();
}

// Finds the tier, then the arena board of that tier, and shows the first of its reward boards.
// Where a step yields nothing, the board shown before stays, both in the view and in ShownBoard.
void BattlesWindow::RefreshBoard() {
    if (!_leaderboardViewModelLite) return;
    std::optional<ETier> tier;
    if (_battlesMode == EBattlesMode::Arena) {
        tier = _selectedTier;
    } else if (_battlesMode == EBattlesMode::Location && IsSelectedMatchArena()) {
        tier = TierOf(_selectedMatch.RequiredInfo<MatchInfo>());
    }
    if (!tier) return;
    const auto& boards = ArenaGroup().Leaderboards();
    const auto board = std::ranges::find_if(boards, [&](const LeaderboardInfo* each) { return each->Tier == *tier; });
    if (board == boards.end() || (*board)->Rewards().Boards.empty()) return;
    _shownBoard = (*board)->Rewards().Boards.front();
    _leaderboardViewModelLite->Setup(*_shownBoard);
}

// The first tap on a card chooses it and a tap on the chosen one plays: tapping A, B, B chooses A,
// chooses B, then plays B if it can be played.
void BattlesWindow::OnCardClick(MatchSettingViewModel& card) {
    if (card.MatchId() != _selectedMatch) return Select(card.MatchId());
    // A second tap on a card that is locked or lacks its map opened the briefing of a match that cannot be played.
    if (card.Button() == MatchSettingViewModel::ButtonState::CanPlay) card.OnPlayButtonClick();
}

void BattlesWindow::Challenge_Play(Object& cardPart) {
    Spawn(MetaGameView::Current().StartMatchAsync(PlayerPublicId(), MatchOfCard(cardPart), EPrivateMode::Public));
}

void BattlesWindow::PlayFastBattle() {
    MetaGameView::Current().PlayFastBattle(false);
}

// The centred item can be a group header, which has no card; that and an empty centre both give 0.
int BattlesWindow::MapOnCenterScroll() const {
    const Object* item = _scrollVariants->CurrentItemTransform();
    const auto* card = item ? item->Get<MatchSettingViewModel>() : nullptr;
    return card ? card->MapIndex() : 0;
}

bool BattlesWindow::IsSelectedMap(int indexMap) const {
    return MapAt(indexMap) == _selectedMap;
}

bool BattlesWindow::IsMapLocked(int index) const {
    return IsMapLockedFor(ArenaGroup(), index);
}

int BattlesWindow::MapLockedLevel(int index) const {
    return MapOpeningLevel(ArenaGroup(), index);
}

std::string BattlesWindow::MapOnlineCount(int index) const {
    // The qualifier is needed: the member hides the free function of the same name, and an
    // unqualified call would call itself without end.
    return lobby_ui::MapOnlineCount(index);
}

int BattlesWindow::Tickets() const {
    return Game::ProfileCache().Matches().PvpTickets_GetLeft();
}

int BattlesWindow::TicketsCap() const {
    return Game::Info().Matches().PvpTicketsCap();
}

int BattlesWindow::Character_Health() const {
    return Game::ProfileCache().Stats().Health();
}

int BattlesWindow::Character_Armor() const {
    return PlayerArmor();
}

bool BattlesWindow::IsLeaderboardRewardReady() const {
    const auto& boards = ArenaGroup().Leaderboards();
    return std::any_of(boards.begin(), boards.end(), [](const LeaderboardInfo* board) {
        return Game::ProfileCache().Matches().IsLeaderboardRewardReady(board->Type());
    });
}

Collection BattlesWindow::FreeOffers() {
    return FreeBundleRows(*this);
}

// With targets 10, 20, 30, a score of 12 and nothing claimed, item 0 waits for its claim, item 1
// is the next to reach and item 2 is locked, since 12 is below item 1's target.
BattlesWindow::ELineState BattlesWindow::LineState(const RewardLineReward& line, int index, int score,
                                                   int claimedCount) {
    // Rewards are taken to be claimed from the front without gaps: a count of 2 means items 0 and
    // 1. This test comes first, so a claimed item is not offered again, whatever the score.
    if (index < claimedCount) return ELineState::Claimed;
    if (index > 0 && score < line.Items().at(index - 1).TargetScore) return ELineState::Locked;
    return score >= line.Items().at(index).TargetScore ? ELineState::WaitClaim : ELineState::LockedNext;
}

// The reward line is not among the bound properties, so it is filled here, after the base has
// rebound those. The check also guards RefillRewardLine, which reads the group and its line
// without one.
void BattlesWindow::MakeBindReadyAndRebindAll() {
    UIWindow::MakeBindReadyAndRebindAll();
    if (!Group() || !Group()->Rewards().Line) return;
    RefillRewardLine();
    Debug::LogWarning("[BattlesWindow] - MakeBindReadyAndRebindAll: ");
}

void BattlesWindow::TakeRewardLineScore() {
    const RewardLineReward* line = Group() ? Group()->Rewards().Line : nullptr;
    if (!line) return;
    const MatchStore& matches = Game::ProfileCache().Matches();
    const EntityType group = Group()->Type();
    _rewardLineScore = line->ScoreType() == BattleScoreTypeId::Stars        ? matches.GetGroupConditions(group)
                       : line->ScoreType() == BattleScoreTypeId::Conditions ? matches.GetGroupConditionsTotal(group)
                                                                            : 0;
}

void BattlesWindow::RefillRewardLine() {
    if (!_rewardLineContainer) return;
    const RewardLineReward& line = *Group()->Rewards().Line;
    const EntityType group = Group()->Type();
    // Read anew at each refill, so a fresh claim shows; the score was taken in Show and stays
    // until the next one.
    const int claimed = Game::ProfileCache().Matches()[group].GetLineRewardClaimedCount();
    const int score = _rewardLineScore;
    // The state callback refers to locals and must be done with when this returns. The claim
    // callback serves later taps, so it copies the group, which also keeps the claim on this
    // line's group if the window changes mode.
    lobby_ui::RefillRewardLine(
        _rewardLineContainer->Owner(), _rewardLineItemPrefab, line.Items(),
        [&](int index) { return LineState(line, index, score, claimed); }, this,
        [this, group](int index) { Spawn(ClaimLineReward(group, index)); });
    const float width = RectTransform::Of(_rewardLineContainer->Owner()).Width();
    // Half of one of n + 1 equal shares: a width of 600 with 5 items gives 600 / 6 * 0.5 = 50 on
    // either side. The added 1 also keeps an empty line from dividing by zero.
    const auto side = static_cast<float>(Truncate(width / static_cast<float>(line.Items().size() + 1) * 0.5f));
    Insets padding = _rewardLineContainer->Padding();
    padding.Left = padding.Right = side;
    _rewardLineContainer->SetPadding(padding);
}

Task<> BattlesWindow::ClaimLineReward(EntityType group, int index) {
    // The index travels as one byte, so it must stay below 256. The rebind follows whatever the
    // answer was.
    co_await Game::ProfileApi().ClaimLineReward(group, static_cast<uint8_t>(index));
    WindowRebindAll();
}

void BattlesWindow::UpdateAppearence() {
    if (!_dayMap || !_nightMapMap) return;
    // Day counts as shown only at full alpha. If the picture already suits the environment,
    // nothing fades.
    const bool dayShown = _dayMap->Alpha() == 1;
    if (dayShown == (Game::MatchMakerCache().Environment() == EMapAppearance::Day)) return;
    CrossfadeMapPictures(this, dayShown ? *_nightMapMap : *_dayMap, dayShown ? *_dayMap : *_nightMapMap);
}

Collection BattlesWindow::MatchBrowserItems() {
    return RunningMatchItems({this, [this](EntityType matchType) {
                                  CloseMatchesBrowser();
                                  MetaGameView::Current().StartMatchDirect(Game::ProfileCache().PublicId(), matchType,
                                                                           EPrivateMode::Public);
                              }});
}

void BattlesWindow::OpenMatchesBrowser() {
    // Set before the loop is created, because the loop ends as soon as it finds the flag down.
    _isMatchBrowserShow = true;
    _browserRefresh = RefreshMatchBrowser();
    _browserRefresh.LogErrors();
    RebindProperty("IsMatchBrowserShow");
}

void BattlesWindow::CloseMatchesBrowser() {
    _isMatchBrowserShow = false;
    // Ends the loop during its wait. With the flag alone, closing and reopening within one wait
    // could leave the old loop running beside the new one.
    _browserRefresh.Stop();
    RebindProperty("IsMatchBrowserShow");
}

// Asks at once and then again after each wait. The answer is not used here: MatchListUpdated,
// connected in Show, rebinds the list.
Task<> BattlesWindow::RefreshMatchBrowser() {
    while (_isMatchBrowserShow) {
        static_cast<void>(Game::MatchMakerApi().GetPublicMatches(PlayerLevel(), kDefaultCountry));
        co_await Delay(kMatchBrowserPeriod);
    }
}

void BattlesWindow::OpenLeaderboard() {
    // A location has no group, so this does nothing there, whereas OpenLeaderboards opens the
    // arena's boards in each mode.
    if (Group()) MetaGameView::Current().LeaderboardsWindow().Open(Group()->Leaderboards());
}

void BattlesWindow::OpenLeaderboards() {
    MetaGameView::Current().LeaderboardsWindow().Open(ArenaGroup().Leaderboards());
}

void BattlesWindow::OpenSeasonBoard() {
    OpenFirstArenaBoard([](const LeaderboardInfo* board) { return board->Period() == EPeriod::Season; });
}

void BattlesWindow::OpenTierBoard() {
    OpenFirstArenaBoard([this](const LeaderboardInfo* board) { return board->Tier == _selectedTier; });
}

}  // namespace lobby_ui
