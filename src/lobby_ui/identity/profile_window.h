#pragma once

#include "lobby_ui/layer.h"
#include "ui/binding/collection.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {

/// One button of the picture picker.
class PlayerIconViewModel final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<PlayerIconViewModel>& type);

    void Setup(int iconIndex);
    void UpdateSelected(int selectedIconIndex);
    void ProfileIconClick();

    Callback<int> OnSelectAction;

private:
    int _iconIndex = 0;
    bool _isSelected = false;
};

/// Who the player is: name, picture, rank and statistics, in front of the hero.
class ProfileWindow_v2 final : public UIWindow {
public:
    struct Opener : OpenerBase<ProfileWindow_v2> {
        WindowHandle Open(int tab) { return OpenerBase::Open(tab); }
    };

    static void Describe(TypeBuilder<ProfileWindow_v2>& type);

    void ActivateTab(int tab);
    void OnSelectIcon(int iconIndex);
    Task<> EquipButtonClick();
    void RenameNicknameClick();

    void Show(bool fromHistory) override;
    void Hide(bool toHistory) override;

private:
    Collection PlayerIcons();
    void OnRenamed() { WindowRebindAll(); }

    int _tab = 0;
    int _selectedIconIndex = 0;                             // chosen, and perhaps not applied yet
    std::vector<Handle<PlayerIconViewModel>> _iconButtons;  // of the last picture list, in its order
};

}  // namespace lobby_ui
