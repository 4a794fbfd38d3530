#pragma once

#include "framework/config/config.h"

namespace framework {

/// Writes and reads the configuration text. It is not JSON: one item a line, no escapes, and typed values.
///
///     Root : {
///         Level : 7b,
///         weapons : [
///             {
///                 id : 3,
///             },
///         ],
///     },
class JsonEx {
public:
    /// Throws when the text of one value passes 9,999 bytes.
    static std::string Serialize(const Config& config);
    static void DeserializeFromText(Config& config, std::string_view content);

private:
    static void WriteConfigItem(const ConfigItem& item, std::string& document, size_t depth);
    /// The first item of the text, or null where the text starts with a closing line or holds none.
    static std::unique_ptr<ConfigItem> ReadConfigItem(std::string_view document);
};

}  // namespace framework
