/*
 * Checks the text form of configurations: single values through WriteValueText and ReadValueText,
 * the StringFree buffer that they are written into, and whole documents through ConfigTextWriter
 * and ConfigTextReader. ConfigSerializer both writes and reads, and is held to the same answers as
 * those two. Writers and readers keep a current object or array, so a name is looked up in the
 * item that is open, and the Start and End calls must pair up accordingly. Later tests feed
 * damaged text and fix what is tolerated and what is refused.
 */
#include <cmath>

#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"
#include "framework/config/config_lines.h"
#include "framework/config/config_serializer.h"
#include "framework/config/config_text_reader.h"
#include "framework/config/config_text_writer.h"
#include "framework/text/string_free.h"
#include "support/engine/engine_test.h"
#include "support/framework/sample_record.h"

namespace framework {
namespace {

std::string TextOf(const SimpleElement& value) {
    StringFree text(100);
    WriteValueText(text, value);
    return std::string(text.Content());
}

TEST(ConfigText, EveryValueKeepsItsType) {
    engine::TypeRegistry::Current().Add<ENetworkEncoding>();
    // Each pair is checked in both directions. The suffix carries the type, so 7u, 7l and 7ul read
    // back as three different types; a bare number is a 32-bit integer, or a double when it has
    // decimals. A whole float drops its decimals, as in 2f, while a fraction gets five.
    const std::pair<SimpleElement, std::string_view> cases[] = {
        {true, "true"},
        {uint8_t{200}, "200b"},
        {int8_t{-5}, "-5sb"},
        {int16_t{-300}, "-300s"},
        {uint16_t{21140}, "21140us"},
        {-7, "-7"},
        {7u, "7u"},
        {int64_t{7}, "7l"},
        {uint64_t{7}, "7ul"},
        {2.0f, "2f"},
        {-0.5f, "-0.50000f"},
        {2.5, "2.50000"},
        {3e9, "3000000000.00000"},
        {std::string("Ann"), "\"Ann\""},
        {Vec3(1.5f, kInfinity, -2), "Vector3(1.50000f,Infinityf,-2f)"},
        {Int3(1, -2, 3), "Int3(1,-2,3)"},
        {Guid(), "Guid(00000000-0000-0000-0000-000000000000)"},
        {Guid::Parse("00112233-4455-6677-8899-aabbccddeeff"), "Guid(00112233-4455-6677-8899-aabbccddeeff)"},
        {std::vector{1, -2, 3}, "ListInt(1, -2, 3)"},
        {std::vector<int64_t>(), "ListInt64()"},
        {std::vector<std::string>{"a", "b"}, "ListString(a, b)"},
        {Bytes{5, 200, 0, 17}, "ArrayByte(141532000217)"},
        {ConfigEnumValue{"ENetworkEncoding", "Binary", "framework"}, "Enum(ENetworkEncoding.Binary; framework)"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(TextOf(value), text);
        EXPECT_TRUE(ReadValueText(text) == value) << text;
    }
    // Decimals beyond the fifth are cut off, not rounded: the float nearest to 0.7 is 0.699999988,
    // which gives 0.69999. A value too small for five decimals loses its digits but keeps its
    // sign, hence -0.
    EXPECT_EQ(TextOf(0.7f), "0.69999f");
    EXPECT_EQ(TextOf(0.05f), "0.05000f");
    EXPECT_EQ(TextOf(-0.000001), "-0");
    EXPECT_EQ(TextOf(-1.25), "-1.25000");
    EXPECT_EQ(TextOf(3.14159265), "3.14159");
    EXPECT_EQ(TextOf(-0.00002), "-0.00002") << "the leading zeros of the decimals";
    for (const auto& [number, digits] : {std::pair<uint64_t, int>{0, 1}, {9, 1}, {10, 2}, {UINT64_MAX, 20}}) {
        EXPECT_EQ(StringFree::GetIntLength(number), digits) << number;
    }
    // The room of 99 counts UTF-16 units, whatever their bytes; the quotes take two.
    const auto repeated = [](std::string_view piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += piece;
        return text;
    };
    // 97 letters and two quotes make exactly 99. The emoji takes two units, so 48 of them need 96
    // + 2 = 98 and fit, while 49 need 100 and do not. Counting bytes would refuse the 97 euro
    // signs, which take three bytes each in UTF-8.
    for (const auto& [text, fits] : {std::pair{repeated("a", 97), true},
                                     {repeated("a", 98), false},
                                     {repeated("\u00eb", 97), true},
                                     {repeated("\u00eb", 98), false},
                                     {repeated("\u20ac", 97), true},
                                     {repeated("\U0001F600", 48), true},
                                     {repeated("\U0001F600", 49), false}}) {
        if (fits) {
            EXPECT_EQ(TextOf(text), "\"" + text + "\"") << text;
        } else {
            EXPECT_THROW(TextOf(text), std::out_of_range) << text;
        }
    }

    // What a write does not keep: the text decides the type it reads back as.
    const std::pair<std::string_view, SimpleElement> readings[] = {
        {"3", 3},                       // a 64-bit float 3.0 is written as 3
        {"NaNf", std::string("NaNf")},  // not a number, but not led by a digit either
        {"Infinityf", std::string("Infinityf")},
        {"Vector3(NaNf,Infinityf,1f)", Vec3(std::numeric_limits<float>::quiet_NaN(), kInfinity, 1)},
        {"ListInt64(1, 2)", std::vector<int64_t>{1, 2}},
        {"Int3(1, -2, 3, x)", Int3(1, -2, 3)},  // only the first three pieces are read
    };
    for (const auto& [text, value] : readings) {
        const std::optional<SimpleElement> present = ReadValueText(text);
        ASSERT_TRUE(present) << text;
        const SimpleElement& read = *present;
        // Comparing the index first checks the type by itself. A vector holding NaN does not equal
        // itself, so that case is checked component by component instead of by ==.
        EXPECT_EQ(read.index(), value.index()) << text;
        if (text.starts_with("Vector3")) {
            const Vec3 vector = std::get<Vec3>(read);
            EXPECT_TRUE(std::isnan(vector.x) && std::isinf(vector.y) && vector.z == 1) << text;
        } else {
            EXPECT_TRUE(read == value) << text;
        }
    }
}

// The buffer hands out all of its storage; what it holds is only its first Length characters, also for a copy into
// another buffer and for the hash.
TEST(ConfigText, TheValueBufferHandsOutItsStorageAndOnlyItsContentCounts) {
    StringFree text(8);
    text.Append("abcdef");
    text.Clear();
    text.Append("ab");
    // Clear resets the length but does not wipe the storage. Writing "ab" puts a zero over the old
    // c, and d, e and f remain behind it, so Value and ToString show all 8 characters while a copy
    // takes just two.
    EXPECT_EQ(text.Value(), std::string_view("ab\0def\0\0", 8));
    EXPECT_EQ(text.ToString().size(), 8u);
    StringFree copy(8);
    copy.Append(text);
    copy.Append(text);
    EXPECT_EQ(copy.Content(), "abab");
    EXPECT_EQ(text.GetHashCode(), 'a' * 31 + 'b');

    text.Clear();
    text.Append("\u00eb\U0001F600");
    EXPECT_EQ(text.Length(), 3) << "a letter and a pair of surrogates";
    EXPECT_EQ(text.Content(), "\u00eb\U0001F600");
    // The hash runs over UTF-16 units, multiplying by 31 before adding the next: 0xEB for the
    // letter, then 0xD83D and 0xDE00 for the surrogate pair. Hashing the UTF-8 bytes would give
    // another number.
    EXPECT_EQ(text.GetHashCode(), (0xEB * 31 + 0xD83D) * 31 + 0xDE00);
}

TEST(ConfigText, WriterMakesTheProfileLayout) {
    Bytes room(512);
    ConfigTextWriter out;
    out.StartMessage(room);
    out.StartObject("Info"), out.SetUInt16("Version", 21140), out.SetString("NickName", "Ann"), out.EndObject();
    // EndArray closes the open entry as well, so the entry has no EndObject of its own here or in
    // the reading below. An array without entries is written as null, yet the reader still reports
    // its name as present.
    out.StartArray("weapons"), out.StartArrayEntry(), out.SetInt32("id", 3), out.EndArray();
    out.StartArray("Friends"), out.EndArray();
    out.SetSingle("PlayTime", 12.5f);
    // WriteEnd returns the length of the text; cutting the room to it keeps the unused rest out of
    // the comparison and the reader.
    room.resize(out.WriteEnd(room, false));

    const std::string_view expected =
        "Root : {\n\tInfo : {\n\t\tVersion : 21140us,\n\t\tNickName : \"Ann\",\n\t},\n\tweapons : [\n\t\t{\n"
        "\t\t\tid : 3,\n\t\t},\n\t],\n\tFriends : null,\n\tPlayTime : 12.50000f,\n},\n";
    EXPECT_EQ(AsText(room), expected);

    ConfigTextReader in;
    in.Read(room);
    in.StartObject("Info");
    EXPECT_EQ(in.GetUInt32("Version"), 0u) << "another type reads as the default";
    EXPECT_EQ(in.GetUInt16("Version"), 21140);
    in.EndObject();
    in.StartArray("weapons"), in.StartArrayEntry();
    EXPECT_EQ(in.GetInt32("id"), 3);
    in.EndArray();
    EXPECT_TRUE(in.Has("Friends"));
    EXPECT_EQ(in.GetSingle("PlayTime"), 12.5f);
}

TEST(ConfigText, BothWritersKnowWhatTheOpenItemHolds) {
    const auto answers = [](auto& out) {
        std::string seen;
        const auto has = [&](std::string_view name) { seen += out.Has(name) ? '1' : '0'; };
        out.StartMessage({});
        has("a");
        out.SetInt32("a", 1), has("a"), has("b");
        out.StartObject("o"), has("a"), out.SetInt32("b", 2), has("b");
        out.StartObject("deep"), out.SetInt32("c", 3), out.EndObject(), has("c"), has("deep");
        out.EndObject(), has("o"), has("b");
        out.StartArray("l"), has("x"), out.StartArrayEntry(), out.SetInt32("x", 1), has("x"), out.EndArray(), has("l");
        out.StartArray("none"), out.EndArray(), has("none");
        return seen;
    };
    ConfigTextWriter fast;
    ConfigSerializer tree;
    // One digit for each call of `has`, in order. The start gives 0, then 1 for a and 0 for b.
    // Inside o the outer a is not seen (0) but b is (1); after deep closes, c is gone (0) and deep
    // is there (1). Back outside, o gives 1 and b gives 0. The list gives 0, 1, 1 and the empty
    // array 1.
    EXPECT_EQ(answers(fast), "0100101100111");
    EXPECT_EQ(answers(tree), answers(fast));
}

TEST(ConfigText, ANameCannotInjectMembers) {
    ConfigTextWriter out;
    // A member ends with its line, so quotes and commas inside a text need no escaping, but a line
    // end would start a new member. The carriage return and the line feed each become a blank,
    // which is why two blanks stand before Money.
    out.SetString("Name", "a : b\",\r\nMoney : 9,\nx");
    const std::string text = out.Text();
    ConfigTextReader in;
    in.Read(AsBytes(text));
    EXPECT_EQ(in.GetString("Name"), "a : b\",  Money : 9, x");
    EXPECT_FALSE(in.Has("Money"));
}

TEST(ConfigText, ReaderForgivesLayout) {
    ConfigTextReader in;
    // The ] closes b although a brace opened it, so the second a belongs to Root and replaces the
    // first. Carriage returns end lines too, and neither the doubled comma nor the missing closing
    // lines do harm.
    in.Read(AsBytes("Root : {\r\n  a : 1\r\r  b : {\n]\n  a : 2,,\n"));
    EXPECT_EQ(in.GetInt32("a"), 2);
    EXPECT_TRUE(in.Has("b"));
    // The member named _ stands for the value of Root itself, so a is found one level higher than
    // it is written.
    in.Read(AsBytes("Root : {\n_ : {\na : 5b\n}\n}\nlater : 1"));
    EXPECT_EQ(in.GetByte("a"), 5);
    EXPECT_FALSE(in.Has("later")) << "what follows the document is not read";
    in.Read(AsBytes("},"));
    EXPECT_FALSE(in.Has("Root"));
}

TEST(ConfigText, AnObjectOfManyMembersFindsTheLastValueOfEachName) {
    constexpr int kMembers = 300;
    std::string text = "Root : {\n";
    for (int i = 0; i < kMembers; ++i) text += Format("\tm{0} : {0},\n", i);
    // Every seventh name gets a second line with the negated number, so m7 must read as -7 and m8
    // as 8. The order of the lookups differs from that of the lines, as m299 is asked for first.
    for (int i = 0; i < kMembers; i += 7) text += Format("\tm{0} : {1},\n", i, -i);
    text += "}\n";
    ConfigTextReader in;  // reads from `text`
    in.Read(AsBytes(text));
    EXPECT_EQ(in.GetInt32("m299"), 299);
    for (int i = 0; i < kMembers; ++i) EXPECT_EQ(in.GetInt32(Format("m{0}", i)), i % 7 == 0 ? -i : i) << i;
    EXPECT_FALSE(in.Has("m300"));
}

/// What a record reads from a text, or nothing where the text is refused.
template <class Reader>
std::optional<SampleRecord> Loaded(std::string_view text) {
    Reader in;
    SampleRecord record;
    // An exception from either call counts as a refusal, and a record that was filled in part is
    // then dropped.
    try {
        in.Read(AsBytes(text));
        record.Load(in);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return record;
}

TEST(ConfigText, TextsReadAsTheirItemsSay) {
    SampleRecord record{.Flag = true,
                        .Small = -5,
                        .Short = 700,
                        .Signed = -9,
                        .Unsigned = 9,
                        .Long = -1,
                        .Huge = 1,
                        .Share = 0.5f,
                        .Text = "Zoë : \"x\",\nMoney : 9",
                        .Nick = NString64("Ann"),
                        .When = DateTime::Utc(2024, 2, 29),
                        .Id = Guid::Parse("00112233-4455-6677-8899-aabbccddeeff"),
                        .Best = {4}};
    record.Entries.Add({3});
    record.Entries.Add({-4});
    ConfigTextWriter out;
    record.Save(out);
    const std::string text = out.Text();
    SampleRecord written = record;
    written.Text = "Zoë : \"x\", Money : 9";  // a line end in a text is written as a blank
    // The untouched text must round-trip first, because most cases below are edits of it and state
    // their results as changes to `written`.
    ASSERT_EQ(Loaded<ConfigTextReader>(text), written);

    // Texts that no writer makes, and what each reads as: the record with some fields changed, or nothing.
    const auto replaced = [&](std::string_view from, std::string_view to) { return Replace(text, from, to); };
    std::string wide = text;
    for (int i = 0; i < 20; ++i) wide = Replace(wide, "\tflag", Format("\tm{0} : {0},\n\tflag", i));
    // Root is the first level and the loop adds kMaxDepth - 1 more, so this text is exactly as
    // deep as allowed and one more opening line must be refused.
    std::string deepest = "Root : {\n";
    for (size_t i = 1; i < ConfigLines::kMaxDepth; ++i) deepest += "a : {\n";
    using Change = std::function<void(SampleRecord&)>;
    const auto refused = std::nullopt;
    const std::pair<std::string, std::optional<Change>> cases[] = {
        // The last line of a name counts, in an object of few members or of many.
        {replaced("\tsmall : -5sb,", "\tsmall : -5sb,\n\tsigned : 4,\n\tsmall : -6sb,"),
         [](SampleRecord& r) { r.Small = -6; }},
        {Replace(wide, "\tshort : 700us,", "\tm3 : 1,\n\tshort : 8us,\n\tshort : 9us,"),
         [](SampleRecord& r) { r.Short = 9; }},
        // A member named "_" gives its object a value of its own, whatever it held before.
        {replaced("\t\tid : 4s,", "\t\t_ : {\n\t\t\tid : 5s,\n\t\t},\n\t\tlater : 1,"),
         [](SampleRecord& r) { r.Best.Id = 5; }},
        {replaced("\t\tid : 4s,", "\t\t_ : null,\n\t\tid : 6s,"), [](SampleRecord& r) { r.Best.Id = 6; }},
        {replaced("\t\tid : 4s,", "\t\tid : 4s,\n\t\t_ : 5b,"), [](SampleRecord& r) { r.Best.Id = 0; }},
        {replaced("\t\tid : 4s,", "\t\t_ : 5b,\n\t\tid : 4s,"), refused},  // members of a value
        // A value in no known form is a text.
        {replaced("\tnick : \"Ann\"", "\tnick : ]Ann"), [](SampleRecord& r) { r.Nick = NString64("]Ann"); }},
        // Items of another kind than the record looks for.
        {replaced("\tentries : [", "\tentries : {\n\t\tx : ["), refused},
        {replaced("\tentries : [", "\tentries : 1,\n\tother : ["), refused},
        {replaced("\tbest : {", "\tbest : 3,\n\tother : {"), [](SampleRecord& r) { r.Best.Id = 0; }},
        {replaced("\tbest : {", "\tbest : [\n{\nid : 1\n}\n]\n\tother : {"), [](SampleRecord& r) { r.Best.Id = 0; }},
        {replaced("\tsigned : -9,", "\tsigned : 9u,"), [](SampleRecord& r) { r.Signed = 0; }},
        {replaced("\tsigned : -9,", "\tsigned : -9u,"), refused},
        // Malformed values.
        {replaced("\tguid : \"", "\tguid : \"x"), refused},
        {replaced("\twhen : DateTime(", "\twhen : DateTime(x"), refused},
        {replaced("\tsmall : -5sb,", "\tsmall : 256b,"), refused},
        {replaced("\tsmall : -5sb,", "\tsmall : \","), refused},
        // The end of the text closes what is open; a closing line before any item leaves nothing.
        {replaced("\t\t\tid : -4s,\n\t\t},\n\t],", "\t\t\tid : -4s,"), [](SampleRecord&) {}},
        {replaced("\t\t\tid : -4s,\n\t\t},\n\t],", ""),
         [](SampleRecord& r) {
             // The removed lines leave the second entry opened but without an id. It still counts
             // as an entry, with an id of 0 instead of the -4 that was cut.
             r.Entries.Clear();
             r.Entries.Add({3});
             r.Entries.Add({0});
         }},
        {"\t}\n" + text, [](SampleRecord& r) { r = {}; }},
        {"]\n" + text, [](SampleRecord& r) { r = {}; }},
        // What follows the document is not read.
        {text + "Root : {\n\tflag : false,\n},\n", [](SampleRecord&) {}},
        {"Root : {\n  flag : true\r\n\tsmall :  \v-5sb ,,\n  short : 1 : 2\n}",
         [](SampleRecord& r) { r = {.Flag = true, .Small = -5}; }},
        // Items inside each other, as deep as a text may go and one further.
        {deepest, [](SampleRecord& r) { r = {}; }},
        {deepest + "a : {\n", refused},
    };
    for (const auto& [bad, change] : cases) {
        // This stays empty for a refusal. Otherwise it starts as a copy of `written` and the
        // change edits it in place, so a case names only the fields that differ.
        std::optional<SampleRecord> expected;
        if (change) (*change)(expected.emplace(written));
        // The tree reads the same.
        EXPECT_EQ(Loaded<ConfigTextReader>(bad), expected) << bad;
        EXPECT_EQ(Loaded<ConfigSerializer>(bad), expected) << bad;
    }
}

TEST(ConfigText, ABadTextLeavesWhatWasReadBefore) {
    std::string deep;
    for (int i = 0; i < 100'000; ++i) deep += "{\n";
    ConfigTextReader in;
    for (const std::string_view bad : {"a : 256b", "a : 1x", "a : Guid(1)", "a : Vector3(1f,2f)", "a : ArrayByte(1215)",
                                       "a : Enum(Red)", "a : Enum(ENetworkEncoding.Red; x)",
                                       "a : Enum(Game.ETeam.Red; Game)", "a : \"", "{\n_ : 1\nb : 2", deep.c_str()}) {
        // The good text is read again before each bad one, so a still reading as 1 afterwards
        // shows that a failed Read replaces nothing. The exception is expected from Read itself,
        // so values must be checked there and not on the first Get.
        in.Read(AsBytes("Root : {\n\ta : 1,\n},\n"));
        EXPECT_THROW(in.Read(AsBytes(bad)), ConfigSerializerException) << bad.substr(0, 30);
        EXPECT_EQ(in.GetInt32("a"), 1);
    }
}

}  // namespace
}  // namespace framework
