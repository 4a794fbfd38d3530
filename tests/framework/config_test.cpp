#include "framework/config/config.h"

#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "framework/config/config_serializer.h"
#include "framework/config/config_text_reader.h"
#include "framework/config/config_text_writer.h"
#include "framework/text/string_free.h"
#include "support/engine/engine_test.h"
#include "support/framework/sample_record.h"

namespace framework {
namespace {

std::string TextOf(const SimpleValue& value) {
    StringFree text(100);
    WriteValueText(text, value);
    return text.ToString();
}

std::string Rewritten(std::string_view text) {
    return Config().LoadFromString(text).SaveToString();
}

TEST(ConfigText, EveryValueKeepsItsType) {
    const std::pair<SimpleValue, std::string_view> cases[] = {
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
        {std::vector{1, -2, 3}, "ListInt(1, -2, 3)"},
        {std::vector<int64_t>(), "ListInt64()"},
        {std::vector<std::string>{"a", "b"}, "ListString(a, b)"},
        {Bytes{5, 200, 0, 17}, "ArrayByte(141532000217)"},
        {ConfigEnumValue{"Game.ETeam", "Red", "Game"}, "Enum(Game.ETeam.Red; Game)"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(TextOf(value), text);
        EXPECT_TRUE(ReadValueText(text) == value) << text;
    }
    EXPECT_EQ(TextOf(0.7f), "0.69999f");
    EXPECT_EQ(TextOf(0.05f), "0.05000f");
    EXPECT_EQ(TextOf(-0.000001), "-0");
    EXPECT_THROW(TextOf(std::string(98, 'a')), std::out_of_range);
}

TEST(ConfigText, SerializerWritesTheProfileLayout) {
    Bytes room(512);
    ConfigSerializer out;
    out.StartMessage(room);
    out.StartObject("Info"), out.SetUInt16("Version", 1), out.SetString("NickName", "Ann");
    out.SetUInt16("Version", 21140), out.EndObject();
    out.StartArray("weapons"), out.StartArrayEntry(), out.SetInt32("id", 3), out.EndArray();
    out.StartArray("Friends"), out.EndArray();
    out.SetSingle("PlayTime", 12.5f);
    room.resize(out.WriteEnd(room, false));

    const std::string_view expected =
        "Root : {\n\tInfo : {\n\t\tVersion : 21140us,\n\t\tNickName : \"Ann\",\n\t},\n\tweapons : [\n\t\t{\n"
        "\t\t\tid : 3,\n\t\t},\n\t],\n\tFriends : null,\n\tPlayTime : 12.50000f,\n},\n";
    EXPECT_EQ(AsText(room), expected);
    EXPECT_EQ(Rewritten(expected), expected);

    out.Read(room);
    out.StartObject("Info");
    EXPECT_EQ(out.GetUInt32("Version"), 0u) << "another type reads as the default";
}

TEST(ConfigText, ANameCannotInjectMembers) {
    Bytes room(512);
    ConfigSerializer serializer;
    serializer.StartMessage(room);
    serializer.SetString("Name", "a : b\",\r\nMoney : 9,\nx");
    room.resize(serializer.WriteEnd(room, false));
    serializer.Read(room);
    EXPECT_EQ(serializer.GetString("Name"), "a : b\",  Money : 9, x");
    EXPECT_FALSE(serializer.Has("Money"));
}

TEST(ConfigText, ReaderForgivesLayout) {
    EXPECT_EQ(Rewritten("Root : {\r\n  a : 1\r\r  b : {\n]\n  a : 2,,\n"), "Root : {\n\ta : 2,\n\tb : null,\n},\n");
    EXPECT_EQ(Rewritten("Root : {\n_ : 5b\n}\nlater : 1"), "Root : 5b,\n");
    EXPECT_EQ(Rewritten("},"), "Root : null,\n");
}

TEST(ConfigText, AnObjectOfManyMembersKeepsTheirOrderAndTheLastValueOfEachName) {
    constexpr int kMembers = 300;
    std::string text = "Root : {\n";
    std::string expected = "Root : {\n";
    for (int i = 0; i < kMembers; ++i) {
        text += Format("\tm{0} : {0},\n", i);
        expected += Format("\tm{0} : {1},\n", i, i % 7 == 0 ? -i : i);
    }
    for (int i = 0; i < kMembers; i += 7) text += Format("\tm{0} : {1},\n", i, -i);
    EXPECT_EQ(Rewritten(text + "}\n"), expected + "},\n");

    ConfigSerializer serializer;
    const std::string_view body = text;
    serializer.Read({reinterpret_cast<const uint8_t*>(body.data()), body.size()});
    EXPECT_EQ(serializer.GetInt32("m299"), 299);
    EXPECT_EQ(serializer.GetInt32("m7"), -7);
    EXPECT_FALSE(serializer.Has("m300"));
    serializer.SetInt32("m14", 1), serializer.SetInt32("m300", 2);
    EXPECT_EQ(serializer.GetInt32("m14"), 1);
    EXPECT_EQ(serializer.GetInt32("m300"), 2);
}

/// What a record reads from a text, or nothing where the text is refused.
template <class Reader>
std::optional<SampleRecord> LoadedBy(std::string_view text) {
    Reader in;
    SampleRecord record;
    try {
        in.Read(AsBytes(text));
        record.Load(in);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return record;
}

TEST(ConfigText, TheDirectWriterAndReaderAgreeWithTheTree) {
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
    ConfigSerializer tree;
    tree.StartMessage({});
    record.Save(tree);
    ConfigTextWriter direct;
    record.Save(direct);
    const std::string text = tree.Text();
    ASSERT_EQ(direct.Text(), text);
    ASSERT_TRUE(LoadedBy<ConfigSerializer>(text));
    EXPECT_EQ(LoadedBy<ConfigTextReader>(text), LoadedBy<ConfigSerializer>(text));

    // Texts that no writer makes: each reads as the tree reads it, or is refused by both.
    const auto replaced = [&](std::string_view from, std::string_view to) { return Replace(text, from, to); };
    std::string wide = text;
    for (int i = 0; i < 20; ++i) wide = Replace(wide, "\tflag", Format("\tm{0} : {0},\n\tflag", i));
    const std::string cases[] = {
        replaced("\tsmall : -5sb,", "\tsmall : -5sb,\n\tsigned : 4,\n\tsmall : -6sb,"),  // the last of a name counts
        wide + replaced("\tshort : 700us,", "\tm3 : 1,\n\tshort : 8us,"),
        replaced("\t\tid : 4s,", "\t\t_ : {\n\t\t\tid : 5s,\n\t\t},\n\t\tlater : 1,"),  // an item's own value
        replaced("\t\tid : 4s,", "\t\tid : 4s,\n\t\t_ : 5b,"),
        replaced("\t\tid : 4s,", "\t\t_ : 5b,\n\t\tid : 4s,"),
        replaced("\t\tid : 4s,", "\t\t_ : null,\n\t\tid : 6s,"),
        replaced("\tnick : \"Ann\"", "\tnick : ]Ann"),          // a value in no known form is a text
        replaced("\tentries : [", "\tentries : {\n\t\tx : ["),  // entries that are members
        replaced("\tentries : [", "\tentries : 1,\n\tother : ["),
        replaced("\tbest : {", "\tbest : 3,\n\tother : {"),  // a value where members are looked for
        replaced("\tbest : {", "\tbest : [\n{\nid : 1\n}\n]\n\tother : {"),
        replaced("\tguid : \"", "\tguid : \"x"),
        replaced("\twhen : DateTime(", "\twhen : DateTime(x"),
        replaced("\t\t},\n\t],", ""),  // the end of the text closes what is open
        "\t}\n" + text,
        "Root : {\n  flag : true\r\n\tsmall :  \v-5sb ,,\n  short : 1 : 2\n}",
    };
    for (const std::string& bad : cases) {
        EXPECT_EQ(LoadedBy<ConfigTextReader>(bad), LoadedBy<ConfigSerializer>(bad)) << bad;
    }
}

TEST(ConfigText, ABadTextLeavesTheDocumentAsItWas) {
    std::string deep;
    for (int i = 0; i < 100'000; ++i) deep += "{\n";
    Config config;
    config.LoadFromString("Root : 1");
    for (const std::string_view bad : {"a : 256b", "a : 1x", "a : Guid(1)", "a : Vector3(1f,2f)", "a : ArrayByte(1215)",
                                       "a : Enum(Red)", "a : \"", "{\n_ : 1\nb : 2", deep.c_str()}) {
        EXPECT_THROW(config.LoadFromString(bad), ConfigSerializerException) << bad.substr(0, 30);
        EXPECT_EQ(config.SaveToString(), "Root : 1,\n");
    }
}

}  // namespace
}  // namespace framework
