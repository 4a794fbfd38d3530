#pragma once

#include <ostream>

#include "framework/config/config.h"
#include "framework/text/string_free.h"

namespace framework {

/// Writes and reads the configuration text of a document. It is not JSON: one item a line, no escapes, and typed
/// values. Readers and writers come from a pool.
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
    JsonEx();

    /// From the pool, its buffer empty.
    static JsonEx& Get();
    void GoBackToPool();

    /// Throws when the text of one value passes 9,999 bytes.
    std::string Serialize(Config& config);
    /// An empty text changes nothing. The root read replaces the document's only once the whole of it has been read.
    void DeserializeFromText(Config& config, std::string_view content);

    void WriteConfigItem(ConfigItem& item, std::string& document, size_t depth);
    static void WriteIndent(std::string& document, size_t elementDepth);
    /// Leaves the value's text in the buffer.
    void GetStringFromConfigValue(const SimpleValue<>& value);
    /// The first item of the text, or null where it holds none or starts with a closing line.
    static ConfigItem* ReadConfigObject(std::string_view document);
    /// Reads the next item of the text, with everything inside it, into `item` below `parent`, and moves `document`
    /// past its lines. False, with `item` back in its pool, where the text has no further item or the enclosing
    /// object or collection closes; on a throw every item of it has gone back to its pool.
    static bool ReadConfigItem(ConfigItem* parent, ConfigItem* item, std::string_view& document);
    /// Null for "null".
    static ConfigValue* GetConfigValueFromStrnig(std::string_view value);

private:
    StringFree _data;
    // A stream that a writer might be given to write to. Nothing here sets it; one that was set is closed on the way
    // back to the pool.
    std::unique_ptr<std::ostream> _textWriter;
};

}  // namespace framework
