#include "engine/frame/runtime.h"
#include "engine/log.h"
#include "engine/text/strings.h"
#include "gamedata/localization/localization_asset.h"

// Any bytes are a table, so nothing here may even throw, but the first lookup of a table whose fixer names a key that
// the table lacks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace gamedata;
    const Runtime runtime;
    EngineLog::Force(ELogSeverity::Off);
    const LocalizationAsset table("en", LocalizationAsset::ParseTable(AsText({data, size})), {{{"Play", "Battle"}}});
    try {
        table.GetString("Play");
    } catch (const std::out_of_range&) {  // NOLINT(bugprone-empty-catch): the table then stands without the copy
    }
    for (const LocalizationAsset::Pair& pair : table.Strings()) table.GetString(pair.Key);
    return 0;
}
