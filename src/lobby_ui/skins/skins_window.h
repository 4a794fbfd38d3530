#pragma once

#include "framework/audio/audio_item.h"
#include "lobby_ui/arsenal/card_strip.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/skins/fitting_look.h"
#include "ui/binding/collection.h"
#include "ui/windows/choose_popup_view.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {

class LobbyLookAround;
class SkinScrollButton;

/// The fitting room. The hero tries on whatever is picked; the profile changes only when the look is applied.
class SkinsWindow final : public SimpleOpenUIWindow<SkinsWindow> {
public:
    enum class EButtonState : int32_t { None, Buy, BuyLock, EquipSkin, Equipped, SelectFirstSkin };
    enum class EButtonLockedBy : int32_t { Price, Rank, Level };

    static void Describe(TypeBuilder<SkinsWindow>& type);

    SkinsWindow() { MakeBindUnready(); }

    /// A new player takes one look for nothing.
    static bool IsFirstTimeSelectSkin();
    FittingLook Fitting() const;
    EButtonState ActionButton() const;
    EButtonLockedBy LockedBy() const;
    std::string BuyMoneyPriceFormatted() const;

    void SelectSkinSubcategory(int category);
    void OnSelectSkin(EntityType skin);
    /// Only the selection changes.
    void SelectSkin(EntityType skin);
    // What the fitting look changes, and what that costs.
    std::vector<EntityType> GetMobViewSkinsDiff() const { return Fitting().Parts(); }
    std::vector<Price> GetMobViewSkinDiffPrice() const { return Fitting().MoneyPrice(); }
    uint32_t GetMobViewSkinDiffCardsPrice() const { return Fitting().CardsPrice(); }
    /// Between the category's base skins and the variants of the chosen one.
    /// The skin that many places on in the list; an empty list has none.
    void MoveBy(int step);
    void SubSkinToggle();

    Task<> ApplySkinView();
    Task<> BuySkinByCards();
    void FirstTimeSelectSkin();
    /// Asks first when something is still being tried on, by the back arrow and by Escape alike.
    Task<> CustomBack();
    /// True when the player leaves what is tried on.
    Task<bool> ConfirmDisableFittingMode();

    void Show(bool fromHistory) override;
    void Hide(bool toHistory) override;
    void MakeBindReadyAndRebindAll() override;

    AudioItem OnSelectSound, OnEquipSound;

private:
    enum class EPayment : uint8_t { Money, Cards, FirstChoice };

    const SkinInfo& SelectedInfo() const { return _selectedSkin.RequiredInfo<SkinInfo>(); }
    std::vector<EntityType> VariantsOfSelected() const;
    void ListSkins();
    void TryOnSelected();
    void TakeOff(EntityType part);
    void AimCamera();
    /// Turns the look-around back to straight ahead when it looks from another anchor than last time.
    void SetupLookAround(MetaGameView::ECameraState state);
    Collection SkinsCollection();
    void SetupSkinScrollButton(SkinScrollButton& button, EntityType skin);
    /// Shows or hides the characters' layer to the lobby's camera.
    static void SetEnableCharacters(bool value);
    Collection MobViewSkinDiff();
    /// Opens once the hero wears the equipped look and holds the equipped rifle.
    Task<> ShowAsync(bool fromHistory);
    void ShowDressed(bool fromHistory);
    /// Dresses the hero in what is tried on; picks wait until it is dressed.
    Task<> UpdateSelected();
    /// Once the list is filled, brings the selected skin's card to the middle of it.
    Task<> SetCentringTarget();
    Task<> ApplyParts(EPayment payment);

    Handle<ChoosePopupView> _exitFromFittingMode;
    Handle<ChoosePopupView> _confirmFirstTimeSkinSelected;
    Handle<LobbyLookAround> _lobbyLookAround;
    Handle<CustomScrollRect> _scrollRect;

    ESkinCategory _skinCategory = ESkinCategory::Body;
    bool _isSubVariantMod = false;
    bool _isHaveSubVariants = false;              // the selected skin's base has more than one skin
    const SkinInfo* _selectedSkinInfo = nullptr;  // of the selected skin
    bool _isUpdatingCharacter = false;
    bool _isCollectionWasUpdated = false;  // from handing the list over until its cards are all set up
    CardStrip<EntityType> _skins;
    EntityType& _selectedSkin = _skins.Selected;
    std::vector<Handle<SkinScrollButton>> _skinButtons;  // in the order they were set up
    MobViewSkinData _mobViewSkinData;                    // what is being tried on
    Handle<Object> _cameraStateTransform;                // the anchor last handed to the look-around
};

}  // namespace lobby_ui
