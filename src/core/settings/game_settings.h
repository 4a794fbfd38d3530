#pragma once

#include "core/settings/hud_positions.h"
#include "core/settings/render_quality.h"
#include "core/settings/setting.h"
#include "gamedata/localization/locale.h"

namespace engine {
struct RenderPipelineAsset;
}

namespace core {

enum class InputKind : int32_t { Stick, Mix, Swipe };
enum class ZoomControl : int32_t { Both, Fingers, Slider };

/// The authored defaults behind the player's settings.
struct SerializeData {
    static void Describe(TypeBuilder<SerializeData>& type);
    SerializeData();

    /// The renderer's switches in the lobby and in battle; the scene of each makes its own the current one.
    std::shared_ptr<RenderPipelineAsset> MetaGame;
    std::shared_ptr<RenderPipelineAsset> CoreGame;
    std::vector<RenderQualityOptions> QualityOptions;
    HudPositionsPreset HudPositionsPreset1;
    HudPositionsPreset HudPositionsPreset2;
    core::PowerGraphicDevicesInfo PowerGraphicDevicesInfo;
};

/// Every preference of the player. The graphics settings reach the engine whenever one of them changes.
/// Stored preferences rely on the keys as they stand, the crossed and the oddly spelt ones too.
class GameSettings : public Trackable, Pinned {
public:
    /// 1 under this key keeps the log on in the lobby and in battle.
    static constexpr std::string_view Logs_ManuallyEnabled_Key = "Logs_ManuallyEnabled";

    explicit GameSettings(SerializeData data);

    /// Applies the preset of that level, if there is one.
    void SetRenderQualityOptions(ERenderQuality renderQuality);
    void ApplyQualityChange();
    void ApplyApplicationChange();
    /// The lobby's pipeline, then the battle's.
    void ApplyRenderPipelinesChange();
    void ApplyRenderPipelineChange(RenderPipelineAsset& asset) const;

    ERenderQuality GetDeviceRenderQuality() const;
    /// The finest textures that this device's memory allows.
    static ETextureLimit MaxTextureLimit();

    /// The stored layout, or the first preset while there is none.
    HUDPositions HudLayout() const;
    void SetHudLayout(const HUDPositions& layout) { HudPositions.Set(layout.ToJson()); }

    SerializeData SerializedData;
    bool WasDebugConsoleEnabledManually = false;  // the logs were switched on by hand; for this run only

    // Language and controls
    EnumSetting<SystemLanguage> Locale{"Locale_V3", SystemLanguage::English};
    EnumSetting<InputKind> MoveStickType{"MoveStickType", InputKind::Stick};
    BooleanSetting MoveStickSmooth{"MoveStickSmooth", true};
    SingleSetting MoveStickDeadZone{"MoveStickDeadZone", 0.2f};
    SingleSetting FistPersonSensivity{"TPSensivity", 0.5f};
    SingleSetting ThirdPersonSensivity{"FPSensivity", 0.5f};
    BooleanSetting AutoSnap{"AutoSnap", true};
    BooleanSetting CollectFps{"CollectFps", true};
    BooleanSetting DeviceVibration{"DeviceVibration", true};
    StringSetting HudPositions{"HudPositions_V7", ""};
    EnumSetting<ZoomControl> ZoomControls{"ZoomControl_V4", ZoomControl::Both};
    SingleSetting StickInnerRadius{"Debug_StickInnerRadius_v2", 200};
    SingleSetting StickOuterRadius{"Debug_StickOuterRadius_v2", 400};
    SingleSetting StickInnerSpeed{"Debug_StickInnerSpeed_v2", 1};
    SingleSetting StickOuterSpeed{"Debug_StickOuterSpeed_v2", 3};
    SingleSetting StickKZoomSpeed{"Debug_StickKZoomSpeed_v2", 0.5f};

    // Graphics
    EnumSetting<ERenderQuality> RenderQuality{"RenderQuality", GetDeviceRenderQuality()};
    BooleanSetting RQManualChanged{"RQManualChanged", false};
    EnumSetting<EDetailWater> WaterDetail{"WaterDetail", EDetailWater::CubeMapReflections};
    Int32Setting MaxLodLevel{" MaxLodLevel", 0};
    Int32Setting DefaultFov{"DefaultFov", 60};
    Int32Setting Msaa{"Msaa_v5", 0};
    EnumSetting<ETextureLimit> TextureQuality{"TextureQuality", ETextureLimit::FullRes};
    EnumSetting<EAnisotropicFiltering> AnisotropicFiltering{"AnisotropicFiltering", EAnisotropicFiltering::Enable};
    BooleanSetting UseHDR{"UseHDR", true};
    EnumSetting<ERenderScale> RenderScale{"RenderScale", ERenderScale::Full};
    BooleanSetting SrpBatcher{"SrpBatcher", false};
    BooleanSetting DynamicBatcher{"DynamicBatcher", false};
    BooleanSetting WaterCaustic{"WaterCaustic", false};
    BooleanSetting WaterFX{"WaterFX", false};
    BooleanSetting PostProcessing{"PostProcessing", false};
    BooleanSetting ToggleFps60{"ToggleFps60", false};
    EnumSetting<ESceneDetails> SceneDetails{"SceneDetailsSettings", ESceneDetails::All};

    // What the battle shows
    Int32Setting CrossOverlay{"CrossOverlay", 0};
    BooleanSetting ShowFps{"ShowFps", false};
    BooleanSetting ShowLatency{"ShowLatency", false};
    BooleanSetting StickyMarks{"StickyMarks", true};
    BooleanSetting EnableBlood{"EnableBlood", true};
    BooleanSetting OnlySelfTracers{"OnlySelfTracers", false};
    BooleanSetting RealisticScopes{"RealisticScopes", false};

    // Sound and lobby
    SingleSetting MusicVolume{"MusicVolume", 1};
    SingleSetting SfxVolume{"SfxVolume", 1};
    Int32Setting SelectedBattleVar{"SelectedBattleVar", 0};
};

}  // namespace core
