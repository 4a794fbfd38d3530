#pragma once

#include "engine/canvas/layout/layout_groups.h"
#include "framework/messages/api_response.h"
#include "gamedata/rewards/quests_info.h"
#include "lobby_ui/events/reward_line.h"
#include "lobby_ui/layer.h"
#include "profile/quests/quests_store.h"
#include "ui/binding/collection.h"
#include "ui/binding/data_store.h"
#include "ui/windows/choose_popup_view.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {

/// How full the bar under a reward line is. The steps stand evenly apart, and the bar fills up after the last.
float ContractLineProgress(std::span<const RewardLineItem> line, int score);
/// The first threshold above the score; once the score is past every one, the first of the line again.
int GetNextRewardScore(std::span<const RewardLineItem> line, int score);

/// The week's six contracts and their reward line. It shows the first pack, whatever group it is opened with.
class QuestsWindow final : public UIWindow {
public:
    /// One contract as an item of the cards' list.
    struct QuestDataWrapper {
        QuestData Data;
    };

    struct Opener : OpenerBase<QuestsWindow> {
        WindowHandle Open(EQuestGroup group, EOpenType openType = EOpenType::Open) {
            return OpenerBase::Open(group, openType);
        }
    };

    static void Describe(TypeBuilder<QuestsWindow>& type);

    Task<> ContractsClaim(uint8_t index);
    Task<> ClaimLineReward(int index);
    /// Asks first.
    void ResetContracts();
    void OpenRewardInfo(int index);
    /// Of the shown pack.
    int GetNextRewardScore() const;

    void MakeBindReadyAndRebindAll() override;
    void Update() override;

private:
    using ELineState = ERewardLineState;

    Collection Contracts();
    ELineState LineStateOf(int index) const;
    void SetLineItem(BindableDataStore& row, int index);
    std::string PointsToNextReward() const;
    /// Sends the paid reset; its status comes back through the profile distributor.
    void PayForReset();
    void OnResetStatus(EMessageStatus status);
    /// Pads the line so that each reward stands under its point of the bar.
    void PadRewardLine();

    Handle<ChoosePopupView> _resetQuestsPopup;
    Handle<RowLayout> _specialContractsContainer;
    ObjectTemplate _rewardLineItemPrefab;  // a BindableDataStore
    QuestsStore::ContractsPackData _data;
    bool _isOnline = false;
};

}  // namespace lobby_ui
