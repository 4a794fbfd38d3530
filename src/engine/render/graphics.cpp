/*
 * Describes the pipeline settings by name and gives access to the graphics service and its output
 * device.
 */
#include "engine/render/graphics.h"

#include "engine/frame/runtime.h"
#include "engine/types/type_builder.h"

namespace engine {

// The strings are the names under which the type builder knows the fields, so renaming a member
// need not change them.
void RenderPipelineAsset::Describe(TypeBuilder<RenderPipelineAsset>& type) {
    type.Field("AntiAliasing", &RenderPipelineAsset::AntiAliasing)
        .Field("DynamicBatching", &RenderPipelineAsset::DynamicBatching)
        .Field("Hdr", &RenderPipelineAsset::Hdr)
        .Field("PipelineBatcher", &RenderPipelineAsset::PipelineBatcher);
}

Graphics& Graphics::Current() {
    return Service<Graphics>();
}

std::shared_ptr<Texture> Graphics::CaptureScreen() {
    return RequireDevice().CaptureScreen();
}

GraphicsDevice& Graphics::RequireDevice() {
    // A headless run has no output, so callers such as CaptureScreen end in this exception and
    // never reach a null device.
    if (!Current().Output) throw std::runtime_error("Nothing is drawn in a headless run");
    return *Current().Output;
}

}  // namespace engine
