/*
 * Picks a quality level for the device and loads the table of measured frame rates behind that
 * choice. The checks run in a fixed order and the first that applies decides: little memory, then
 * a table row for the model, then the graphics chip's number. Lookups go through an index built
 * from the rows on first use, so code that changes the rows must also drop the index, as LoadStats
 * does.
 */
#include "core/settings/render_quality.h"

#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/text/parse.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"
#include "framework/text/string_extensions.h"

namespace core {
namespace {

// A rate of 27 keeps the row's level, 26 lowers it.
constexpr int kLeastFluentFps = 27;
// Inclusive: 33 is still Medium, 34 is High.
constexpr int kMostFpsOfMedium = 33;
// Counted from zero, so this is the fourth column.
constexpr size_t kFpsColumn = 3;

}  // namespace

void QualityOptionsInfo::Describe(TypeBuilder<QualityOptionsInfo>& type) {
    using Self = QualityOptionsInfo;
    type.Field("TextureQuality", &Self::TextureQuality)
        .Field("AnisotropicFiltering", &Self::AnisotropicFiltering)
        .Field("RenderScale", &Self::RenderScale)
        .Field("MaxLodLevel", &Self::MaxLodLevel)
        .Field("DefaultFov", &Self::DefaultFov)
        .Field("UseHDR", &Self::UseHDR)
        .Field("SrpBatcher", &Self::SrpBatcher)
        .Field("DynamicBatcher", &Self::DynamicBatcher)
        .Field("WaterCaustic", &Self::WaterCaustic)
        .Field("WaterFX", &Self::WaterFX)
        .Field("PostProcessing", &Self::PostProcessing)
        .Field("ToggleFps60", &Self::ToggleFps60)
        .Field("WaterDetail", &Self::WaterDetail)
        .Field("SceneDetails", &Self::SceneDetails);
}

void RenderQualityOptions::Describe(TypeBuilder<RenderQualityOptions>& type) {
    type.Field("Quality", &RenderQualityOptions::Quality).Field("Options", &RenderQualityOptions::Options);
}

void PowerAdrenoInfo::Describe(TypeBuilder<PowerAdrenoInfo>& type) {
    type.Field("UniqModels", &PowerAdrenoInfo::UniqModels).Field("Range", &PowerAdrenoInfo::Range);
}

// The range leaves out its maximum, so a model with exactly that number matches only if UniqModels
// lists it.
bool PowerAdrenoInfo::IsHaveModel(int32_t model) const {
    return std::count(UniqModels.begin(), UniqModels.end(), model) > 0 || Range.ContainsExclusive(model);
}

void ModelSettingsNadFps::Describe(TypeBuilder<ModelSettingsNadFps>& type) {
    using Self = ModelSettingsNadFps;
    type.Field("Model", &Self::Model).Field("Qualirty", &Self::Qualirty).Field("Fps", &Self::Fps);
}

void PowerGraphicDevicesInfo::Describe(TypeBuilder<PowerGraphicDevicesInfo>& type) {
    using Self = PowerGraphicDevicesInfo;
    type.Field("_highPowerAdrenoInfo", &Self::_highPowerAdrenoInfo)
        .Field("_deviceFpsStats", &Self::_deviceFpsStats)
        .Field("_lowMemoryLimit", &Self::_lowMemoryLimit);
}

ERenderQuality PowerGraphicDevicesInfo::GetDeviceRenderQuality() const {
    const Device& device = Device::Current();
    // Comes first, so at or below the limit neither a table row nor a powerful chip can change the
    // result. With the default limit, 1800 MB still counts as low.
    if (device.SystemMemorySize <= _lowMemoryLimit) return ERenderQuality::Medium;

    // The method is const, so the index is a mutable cache; it is filled once and reused until
    // LoadStats resets it.
    if (!_deviceFpsStatsDict) {
        _deviceFpsStatsDict.emplace();
        for (const ModelSettingsNadFps& row : _deviceFpsStats)
            _deviceFpsStatsDict->try_emplace(ToLower(row.Model), row);
    }
    // Imported rows are in lower case, so the model is looked up in lower case too.
    const auto found = _deviceFpsStatsDict->find(ToLower(device.Model));
    if (found != _deviceFpsStatsDict->end()) {
        const ModelSettingsNadFps& row = found->second;
        // A slow device already at the lowest level stays there: one level below it is no level.
        const bool lower = row.Fps < kLeastFluentFps && row.Qualirty != ERenderQuality::Low;
        // The bool counts as 0 or 1: High at 20 fps becomes Medium, Medium at 26 becomes Low, and
        // Medium at 40 stays Medium.
        return static_cast<ERenderQuality>(static_cast<int>(row.Qualirty) - lower);
    }

    // Takes the last word of the name as the model number: "Adreno (TM) 640" gives 640. A last
    // word that is not a number leaves this empty, and the result is Medium.
    const std::optional<int32_t> chip = TryParse<int32_t>(Split(device.GraphicsDeviceName, ' ').back());
    // The vendor is checked too, so that an equal number on another maker's chip does not count.
    const bool powerful = device.GraphicsDeviceVendor == "Qualcomm" && chip && _highPowerAdrenoInfo.IsHaveModel(*chip);
    return powerful ? ERenderQuality::High : ERenderQuality::Medium;
}

void PowerGraphicDevicesInfo::LoadStatsFromClipboard() {
    const std::string sheet = Input::Clipboard();
    EngineLog::Info("Parse clipboard " + sheet + "...");
    LoadStats(sheet);
}

void PowerGraphicDevicesInfo::LoadStats(std::string_view sheet) {
    const std::vector<std::vector<std::string>> lines = TSV::Parse(sheet, "\r\n");
    // The old rows go even if the new sheet has no usable line, which leaves the table empty.
    _deviceFpsStats.clear();
    // Without this, lookups would go on answering from the old rows.
    _deviceFpsStatsDict.reset();
    // Starts at 1 to pass over the header line.
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string>& columns = lines[i];
        const auto fps = columns.size() > kFpsColumn ? TryParse<int32_t>(columns[kFpsColumn]) : std::nullopt;
        // The frame rate is tested first: having one proves that the line has more than three
        // columns, so columns[0] exists.
        if (!fps || IsBlank(columns[0])) continue;
        // Low is not assigned here but comes from the lookup: 20 fps is stored as Medium and
        // lowered to Low there. Imported rows thus end as Low below 27, Medium from 27 to 33 and
        // High from 34.
        const auto quality = *fps > kMostFpsOfMedium ? ERenderQuality::High : ERenderQuality::Medium;
        _deviceFpsStats.push_back({ToLower(columns[0]), quality, *fps});
    }
}

}  // namespace core
