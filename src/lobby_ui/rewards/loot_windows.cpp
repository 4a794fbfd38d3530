#include "lobby_ui/rewards/loot_windows.h"

#include <algorithm>
#include <utility>

#include "engine/canvas/controls/scroll_rect.h"
#include "engine/input/input.h"
#include "engine/text/format.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/rewards/reward_links.h"
#include "lobby_ui/rewards/reward_view_model.h"
#include "lobby_ui/shop/shop_item_view_model.h"
#include "scene/game/game_view.h"
#include "ui/panels/items_panel.h"
#include "ui/windows/ui_manager.h"

namespace lobby_ui {
namespace {

constexpr float kBoxTapPause = 0.1f;  // seconds
constexpr float kBoxBurstSeconds = 0.3f;
constexpr float kBoxBurstScale = 1.25f;
constexpr int kWelcomeBackLabel = 2;
constexpr float kListSlidesFrom = 1200;  // the list's x before it slides in
constexpr Key kTapKey = Key::Space;

// A mouse button or a finger pressed in this frame. On a desk Space taps too, as it presses the window's buttons.
bool TappedOnWindow() {
    const auto isTouch = [](const InputEvent& event) { return event.Type == InputEvent::Kind::TouchDown; };
    return Input::WentDown(Key::MouseLeft) || Input::WentDown(kTapKey) || std::ranges::any_of(Input::Events(), isTouch);
}

}  // namespace

WindowHandle LootBoxRewardsWindow::Opener::Open(const GainedLoot& loot) {
    if (IsNull()) return {};
    return OpenerRoot::Open(loot, IsOpened() ? EOpenType::Schedule : EOpenType::Open);
}

void LootBoxRewardsWindow::Describe(TypeBuilder<LootBoxRewardsWindow>& type) {
    using Self = LootBoxRewardsWindow;
    type.Base<UIWindow>()
        .Field("_scroll", &Self::_scroll)
        .Field("_rewardPrefab", &Self::_rewardPrefab)
        .Field("_closedBox", &Self::_closedBox)
        .Field("_openLootboxAudio", &Self::_openLootboxAudio)
        .Field("_shakePower", &Self::_shakePower)
        .Field("_shakeDuration", &Self::_shakeDuration)
        .With(UnitsAttribute(UnitKind::sec))
        .Bindable("LabelState",
                  [](const Self& self) {
                      return self._gainedLoot.Msg == EGainLootMessageType::ReturnToGameReward ? kWelcomeBackLabel : 0;
                  })
        .Bindable("IsAnimationDone", &Self::IsAnimationDone)
        .Bindable(
            "LootboxClosedIcon",
            [](const Self& self) { return self.Box() ? UIInfo::Current().GetLootIcon(self.Box()->Icon) : Sprite(); })
        .Bindable("LootboxOpenedIcon",
                  [](const Self& self) {
                      return self.Box() ? UIInfo::Current().GetGainedLootIcon(self.Box()->Icon) : Sprite();
                  })
        .Callable("WaitTapOnWindow", [](Self& self) { self.StartRoutine(self.WaitTapOnWindow()); })
        .Callable("AnimationDone", &Self::AnimationDone)
        .Callable("Hide", &Self::Leave);
}

// A box that the loot only brings goes shut into Boxes: shown opening here, it would seem opened and then turn up
// shut there, with itself as its only reward. So it counts as no box, and its card is the reward.
const LootBoxInfo* LootBoxRewardsWindow::Box() const {
    if (_gainedLoot.LootBoxType.IsNone()) return nullptr;
    for (const LootItem item : _gainedLoot.LootResult.GetEnumerator()) {
        if (item.Reward == EReward::Lootbox && item.EntityType == _gainedLoot.LootBoxType) return nullptr;
    }
    return _gainedLoot.LootBoxType.TypedInfo<LootBoxInfo>();
}

void LootBoxRewardsWindow::Awake() {
    UIWindow::Awake();
    _animation = Owner().Get<Animation>();
}

void LootBoxRewardsWindow::Show(bool fromHistory) {
    _gainedLoot = ShownLoot();
    RectTransform& list = *_scroll->Content();
    list.SetAnchoredPosition({kListSlidesFrom, list.AnchoredPosition().y});
    _isAnimationDone = false;
    UIWindow::Show(fromHistory);
    StopRoutines();
    const bool opensAtOnce = fromHistory || !Box() || _gainedLoot.LootBoxType.IsSubCategory(ELoot::Shop);
    if (opensAtOnce) {
        PlayClip(kIdleClip);
        BindScrollRewards();
    } else if (!PlayClip(kOpenClip)) {
        StartRoutine(OpenBox());
    }
    WindowRebindAll();
}

bool LootBoxRewardsWindow::PlayClip(std::string_view name) {
    if (!_animation || !_animation->Has(name)) return false;
    _animation->Rewind(name);
    _animation->Play(name);
    return true;
}

// The opening clip calls WaitTapOnWindow and AnimationDone at its marks; a window without it runs the same steps
// here, with the box's burst a tween between them.
Task<> LootBoxRewardsWindow::OpenBox() {
    _closedBox->SetLocalScale(Vec3(1));
    co_await WaitTapOnWindow();
    co_await Tween::Scale(*_closedBox, Vec3(kBoxBurstScale), kBoxBurstSeconds).SetEase(EEase::InBack).Completion();
    AnimationDone();
}

Task<> LootBoxRewardsWindow::WaitTapOnWindow() {
    WindowAnimationState(false);
    co_await WaitUntil(TappedOnWindow);
    Input::Consume(kTapKey);  // the press that opens the box does not collect it too
    WindowAnimationState(true);
    co_await Delay(kBoxTapPause);
    _openLootboxAudio.PlayOneShot(this);
    Spawn(GameView::ShakeMainCameraRect(_shakePower, _shakeDuration));
}

void LootBoxRewardsWindow::WindowAnimationState(bool value) {
    if (_animation) _animation->SetSpeedOfAll(value ? 1 : 0);
}

std::vector<LootItem> LootBoxRewardsWindow::LootItemsEnumerator() const {
    return _gainedLoot.LootResult.IsEmpty() ? std::vector<LootItem>() : _gainedLoot.LootResult.GetEnumerator();
}

void LootBoxRewardsWindow::BindScrollRewards() {
    _isAnimationDone = true;
    RebindProperty("IsAnimationDone");
    PlayCoinsFor(_gainedLoot.LootResult, this);
    AnItemsPanel::RefillItems<RewardViewModel>(
        &_scroll->Content()->Owner(), _rewardPrefab, LootItemsEnumerator(),
        [this](RewardViewModel& widget, LootItem item) { ItemSetup(widget, item); });
}

void LootBoxRewardsWindow::ItemSetup(RewardViewModel& widget, LootItem item) const {
    widget.Setup(item);
}

Task<> LootBoxRewardsWindow::Leave() {
    // Each loan replacing the window on view lost the window below this one at the second loan, so only the first
    // takes this window's place and the others open over it. This window may be showing the next loot by then.
    const WindowHandle shown = GetHandle();
    bool replaced = false;
    for (const LootItem item : _gainedLoot.LootResult.GetEnumerator()) {
        if (item.Reward != EReward::TempWeapon) continue;
        const TempWeapon weapon(item.ExtractTempWeapon(net::Game::ProfileCache().Stats().Tier()), item.Value);
        const WindowHandle presented = PresentTempWeapon(Owner(), weapon, std::exchange(replaced, true));
        co_await presented.WaitClose();
    }
    if (IsOpened() && GetHandle() == shown) Close();
}

WindowHandle LootInfoWindow::Opener::Open(LootItem box, ELabelState label) {
    return IsNull() ? WindowHandle() : OpenerRoot::Open(Data{box, label});
}

void LootInfoWindow::Describe(TypeBuilder<LootInfoWindow>& type) {
    using Self = LootInfoWindow;
    type.Base<UIWindow>()
        .Field("_scroll", &Self::_scroll)
        .Field("_rewardPrefab", &Self::_rewardPrefab)
        .Bindable("LootboxNameKey", [](const Self& self) { return self._lootReward.EntityType.LocalizeNameKey(); })
        .Bindable("Icon", &Self::Icon)
        .Bindable("ShowLootboxXCount", [](const Self& self) { return !self.ShopBox(); })
        .Bindable("LootRewardCount", [](const Self& self) { return Format("x{0}", self._lootReward.Value); })
        .Bindable("LabelState", [](const Self& self) { return self._labelState; })
        .Bindable("IsShopLootbox", [](const Self& self) { return self.ShopBox() != nullptr; })
        .Bindable("MultiplyBuyState", &Self::MultiplyBuyState)
        .Bindable("IsMultiplyBuyAble", [](const Self& self) { return self.MultiplyBuyState() != EMultiplyBuy::None; })
        .Bindable("MultiplyBuyCount", &Self::MultiplyBuyCount)
        .Bindable("SinglePrice", [](const Self& self) { return self.ChargedFor(1); })
        .Bindable("MultiPrice", [](const Self& self) { return self.ChargedFor(self.MultiplyBuyCount()); })
        .Bindable("PriceIcon",
                  [](const Self& self) { return UIInfo::Current().GetResourceIcon(self.PriceOf(1).Curr()); })
        .Callable("BuyOnce", [](Self& self) { return self.Buy(EMultiplyBuy::None); })
        .Callable("BuyMultiply", [](Self& self) { return self.Buy(self.MultiplyBuyState()); })
        .Callable("Hide", &Self::Close);
}

void LootInfoWindow::Show(bool fromHistory) {
    const Data data = HistoryData().Is<LootItem>() ? Data{HistoryData().As<LootItem>()} : HistoryData().As<Data>();
    _lootReward = data.Box;
    _labelState = data.Label;
    _lootBoxInfo = _lootReward.EntityType.TypedInfo<LootBoxInfo>();
    RectTransform& list = *_scroll->Content();
    list.SetAnchoredPosition({kListSlidesFrom, list.AnchoredPosition().y});
    Debug::Log("[LootInfoWindow] - Show: {0}", _lootReward.EntityType.LocalizeNameKey());
    UIWindow::Show(fromHistory);
    const ETier tier = net::Game::ProfileCache().Stats().Tier();
    AnItemsPanel::RefillItems<RewardViewModel>(
        &list.Owner(), _rewardPrefab,
        _lootBoxInfo ? _lootBoxInfo->GetAllUniqueLootItems(tier) : std::vector<LootItem>(),
        [](RewardViewModel& card, LootItem item) { card.Setup(item); });
    WindowRebindAll();
}

Task<> LootInfoWindow::Buy(EMultiplyBuy amount) {
    const WindowHandle shown = GetHandle();
    if (ShopBox() && co_await BuyProduct(ShopBox(), amount)) Manager().Close(shown);
}

Sprite LootInfoWindow::Icon() const {
    if (ShopBox()) return UIInfo::Current().GetShopLootIcon(ShopBox()->ShopIcon);
    return _lootBoxInfo ? UIInfo::Current().GetLootIcon(_lootBoxInfo->Icon) : Sprite();
}

Price LootInfoWindow::ChargedFor(int boxes) const {
    const Price price = PriceOf(boxes);
    // A bundle whose free time has come is handed over without charge, however many are taken: the paid price beside
    // its buttons would tell the player a cost that is never taken.
    if (ShopBox() && net::Game::ProfileCache().Loot().IsBundleFreeNow(ShopBox()->Type())) return {price.Curr(), 0};
    return price;
}

EMultiplyBuy LootInfoWindow::MultiplyBuyState() const {
    const auto* bundle = ShopBox() ? ShopBox()->ExtensionAs<ShopLootBoxInfoBundleExt>() : nullptr;
    return bundle ? bundle->MultiplyBuyOpportunity : EMultiplyBuy::None;
}

}  // namespace lobby_ui
