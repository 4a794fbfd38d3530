/*
 * Carries the graphics settings over to the engine and to the two pipeline assets. The constructor
 * loads the Lobby preset, then ties three groups of settings to one apply method each and runs
 * each method once. From then on a change to one setting re-runs the method of its whole group,
 * which reads the current values afresh. The apply methods therefore take no arguments and can be
 * called again at will.
 */
#include "core/settings/game_settings.h"

#include "engine/platform/device.h"
#include "engine/render/graphics.h"
#include "engine/types/type_builder.h"

namespace core {
namespace {

// The comparison is strict: a device that reports exactly 3500 may use full textures.
constexpr int kLeastMemoryForFullTextures = 3500;  // MB
// A device with 4000 MB gets a streaming budget of 1000 MB.
constexpr float kStreamingShareOfMemory = 0.25f;

/// The setting's 1 asks for the device's usual number of samples.
int SamplesFor(int msaa) {
    // Other values pass through as they are, so 0 stays 0 and 4 stays 4 on every device.
    if (msaa != 1) return msaa;
    return Device::Current().GraphicsDeviceVendor == "Qualcomm" ? 2 : 4;
}

}  // namespace

void SerializeData::Describe(TypeBuilder<SerializeData>& type) {
    type.Field("MetaGame", &SerializeData::MetaGame)
        .Field("CoreGame", &SerializeData::CoreGame)
        .Field("QualityOptions", &SerializeData::QualityOptions)
        .Field("HudPositionsPreset1", &SerializeData::HudPositionsPreset1)
        .Field("HudPositionsPreset2", &SerializeData::HudPositionsPreset2)
        .Field("PowerGraphicDevicesInfo", &SerializeData::PowerGraphicDevicesInfo);
}

// Both assets exist from the start because the apply methods dereference them without a check.
// Data handed to GameSettings must keep them non-null.
SerializeData::SerializeData()
    : MetaGame(std::make_shared<RenderPipelineAsset>()), CoreGame(std::make_shared<RenderPipelineAsset>()) {}

// SerializedData must stay declared ahead of the settings: the initializer of RenderQuality calls
// GetDeviceRenderQuality, which already reads it.
GameSettings::GameSettings(SerializeData data) : SerializedData(std::move(data)) {
    // Runs before anything is connected, so the preset's values reach the engine together in the
    // calls below and not one setting at a time.
    SetRenderQualityOptions(ERenderQuality::Lobby);

    // Connects each listed setting to the same method, then calls that method once for the values
    // already held.
    const auto applyOnChange = [this](void (GameSettings::*apply)(), auto&... settings) {
        (settings.Changed.Connect(this, apply), ...);
        (this->*apply)();
    };
    applyOnChange(&GameSettings::ApplyApplicationChange, ToggleFps60);
    applyOnChange(&GameSettings::ApplyQualityChange, MaxLodLevel, TextureQuality, AnisotropicFiltering, RenderScale,
                  Msaa);
    applyOnChange(&GameSettings::ApplyRenderPipelinesChange, UseHDR, SrpBatcher, DynamicBatcher);
}

void GameSettings::SetRenderQualityOptions(ERenderQuality renderQuality) {
    const auto& presets = SerializedData.QualityOptions;
    const auto preset =
        std::find_if(presets.begin(), presets.end(), [&](auto& each) { return each.Quality == renderQuality; });
    // Without a preset the settings keep their values. If two presets share a level, the first is
    // used. Msaa and RenderQuality are not part of a preset and stay untouched.
    if (preset == presets.end()) return;

    const QualityOptionsInfo& options = preset->Options;
    // Once the constructor has connected the settings, a single Set here can already run an apply
    // method, which then sees a mix of new and old values until the last Set is done.
    TextureQuality.Set(options.TextureQuality);
    AnisotropicFiltering.Set(options.AnisotropicFiltering);
    RenderScale.Set(options.RenderScale);
    MaxLodLevel.Set(options.MaxLodLevel);
    DefaultFov.Set(options.DefaultFov);
    UseHDR.Set(options.UseHDR);
    SrpBatcher.Set(options.SrpBatcher);
    DynamicBatcher.Set(options.DynamicBatcher);
    WaterCaustic.Set(options.WaterCaustic);
    WaterFX.Set(options.WaterFX);
    PostProcessing.Set(options.PostProcessing);
    ToggleFps60.Set(options.ToggleFps60);
    SceneDetails.Set(options.SceneDetails);
    WaterDetail.Set(options.WaterDetail);
}

void GameSettings::ApplyQualityChange() {
    const Device& device = Device::Current();
    const int tallest = RenderScale.Get() == ERenderScale::Medium ? 720 : 1080;
    // Keeps the division below from dividing by zero when the display reports no height.
    const int displayHeight = std::max(device.DisplayHeight, 1);
    // Never above 1: a 1440-line display gives 1080 / 1440 = 0.75, or 0.5 at Medium, and a
    // 720-line display gives 1. At Full it still lowers DpiFactor, though not RenderScale.
    const float share = static_cast<float>(std::min(displayHeight, tallest)) / static_cast<float>(displayHeight);

    Graphics& graphics = Graphics::Current();
    QualitySettings& quality = graphics.Quality;
    quality.StreamingBudgetMegabytes = static_cast<float>(device.SystemMemorySize) * kStreamingShareOfMemory;
    quality.DpiFactor = device.Dpi / 1000 * share;
    // A desktop draws at the window's size unless the player asks for less.
    quality.RenderScale = RenderScale.Get() == ERenderScale::Full ? 1 : share;
    quality.AntiAliasing = SamplesFor(Msaa);
    graphics.RenderPipeline->AntiAliasing = quality.AntiAliasing;
    // The battle's asset is written even when another pipeline is current, so a count chosen in
    // the lobby already holds when the battle starts.
    SerializedData.CoreGame->AntiAliasing = quality.AntiAliasing;
    quality.MaximumLodLevel = MaxLodLevel;
    // A larger value means coarser textures, so the maximum lets the device's limit override a
    // finer choice. With 3000 MB, FullRes (0) becomes HalfRes (1), while Quarter (2) stays.
    quality.TextureLimit = static_cast<int>(std::max(TextureQuality.Get(), MaxTextureLimit()));
    // The engine's switch is on or off, so Enable and ForceEnable come to the same here.
    quality.AnisotropicFiltering = AnisotropicFiltering.Get() != EAnisotropicFiltering::Disable;
}

void GameSettings::ApplyApplicationChange() {
    FrameLoop::SetTargetFrameRate(ToggleFps60 ? 60 : 30);
}

// Writes both assets whichever is current, so neither scene starts with old switches.
void GameSettings::ApplyRenderPipelinesChange() {
    ApplyRenderPipelineChange(*SerializedData.MetaGame);
    ApplyRenderPipelineChange(*SerializedData.CoreGame);
}

void GameSettings::ApplyRenderPipelineChange(RenderPipelineAsset& asset) const {
    asset.Hdr = UseHDR;
    asset.PipelineBatcher = false;
    asset.DynamicBatching = DynamicBatcher;
}

ERenderQuality GameSettings::GetDeviceRenderQuality() const {
    return SerializedData.PowerGraphicDevicesInfo.GetDeviceRenderQuality();
}

ETextureLimit GameSettings::MaxTextureLimit() {
    const bool scarce = Device::Current().SystemMemorySize < kLeastMemoryForFullTextures;
    return scarce ? ETextureLimit::HalfRes : ETextureLimit::FullRes;
}

// Parses the stored text on each call and returns a copy; changes to it last only if they go back
// through SetHudLayout.
HUDPositions GameSettings::HudLayout() const {
    return HUDPositions::FromJson(HudPositions.Get(), SerializedData.HudPositionsPreset1);
}

}  // namespace core
