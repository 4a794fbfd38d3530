#pragma once

#include <optional>
#include <unordered_map>

#include "core/layer.h"
#include "engine/types/meta_type.h"
#include "framework/util/range_int.h"

namespace core {

enum class ERenderQuality : uint8_t { Low, Medium, High, Ultra, Custom, Lobby = 200 };
enum class EDetailWater : int32_t { Dirty, CubeMapReflections, PlanarReflections };
/// Each step halves the textures' resolution.
enum class ETextureLimit : int32_t { FullRes, HalfRes, Quarter, Eighth };
enum class ERenderScale : int32_t { Low, Medium, Full };
enum class EAnisotropicFiltering : int32_t { Disable, Enable, ForceEnable };
enum class ESceneDetails : int32_t {
    All = -1,
    ThirdLine = 1,
    Terrain = 2,
    Cars = 4,
    Props = 8,
    Fence = 16,
    Effects = 32
};

/// One preset of the graphics options.
struct QualityOptionsInfo {
    static void Describe(TypeBuilder<QualityOptionsInfo>& type);

    ETextureLimit TextureQuality = ETextureLimit::FullRes;
    EAnisotropicFiltering AnisotropicFiltering = EAnisotropicFiltering::Enable;
    ERenderScale RenderScale = ERenderScale::Full;
    int32_t MaxLodLevel = 0;
    int32_t DefaultFov = 60;
    bool UseHDR = true;
    bool SrpBatcher = false;
    bool DynamicBatcher = true;
    bool WaterCaustic = true;
    bool WaterFX = true;
    bool PostProcessing = true;
    bool ToggleFps60 = false;
    EDetailWater WaterDetail = EDetailWater::PlanarReflections;
    ESceneDetails SceneDetails = ESceneDetails::All;
};

struct RenderQualityOptions {
    static void Describe(TypeBuilder<RenderQualityOptions>& type);

    ERenderQuality Quality = ERenderQuality::Low;
    QualityOptionsInfo Options;
};

/// A class of graphics chips, by model number.
struct PowerAdrenoInfo {
    static void Describe(TypeBuilder<PowerAdrenoInfo>& type);
    bool IsHaveModel(int32_t model) const;

    std::vector<int32_t> UniqModels;
    RangeInt Range;  // without its maximum
};

/// The frame rate that was measured on one device model, and the level chosen for it.
struct ModelSettingsNadFps {
    static void Describe(TypeBuilder<ModelSettingsNadFps>& type);

    std::string Model;
    ERenderQuality Qualirty = ERenderQuality::Low;
    int32_t Fps = 0;
};

/// Decides which quality level a device gets before the player has chosen one.
class PowerGraphicDevicesInfo {
public:
    static void Describe(TypeBuilder<PowerGraphicDevicesInfo>& type);

    ERenderQuality GetDeviceRenderQuality() const;

    /// For authors: refills the device table from a pasted sheet with a header line, the model in the first column
    /// and the frame rate in the fourth. A line without a frame rate is passed over.
    void LoadStatsFromClipboard();
    void LoadStats(std::string_view sheet);

private:
    PowerAdrenoInfo _highPowerAdrenoInfo;
    std::vector<ModelSettingsNadFps> _deviceFpsStats;
    int32_t _lowMemoryLimit = 1800;  // MB
    /// The rows by model in lower case, made on first use; the first row of a model wins.
    mutable std::optional<std::unordered_map<std::string, ModelSettingsNadFps>> _deviceFpsStatsDict;
};

}  // namespace core
