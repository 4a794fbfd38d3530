// The missions as a path that winds upwards, with the episode's rewards along it.

#include <cmath>
#include <utility>

#include "engine/canvas/layout/rect_transform.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "lobby_ui/match_cards/match_card.h"
#include "lobby_ui/missions/pve_matches_window.h"
#include "ui/binding/data_store.h"
#include "ui/panels/items_panel.h"
#include "ui/widgets/custom_scroll_rect.h"

namespace lobby_ui {
namespace {

constexpr float kSideX = 250;
constexpr float kCardStep = 276;
constexpr float kPairGap = 150;
constexpr float kRoomAboveLastCard = 476;
constexpr Vec2 kLineRise{0, 18};
constexpr float kLineThickness = 12;
constexpr float kLineInset = 166;  // what the two ends hide of it
constexpr float kRewardDistance = 350;
constexpr float kRewardScale = 0.8f;
constexpr float kConnectorShift = 30;
constexpr float kConnectorInset = 55;

}  // namespace

// Missions 1 and 2 share the right side, 3 and 4 the left and so on, with mission 0 alone on the
// left. Each pair adds a gap, so heights run 138, 414, 840, 1116: a crossing climbs 276, while a
// climb up one side takes 426 and leaves room for a reward beside it.
Vec2 PveMatchesWindow::PathPosition(int index) {
    const int pairs = index / 2;
    return {IsOnTheRight(index) ? kSideX : -kSideX, pairs * kPairGap + index * kCardStep + kCardStep / 2};
}

// Needs the cards in index order, since each one draws the line that joins it to the card placed
// before it. The first card of a fill finds no such card and draws nothing.
void PveMatchesWindow::PlaceOnPath(const MatchSettingViewModel& card, int index) {
    RectTransform& placed = RectTransform::Of(card.Owner());
    placed.SetAnchoredPosition(PathPosition(index));
    const Handle<RectTransform> before = std::exchange(_lastMatchWidget, Handle<RectTransform>(&placed));
    if (!before) return;

    const Vec2 from = before->AnchoredPosition() + kLineRise, to = PathPosition(index) + kLineRise;
    // A line takes its state from the card at its upper end, so the way to a locked mission looks
    // closed.
    EPathState state = card.IsLocked() ? EPathState::Closed : EPathState::Open;
    AddLineBetween(from, to, state, Format("LineTo → {0}", card.MatchId()));
    // Even cards stand straight above the previous one, and the reward goes beside that climb,
    // towards the middle of the board. Mission 2 gives reward 0 at x 250 - 350 = -100, and mission
    // 4 gives reward 1 on the mirrored side.
    if (index % 2 == 0) {
        const int reward = index / 2 - 1;
        const Vec2 middle = (from + to) / 2.0f, outward{IsOnTheRight(index) ? -1.0f : 1.0f, 0};
        AddLine(middle + outward * (kRewardDistance / 2 - kConnectorShift), kRewardDistance - kConnectorInset, 0, state,
                Format("LineTo reward → 0{0}", reward));
        if (reward < EpisodeProgress::Of(*_group).RewardsTaken) state = EPathState::Taken;
        AddReward(middle + outward * kRewardDistance, reward, _group->PveRewardAllMissions(), state,
                  Format("Reward 0{0}", reward))
            .SetLocalScale(Vec3(kRewardScale));
    }
    // By now the state may have become Taken, which counts as reached just as Open does.
    if (index == _group->MatchesCount() - 1) AddBigReward(card, index, state != EPathState::Closed);
}

void PveMatchesWindow::AddBigReward(const MatchSettingViewModel& card, int index, bool reached) {
    EPathState state = card.IsAllDone() && reached ? EPathState::Open : EPathState::Closed;
    if (card.IsAllDone() && EpisodeProgress::Of(*_group).RewardsTaken >= MatchGroupInfo::PveRewardsCount) {
        state = EPathState::Taken;
    }
    // The final reward sits across from the last mission. With five missions the last is at (-250,
    // 1542), so the reward goes to (250, 1836) and the content becomes 1542 + 476 = 2018 high.
    const Vec2 last = PathPosition(index), position = Vec2(-last.x, last.y + kCardStep) + kLineRise;
    AddLineBetween(last + kLineRise, position, state, "LineTo → BigReward");
    AddReward(position, MatchGroupInfo::PveRewardsCount - 1, _group->PveRewardAllSkulls(), state, "Reward Big");
    RectTransform::Of(*_linesContainer->Parent()).SetSize(1, last.y + kRoomAboveLastCard);
}

// The line is centred between both ends, shortened and turned to match. From mission 0 to 1 the
// way is (500, 276), about 571 long, which gives a line of 405 at about 29 degrees.
void PveMatchesWindow::AddLineBetween(Vec2 from, Vec2 to, EPathState state, std::string name) {
    const Vec2 way = to - from;
    AddLine((from + to) / 2.0f, glm::length(way) - kLineInset, glm::degrees(std::atan2(way.y, way.x)), state,
            std::move(name));
}

void PveMatchesWindow::AddLine(Vec2 centre, float length, float degrees, EPathState state, std::string name) {
    auto& line = AnItemsPanel::SpawnWidget<BindableDataStore>(*_linesContainer, _linePrefab);
    line.SetValue("State", state);
    line.Owner().SetName(std::move(name));
    line.Owner().SetLocalRotation(Euler(Vec3(0, 0, degrees)));
    RectTransform::Of(line.Owner()).SetAnchoredPosition(centre);
    RectTransform::Of(line.Owner()).SetSizeDelta({length, kLineThickness});
    line.Owner().SetActive(true);
    _linesContainer->SetAsFirstSibling();  // behind the cards
}

Object& PveMatchesWindow::AddReward(Vec2 position, int index, LootItem reward, EPathState state, std::string name) {
    auto& node = AnItemsPanel::SpawnWidget<BindableDataStore>(*_linesContainer, _rewardPrefab);
    node.SetValue("State", state);
    node.SetValue("RewardIndex", index);
    node.Click = {this, [this](BindableDataStore& store) { Spawn(CollectReward(store)); }};
    node.SetValue("Reward", reward.Pack());
    node.Owner().SetName(std::move(name));
    RectTransform::Of(node.Owner()).SetAnchoredPosition(position);
    node.Owner().SetActive(true);
    return node.Owner();
}

// Aims at the card's height less half the view, which centres the card. In a view 1000 high,
// mission 3 gives 1116 - 500 = 616, while mission 0 gives a negative target.
void PveMatchesWindow::ScrollTo(int index) {
    const float target = PathPosition(index).y - RectTransform::Of(_scroll->Owner()).Height() / 2;
    Debug::Log("[PveMatchesWindow] - ScrollTo: {0} - {1}", index, target);
    _scroll->ScrollToPositionY({0, target});
}

}  // namespace lobby_ui
