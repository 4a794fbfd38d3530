/*
 * Takes arbitrary text as a design document, under a Runtime made for each input: reads its
 * version alone, then imports it whole.
 */
#include "engine/frame/runtime.h"
#include "engine/log.h"
#include "engine/text/strings.h"
#include "gamedata/json/server_settings.h"
#include "gamedata/runtime/game_core.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace gamedata;
    const Runtime runtime;
    EngineLog::Force(ELogSeverity::Off);
    const std::string_view document = AsText({data, size});
    Guarded("version", [&] { GameCore::GetGdInfoVersionFromJson(document); });
    Guarded("import", [&] {
        const auto root = GameCore::Import(document);
        // Reached only when the import returns without throwing.
        ServerSettingsExporter::Serialize(*root);
    });
    return 0;
}
