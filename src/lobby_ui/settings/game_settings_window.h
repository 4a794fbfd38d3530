#pragma once

#include "core/settings/render_quality.h"
#include "gamedata/localization/locale.h"
#include "lobby_ui/feedback/send_email_popup.h"
#include "lobby_ui/identity/choose_profile_popup_view.h"
#include "services/outside/login_result.h"
#include "ui/windows/choose_popup_view.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {

/// The player's settings, in the lobby and in battle. Every control reads and writes one stored setting.
class GameSettingsWindow final : public UIWindow {
public:
    /// The window's data: how its caller opens the two editors. Without one, its button is hidden.
    struct Editors {
        Callback<> OpenScope;
        Callback<> OpenHud;
    };

    struct Opener : OpenerBase<GameSettingsWindow> {
        WindowHandle Open(Editors editors) { return OpenerBase::Open(std::move(editors)); }
    };

    static void Describe(TypeBuilder<GameSettingsWindow>& type);

    /// In the lobby the options of that quality wait for the next battle.
    void SetRenderQuality(ERenderQuality quality);
    /// Snaps to a sample count that exists.
    void SetMsaa(float samples);
    void ConnectToFacebook();
    /// The tenth quick call in a row switches the log on or off.
    void EnableDebugConsole();
    void ShowLoginError(const LoginResult& result);

    /// The position of the stored language in the list; -1 for one that is not listed.
    int SelectedLanguage() const;
    /// English for a position outside the list.
    void SelectLanguage(int position);

    void Show(bool fromHistory) override;

private:
    static void DescribeControls(TypeBuilder<GameSettingsWindow>& type);
    static void DescribeGraphics(TypeBuilder<GameSettingsWindow>& type);
    static void DescribeAccount(TypeBuilder<GameSettingsWindow>& type);

    void OpenTab(int index);
    void OnLogin(const LoginResult& result);
    void OnDuplicateProfile(const ProfileDuplicateData& other);
    void OnConnectStatus();

    Handle<ChooseProfilePopupView> _chooseProfilePopup;
    Handle<ChoosePopupView> _privacyPolicy;
    Handle<ChoosePopupView> _termsOfServices;
    Handle<SendEmailPopup> _sendEmailPopup;

    // The caller's, from the window's data.
    Callback<> _editScopeWindow;
    Callback<> _editHUDWindow;
    ConnectionId _linkedAccount;  // of the latest attempt
    int _blackout = 0;
    int _activeTabIndex = 0;
    std::vector<SystemLanguage> _availableLanguages{SystemLanguage::English};
    int _consoleClickCounter = 0;
    float _lastClickTime = -kInfinity;
};

}  // namespace lobby_ui
