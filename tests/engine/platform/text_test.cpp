/*
 * Checks the conversions between values and text by tables of input and expected output:
 * formatting, parsing, encodings, guids and curves. The functions need no running engine, so these
 * are plain tests without a fixture. Most rows sit on an edge, such as a rounding half, a range
 * limit or a cut character.
 */
#include <gtest/gtest.h>

#include "engine/math/curve.h"
#include "engine/math/math.h"
#include "engine/platform/guid.h"
#include "engine/text/format.h"
#include "engine/text/parse.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"

namespace engine {
namespace {

TEST(Format, WritesNumbersInEveryForm) {
    // Its underlying type is a character type in C++, yet it must print as the number 7.
    enum class EByte : uint8_t { Seven = 7 };
    // Rounding works on the decimal digits: 2.675f is stored slightly below 2.675 but gives 2.68.
    // A value that rounds to zero loses its minus, as -0.04f does. Widths count characters, so яб,
    // four bytes long, still gets two spaces in a field of 4.
    const std::pair<std::string, const char*> cases[] = {
        {Format("{0:N1}|{0:N0}|{0:F2}", 1234567.25), "1,234,567.3|1,234,567|1234567.25"},
        {Format("{0:F2} {1:F1} {2:F1} {3:F2}", 2.675f, 9.96f, -0.04f, 0.0004), "2.68 10.0 0.0 0.00"},
        {Format("{0} {1} {2} {3} {4}", 0.1f, 1e7f, 1e-5f, 0.0001f, -1500.0), "0.1 1E+07 1E-05 0.0001 -1500"},
        {Format("{0:00}:{1:00} {2:D3} {3:x2} {4:X}", 5, 123, -7, uint8_t{10}, int16_t{-1}), "05:123 -007 0a FFFF"},
        {Format("{0:0.##} {1:0.##} {2:#,0} [{3:##}] {4:0%}", 1.5f, 2.0f, 12000, 0, 0.256f), "1.5 2 12,000 [] 26%"},
        {Format("{0:+0;-0;nil} {1:+0;-0;nil} {2:+0;-0;nil} {3:# ##0 m}", 3, -3, 0, 12345), "+3 -3 nil 12 345 m"},
        {Format("{{{0,4}|{1,-4}}}", "яб", true), "{  яб|True}"},
        {Format("{0} {1} {2}", EByte::Seven, Vec3(1, 2, 3), -kInfinity), "7 (1.0, 2.0, 3.0) -Infinity"},
        {Format("{0:D} {1:R}", std::numeric_limits<int64_t>::min(), 0.1f + 0.6f), "-9223372036854775808 0.70000005"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Format, RefusesMalformedPatterns) {
    for (const char* pattern : {"{1}", "{0", "}", "{}", "{x}", "{0,999999999}", "{0:Q}"}) {
        EXPECT_THROW(Format(pattern, 1), FormatError) << pattern;
    }
}

TEST(Text, ParsesOnlyWholeNumbersInRange) {
    EXPECT_EQ(TryParse<int>(" +12 "), 12);
    EXPECT_EQ(TryParse<float>("1E-05"), 1e-5f);
    EXPECT_EQ(TryParse<bool>("TRUE"), true);
    // 256 and -1 miss the range of uint8_t by one; the others are not whole numbers from end to
    // end.
    for (const char* text : {"", "256", "-1", "1.5", "7x", "+-1"}) EXPECT_FALSE(TryParse<uint8_t>(text)) << text;
}

TEST(Text, KeepsCharactersWhole) {
    EXPECT_EQ(ToUpper("şeker ёж"), "ŞEKER ЁЖ");
    EXPECT_EQ(ToUtf8(ToUtf16("a🎯я")), "a🎯я");
    // Three bytes would cut the second я in half, so only the first stays.
    EXPECT_EQ(TruncateUtf8("яя", 3), "я");
    // The emoji takes two UTF-16 units, and only one is left after the a.
    EXPECT_EQ(TruncateUtf16("a🎯", 2), "a");
    EXPECT_EQ(ToUtf16("a\xE2\x82"), u"a\uFFFD");
    EXPECT_EQ(ToUtf8(std::u16string(1, 0xD800)), "\uFFFD");
    EXPECT_EQ(UrlEncode("a b/я"), "a%20b%2F%D1%8F");
}

TEST(Guid, TextFormSwapsTheLeadingFields) {
    const Guid guid = Guid::Parse("{03020100-0504-0706-0809-0A0B0C0D0E0F}");
    // The first three fields are stored with their bytes reversed: 03020100 becomes 00 01 02 03.
    // The last two keep their order.
    EXPECT_EQ(ToHex(guid.Data), "000102030405060708090a0b0c0d0e0f");
    EXPECT_EQ(guid.ToString(), "03020100-0504-0706-0809-0a0b0c0d0e0f");
    // The digits are complete, but the first hyphen stands one place early.
    EXPECT_FALSE(Guid::TryParse("0302010-00504-0706-0809-0a0b0c0d0e0f"));
    EXPECT_NE(Guid::NewGuid(), Guid::NewGuid());
}

TEST(AnimationCurve, InterpolatesAndWraps) {
    // The smooth row gives 3t² - 2t³ at t = 0.25, which is 0.1875 - 0.03125 = 0.15625. In the loop
    // row the time -0.75 moves by whole periods of 1 into the keys' range, to 1.25, where the
    // value is 0.25.
    const std::tuple<const char*, float, float> cases[] = {
        {"", 1, 0},
        {"0 0; 2 4", 0.5f, 1},
        {"0 0; 2 4", 9, 4},
        {"smooth 0 0; 1 1", 0.25f, 0.15625f},
        {"0 0 2 2; 2 0 0 0", 1, 0.5f},
        {"step 0 3; 1 5", 0.99f, 3},
        {"loop 1 0; 2 1", -0.75f, 0.25f},
        {"pingpong 0 0; 1 1", 1.25f, 0.75f},
    };
    for (const auto& [text, time, value] : cases) {
        EXPECT_NEAR(AnimationCurve::Parse(text).Evaluate(time), value, 1e-5) << text;
    }
    EXPECT_THROW(AnimationCurve::Parse("1 0; 0 1"), std::invalid_argument);
}

}  // namespace
}  // namespace engine
