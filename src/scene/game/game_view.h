#pragma once

#include "framework/audio/audio_item.h"
#include "gamedata/runtime/version_number.h"
#include "net/game/game.h"
#include "scene/game/blackouts.h"
#include "scene/layer.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine
namespace gamedata {
struct Locale;
}
namespace services {
class IronSourceAds;
}
namespace lobby_ui {
class ErrorPopupView;
class MetaGameView;
class UINotificationQueue;
}  // namespace lobby_ui

namespace scene {

class GameWorldView;
class ItemViews;

/// The client's game object with what lobby and battle share: the catalogue, texts, sound and the blackout.
class GameView final : public net::Game {
public:
    static void Describe(TypeBuilder<GameView>& type);

    GameView();
    ~GameView() override;

    /// Null before the boot has made the object.
    static GameView* Ref();
    /// Null outside a battle.
    static Handle<GameWorldView> World();
    /// Null outside the lobby.
    static Handle<MetaGameView> Meta();
    static void SetMeta(Handle<MetaGameView> meta);
    static scene::ItemViews& ItemViews();
    static gamedata::Locale& Locale();
    static IronSourceAds& Ads();

    /// Covers the screen and stops input for `timeout` seconds at most.
    static void ShowBlackout(float timeout, int& ticket, EAlphaChanel alphaChanel = EAlphaChanel::Translucent);
    static void ShowBlackoutWithMessage(float timeout, std::string message, int& ticket,
                                        EAlphaChanel alphaChanel = EAlphaChanel::Translucent);
    static void DisableBlackout(int& ticket, float delaySeconds = 0);
    static void DisableAllBlackout();

    // A shake runs to its end whether or not its task is kept.
    static Task<> ShakeMainCameraRect(float shakePwr, float shakeDur);
    static Task<> ShakeMainCameraPosition(float shakePwr, float shakeDur);

    Task<> Init(std::optional<VersionNumber> localizationVersion);
    void ReleaseMemoryOnOsWarning();
    void RebindAllUI_OnLocaleChanged();

    void Awake() override;
    void Update() override;

    AudioItem GetCoins;
    AudioPlaylist BattleMusic;

private:
    Task<> InitAudio();
    void UpdateBlackout();
    void UpdatePublicId();

    std::shared_ptr<scene::ItemViews> _itemViews;
    Handle<CanvasGroup> _blackOut;
    Handle<Text> _blackOutMessage;
    Handle<UINotificationQueue> _gameNotifications;
    Handle<lobby_ui::ErrorPopupView> _errorPopupView;
    Handle<Text> _publicIdText;
    std::unique_ptr<gamedata::Locale> _i18n;
    AssetRef _audioManager;
    Handle<IronSourceAds> _ads;
    Handle<MetaGameView> _meta;
    Blackouts _blackOuts;
    bool _inRebind = false;
};

}  // namespace scene
