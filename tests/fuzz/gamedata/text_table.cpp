#include "engine/frame/runtime.h"
#include "engine/log.h"
#include "engine/text/strings.h"
#include "gamedata/localization/localization_asset.h"

// Any bytes are a table, so nothing here may even throw.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace gamedata;
    const Runtime runtime;
    EngineLog::Force(ELogSeverity::Off);
    const LocalizationAsset table("en", LocalizationAsset::ParseTable(AsText({data, size})), {{{"Play", "Battle"}}});
    for (const LocalizationAsset::Pair& pair : table.Strings()) table.GetString(pair.Key);
    return 0;
}
