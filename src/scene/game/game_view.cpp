/*
 * Runs the client-wide side of the game object: start-up wiring, sound, texts, screen covers,
 * camera shakes and the public id. Awake makes the locale and keeps the object across scene loads;
 * Init then connects settings, notifications and errors to their handlers. Blackout calls merely
 * record requests in _blackOuts, and Update turns them into the visible cover once a frame. Those
 * calls and the lobby handle cope without a game view, whereas Locale and Ads need one. Shakes
 * depend on the main camera alone.
 */
#include "scene/game/game_view.h"

#include "core/bundles/asset_refs.h"
#include "core/game/game.h"
#include "core/game/state_manager.h"
#include "core/settings/game_settings.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text/text.h"
#include "engine/frame/frame_loop.h"
#include "engine/frame/time.h"
#include "engine/platform/deployment.h"
#include "engine/platform/device.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/types/type_builder.h"
#include "framework/audio/audio_manager.h"
#include "gamedata/localization/locale.h"
#include "gamedata/localization/localization_info.h"
#include "gamedata/localization/localized_text.h"
#include "hud/screen/player_ui.h"
#include "lobby_ui/popups/error_popup_view.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/toasts/notification_queue.h"
#include "scene/views/item_views.h"
#include "scene/world/game_world_view.h"
#include "services/outside/iron_source_ads.h"
#include "ui/binding/binder.h"
#include "ui/debug/debug_console.h"

namespace scene {
namespace {

GameView& RequiredGameView() {
    return *Handle<GameView>(GameView::Ref());
}

/// Calls `shift` once a frame, at `phase`, with a new offset, and at the end with none. A walking shake adds each
/// random step to the offset before it; the other jumps about its start.
Task<> ShakeCamera(float power, float seconds, bool walk, EPhase phase,
                   std::function<void(Camera&, Vec2 from, Vec2 to)> shift, CompletionSource<> done) {
    constexpr float kSidewaysShare = 0.3f;
    const Handle<Camera> camera = Camera::Main();
    Vec2 offset;
    // The handle is tested again after each wait, since the camera may be destroyed in between.
    // Time is taken off after the wait, so zero seconds still give one shift, and 0.5 at frames of
    // 0.25 give three.
    for (; camera && seconds >= 0; seconds -= Time::Delta()) {
        const Vec2 step = Random::InsideUnitCircle() * Vec2(kSidewaysShare, 1) * power;
        const Vec2 next = walk ? offset + step : step;
        // Passing the old and the new offset lets the shifts add up to the latest one. Offsets of
        // 2, then 5, then none change the camera by 2, 3 and -5, which undoes the shake.
        shift(*camera, std::exchange(offset, next), next);
        co_await NextFrame(phase);
    }
    if (camera) shift(*camera, offset, {});
    // Set even when the camera is gone, or whoever awaits the shake would wait for ever.
    done.SetResult(true);
}

Task<> RunShake(float power, float seconds, bool walk, EPhase phase, std::function<void(Camera&, Vec2, Vec2)> shift) {
    const CompletionSource<> done;
    // Spawned apart from the caller's task, which merely waits for the signal, so dropping that
    // task still lets the loop take its offset back.
    SpawnGlobal(ShakeCamera(power, seconds, walk, phase, std::move(shift), done));
    co_await done.Result();
}

}  // namespace

void GameView::Describe(TypeBuilder<GameView>& type) {
    type.Base<net::Game>()
        .Field("_itemViews", &GameView::_itemViews)
        .Field("_blackOut", &GameView::_blackOut)
        .Field("_blackOutMessage", &GameView::_blackOutMessage)
        .Field("_errorPopupView", &GameView::_errorPopupView)
        .Field("_gameNotifications", &GameView::_gameNotifications)
        .Field("_publicIdText", &GameView::_publicIdText)
        .Field("_audioManager", &GameView::_audioManager)
        .With(AssetTypeAttribute(typeid(AudioManager)))
        .Field("_ads", &GameView::_ads)
        .Field("GetCoins", &GameView::GetCoins)
        .Field("BattleMusic", &GameView::BattleMusic);
}

GameView::GameView() = default;
GameView::~GameView() = default;

GameView* GameView::Ref() {
    // Null also when the current game is of another type.
    return dynamic_cast<GameView*>(net::Game::Ref());
}

Handle<GameWorldView> GameView::World() {
    return GameWorldView::Current();
}

Handle<MetaGameView> GameView::Meta() {
    return Ref() ? Ref()->_meta : Handle<MetaGameView>();
}

void GameView::SetMeta(Handle<MetaGameView> meta) {
    if (Ref()) Ref()->_meta = meta;
}

ItemViews& GameView::ItemViews() {
    return ItemViews::Current();
}

Locale& GameView::Locale() {
    return *RequiredGameView()._i18n;
}

IronSourceAds& GameView::Ads() {
    return *RequiredGameView()._ads;
}

void GameView::Awake() {
    net::Game::Awake();
    Scenes::KeepAcrossLoads(Owner());
    DebugConsole::KeepDefaultHistory();
    _i18n = std::make_unique<gamedata::Locale>();
    LocalizationInfo::Current().HasGameView = [] { return Ref() != nullptr; };
}

Task<> GameView::Init(std::optional<VersionNumber> localizationVersion) {
    _ads->Init(Ads_AppKey());
    Application::LowMemory().Connect(this, &GameView::ReleaseMemoryOnOsWarning);
    // The signals below are connected only once the audio has loaded or proved missing.
    co_await InitAudio();
    GameLog().Connect(
        this, [this](GameNotificationType type, const std::string& text) { _gameNotifications->AddInQ(type, text); });
    GameError().Connect(_errorPopupView.Get(), &lobby_ui::ErrorPopupView::ShowErrorPopup);
    Settings()->Locale.Changed.Connect(this, [this](SystemLanguage) { RebindAllUI_OnLocaleChanged(); });
    SetLocalizer([](const std::string& key) { return LocalizationInfo::Current().GetString(key); },
                 [](const std::string& key) { return LocalizationInfo::Current().TryGetString(key); });
    _itemViews->Init();

    LocalizationInfo& texts = LocalizationInfo::Current();
    // Has to be set before the download at the end, which is skipped without a version.
    texts.LocalizationDownloadPath = Deployment::Get("LOCALIZATION_URL");
    texts.Init(false);
    if (localizationVersion) co_await texts.DownloadLocalization(*localizationVersion);
}

Task<> GameView::InitAudio() {
    const ObjectTemplate audioTemplate = co_await LoadAssetTyped<ObjectTemplate>(_audioManager);
    // Without a manager the game runs on in silence.
    auto* manager = audioTemplate ? audioTemplate.Instantiate(&Owner()).Get<AudioManager>() : nullptr;
    if (!manager) co_return;
    AudioManager& audio = *manager;
    audio.Init();
    // Both volumes are applied by hand first, because Changed tells only of later changes.
    audio.SetMusicVolume(Settings()->MusicVolume);
    audio.SetSfxVolume(Settings()->SfxVolume);
    Settings()->MusicVolume.Changed.Connect(&audio, &AudioManager::SetMusicVolume);
    Settings()->SfxVolume.Changed.Connect(&audio, &AudioManager::SetSfxVolume);
}

void GameView::ReleaseMemoryOnOsWarning() {
    Spawn(StateManager::ClearMemory());
}

void GameView::RebindAllUI_OnLocaleChanged() {
    // A locale change set off by the rebind itself comes back here and returns at once instead of
    // starting over.
    if (std::exchange(_inRebind, true)) return;
    Guarded("RebindAllUI", [] {
        const std::vector<ABinder*> binders = Scenes::FindAll<ABinder>();
        // Handles, because a rebind may destroy other binders.
        for (const Handle<ABinder>& binder : std::vector<Handle<ABinder>>(binders.begin(), binders.end())) {
            if (binder) binder->Rebind();
        }
        // Searched after the binders have run, so that texts added by a rebind are found too.
        for (LocalizedText* text : Scenes::FindAll<LocalizedText>()) text->Localize();
    });
    _inRebind = false;
}

void GameView::ShowBlackout(float timeout, int& ticket, EAlphaChanel alphaChanel) {
    ShowBlackoutWithMessage(timeout, {}, ticket, alphaChanel);
}

// Without a game view the ticket is none rather than slot 0, whose later end would close another request's blackout.
void GameView::ShowBlackoutWithMessage(float timeout, std::string message, int& ticket, EAlphaChanel alphaChanel) {
    ticket =
        Ref() ? Ref()->_blackOuts.Request(Time::Now(), timeout, std::move(message), alphaChanel) : Blackouts::kNoTicket;
}

void GameView::DisableBlackout(int& ticket, float delaySeconds) {
    // Replaces the end rather than adding to it: a request due to end at 10, disabled at 4 with a
    // delay of 1, ends at 5. The ticket is then cleared, so a second call fails the range check in
    // EndAt and cannot end a later request that took the slot.
    if (Ref() && Ref()->_blackOuts.EndAt(ticket, Time::Now() + delaySeconds)) ticket = Blackouts::kNoTicket;
}

void GameView::DisableAllBlackout() {
    // An end equal to the present time already counts as over, so the cover goes at the next
    // UpdateBlackout.
    if (Ref()) Ref()->_blackOuts.EndAllAt(Time::Now());
}

// Moved by differences, not set and then restored, so that two rect shakes which overlap leave the viewport where it
// began.
Task<> GameView::ShakeMainCameraRect(float shakePwr, float shakeDur) {
    return RunShake(shakePwr, shakeDur, false, EPhase::Animation, [](Camera& camera, Vec2 from, Vec2 to) {
        camera.Viewport.x += to.x - from.x;
        camera.Viewport.y += to.y - from.y;
    });
}

Task<> GameView::ShakeMainCameraPosition(float shakePwr, float shakeDur) {
    // Steps add up here, so the camera may stray further than shakePwr: at 0.1, three frames can
    // take it up to 0.3 upwards.
    return RunShake(shakePwr, shakeDur, true, EPhase::Update, [](Camera& camera, Vec2 from, Vec2 to) {
        camera.Owner().SetLocalPosition(camera.Owner().LocalPosition() + Vec3(to - from, 0));
    });
}

void GameView::Update() {
    net::Game::Update();
    // Canvases draw straight over the screen and take no camera, so the game view keeps no canvas to give one.
    UpdateBlackout();
    UpdatePublicId();
}

void GameView::UpdateBlackout() {
    // Must read the same clock as the requests were made with. A Transparent request still turns
    // the parent on, with alpha 0.
    const auto picture = _blackOuts.PictureAt(Time::Now());
    _blackOut->Owner().Parent()->SetActive(picture.has_value());
    _blackOutMessage->SetText(picture ? picture->Message : "");
    if (picture) _blackOut->SetAlpha(picture->Alpha);
}

void GameView::UpdatePublicId() {
    const Handle<GameWorldView> world = World();
    const PlayerUI* battleScreen = world ? world->MainPlayerUI() : nullptr;
    // With neither lobby nor battle present this is false, which lets the id show once the profile
    // is filled.
    const bool isOnMainScreen = (_meta && _meta->IsOnDesktop()) || (battleScreen && battleScreen->IsOnDesktop());
    // A profile that the profile service has not taken in yet, as on a first start before the player chose how to
    // play, has the id that every fresh one has, which is nobody's.
    const bool shown = (!isOnMainScreen || StateManager().IsLoading()) && !ProfileCache().IsEmpty();
    _publicIdText->SetText(shown ? ProfileCache().PublicId() : "");
}

}  // namespace scene
