#include "framework/util/checksum.h"

#include <utf8.h>

#include "engine/text/utf.h"

namespace framework {
namespace {

constexpr int kUnitBits = 16;

/// Walks the text's UTF-16 units in place, with no copy of the text.
class UnitHash {
public:
    void Add(char32_t point) {
        constexpr char32_t kFirstAstral = 0x10000;
        constexpr char32_t kLeadSurrogates = 0xD800;
        constexpr char32_t kTrailSurrogates = 0xDC00;
        constexpr int kSurrogateBits = 10;
        constexpr char32_t kLowBits = (1U << kSurrogateBits) - 1;
        if (point < kFirstAstral) return AddUnit(point);
        AddUnit(kLeadSurrogates + ((point - kFirstAstral) >> kSurrogateBits));
        AddUnit(kTrailSurrogates + ((point - kFirstAstral) & kLowBits));
    }
    void AddUnit(char32_t unit) { _sum ^= uint32_t{unit} << (_units++ % kUnitBits); }
    int32_t Result() const { return static_cast<int32_t>(_sum ^ static_cast<uint32_t>(_units << kUnitBits)); }

private:
    uint32_t _sum = 0;
    size_t _units = 0;
};

}  // namespace

int32_t Checksum::GetChecksum(std::optional<std::string_view> source) {
    const std::string_view text = source.value_or("");
    UnitHash hash;
    if (IsValidUtf8(text)) {
        for (auto at = text.begin(); at != text.end();) hash.Add(utf8::unchecked::next(at));
    } else {
        // Hashed as the text it is repaired into, the only time a copy is made.
        for (const char16_t unit : ToUtf16(text)) hash.AddUnit(unit);
    }
    return hash.Result();
}

}  // namespace framework
