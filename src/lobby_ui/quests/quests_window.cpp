/*
 * Runs the contracts window on a snapshot of one quest pack, copied from the profile cache at each
 * full rebind. The cards, the states of the reward line, its bar and the points text all read that
 * snapshot, so they agree with one another until the next rebind. Claims and resets go out through
 * the profile API, and the window is rebound after the answer whether it succeeded or not.
 */
#include "lobby_ui/quests/quests_window.h"

#include <numeric>

#include "engine/types/type_builder.h"
#include "gamedata/settings/client_settings.h"
#include "lobby_ui/quests/contract_view_model.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "net/manager/network_manager.h"
#include "scene/game/game_view.h"
#include "services/analytics/analytics.h"
#include "ui/panels/items_panel.h"

namespace lobby_ui {

namespace {

// Reading, claiming, resetting and reporting all use this one pack. The indexes sent with a claim
// count within it, so a different pack in just one of these places would claim something other
// than what is shown.
constexpr EQuestGroup kShownPack = EQuestGroup::Cuba;

const std::vector<RewardLineItem>& DesignLine() {
    return Game::Info().Quests().RewardLine();
}

Price ResetPrice() {
    return Game::Info().Quests().ContractsResetPrice();
}

// A negative time left counts as zero, so the countdown stops at 00:00.
TimeSpan TimeToWeeklyReset() {
    return TimeSpan::FromSeconds(std::max(0, Game::ProfileCache().Quests().TimeLeftToResetQuests()));
}

// With a day or more left only the whole days are given: 2 days and 5 hours read "2", while 5
// hours and 7 minutes read "05:07". IsTimeToResetInDays makes the same test on Days(), and the two
// must change together for the unit to fit the number.
std::string TimeToResetQuests() {
    const TimeSpan left = TimeToWeeklyReset();
    return left.Days() > 0 ? Format("{0}", left.Days()) : Format("{0:00}:{1:00}", left.Hours(), left.Minutes());
}

std::vector<report::Contract::RewardStruct> ReportedRewards(const LootReward& loot) {
    std::vector<report::Contract::RewardStruct> rewards;
    for (const LootItem& item : loot.GetEnumerator()) {
        // Only resources go into the report; loot of other kinds is left out.
        if (item.Reward != EReward::Resource) continue;
        auto& reward = rewards.emplace_back();
        reward.EntityName = EnumName(item.Resource());
        reward.Amount = item.Value;
    }
    return rewards;
}

}  // namespace

// With thresholds 10, 20 and 40 the bar has four equal parts. A score of 15 is halfway through the
// second, (1 + 0.5) / 4 = 0.375, and a score of 10 stands exactly at 0.25. Thresholds must ascend.
// The division is then sound for any score from zero up, even with equal thresholds, because the
// score is at least from and below to. An empty line counts as full.
float ContractLineProgress(std::span<const RewardLineItem> line, int score) {
    int from = 0;
    for (size_t index = 0; index < line.size(); ++index) {
        const int to = line[index].QuestScore;
        if (score < to) {
            const float part = static_cast<float>(score - from) / static_cast<float>(to - from);
            return (static_cast<float>(index) + part) / static_cast<float>(line.size() + 1);
        }
        from = to;
    }
    return 1;
}

// A threshold equal to the score counts as reached: with 10, 20 and 40, a score of 20 gives 40.
// The first match is the nearest only while the line ascends. An empty line gives 0.
int GetNextRewardScore(std::span<const RewardLineItem> line, int score) {
    for (const RewardLineItem& item : line) {
        if (item.QuestScore > score) return item.QuestScore;
    }
    return line.empty() ? 0 : line.front().QuestScore;
}

void QuestsWindow::Describe(TypeBuilder<QuestsWindow>& type) {
    using Self = QuestsWindow;
    // The group passed to SelectContractsPack is dropped, and the same pack is read again.
    // IsSelectedGroup is therefore true for kShownPack alone.
    type.Base<UIWindow>()
        .Field("_resetQuestsPopup", &Self::_resetQuestsPopup)
        .Field("_specialContractsContainer", &Self::_specialContractsContainer)
        .Field("_rewardLineItemPrefab", &Self::_rewardLineItemPrefab)
        .Bindable("Contracts", &Self::Contracts)
        .Bindable("ContractsPackName", [](const Self&) { return EnumName(EIntensity::Skirmish); })
        .Bindable("ResetContractsCurrency", [](const Self&) { return ResetPrice().Currency; })
        .Bindable("ResetContractsValue", [](const Self&) { return ResetPrice().Amount; })
        .Bindable("PriceReset",
                  [](const Self&, std::string_view pattern) { return FormatParams(pattern, {ResetPrice().Amount}); })
        .Bindable("IsTimeToResetInDays", [](const Self&) { return TimeToWeeklyReset().Days() > 0; })
        .Bindable("TimeToResetQuests", &TimeToResetQuests)
        .Bindable("RewardLineProgress",
                  [](const Self& window) { return ContractLineProgress(DesignLine(), window._data.Score); })
        .Bindable("PointsToNextReward", &Self::PointsToNextReward)
        .Bindable("ShowGlobalMapOnBack", [](const Self&) { return true; })
        .Bindable("ShowButtonsPrevNext", [](const Self&) { return true; })
        .Bindable("IsGroupLocked", [](const Self&, EQuestGroup) { return false; })
        .Bindable("IsSelectedGroup", [](const Self&, EQuestGroup group) { return group == kShownPack; })
        .Callable("SelectContractsPack", [](Self& window, EQuestGroup) { window.MakeBindReadyAndRebindAll(); })
        .Callable("ResetContracts", &Self::ResetContracts)
        .Callable("OpenRewardInfo", &Self::OpenRewardInfo);
}

void QuestsWindow::MakeBindReadyAndRebindAll() {
    // The snapshot comes before the base call, since the bound properties read _data and would
    // otherwise show the previous state.
    _data = Game::ProfileCache().Quests()[kShownPack];
    UIWindow::MakeBindReadyAndRebindAll();
    if (!_specialContractsContainer) return;
    // The rows are filled from indexes rather than from the rewards, because a row's state and its
    // claim both depend on its place in the line.
    std::vector<int> items(DesignLine().size());
    std::iota(items.begin(), items.end(), 0);
    AnItemsPanel::RefillItems<BindableDataStore>(
        &_specialContractsContainer->Owner(), _rewardLineItemPrefab, items,
        [this](BindableDataStore& row, int index) { SetLineItem(row, index); });
    PadRewardLine();
}

void QuestsWindow::PadRewardLine() {
    if (!_specialContractsContainer) return;
    const float width = RectTransform::Of(_specialContractsContainer->Owner()).Width();
    // Half of one bar part goes on each side. At a width of 1000 with three rewards that is 1000 /
    // 4 * 0.5 = 125, which leaves 750. Shared evenly, the rewards are centred at 250, 500 and 750,
    // the very points where ContractLineProgress puts their thresholds.
    const auto side = static_cast<float>(Truncate(width / static_cast<float>(DesignLine().size() + 1) * 0.5f));
    Insets padding = _specialContractsContainer->Padding();
    padding.Left = padding.Right = side;
    _specialContractsContainer->SetPadding(padding);
}

void QuestsWindow::Update() {
    PadRewardLine();  // the width is known once laid out, and changes with the window's
    const bool online = Game::Network().IsOnline();
    // The exchange stores the new state as it compares, so each change of connection, lost or
    // regained, rebinds once and not in every frame.
    if (std::exchange(_isOnline, online) != online) MakeBindReadyAndRebindAll();
}

Collection QuestsWindow::Contracts() {
    std::vector<QuestDataWrapper> items;
    for (const QuestData& quest : _data.Items) items.push_back({quest});
    return Collection::Of<ContractViewModel>(
        items, [this](ContractViewModel& card, const QuestDataWrapper& item, bool, int index) {
            card.Setup(this, item.Data, kShownPack, static_cast<uint8_t>(index));
        });
}

// The claimed flag is tested first and wins over the score. With thresholds 10, 20 and 40, a score
// of 15 and nothing claimed, the first reward is WaitClaim, the second LockedNext and the third
// Locked. The first reward has none before it, so it is never Locked.
QuestsWindow::ELineState QuestsWindow::LineStateOf(int index) const {
    if (_data.IsLineClaimed(index)) return ELineState::Claimed;
    if (index > 0 && _data.Score < DesignLine().at(index - 1).QuestScore) return ELineState::Locked;
    return _data.Score < DesignLine().at(index).QuestScore ? ELineState::LockedNext : ELineState::WaitClaim;
}

void QuestsWindow::SetLineItem(BindableDataStore& row, int index) {
    const RewardLineItem& item = DesignLine().at(index);
    SetRewardLineItem(row, item.Reward, LineStateOf(index), item.QuestScore);
    // The row keeps the index it was filled with, which is the one the claim sends. The click
    // starts the claim without waiting for it.
    row.Click = {this, [this, index](BindableDataStore&) { Spawn(ClaimLineReward(index)); }};
}

int QuestsWindow::GetNextRewardScore() const {
    // The namespace is needed: inside the class the member of the same name hides the free
    // function.
    return lobby_ui::GetNextRewardScore(DesignLine(), _data.Score);
}

std::string QuestsWindow::PointsToNextReward() const {
    return Format("{0} / <color=#00d3ff>{1}</color>", _data.Score, GetNextRewardScore());
}

Task<> QuestsWindow::ContractsClaim(uint8_t index) {
    if ((co_await Game::ProfileApi().ContractsClaim(kShownPack, index)).IsOk()) {
        // The loot is fetched only after a successful claim, for the report. A failed claim skips
        // both but still reaches the rebind below.
        const auto gained = Game::ProfileDistributor().GetGainedLoot(EGainLootMessageType::ObtainQuestsReward,
                                                                     EntityType::None, true, true);
        Analytics::Contract::Stop(ReportedRewards(gained.LootResult), kShownPack, index);
    }
    WindowRebindAll();
}

Task<> QuestsWindow::ClaimLineReward(int index) {
    co_await Game::ProfileApi().ContractsClaimLine(kShownPack, static_cast<uint8_t>(index));
    WindowRebindAll();
}

void QuestsWindow::ResetContracts() {
    // The price is read once, so the sum checked against the player's resources is the one the
    // popup names. Payment waits for the popup's right choice.
    const Price price = ResetPrice();
    if (Game::ProfileCache().Resources().CanPayPrice(price)) {
        _resetQuestsPopup->Open(
            {.MessageParams = TextParams{price.Amount, ECurrencyExtensions::GetLocalizationKey(price.Currency)},
             .OnRightChoiceClick = {this, &QuestsWindow::PayForReset}});
    } else if (const auto meta = GameView::Meta()) {
        meta->OpenNotEnoughMoneyPopup(price);
    }
}

void QuestsWindow::PayForReset() {
    Spawn(Game::ProfileApi().ContractsReset(kShownPack, true));
    Game::ProfileDistributor().SubscribeOnce(EProfileApiMessage::ContractsReset, {this, &QuestsWindow::OnResetStatus});
}

void QuestsWindow::OnResetStatus(EMessageStatus status) {
    WindowRebindAll();
    // Only a reset that went through is reported as a purchase; the rebind above happens for every
    // status.
    if (status != EMessageStatus::Ok) return;
    Analytics::Ingame::PurchaseIngame("contracts_reset", ResetPrice(),
                                      Analytics::Ingame::PurchaseDetails::ResetDailyQuests(1));
}

void QuestsWindow::OpenRewardInfo(int index) {
    // Without a lobby view nothing opens. Otherwise the index must lie within the reward line,
    // since at() throws beyond it.
    if (const auto meta = GameView::Meta()) meta->LootInfoWindow().Open(DesignLine().at(index).Reward);
}

}  // namespace lobby_ui
