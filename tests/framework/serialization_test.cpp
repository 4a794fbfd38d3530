/*
 * Checks that the binary, JSON and config serializers write exact forms, read them back and refuse
 * damaged or oversized data, and that LZ4 blocks do the same. BodyOf is the common path for
 * writing: it starts a message in a buffer, lets a callback write, and cuts the buffer to the
 * length WriteEnd returns. FullRecord supplies one record with extreme values, which the typed
 * test passes through each pairing of writer and reader. Bad input must end in an exception or a
 * failure code, not in a partly read record.
 */
#include <nlohmann/json.hpp>

#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "framework/compression/lz4.h"
#include "framework/config/config_serializer.h"
#include "framework/log/debug.h"
#include "framework/serialization/instantiate.h"
#include "support/engine/engine_test.h"
#include "support/framework/json_reading.h"
#include "support/framework/sample_record.h"

namespace framework {
namespace {

const Guid kGuid = Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");

// The numbers sit at the ends of their types, where a wrong width or sign shows. The text holds a
// quote, a colon and a comma, which a text form must escape, and a letter beyond ASCII.
SampleRecord FullRecord() {
    SampleRecord record{true,
                        -5,
                        65535,
                        INT32_MIN,
                        UINT32_MAX,
                        INT64_MIN,
                        UINT64_MAX,
                        -0.25f,
                        "Zoë : \"x\",",
                        NString64("Ann"),
                        DateTime::Utc(2024, 2, 29).AddMilliseconds(5),
                        kGuid,
                        {9},
                        {}};
    record.Entries.Add({3});
    record.Entries.Add({-4});
    record.Last = ENetworkEncoding::Binary;
    return record;
}

/// The body that `write` makes in a dirty buffer.
template <class Serializer>
Bytes BodyOf(const auto& write, bool align = true, size_t room = 1024) {
    // Filled with 0xEE so that padding the serializer forgets to clear shows up in the exact
    // comparisons.
    Bytes buffer(room, 0xEE);
    Serializer out;
    out.StartMessage(buffer);
    write(out);
    // The length includes the padding when align is set, and whatever lies beyond it is cut off.
    buffer.resize(out.WriteEnd(buffer, align));
    return buffer;
}

/// A form of records: what writes it and what reads it.
template <class Out, class In = Out>
struct Form {
    using Writer = Out;
    using Reader = In;
};

// The last three forms cross writers with readers, so the config serializer and the config text
// classes must agree on one text, not just each with itself.
template <class F>
class AnySerializer : public EngineTest {};
using Forms = testing::Types<Form<BinarySerializer>, Form<JsonSerializer>, Form<ConfigSerializer>,
                             Form<ConfigTextWriter, ConfigTextReader>, Form<ConfigTextWriter, ConfigSerializer>,
                             Form<ConfigSerializer, ConfigTextReader>>;
TYPED_TEST_SUITE(AnySerializer, Forms);

TYPED_TEST(AnySerializer, ReadsBackWhatItWroteAndRefusesTooLittleRoom) {
    const auto save = [](auto& out) { FullRecord().Save(out); };
    const Bytes body = BodyOf<typename TypeParam::Writer>(save);
    typename TypeParam::Reader in;
    in.Read(body);
    SampleRecord record;
    record.Load(in);
    EXPECT_EQ(record, FullRecord());
    // One byte short is enough to be refused, even where that byte would only have been padding.
    EXPECT_THROW(BodyOf<typename TypeParam::Writer>(save, true, body.size() - 1), SerializationError);
}

using Serialization = EngineTest;

TEST_F(Serialization, BinaryFormsAreExact) {
    // Integers are low byte first. In the first case the bool and the short take three bytes, so
    // Align4 adds one zero before the 7. A text starts with its count of units, where ff marks
    // null and 00 an empty text, and keeps only the low byte of each unit: 0416 becomes 16. A Guid
    // has its first three groups reversed, so 00112233 becomes 33221100. Bodies are padded with
    // zeros to a multiple of 8.
    const std::pair<std::function<void(BinarySerializer&)>, std::string_view> cases[] = {
        {[](auto& s) { s.SetBoolean("", true), s.SetInt16("", -2), s.Align4(), s.SetUInt32("", 7); },
         "01feff0007000000"},
        {[](auto& s) { s.SetString("", std::nullopt), s.SetString("", ""), s.SetString("", "abc"); },
         "ff00036162630000"},
        {[](auto& s) { s.SetString("", "Жé"); }, "0216e90000000000"},
        // A character beyond 16 bits takes two units; a malformed byte is a replacement character.
        {[](auto& s) { s.SetString("", "a\U0001F3AF"), s.SetString("", "\xff"); }, "03613caf01fd0000"},
        {[](auto& s) { s.SetDateTime("", DateTime::Utc(2020, 1, 1)); }, "0000056936c0d501"},
        {[](auto& s) { s.SetGuid("", kGuid); }, "33221100554477668899aabbccddeeff"},
    };
    for (const auto& [write, hex] : cases) EXPECT_EQ(ToHex(BodyOf<BinarySerializer>(write)), hex);
}

TEST_F(Serialization, BinaryTextsStopAt254Units) {
    // The count is a single byte and 255 already means null, which leaves 254 as the longest text.
    EXPECT_EQ(BodyOf<BinarySerializer>([](auto& s) { s.SetString("", std::string(254, 'a')); })[0], 254);
    EXPECT_THROW(BodyOf<BinarySerializer>([](auto& s) { s.SetString("", std::string(255, 'a')); }), SerializationError);
    // The fixed-size string cuts a long text to 62 units without an error, unlike SetString above.
    EXPECT_EQ(NString64(std::string(70, 'a')).ToString(), std::string(62, 'a'));
    EXPECT_EQ(NString64("\u0416\u00e9").ToString(), "\x16\u00e9") << "the low byte of each unit";
    EXPECT_EQ(NString64(std::nullopt).Length, 0);
}

TEST_F(Serialization, TheCursorCountsFromTheRootItIsGiven) {
    Bytes room(16);
    StorePtr cursor = StorePtr::ForWriting(room);
    cursor.WriteInt32(1);
    const uint8_t* record = cursor.RawPtr();
    cursor.WriteInt16(2);
    // The count is the cursor's position less the pointer given. After 4 + 2 bytes it is 6 from
    // the start, 2 from the record and -2 from a pointer 8 bytes in.
    EXPECT_EQ(cursor.GetWritenBytesCount(room.data()), 6);
    EXPECT_EQ(cursor.GetWritenBytesCount(record), 2);
    EXPECT_EQ(cursor.GetWritenBytesCount(room.data() + 8), -2);
    BinarySerializer out;
    out.StartMessage(std::span(room).subspan(4));
    out.SetByte("", 1);
    // Padding is counted from where the message starts, not from the start of the room: one byte
    // becomes 8, though it lies at offset 4.
    EXPECT_EQ(out.WriteEnd(std::span(room).subspan(4), true), 8);
}

TEST_F(Serialization, BinaryReaderKnowsItsEnds) {
    // Left unpadded, so that each shorter prefix lacks something the record needs. With padding,
    // the longest prefixes could still load.
    const Bytes body = BodyOf<BinarySerializer>([](auto& out) { FullRecord().Save(out); }, false);
    BinarySerializer in;
    for (size_t size = 0; size < body.size(); ++size) {
        in.Read(std::span(body).first(size));
        EXPECT_THROW(SampleRecord().Load(in), SerializationError) << size;
    }
    // A bool that is neither 0 nor 1, a null text, and a text that claims 200 units with none
    // behind it.
    const Bytes forged{2, 0xFF, 200};
    in.Read(forged);
    // Refused moves leave the cursor where it was, since the reads below still begin at the first
    // byte.
    EXPECT_THROW(in.MoveBytes(-1), SerializationError);
    EXPECT_THROW(in.MoveBytes(4), SerializationError);
    // Only 1 reads as true, so a 2 is false.
    EXPECT_FALSE(in.GetBoolean(""));
    EXPECT_EQ(in.GetString(""), std::nullopt);
    EXPECT_THROW(in.GetString(""), SerializationError);
}

TEST_F(Serialization, JsonBodyIsIndentedAndPadded) {
    const Bytes body = BodyOf<JsonSerializer>([](auto& s) {
        s.SetByte("a", 5);
        s.StartObject("o"), s.SetBoolean("b", true), s.EndObject();
        // No call ends the entry; EndArray closes it along with the array.
        s.StartArray("l"), s.StartArrayEntry(), s.SetInt32("x", -1), s.EndArray();
    });
    const std::string text =
        "{\n  \"a\": 5,\n  \"o\": {\n    \"b\": 1\n  },\n  \"l\": [\n    {\n      \"x\": -1\n    }\n  ]\n}";
    // The text is 77 bytes, so three zeros bring it to 80. The outer remainder turns a padding of
    // 4 into none when the text already fits.
    EXPECT_EQ(AsText(body), text + std::string((4 - text.size() % 4) % 4, '\0'));
    EXPECT_EQ(AsText(BodyOf<JsonSerializer>([](auto&) {}, false)), "{}");
}

TEST_F(Serialization, TheTraceOfAJsonBodyHidesThePlayersKeys) {
    const std::string body = R"({"joinKey":"k1","Data":{"SessionKey" : "k\"2","installId":"k3","AppKey":null},)"
                             R"("AnalyticsAppKey":"k4","Name":"AppKey","n":[{"appkey":"k5"}]})";
    // A key must match as a whole name, in any case, so AnalyticsAppKey stays, as does AppKey when
    // it is a value. An escaped quote does not end the secret, a null is left alone, and the
    // spacing is kept.
    EXPECT_EQ(JsonSerializer::MaskSecrets(body),
              R"({"joinKey":"***","Data":{"SessionKey" : "***","installId":"***","AppKey":null},)"
              R"("AnalyticsAppKey":"k4","Name":"AppKey","n":[{"appkey":"***"}]})");
    // Adds the one module that the constant leaves out, so that the reader's trace reaches the
    // capture.
    Debug::UseSettings({LogSettings::kAllButUndefined | static_cast<int32_t>(Modules::Undefined), true});
    LogCapture log(ELogSeverity::Info);
    JsonSerializer in;
    in.Read(AsBytes(body));
    Debug::UseSettings({});
    // Only the trace is masked; the reader still returns the real value.
    EXPECT_EQ(in.GetString("joinKey"), "k1");
    ASSERT_EQ(log.Take("[Json] "), 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Serialization, JsonValueFormsAreExact) {
    JsonSerializer s;
    s.SetUInt64("u", UINT64_MAX);
    s.SetSingle("a", 2), s.SetSingle("b", 0.1f), s.SetSingle("c", -kInfinity);
    s.SetDateTime("d", DateTime::Utc(2020, 1, 1));
    s.SetString("n", std::nullopt);
    // The largest unsigned value is written as its signed twin, -1. A whole float keeps its ".0",
    // and infinity goes out as a string because JSON has no number for it.
    EXPECT_EQ(s.ToString(), R"({"u":-1,"a":2.0,"b":0.1,"c":"-Infinity","d":"2020-01-01T00:00:00Z","n":null})");
    // A null member is still present.
    EXPECT_TRUE(s.Has("n"));
    EXPECT_EQ(s.GetSingle("c"), -kInfinity);

    s.Read(Bytes());
    // Reading an empty body clears the earlier members, and a missing number reads as 0.
    EXPECT_EQ(s.GetUInt64("u"), 0u);
}

TEST_F(Serialization, JsonOfTheWrongShapeIsAnError) {
    const std::string deep = "{\"a\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    for (const std::string_view text :
         {"[]", "null", "{", R"({"short":65536})", R"({"unsigned":-1})", R"({"text":[]})", R"({"best":3})",
          R"({"count":1,"entries":[3]})", R"({"guid":"x"})", R"({"when":"2023-02-29T00:00:00Z"})", deep.c_str()}) {
        JsonSerializer in;
        // Either step may throw: Read refuses bad syntax, a root that is not an object and runaway
        // nesting, while Load refuses values that do not fit their fields, such as 65536 for a
        // short.
        EXPECT_THROW((in.Read(text), SampleRecord().Load(in)), SerializationError) << text.substr(0, 40);
    }
    constexpr int kDeepButAllowed = 60;
    EXPECT_NO_THROW(
        JsonSerializer().Read("{\"a\":" + std::string(kDeepButAllowed, '[') + std::string(kDeepButAllowed, ']') + "}"));
}

TEST_F(Serialization, JsonReadsEveryTextAsTheLibraryDoes) {
    JsonSerializer pretty;
    FullRecord().Save(pretty);
    std::string large = "{";
    for (int i = 0; i < 40; ++i) large += Format(R"("member{0}":{0},)", i);
    // Taken while the text still ends in a comma, so a second member7 can follow. The next line
    // then turns that comma into the closing brace of the plain object.
    const std::string twiceInLarge = large + R"("member7":"again"})";
    large.back() = '}';
    const std::string nested = std::string(20, '[') + std::string(20, ']');
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    const std::string printed = pretty.ToString(true);
    // Covers the edges of number ranges, escapes, surrogate pairs, UTF-8 sequences, repeated names
    // and nesting. Twenty arrays deep is accepted and a hundred is refused.
    for (const std::string_view text :
         {// Read alike either way.
          R"({"a":1,"b":-2,"c":1.5,"d":"x y","e":true,"f":false,"g":null,"h":[1,[2],{}],"i":{"j":{}}})",
          " \t\r\n{ \"a\" : [ ] , \"b\" : { } }\n", "0", "-0", "-0.0", "1e5", "1E+2", "2.5e-3", "123456789012345678",
          "-123456789012345678", "1234567890123456789", "18446744073709551615", "18446744073709551616",
          "-9223372036854775808", "-9223372036854775809", "1e308", "1e400", "-1e400", "1e-400", "4.9e-324",
          "0.30000000000000004", "\"\x7f\"", R"("tab\tescaped")", R"("\u00e9\ud83d\ude00")", "\"caf\xc3\xa9\"",
          "\xef\xbb\xbf{}", R"("\u0000\u00E9\/\b\f\n\r\"\\")",
          "\"\xf0\x9f\x98\x80 \xe2\x82\xac \xed\x9f\xbf \xf4\x8f\xbf\xbf\"", R"({"na\u006de":1,"name":2})",
          R"({"a":1,"a":2,"b":3})", large.c_str(), twiceInLarge.c_str(), nested.c_str(), printed.c_str(),
          // Refused either way.
          "", " ", "01", "-", "1.", ".5", "1e", "+1", "1.5.3", "truex", "nul", "[1,]", R"({"a":1,})", "{\"a\"}",
          "{\"a\":1}x", "[1 2]", "\"\x01\"", "\"open", R"("\ud83d")", R"("\ude00")", R"("\ud83d\u0041")", R"("\u12")",
          R"("\u12g4")", "\"\xc0\x80\"", "\"\xe0\x80\x80\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"",
          "\"\xf5\x80\x80\x80\"", "\"\xe2\x82\"", "\"\xc3", "\"\xc3\x28\"", "\"\xff\"", "\"\\x\"", "{1:2}", "[}",
          deep.c_str()}) {
        EXPECT_EQ(JsonReadingDiffers(text), std::nullopt) << text.substr(0, 60);
    }
}

TEST_F(Serialization, Lz4FramesABlockAndRefusesDamage) {
    const Bytes zeros(1000);
    Bytes framed(100), raw(1001, 7);
    // The returned length leaves out the offset, so 2 is added to keep the two bytes before the
    // frame.
    framed.resize(LZ4::compressBufferCustom(zeros, 0, 1000, framed, 2, 0) + 2);
    // The frame opens with the raw length in two bytes, low byte first: 1000 is 03e8.
    EXPECT_EQ(ToHex(std::span(framed).subspan(2, 2)), "e803");
    EXPECT_EQ(LZ4::decompressBufferCustom(framed, 2, raw, 0), 1000);
    // The buffer was filled with 7 and has one byte more than needed, so 1000 zeros show that the
    // last byte was not touched.
    EXPECT_EQ(std::ranges::count(raw, 0), 1000);

    // From offset 2 only 999 bytes are free for 1000.
    EXPECT_THROW(LZ4::decompressBufferCustom(framed, 2, raw, 2), std::invalid_argument);
    framed.pop_back();
    // A cut block gives a failure code, whereas wrong arguments throw.
    EXPECT_EQ(LZ4::decompressBufferCustom(framed, 2, raw, 0), LZ4::kFailed);
    EXPECT_THROW(LZ4::compressBufferCustom(zeros, 0, 1000, raw, 995, 9), std::invalid_argument);
    // 65,536 is one more than the two-byte length can hold.
    EXPECT_THROW(LZ4::compressBufferCustom(Bytes(65536), 0, 65536, raw, 0, 0), std::length_error);
    // One byte is left, too few for the length that opens a frame.
    EXPECT_THROW(LZ4::decompressBufferCustom(framed, std::ssize(framed) - 1, raw, 0), std::out_of_range);

    // Empty buffers, which own no memory, are buffers of length 0.
    Bytes nothing, emptyFrame(LZ4::MaxBlockLength(0));
    emptyFrame.resize(LZ4::compressBufferCustom(nothing, 0, 0, emptyFrame, 0, 0));
    EXPECT_EQ(LZ4::decompressBufferCustom(emptyFrame, 0, nothing, 0), 0);
}

}  // namespace
}  // namespace framework
