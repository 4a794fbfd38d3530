/*
 * Ties the controls of the settings window to the stored game settings and runs the window's few
 * longer actions. Describe registers the bindings, mostly through small templates that take the
 * setting as a template argument, so their handlers capture nothing and look the settings up again
 * on each read or write. A write stores the value first and then rebinds the properties named for
 * it, so the screen reads back what was really stored. Linking an account runs from
 * ConnectToFacebook through OnLogin to OnConnectStatus, with OnDuplicateProfile for a report of
 * another profile; these steps share `_linkedAccount` and `_blackout`.
 */
#include "lobby_ui/settings/game_settings_window.h"

#include "core/settings/game_settings.h"
#include "engine/types/type_builder.h"
#include "lobby_ui/feedback/outside_pages.h"
#include "net/manager/init_data.h"
#include "net/manager/network_manager.h"
#include "scene/game/game_view.h"
#include "services/analytics/analytics.h"
#include "services/outside/auth.h"
#include "ui/binders/binder_families.h"
#include "ui/debug/debug_console.h"

namespace lobby_ui {

namespace {

using Window = GameSettingsWindow;

constexpr int kCommonTab = 0, kGraphicsTab = 1, kAccountTab = 2;
constexpr int kSharpestTexture = 3;
constexpr float kLinkTimeout = 30;
constexpr int kQuickTapsIgnored = 8;
constexpr float kQuickTapSeconds = 1;

GameSettings& Stored() {
    return *Game::Settings();
}

/// What a setting holds: a float setting is read by its conversion, the others by `Get`.
template <class Setting>
auto ValueOf(const Setting& setting) {
    if constexpr (std::is_same_v<Setting, SingleSetting>) {
        return static_cast<float>(setting);
    } else {
        return setting.Get();
    }
}

/// A write stores the setting and rebinds `also`, when it names a member.
template <ui::FieldName also>
void Rebind(Window& window) {
    // A literal's array includes its terminator, so a size of 1 means that no name was given. The
    // test is made at compile time.
    if constexpr (sizeof(also.Text) > 1) window.RebindProperty(also.Text);
}

/// A control that shows and stores a setting as it is.
template <auto setting, ui::FieldName name, ui::FieldName also = "">
void BindSetting(TypeBuilder<Window>& type) {
    using Value = std::remove_cvref_t<decltype(ValueOf(Stored().*setting))>;
    // `Value` comes from an unevaluated expression, so naming the type does not touch the
    // settings. They are first needed when a control reads or writes.
    type.Bindable(
        name.Text, [](const Window&) { return ValueOf(Stored().*setting); },
        [](Window& window, Value value) {
            (Stored().*setting).Set(value);
            Rebind<also>(window);
        });
}

/// A slider over a setting that is a whole number or an enumeration.
template <auto setting, ui::FieldName name, ui::FieldName also = "">
void BindRounded(TypeBuilder<Window>& type) {
    using Value = std::remove_cvref_t<decltype(ValueOf(Stored().*setting))>;
    // The slider works in floats, so a write rounds to the nearest whole number before the cast:
    // 1.6 is stored as 2. Giving the control's own name as `also` makes it read that 2 back.
    type.Bindable(
        name.Text, [](const Window&) { return static_cast<float>(ValueOf(Stored().*setting)); },
        [](Window& window, float value) {
            (Stored().*setting).Set(static_cast<Value>(RoundToInt(value)));
            Rebind<also>(window);
        });
}

/// A share from 0 to 1: its slider, its label in percent, and the command that steps it by percent.
template <auto setting, ui::FieldName slider, ui::FieldName percent>
void BindShare(TypeBuilder<Window>& type, std::string_view change) {
    // Dragging the slider rebinds the label only, since the slider already stands at the new
    // value.
    BindSetting<setting, slider, percent>(type);
    // The label cuts the fraction off, so 0.756 shows as 75. In the command the step becomes a
    // float before the division, because 5 / 100 in whole numbers would be 0. The clamp keeps the
    // share in range: 0.95 with a step of 10 ends at 1.
    type.Bindable(percent.Text, [](const Window&) { return static_cast<int>(ValueOf(Stored().*setting) * 100); })
        .Callable(change, [](Window& window, int step) {
            (Stored().*setting)
                .Set(std::clamp(ValueOf(Stored().*setting) + static_cast<float>(step) / 100, 0.0f, 1.0f));
            // Neither control caused this change, so both have to be told.
            Rebind<percent>(window);
            Rebind<slider>(window);
        });
}

// Moves a whole-number or enumeration setting by `step` and stops at 0 and at `most`, both
// included. With `most` at 2, a stored 2 and a step of 1 give 3, which is clamped back to 2.
template <auto setting, int most, ui::FieldName member>
void StepSetting(Window& window, int step) {
    auto& stored = Stored().*setting;
    using Value = std::remove_cvref_t<decltype(ValueOf(stored))>;
    stored.Set(static_cast<Value>(std::clamp(static_cast<int>(ValueOf(stored)) + step, 0, most)));
    Rebind<member>(window);
}

void ToggleLogs() {
    // One expression flips the stored flag and keeps its new value, so all the steps below follow
    // what was just stored.
    const bool on = Stored().WasDebugConsoleEnabledManually = !Stored().WasDebugConsoleEnabledManually;
    const std::string line = on ? "Debug console enabled manually" : "Debug console disabled manually";
    // The log is opened in both directions, so that the line about the change can be written
    // before the final state is set.
    EngineLog::SetEnabled(true);
    if (on) {
        EngineLog::SetFilter(ELogSeverity::Info);
        DebugConsole::Init(true);
    }
    EngineLog::Info(line);
    Game::LogInfo(line);
    // This has to come after the line is logged: when switching off, it closes the log again.
    EngineLog::SetEnabled(on);
    if (!on) DebugConsole::Shut();
    Prefs::SetInt(GameSettings::Logs_ManuallyEnabled_Key, on);
}

}  // namespace

void GameSettingsWindow::Describe(TypeBuilder<GameSettingsWindow>& type) {
    // `ActiveTabIndex` is written through OpenTab, the same path as the tab commands, so both ways
    // of changing tab rebind the window. The graphics and display commands lead to the same tab.
    type.Base<UIWindow>()
        .Field("_chooseProfilePopup", &Window::_chooseProfilePopup)
        .Field("_privacyPolicy", &Window::_privacyPolicy)
        .Field("_termsOfServices", &Window::_termsOfServices)
        .Field("_sendEmailPopup", &Window::_sendEmailPopup)
        .Bindable("ActiveTabIndex", &Window::_activeTabIndex, &Window::OpenTab)
        .Bindable("IsInBattle", [](const Window&) { return static_cast<bool>(Game::World()); })
        .Bindable("ShowVibration", [](const Window&) { return true; })
        .Bindable("IsPlatformAndroid", [](const Window&) { return true; })
        .Callable("OpenTabCommon", [](Window& window) { window.OpenTab(kCommonTab); })
        .Callable("OpenTabGraphics", [](Window& window) { window.OpenTab(kGraphicsTab); })
        .Callable("OpenTabDisplay", [](Window& window) { window.OpenTab(kGraphicsTab); })
        .Callable("OpenTabAccount", [](Window& window) { window.OpenTab(kAccountTab); })
        .Callable("EnableDebugConsole", &Window::EnableDebugConsole);
    // These names get an empty handler, so a control bound to one of them finds its command and
    // nothing happens.
    for (const std::string_view idle :
         {"CloseEditScopeWindow", "CloseEditHUDWindow", "ConnectToPlatform", "ConnectToApple"}) {
        type.Callable(idle, [](Window&) {});
    }
    DescribeControls(type);
    DescribeGraphics(type);
    DescribeAccount(type);
}

void GameSettingsWindow::DescribeControls(TypeBuilder<GameSettingsWindow>& type) {
    BindShare<&GameSettings::FistPersonSensivity, "FistPersonSensSlider", "FistPersonSensValue">(type,
                                                                                                 "ChangeFPSensivity");
    BindShare<&GameSettings::ThirdPersonSensivity, "ThirdPersonSensSlider", "ThirdPersonSensValue">(
        type, "ChangeTPSensivity");
    BindShare<&GameSettings::MusicVolume, "MusicSlider", "MusicVolume">(type, "ChangeMusicValue");
    BindShare<&GameSettings::SfxVolume, "SfxSlider", "SfxVolume">(type, "ChangeSoundValue");
    BindSetting<&GameSettings::ZoomControls, "ZoomControl">(type);
    // From here on many settings pass their own name as `also`: after a write the control reads
    // its value back from the store.
    BindSetting<&GameSettings::StickInnerRadius, "StickInnerRadius", "StickInnerRadius">(type);
    BindSetting<&GameSettings::StickOuterRadius, "StickOuterRadius", "StickOuterRadius">(type);
    BindSetting<&GameSettings::StickInnerSpeed, "StickInnerSpeed", "StickInnerSpeed">(type);
    BindSetting<&GameSettings::StickOuterSpeed, "StickOuterSpeed", "StickOuterSpeed">(type);
    BindSetting<&GameSettings::StickKZoomSpeed, "StickKZoomSpeed", "StickKZoomSpeed">(type);
    BindSetting<&GameSettings::DeviceVibration, "DeviceVibration", "DeviceVibration">(type);
    // The two editor commands call what Show took from the window's data, so they act for the
    // caller of the latest showing.
    type.Bindable("SelectedLanguage", &Window::SelectedLanguage, &Window::SelectLanguage)
        .Callable("OpenEditScopeWindow", [](Window& window) { window._editScopeWindow(); })
        .Callable("OpenEditHUDWindow", [](Window& window) { window._editHUDWindow(); });
}

void GameSettingsWindow::DescribeGraphics(TypeBuilder<GameSettingsWindow>& type) {
    BindSetting<&GameSettings::UseHDR, "UseHDR">(type);
    BindSetting<&GameSettings::SrpBatcher, "SrpBatcher">(type);
    BindSetting<&GameSettings::DynamicBatcher, "DynamicBatcher">(type);
    BindSetting<&GameSettings::WaterCaustic, "WaterCaustic">(type);
    BindSetting<&GameSettings::WaterFX, "WaterFX">(type);
    BindSetting<&GameSettings::PostProcessing, "PostProcessing", "PostProcessing">(type);
    BindSetting<&GameSettings::ShowFps, "ShowFps", "ShowFps">(type);
    BindSetting<&GameSettings::ShowLatency, "ShowLatency", "ShowLatency">(type);
    BindSetting<&GameSettings::EnableBlood, "EnableBlood", "EnableBlood">(type);
    BindSetting<&GameSettings::StickyMarks, "StickyMarks", "StickyMarks">(type);
    BindSetting<&GameSettings::OnlySelfTracers, "OnlySelfTracers", "OnlySelfTracers">(type);
    BindSetting<&GameSettings::RealisticScopes, "RealisticScopes", "RealisticScopes">(type);
    BindSetting<&GameSettings::ToggleFps60, "ToggleFps60">(type);
    BindSetting<&GameSettings::SceneDetails, "SceneDetails", "SceneDetails">(type);
    BindSetting<&GameSettings::WaterDetail, "WaterReflection">(type);
    BindRounded<&GameSettings::MaxLodLevel, "MaxLODLevel">(type);
    BindRounded<&GameSettings::DefaultFov, "DefaultFov", "DefaultFov">(type);
    BindRounded<&GameSettings::RenderScale, "RenderScale">(type);
    // Quality and MSAA go through methods instead of the templates, because writing them does more
    // than store one value.
    type.Bindable(
            "RenderQuality", [](const Window&) { return Stored().RenderQuality.Get(); }, &Window::SetRenderQuality)
        .Bindable("IsCustomRenderQuality",
                  [](const Window&) { return Stored().RenderQuality.Get() == ERenderQuality::Custom; })
        .Bindable(
            "Msaa", [](const Window&) { return static_cast<float>(Stored().Msaa.Get()); }, &Window::SetMsaa)
        .Bindable(
            "TextureQuality",
            [](const Window&) { return std::abs(kSharpestTexture - static_cast<int>(Stored().TextureQuality.Get())); },
            [](Window&, int value) {
                // The control counts in the opposite direction to the stored limit, and the same
                // formula serves both ways: a stored 0 shows as 3, and a chosen 1 is stored as 2.
                // Within 0 to 3 it is its own inverse, so a value survives the round trip.
                Stored().TextureQuality.Set(static_cast<ETextureLimit>(std::abs(value - kSharpestTexture)));
            })
        .Callable(
            "ChangeMaxLODSlider",
            [](Window& window, int step) { StepSetting<&GameSettings::MaxLodLevel, 1, "MaxLODLevel">(window, step); })
        .Callable("ChangeRenderScaleSlider", [](Window& window, int step) {
            // The last argument but one is the highest step, so the render scale moves within 0 to
            // 2 and the LOD level within 0 to 1.
            StepSetting<&GameSettings::RenderScale, 2, "RenderScale">(window, step);
        });
}

void GameSettingsWindow::DescribeAccount(TypeBuilder<GameSettingsWindow>& type) {
    // An account counts as connected when the cached profile holds a non-empty id for it. These
    // flags therefore change on screen only when the cache has changed and a rebind follows.
    type.Bindable("ShowGooglePlayConnect",
                  [](const Window&) {
                      // The null test must stay in front: without init data the property is false
                      // and the flag is not read.
                      const auto& initData = InitDataManager::LastInitData();
                      return initData && initData->google_play_auth_enable;
                  })
        .Bindable("IsConnectedPlatform",
                  [](const Window&) { return !Game::ProfileCache().Info().PlayServiceId().empty(); })
        .Bindable("IsConnectedVkontakte",
                  [](const Window&) { return !Game::ProfileCache().Info().VkontakteId().empty(); })
        .Bindable("IsConnectedFacebook",
                  [](const Window&) { return !Game::ProfileCache().Info().FacebookId().empty(); })
        .Bindable("IsConnectedReddit", [](const Window&) { return false; })
        // A desktop deployment may have no social sign-in, support mail account or page address: what would lead
        // nowhere is hidden.
        .Bindable("CanLinkAccount", &FBIntegration::IsAvailable)
        .Bindable("CanMailSupport", &SendEmailPopup::IsAvailable)
        .Bindable("HasPage", &HasOutsidePage)
        .Callable("ConnectToFacebook", &Window::ConnectToFacebook)
        .Callable("OpenTermOfServices", [](Window& window) { window._termsOfServices->Open({}); })
        .Callable("OpenPrivacyPolicy", [](Window& window) { window._privacyPolicy->Open({}); })
        .Callable("OpenSupport", [](Window& window) { window._sendEmailPopup->Open(); })
        .Callable("OpenFacebookCommunity", [](Window&) { OpenOutsidePage("COMMUNITY_FACEBOOK_URL"); })
        .Callable("OpenDiscordCommunity", [](Window&) { OpenOutsidePage("COMMUNITY_DISCORD_URL"); })
        .Callable("OpenVkontakteCommunity", [](Window&) { OpenOutsidePage("COMMUNITY_VKONTAKTE_URL"); })
        .Callable("OpenYoutubeCommunity", [](Window&) { OpenOutsidePage("COMMUNITY_YOUTUBE_URL"); })
        .Callable("OpenTwitterCommunity", [](Window&) { OpenOutsidePage("COMMUNITY_TWITTER_URL"); })
        .Callable("OpenInstagramCommunity", [](Window&) { OpenOutsidePage("COMMUNITY_INSTAGRAM_URL"); });
}

void GameSettingsWindow::Show(bool fromHistory) {
    // Both callbacks are replaced on every showing, with empty ones when the window has no data,
    // so none is left over from an earlier caller. The bindings are refreshed last, once the new
    // state is in place.
    Editors editors = HistoryData().ValueOr(Editors());
    _editScopeWindow = std::move(editors.OpenScope);
    _editHUDWindow = std::move(editors.OpenHud);
    UIWindow::Show(fromHistory);
    RebindAll();
}

int GameSettingsWindow::SelectedLanguage() const {
    // The position is an index into `_availableLanguages`, which starts with English alone: a
    // stored English gives 0, another locale -1.
    const auto found = std::ranges::find(_availableLanguages, Stored().Locale.Get());
    return found == _availableLanguages.end() ? -1 : static_cast<int>(found - _availableLanguages.begin());
}

void GameSettingsWindow::SelectLanguage(int position) {
    // The signed size lets a negative position be compared correctly. A -1 written back from
    // SelectedLanguage is out of range too, so it would replace an unlisted locale with English.
    const bool listed = position >= 0 && position < std::ssize(_availableLanguages);
    Stored().Locale.Set(listed ? _availableLanguages.at(position) : SystemLanguage::English);
}

void GameSettingsWindow::OpenTab(int index) {
    _activeTabIndex = index;
    // Rebinding everything, not just the index, also makes the controls of the opened tab read
    // their settings again.
    RebindAll();
}

void GameSettingsWindow::SetRenderQuality(ERenderQuality quality) {
    EngineLog::Info(
        Format("[GameSettingsWindow] - RenderQuality: About to set render quality to {0}", EnumName(quality)));
    // The old quality must be read before the write, or the comparison below would never see a
    // change.
    const ERenderQuality before = Stored().RenderQuality;
    Stored().RenderQuality.Set(quality);
    // The options that belong to the quality are applied at once only while a battle world exists.
    if (Game::World()) Stored().SetRenderQualityOptions(quality);
    // Choosing the quality that is already stored does not mark it as a manual change.
    if (quality != before) Stored().RQManualChanged.Set(true);
    // The custom flag depends on the quality as well, and the options just applied may be shown by
    // other controls.
    RebindAll();
}

void GameSettingsWindow::SetMsaa(float samples) {
    constexpr int kMostSamples = 8;
    // Negative input becomes 0, so the cast to unsigned below never meets a negative number.
    const int count = std::max(0, RoundToInt(samples));
    // Counts from 1 to 8 are raised to the next power of two: 3 becomes 4, 5 becomes 8, and 4
    // stays. Zero is kept apart because `bit_ceil` turns 0 into 1.
    Stored().Msaa.Set(
        count == 0 || count > kMostSamples ? count : static_cast<int>(std::bit_ceil(static_cast<unsigned>(count))));
    // Makes the slider jump to the stored count, for example from 5 to 8.
    RebindProperty("Msaa");
}

void GameSettingsWindow::ConnectToFacebook() {
    // The blackout goes up before the login starts. OnLogin takes it down on an error, otherwise
    // OnConnectStatus does, both through `_blackout`.
    GameView::ShowBlackout(kLinkTimeout, _blackout);
    Spawn(Auth::LoginFB({this, &Window::OnLogin}));
}

void GameSettingsWindow::OnLogin(const LoginResult& result) {
    if (!result.Error.empty()) {
        EngineLog::Info("[GameSettingsWindow] - ConnectToFacebook: loginResult.Error : " + result.Error);
        GameView::DisableBlackout(_blackout);
        return ShowLoginError(result);
    }
    // Kept in a member because OnDuplicateProfile needs the account later, when the service
    // reports another profile.
    _linkedAccount = ConnectionId(ETypeConnection::FacebookId, result.UserId);
    ProfileClientDistributor& distributor = Game::ProfileDistributor();
    // The connection outlives an attempt, so it is dropped before it is made again. Otherwise a
    // second attempt would add a second handler and one report could open the popup twice.
    distributor.MessageDublicateProfileInfo.Disconnect(this);
    distributor.MessageDublicateProfileInfo.Connect(this, &Window::OnDuplicateProfile);
    // Both subscriptions stand before the request is sent, so its answer cannot come before there
    // is a listener.
    distributor.SubscribeOnce(EProfileApiMessage::ConnectWithId, {this, &Window::OnConnectStatus});
    Spawn(Game::ProfileApi().ConnectWithId(_linkedAccount, Analytics::AdvertisingId(), EBoolean::None));
}

void GameSettingsWindow::OnDuplicateProfile(const ProfileDuplicateData& other) {
    _chooseProfilePopup->Open(_linkedAccount, other);
}

// No result is passed in, so success and failure look alike here. The rebound connection flags
// show what the cached profile now holds.
void GameSettingsWindow::OnConnectStatus() {
    GameView::DisableBlackout(_blackout);
    RebindAll();
}

// The player sees the same localized text for every error; the details go to the log in OnLogin.
void GameSettingsWindow::ShowLoginError(const LoginResult&) {
    Game::LogError(Game::LocalizerFunc("Common/Dict/LoginResult"));
}

void GameSettingsWindow::EnableDebugConsole() {
    // The last click starts at minus infinity, so the very first call is never quick and sets the
    // counter to 0.
    const bool quick = Time::Now() - std::exchange(_lastClickTime, Time::Now()) < kQuickTapSeconds;
    // A slow call starts the row again. The ninth quick-row call brings the counter to 8, which is
    // still ignored, and the tenth brings it to 9.
    _consoleClickCounter = quick ? _consoleClickCounter + 1 : 0;
    if (_consoleClickCounter <= kQuickTapsIgnored) return;
    // The click time is kept, so tapping on without a pause toggles again after nine more calls.
    _consoleClickCounter = 0;
    ToggleLogs();
}

}  // namespace lobby_ui
