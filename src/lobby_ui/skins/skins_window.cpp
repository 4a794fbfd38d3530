/*
 * Runs the fitting room around two pieces of state: the selected skin and the look being tried on.
 * A pick, a category change or a removed part changes them and calls MakeBindReadyAndRebindAll,
 * which lists the skins, puts the selection into the look, rebinds the view and dresses the hero.
 * What the look changes and costs is worked out afresh by Fitting against the profile. Equip and
 * buy requests go out from ApplyParts, one part at a time. _isUpdatingCharacter holds back picks
 * while the hero is being dressed, and _isCollectionWasUpdated holds back centring until the cards
 * exist.
 */
#include "lobby_ui/skins/skins_window.h"

#include <algorithm>
#include <utility>

#include "engine/lifetime/scope_exit.h"
#include "engine/platform/prefs.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/skins/skin_scroll_button.h"
#include "lobby_ui/weapons/purchases.h"
#include "lobby_ui/widgets/hero_3d_model.h"
#include "lobby_ui/widgets/look_around.h"
#include "ui/binding/data_store.h"

namespace lobby_ui {
namespace {

constexpr std::string_view kBoughtFirstKey = "FILTER_BOUGHT_FIRST";

const CharactersStore& Wardrobe() {
    return Game::ProfileCache().Characters();
}

MetaGameView::ECameraState CameraStateOf(ESkinCategory category) {
    using enum MetaGameView::ECameraState;
    switch (category) {
        case ESkinCategory::Body: return BodySkinCharacter;
        case ESkinCategory::Heads:
        case ESkinCategory::Glasses: return HeadSkinCharacter;
        case ESkinCategory::Hats: return HatSkinCharacter;
        case ESkinCategory::Gloves: return GlovesSkinCharacter;
        case ESkinCategory::Weapon: return WeaponSkinCharacter;
    }
    // Reached by a value outside the cases above; SelectSkinSubcategory casts a plain int from the
    // view without checking it.
    return Default;
}

/// A price as the wardrobe writes it: the currency's sprite, then the amount as it stands.
std::string MoneyTag(Price price) {
    return Format(R"(<sprite="currency" name="{0}">{1})", ECurrencyExtensions::GetLocalizationKey(price.Currency),
                  price.Amount);
}

// Tests the sum for each currency rather than each part: two parts at 60 each pass one by one
// against a balance of 100, but their sum of 120 does not. Gives nullopt when every sum can be
// paid, and also when there is nothing to pay.
std::optional<Price> FirstUnpayable(const FittingLook& fitting) {
    for (const Price price : fitting.MoneyPrice()) {
        if (!Game::ProfileCache().Resources().CanPayPrice(price)) return price;
    }
    return std::nullopt;
}

}  // namespace

void SkinsWindow::Describe(TypeBuilder<SkinsWindow>& type) {
    using Self = SkinsWindow;
    type.Base<UIWindow>()
        .Field("_exitFromFittingMode", &Self::_exitFromFittingMode)
        .Field("_confirmFirstTimeSkinSelected", &Self::_confirmFirstTimeSkinSelected)
        .Field("_lobbyLookAround", &Self::_lobbyLookAround)
        .Field("_scrollRect", &Self::_scrollRect)
        .Field("OnSelectSound", &Self::OnSelectSound)
        .Field("OnEquipSound", &Self::OnEquipSound);

    // The list
    type.Bindable("SkinsCollection", &Self::SkinsCollection)
        .Bindable(
            "SkinCategory", [](Self& self) { return static_cast<int>(self._skinCategory); },
            &Self::SelectSkinSubcategory)
        .Bindable("HaveSubVariants", [](Self& self) { return self._isSubVariantMod || self._isHaveSubVariants; })
        .Bindable("IsSelectedSubVariantMod", &Self::_isSubVariantMod)
        .Bindable("SkinsLeftArrowActive", [](Self& self) { return self._skins.HasLeft(); })
        .Bindable("SkinsRightArrowActive", [](Self& self) { return self._skins.HasRight(); })
        .Bindable(
            "FilterBoughtFirst", [](Self&) { return Prefs::GetInt(kBoughtFirstKey) == 1; },
            [](Self& self, bool boughtFirst) {
                // True is stored as 1, the value that the getter above and ListSkins compare with.
                Prefs::SetInt(kBoughtFirstKey, boughtFirst);
                self.WindowRebindAll();
            })
        .Callable("MoveLeftButton", [](Self& self) { self.MoveBy(-1); })
        .Callable("MoveRightButton", [](Self& self) { self.MoveBy(1); })
        .Callable("SelectSkinSubcategory", &Self::SelectSkinSubcategory)
        .Callable("SubSkinToggle", &Self::SubSkinToggle);

    // The chosen skin
    type.Bindable("IsEquipped", [](Self& self) { return IsSkinWorn(self._selectedSkin, self._isSubVariantMod); })
        .Bindable("IsBought", [](Self& self) { return Wardrobe().IsSkinBought(self._selectedSkin); })
        .Bindable("LevelLock", [](Self& self) { return self.SelectedInfo().LevelLock(); })
        .Bindable("RankLock", [](Self& self) { return self.SelectedInfo().RankLock(); })
        .Bindable("RankLockImage",
                  [](Self& self) { return UIInfo::Current().GetRankIcon(self.SelectedInfo().RankLock()); })
        .Bindable("Perk",
                  [](Self& self) {
                      // The view gets a single value for "no perk", whether the design data names
                      // the empty perk or none.
                      const EntityType perk = self.SelectedInfo().Perk();
                      return perk == EntityType::EmptyPerk ? EntityType::None : perk;
                  })
        .Bindable("IsSkinConsumable",
                  [](Self& self) { return self.SelectedInfo().UseLeftCount() != EUseLeftCount::Infinity; })
        .Bindable("UseLeftCountFormatted", [](Self& self) { return SkinUsesText(self._selectedSkin); });

    // The look that is being tried on
    type.Bindable("IsFirstTimeSelectSkin", &Self::IsFirstTimeSelectSkin)
        .Bindable("MobViewSkinDiff", &Self::MobViewSkinDiff)
        .Bindable("IsHaveSelectedFittingSkins", [](Self& self) { return !self.Fitting().Parts().empty(); })
        .Bindable("BuyMoneyPriceFormatted", &Self::BuyMoneyPriceFormatted)
        .Bindable("IsBuySkinByCardsAvailable", [](Self&) { return false; })
        .Bindable("BuyCardsPriceFormatted",
                  [](Self& self) {
                      return Format("{0}/{1}", int{Wardrobe().GetSkinData(self._selectedSkin).SkinCardsCount()},
                                    self.Fitting().CardsPrice());
                  })
        .Bindable("CanPayCards", [](Self& self) { return self.Fitting().CanPayCards(); })
        .Bindable("FilterFittingMode", [](Self&) { return true; })
        .Bindable("ActionButton", &Self::ActionButton)
        .Bindable("LockedBy", &Self::LockedBy)
        .Callable("ApplySkinView", &Self::ApplySkinView)
        .Callable("BuySkinByCards", &Self::BuySkinByCards)
        .Callable("FirstTimeSelectSkin", &Self::FirstTimeSelectSkin)
        .Callable("CustomBack", &Self::CustomBack)
        .Callable("FittingModeToggle", [](Self&) {});
}

// Returns at once; the window itself opens later, when the hero's model is ready.
void SkinsWindow::Show(bool fromHistory) {
    Spawn(ShowAsync(fromHistory));
}

Task<> SkinsWindow::ShowAsync(bool fromHistory) {
    try {
        if (!IsGameReady()) co_return Debug::LogWarning("[SkinsWindow] - Show. Game is not ready. Doing nothing");
        // The window may be destroyed while the model loads, so the handle is taken before the
        // wait and tested before any member is touched.
        const Handle<SkinsWindow> self = this;
        co_await MetaGameView::Current().MainHero3DModel().UpdateModelAsync(Wardrobe().GetMobViewSkinData(),
                                                                            EquippedWeapon());
        if (self) ShowDressed(fromHistory);
    } catch (const std::exception& error) {
        // The task is spawned and nobody awaits it, so a failure is logged here; the window then
        // stays closed.
        Debug::LogException(error);
    }
}

void SkinsWindow::ShowDressed(bool fromHistory) {
    SetEnableCharacters(true);
    if (fromHistory && ReadyForBind()) {
        // Coming back keeps the look, the category and the pick, but aims the camera again: the window that was over
        // this one may have turned it away, and the part being dressed stood out of view.
        AimCamera();
    } else {
        // The look has to be reset before the category is selected, because SelectSkinSubcategory
        // takes the selected skin out of it.
        _mobViewSkinData = Wardrobe().GetMobViewSkinData();
        SelectSkinSubcategory(static_cast<int>(ESkinCategory::Body));
    }
    UIWindow::Show(fromHistory);
    WindowRebindAll();
}

// Undoes what showing the window and AimCamera did to the shared hero. The look being tried on is
// kept, which lets a return from history carry on with it.
void SkinsWindow::Hide(bool toHistory) {
    UIWindow::Hide(toHistory);
    SetEnableCharacters(false);
    MetaGameView::Current().MainHero3DModel().SetAnimatorSetGlovesState(false);
}

// The order matters. The old cards are dropped first, because setting up cards appends to
// _skinButtons; the list and the look must be current before the base class rebinds, since the
// bindings read both; the two tasks come last, as they work on the new cards.
void SkinsWindow::MakeBindReadyAndRebindAll() {
    _skinButtons.clear();
    ListSkins();
    TryOnSelected();
    UIWindow::MakeBindReadyAndRebindAll();
    Spawn(UpdateSelected());
    Spawn(SetCentringTarget());
}

Task<> SkinsWindow::UpdateSelected() {
    _isUpdatingCharacter = true;
    // Runs on every way out, a failed dressing included; a flag left set would make OnSelectSkin
    // ignore picks for good. The handle covers a window that is destroyed before the model is
    // done.
    const ScopeExit done([self = Handle<SkinsWindow>(this)] {
        if (self) self->_isUpdatingCharacter = false;
    });
    // The cards are marked before the wait, so the selection shows at once even when the model
    // takes long to load.
    for (const Handle<SkinScrollButton>& button : _skinButtons) {
        if (button) button->UpdateSelected(_selectedSkin);
    }
    try {
        co_await MetaGameView::Current().MainHero3DModel().ApplySkinAsync(_mobViewSkinData);
    } catch (const std::exception& error) {
        Debug::LogException(error);
    }
}

Task<> SkinsWindow::SetCentringTarget() {
    // Until the binder reports that it is done, _skinButtons may hold only some of the cards and
    // the search could miss the selected one.
    co_await WaitWhile([this] { return _isCollectionWasUpdated; });
    const auto found = std::ranges::find_if(_skinButtons, [this](const Handle<SkinScrollButton>& button) {
        return button && button->Skin() == _selectedSkin;
    });
    // The position among the cards counts from 0, so the third card gives 2; -1 means that no card
    // shows the selected skin.
    const int index = found == _skinButtons.end() ? -1 : static_cast<int>(found - _skinButtons.begin());
    if (_scrollRect) _scrollRect->SetCenteringTarget(index);
}

bool SkinsWindow::IsFirstTimeSelectSkin() {
    return !Game::ProfileCache().Stats().FreeSkinSelected();
}

// Built anew on each call, so it reflects the profile and the look of that moment. Keep one in a
// local where several answers must agree with each other.
FittingLook SkinsWindow::Fitting() const {
    return {Game::ProfileCache(), _mobViewSkinData};
}

std::vector<EntityType> SkinsWindow::VariantsOfSelected() const {
    const SkinsGDInfoSection& design = GDInfo::Current().Skins();
    return IsFirstTimeSelectSkin() ? design.GetAllFirstTimeFreeSkinsByType(_selectedSkin)
                                   : design.GetAllSkinsByType(_selectedSkin);
}

void SkinsWindow::ListSkins() {
    const SkinsGDInfoSection& design = GDInfo::Current().Skins();
    // A single entry leaves nothing to switch to, so the toggle needs at least two. In variant
    // mode it stays available whatever the count, or there would be no way back to the base skins.
    _isHaveSubVariants = _isSubVariantMod || VariantsOfSelected().size() > 1;
    if (_isSubVariantMod) {
        _skins.Items = VariantsOfSelected();
    } else {
        _skins.Items = IsFirstTimeSelectSkin() ? design.GetFirstTimeFreeSkinsByCategory(_skinCategory)
                                               : design.GetBaseSkinsByCategory(_skinCategory);
    }
    if (Prefs::GetInt(kBoughtFirstKey) != 1) return;
    // A stable partition keeps the design's order within both groups: of skins 1, 2, 3, 4 with 2
    // and 4 bought, the list becomes 2, 4, 1, 3.
    std::stable_partition(_skins.Items.begin(), _skins.Items.end(),
                          [](EntityType skin) { return Wardrobe().IsSkinBought(skin); });
}

void SkinsWindow::TryOnSelected() {
    // A base skin's card stands for whichever of its variants is worn.
    const EntityType worn = Wardrobe().GetEquippedSkin(_skinCategory);
    const bool standsForWorn = !_isSubVariantMod && SkinsGDInfoSection::GetBaseSkin(worn) == _selectedSkin;
    // The selection stays on the base skin even when the look gets its worn variant, so the base
    // card is still the marked one and the worn part does not turn up as a change.
    _mobViewSkinData.SetSkinType(standsForWorn ? worn : _selectedSkin);
}

void SkinsWindow::AimCamera() {
    // The camera alone: the look on the hero is the fitting one, which the rebind puts on.
    MetaGameView& lobby = MetaGameView::Current();
    // Set on each change of category, so moving from gloves to a hat also turns the state off
    // again.
    lobby.MainHero3DModel().SetAnimatorSetGlovesState(_skinCategory == ESkinCategory::Gloves ||
                                                      _skinCategory == ESkinCategory::Weapon);
    const MetaGameView::ECameraState state = CameraStateOf(_skinCategory);
    SetupLookAround(state);
    lobby.SetCameraState(state);
}

void SkinsWindow::SetupLookAround(MetaGameView::ECameraState state) {
    MetaGameView& lobby = MetaGameView::Current();
    Object* anchor = lobby.GetCameraTransformState(state);
    // The comparison must come before the new anchor is stored, or the two would never differ.
    // Heads and glasses share a camera state, so going from one to the other keeps the turn the
    // player gave the view.
    if (anchor != _cameraStateTransform.Get()) _lobbyLookAround->ForceResetToZero();
    _cameraStateTransform = anchor;
    _lobbyLookAround->SetUp(anchor, lobby.MainHero3DModel().Owner());
}

// Selects what the look already has in that category, not what the profile wears, so parts tried
// on elsewhere survive a change of category.
void SkinsWindow::SelectSkinSubcategory(int category) {
    _skinCategory = static_cast<ESkinCategory>(category);
    SelectSkin(_mobViewSkinData.GetSkinTypeByCategory(_skinCategory));
    // If a variant is being tried on, the list opens on the variants, because the base list would
    // have no card for it.
    _isSubVariantMod = !SkinsGDInfoSection::IsBaseSkin(_selectedSkin);
    AimCamera();
    MakeBindReadyAndRebindAll();
}

void SkinsWindow::SelectSkin(EntityType skin) {
    // _selectedSkin is a reference to _skins.Selected, so this assignment also moves the place
    // from which the arrows step.
    _selectedSkin = skin;
    _selectedSkinInfo = dynamic_cast<const SkinInfo*>(skin.Info());
}

void SkinsWindow::OnSelectSkin(EntityType skin) {
    // Picks made while the hero is being dressed are dropped, not queued, so they cannot start a
    // second dressing on top of the running one.
    if (_isUpdatingCharacter) return;
    SelectSkin(skin);
    OnSelectSound.PlayOneShot(this);
    MakeBindReadyAndRebindAll();
}

void SkinsWindow::MoveBy(int step) {
    if (!_skins.Items.empty()) OnSelectSkin(_skins.Beside(step));
}

void SkinsWindow::SubSkinToggle() {
    // Flipped before anything else, because ListSkins and TryOnSelected, which every path below
    // may reach, read the new mode.
    _isSubVariantMod = !_isSubVariantMod;
    // While the hero is being dressed the pick is ignored, but the list still changes its mode.
    if (_isUpdatingCharacter) return MakeBindReadyAndRebindAll();
    // Leaving the variants moves the selection to their base, since the base list has no card for
    // a variant. OnSelectSkin does the rebind itself.
    if (!_isSubVariantMod) return OnSelectSkin(SkinsGDInfoSection::GetBaseSkin(_selectedSkin));
    const EntityType worn = Wardrobe().GetEquippedSkin(_skinCategory);
    // Entering the variants starts from the worn one when it belongs with the selected skin;
    // otherwise the selection stays and only the list changes.
    if (SkinsGDInfoSection::IsAssignableFromSkin(worn, _selectedSkin)) return OnSelectSkin(worn);
    MakeBindReadyAndRebindAll();
}

// Removing a part can take two steps. With skin 1 worn and a variant of skin 2 tried on, the first
// removal leaves the base of skin 2 and the second brings back skin 1. A part that is a base
// already goes straight to the worn skin.
void SkinsWindow::TakeOff(EntityType part) {
    const auto category = part.GetSubCategory<ESkinCategory>();
    const EntityType worn = Wardrobe().GetEquippedSkin(category);
    const bool stepsBackToBase =
        !SkinsGDInfoSection::IsBaseSkin(part) && !SkinsGDInfoSection::IsAssignableFromSkin(part, worn);
    const EntityType replacement = stepsBackToBase ? SkinsGDInfoSection::GetBaseSkin(part) : worn;
    _mobViewSkinData.SetSkinType(replacement);
    // When the part belongs to the listed category the selection must follow, or TryOnSelected
    // would put the removed part back on during the rebind. For another category the selection has
    // nothing to do with it and stays.
    if (category == _skinCategory) SelectSkin(replacement);
    MakeBindReadyAndRebindAll();
}

Collection SkinsWindow::SkinsCollection() {
    // The binder reports nothing for an empty list, so there is then nothing to wait for.
    _isCollectionWasUpdated = !_skins.Items.empty();
    // The callback at the end releases SetCentringTarget, which waits for the cards of this list.
    return Collection::Of<SkinScrollButton>(
        _skins.Items, [this](SkinScrollButton& button, EntityType skin) { SetupSkinScrollButton(button, skin); }, {},
        {this, [this](CollectionBinder&) { _isCollectionWasUpdated = false; }});
}

void SkinsWindow::SetupSkinScrollButton(SkinScrollButton& button, EntityType skin) {
    button.Setup(skin, _isSubVariantMod, IsFirstTimeSelectSkin());
    button.OnSelectAction = {this, &SkinsWindow::OnSelectSkin};
    // Kept as a handle because the card belongs to the view and may be gone when the list is
    // walked; hence the tests before each use.
    _skinButtons.emplace_back(&button);
}

void SkinsWindow::SetEnableCharacters(bool value) {
    value ? MetaGameView::Current().ShowHeroLayer() : MetaGameView::Current().HideHero();
}

Collection SkinsWindow::MobViewSkinDiff() {
    return Collection::Of<BindableDataStore>(Fitting().Parts(), [this](BindableDataStore& row, EntityType part) {
        row.SetValue("Icon", UIInfo::Current().GetMobSkinIcon(part));
        row.SetValue("IsBought", Wardrobe().IsSkinBought(part));
        row.SetValue("Price", MoneyTag(part.RequiredInfo<SkinInfo>().MoneyPrice()));
        row.SetValue("IsShowPrice", !IsFirstTimeSelectSkin());
        // The part is captured by value, since the click comes long after this call has returned.
        row.Click = {this, [this, part](BindableDataStore&) { TakeOff(part); }};
    });
}

// The cases go from the strongest down: the free first choice hides all others, then a look that
// changes nothing, then one made up of owned parts alone. Only what is left has to be bought.
SkinsWindow::EButtonState SkinsWindow::ActionButton() const {
    if (IsFirstTimeSelectSkin()) return EButtonState::SelectFirstSkin;
    const FittingLook fitting = Fitting();
    if (fitting.Parts().empty()) return EButtonState::Equipped;
    const std::vector<EntityType> unowned = fitting.UnownedParts();
    if (unowned.empty()) return EButtonState::EquipSkin;
    const bool somePartUnpayable = std::ranges::any_of(unowned, [](EntityType part) {
        return !Game::ProfileCache().Resources().CanPayPrice(part.RequiredInfo<SkinInfo>().MoneyPrice());
    });
    return somePartUnpayable ? EButtonState::BuyLock : EButtonState::Buy;
}

SkinsWindow::EButtonLockedBy SkinsWindow::LockedBy() const {
    // Several parts have no single lock to show, so the price stands for them. Locked skins are
    // left out of the parts, so a locked skin picked on its own gets past this line to the tests
    // below, where rank is asked before level.
    if (Fitting().Parts().size() > 1) return EButtonLockedBy::Price;
    if (Game::ProfileCache().Stats().Rank() < SelectedInfo().RankLock()) return EButtonLockedBy::Rank;
    return PlayerLevel() < SelectedInfo().LevelLock() ? EButtonLockedBy::Level : EButtonLockedBy::Price;
}

std::string SkinsWindow::BuyMoneyPriceFormatted() const {
    std::string text;
    // The space goes before every tag but the first; with nothing to pay the text is empty.
    for (const Price price : Fitting().MoneyPrice()) text += (text.empty() ? "" : " ") + MoneyTag(price);
    return text;
}

Task<> SkinsWindow::ApplySkinView() {
    if (Fitting().Parts().empty()) co_return;
    // The whole sum is checked before the first request, so a look that is too dear does not end
    // up half bought.
    if (const std::optional<Price> tooMuch = FirstUnpayable(Fitting())) co_return ShowNotEnoughMoney(*tooMuch);
    co_await ApplyParts(EPayment::Money);
}

Task<> SkinsWindow::BuySkinByCards() {
    constexpr Price kSomeSkinCards(ECurrency::CardsSkin, 100);
    const FittingLook fitting = Fitting();
    // A locked selection has to be tested on its own: it is missing from the parts, so the rest of
    // the look would be bought without it.
    if (fitting.IsLocked(_selectedSkin) || fitting.Parts().empty()) co_return;
    if (!fitting.CanPayCards()) co_return ShowNotEnoughMoney(kSomeSkinCards);
    co_await ApplyParts(EPayment::Cards);
}

void SkinsWindow::FirstTimeSelectSkin() {
    // Nothing is sent until the player confirms; closing the popup in another way leaves the free
    // choice unspent.
    _confirmFirstTimeSkinSelected->Open(
        {.OnRightChoiceClick = {this, [this](ChoosePopupView&) { Spawn(ApplyParts(EPayment::FirstChoice)); }}});
}

Task<> SkinsWindow::ApplyParts(EPayment payment) {
    constexpr float kLongestWaitSeconds = 10;
    int blackout = -1;
    GameView::ShowBlackout(kLongestWaitSeconds, blackout);

    const bool useCards = payment == EPayment::Cards;
    // A copy, not a reference: what counts as owned is fixed before the first request, so
    // purchases made in this loop cannot turn a later part from bought into equipped.
    const CharactersStore owned = Wardrobe();
    const FittingLook fitting = Fitting();
    bool allApplied = true;
    // The parts come with a base before its variant, so the base is requested first. The requests
    // run one after another, and a refusal does not stop the rest; it only leaves allApplied
    // false.
    for (const EntityType part : fitting.Parts()) {
        const bool isOwned = owned.IsSkinBought(part);
        Task<ApiResponse> request =
            isOwned ? Game::ProfileApi().EquipSkin(part) : Game::ProfileApi().BuySkin(part, useCards);
        const ApiResponse response = co_await request;
        allApplied &= response.IsOk();
        // A refused purchase bought nothing: reporting it counted a sale that never happened.
        if (isOwned || !response.IsOk()) continue;
        const auto& info = part.RequiredInfo<SkinInfo>();
        ReportPurchase("personalization_buy_skin", useCards ? info.CardsPrice() : info.MoneyPrice(), part);
    }
    // The free choice is spent only once the player has all of it: spent after a refused part, it left him without
    // that skin and without the choice that would have given it.
    if (allApplied && payment == EPayment::FirstChoice)
        allApplied = (co_await Game::ProfileApi().ApplyFreeSkinSelected()).IsOk();

    GameView::DisableBlackout(blackout);
    // The sound says that the look is on; after a refusal it is not.
    if (allApplied) OnEquipSound.PlayOneShot(this);
    // The player may have closed the window while the requests ran.
    if (IsOpened()) WindowRebindAll();
}

Task<> SkinsWindow::CustomBack() {
    if (!co_await ConfirmDisableFittingMode()) co_return;
    Manager().Back();
}

// True at once when nothing is being tried on. Otherwise the popup decides, and closing it without
// the right-hand choice counts as staying.
Task<bool> SkinsWindow::ConfirmDisableFittingMode() {
    if (Fitting().Parts().empty()) co_return true;
    bool leaves = false;
    // The callback writes to a local of this coroutine, which is still alive because the wait
    // below lasts as long as the popup is up.
    _exitFromFittingMode->Open({.OnRightChoiceClick = {this, [&leaves](ChoosePopupView&) { leaves = true; }}});
    const Handle<ChoosePopupView> popup = _exitFromFittingMode;
    // Ends when the popup is hidden or destroyed. The condition uses its own copy of the handle,
    // so it reads no member of the window.
    co_await WaitWhile([popup] { return popup && popup->Owner().ActiveSelf(); });
    co_return leaves;
}

}  // namespace lobby_ui
