// Format patterns come from downloaded localization tables, and names from other players.

#include <cstdlib>

#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine;
    const std::string_view text = AsText({data, size});
    if (!IsValidUtf8(ToUpper(text)) || !IsValidUtf8(TruncateUtf16(text, size / 2))) std::abort();
    try {
        Format(text, -1234567, 0.00999f, 9.99e200, "name");
    } catch (const FormatError&) {  // NOLINT(bugprone-empty-catch): a refused pattern is a good answer
    }
    return 0;
}
