/*
 * Builds configuration trees by hand, through the serializer or from text, and compares them with
 * expected one-line renderings or with the exact text written out. Most checks sit in one table of
 * small functions, each of which builds its own data, returns a string and is matched against the
 * string beside it. Longer tests follow one profile from serializer to text and back, and read
 * items singly from a text that is used up on the way. Items and values come from pools shared by
 * the whole process, so whatever a test takes has to go back, and the pool counts are compared
 * before and after.
 */
#include "engine/text/format.h"
#include "framework/config/config.h"
#include "framework/config/config_serializer.h"
#include "framework/config/json_ex.h"
#include "framework/text/string_free.h"
#include "support/engine/engine_test.h"

namespace framework {
namespace {

/// An item and what it holds, on one line: name=7, name={a=1 b=null} or name=[=1].
std::string Shape(ConfigItem& item) {
    // The name comes first even when it is empty, which is why an unnamed element shows as "=1"
    // and a null one as "=null".
    std::string shape = item.Name() + "=";
    if (!item.Value()) return shape + "null";
    // Simple values write their own type suffix, so a byte 5 shows as 5b and a uint16 as 21140us.
    // The expected strings therefore check the stored type as well as the number.
    if (const SimpleValue<>* simple = item.AsSimple()) {
        StringFree text(100);
        simple->AppendText(text);
        return shape + std::string(text.Content());
    }
    // Past the null and simple cases, whatever is not an object is shown in brackets as a
    // collection.
    const bool isObject = item.AsObject() != nullptr;
    shape += isObject ? "{" : "[";
    bool first = true;
    for (ConfigItem* child : item.Children()) {
        // std::exchange returns the old flag and clears it, so the first child gets no space
        // before it and each later one does: "{b=1", then " a=2".
        if (!std::exchange(first, false)) shape += " ";
        shape += Shape(*child);
    }
    return shape + (isObject ? "}" : "]");
}

/// A tree to try things on, given back to the pools at its end.
struct Tree {
    // The root is always named "t", which is why that name opens the expected strings and stands
    // in the error messages.
    Tree() : Root(ConfigItem::Get()->Init("t")) {}
    // A copy would refer to the same root, and both destructors would then give it back.
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;
    // Runs after a case has built its return value, so the string can still be made from the tree.
    // It also runs when an exception leaves the scope.
    ~Tree() { Root.GoBackToPool(); }
    ConfigItem& Root;
};

// Runs the action and turns the outcome into text that can be compared or joined. Only exceptions
// derived from std::exception are caught. The fixed text for "no exception" is compared by callers
// below, so it has to stay the same in all places.
std::string Thrown(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "nothing thrown";
}

/// A serializer that has read the text.
std::unique_ptr<ConfigSerializer> Reading(std::string_view text) {
    auto in = std::make_unique<ConfigSerializer>();
    in->Read(AsBytes(text));
    return in;
}

// Each entry pairs a function without captures with the string it must return. The functions share
// no local state, but they do share the item pools, so an item that no tree or document owns is
// given back by hand. The expected strings are views of literals, which live as long as the
// program.
TEST(ConfigTree, EdgeCases) {
    const std::pair<std::function<std::string()>, std::string_view> cases[] = {
        // A name stored again keeps its place.
        {[] {
             Tree tree;
             for (const char* name : {"b", "a", "c"}) tree.Root[name] = ConfigItem::Of(1);
             tree.Root["a"] = ConfigItem::Of(2);
             return Shape(tree.Root);
         },
         "t={b=1 a=2 c=1}"},
        // Past sixteen members, where a table finds them.
        {[] {
             Tree tree;
             // Forty writes go to twenty names, so each name is written twice. The last write to
             // m19 is the one with i = 39, which gives 20 members and the value 39.
             for (int i = 0; i < 40; ++i) tree.Root[Format("m{0}", i % 20)] = ConfigItem::Of(i);
             return Format("{0} {1}", tree.Root.AsObject()->Members().Count(), tree.Root.TryGetValue("m19", 0));
         },
         "20 39"},
        // "_" gives the holder the child's value, and no member of that name.
        {[] {
             Tree tree;
             tree.Root["x"] = ConfigItem::Of(1);
             ConfigItem& object = ConfigItem::Get()->Init("o");
             object["inner"] = ConfigItem::Of(uint8_t{5});
             // The object's value replaces all that the holder had, so x=1 is gone afterwards. The
             // inner item is moved and not just shown: its parent is now "t" and no longer "o".
             tree.Root["_"] = &object;
             return Shape(tree.Root) + " " + tree.Root.TryGetItem("inner")->Parent()->Name();
         },
         "t={inner=5b} t"},
        {[] {
             Tree tree;
             tree.Root["_"] = ConfigItem::Of(7);
             // After "_" took a simple value, the root is itself the number 7 and can have no
             // members, so a store by name throws.
             return Shape(tree.Root) + " " + Thrown([&] { tree.Root["x"] = ConfigItem::Of(1); });
         },
         "t=7 The item \"t\" holds another kind of value"},
        // A position past the end appends one element, named "", whose parent is the holder.
        {[] {
             Tree tree;
             // Index 3 on an item without a value makes a collection of one element, not of four.
             ConfigItem& element = tree.Root[3];
             return Shape(tree.Root) + " " + element.Parent()->Name();
         },
         "t=[=null] t"},
        // Elements are named by their position, whatever they were called.
        {[] {
             Tree tree;
             for (const char* name : {"x", "y", "z"}) tree.Root.AddNext(&ConfigItem::Get()->Init(name));
             return Shape(tree.Root);
         },
         "t=[0=null 1=null 2=null]"},
        // A value of another type, or a collection asked for a member, gives the default.
        {[] {
             Tree tree;
             tree.Root["n"] = ConfigItem::Of(int32_t{5});
             ConfigItem& list = ConfigItem::Get()->Init("l");
             list.AddNext(ConfigItem::Of(6));
             tree.Root["l"] = &list;
             // 9u asks for an unsigned value while an int32_t is stored, so the default 9 comes
             // back; the plain 9 asks for the stored type and gets 5. The list does hold an
             // element named "0", but lookup by name does not search a collection, so the last two
             // give the default and null.
             return Format("{0} {1} {2} {3}", tree.Root.TryGetValue("n", 9u), tree.Root.TryGetValue("n", 9),
                           list.TryGetValue("0", 9), list.TryGetItem("0") == nullptr);
         },
         "9 5 9 True"},
        // An item of one kind used as another throws and leaves the tree as it was.
        {[] {
             Tree tree;
             tree.Root["a"] = ConfigItem::Of(1);
             // Kept in a variable because the failed AddNext does not take it over; the case has
             // to give it back itself.
             ConfigItem* child = ConfigItem::Get();
             const std::string thrown =
                 Thrown([&] { tree.Root.AddNext(child); }) + " / " + Thrown([&] { tree.Root.GetConfigItem(0); });
             child->GoBackToPool();
             return thrown + " " + Shape(tree.Root);
         },
         "The item \"t\" holds another kind of value / The item \"t\" holds another kind of value t={a=1}"},
        // A new item is named "Root", one back from the pool "".
        {[] {
             auto* fresh = new ConfigItem();
             const std::string before = fresh->Name();
             fresh->GoBackToPool();
             ConfigItem* again = nullptr;
             std::vector<ConfigItem*> others;
             while ((again = ConfigItem::Get()) != fresh) others.push_back(again);
             for (ConfigItem* other : others) other->GoBackToPool();
             const std::string after = again->Name();
             again->GoBackToPool();
             return before + "|" + after + "|";
         },
         "Root||"},
        // Clearing keeps an object's kind, empty; clearing with null drops the value.
        {[] {
             Tree tree;
             tree.Root["a"] = ConfigItem::Of(1);
             tree.Root.Clear();
             // Rendered before the second Clear, because that one changes the same root.
             const std::string cleared = Shape(tree.Root);
             tree.Root.Clear(true);
             return cleared + " " + Shape(tree.Root);
         },
         "t={} t=null"},
        {[] {
             Config document;
             const std::string first = Shape(document.FirstObject());
             document.FirstObject()["a"] = ConfigItem::Of(1);
             // The rename shows that clearing a document also restores the root's name: it ends as
             // "Root", not "Other", and as an empty object where a new document's root is null.
             document.FirstObject().SetName("Other");
             document.Clear();
             return first + " " + Shape(document.FirstObject());
         },
         "Root=null Root={}"},
        // Setting the root that the document already has keeps it, in use and out of the pool.
        {[] {
             Config document;
             ConfigItem& root = document.FirstObject();
             root["a"] = ConfigItem::Of(1);
             document.SetFirstObject(&root);
             // If the root had been put in the pool while still in use, this Get could hand it out
             // a second time, and two owners would then write to one item.
             ConfigItem* taken = ConfigItem::Get();
             const bool handedOutAgain = taken == &root;
             taken->GoBackToPool();
             return Format("{0} {1}", Shape(document.FirstObject()), handedOutAgain);
         },
         "Root={a=1} False"},
        // Enumeration: nothing for an item without value, an error for a simple value, and an error after a change.
        {[] {
             Tree tree;
             int count = 0;
             for ([[maybe_unused]] ConfigItem* child : tree.Root.Children()) ++count;
             ConfigItem* simple = ConfigItem::Of(1);
             const std::string thrown = Thrown([&] { simple->GetEnumerator(); });
             simple->GoBackToPool();
             return Format("{0} {1}", count, thrown);
         },
         "0 Config Item  has type \"Simple Value \" it can not be enumerated."},
        {[] {
             Tree tree;
             tree.Root["a"] = ConfigItem::Of(1);
             return Thrown([&] {
                 // The store itself succeeds; the error comes from the walk, which notices the
                 // change when it is used next. Code that adds members has to finish walking
                 // first.
                 for ([[maybe_unused]] ConfigItem* child : tree.Root.Children()) tree.Root["b"] = ConfigItem::Of(2);
             });
         },
         "Collection was modified; enumeration operation may not execute."},
        {[] {
             Tree tree;
             tree.Root.AddNext(ConfigItem::Of(1));
             // A walk begins before the first element, so CheckedCurrent throws until MoveNext has
             // been called, and again once MoveNext has run past the last element.
             IConfigItemEnumerator& walk = tree.Root.GetEnumerator();
             const std::string before = Thrown([&] { walk.CheckedCurrent(); });
             walk.MoveNext();
             const std::string current = Shape(*walk.CheckedCurrent());
             walk.MoveNext();
             return before + " / " + current + " / " + Thrown([&] { walk.CheckedCurrent(); });
         },
         "Enumeration has either not started or has already finished. / 0=1 / Enumeration has either not started or "
         "has "
         "already finished."},
        {[] { return Format("{0} {1} {2}", Int3(1, -2, 3).ToString(), Int3(1, -2, 3).GetHashCode(), 1 ^ -2 ^ 3); },
         "Cell(1 -2 3) -4 -4"},
        {[] {
             Tree tree;
             tree.Root["a"] = ConfigItem::Of(7);
             ConfigItem& list = ConfigItem::Get()->Init("l");
             list.AddNext(ConfigItem::Get());
             tree.Root["l"] = &list;
             // Objects and collections describe themselves by their count and simple values by
             // their text, while an item without a value throws instead of printing null.
             return tree.Root.ToString() + " / " + tree.Root.TryGetItem("a")->ToString() + " / " + list.ToString() +
                    " / " + Thrown([&] { list[0].ToString(); });
         },
         "t Object[2] / a : 7 / l Collection[1] / The configuration item has no value"},

        // The text of a tree, and what it reads back as.
        {[] { return Config().SaveToString(); }, "Root : null,\n"},
        {[] {
             Config document;
             document.FirstObject()["o"] = &ConfigItem::Get()->Init("o", nullptr, ObjectValue::Get());
             document.FirstObject()["c"] = &ConfigItem::Get()->Init("c", nullptr, CollectionValue::Get());
             // Empty containers are written with their brackets but read back as null, so an empty
             // object and an empty collection can't be told apart after a round trip. The root
             // stays an object because it has members.
             const std::string text = document.SaveToString();
             return text + "/" + document.LoadFromString(text).SaveToString();
         },
         "Root : {\n\to : {\n\t},\n\tc : [\n\t],\n},\n/Root : {\n\to : null,\n\tc : null,\n},\n"},
        {[] { return Shape(Config().LoadFromString("Root : {\n\ta : 1,\n\tb : 2,\n\ta : 3,\n},\n").FirstObject()); },
         "Root={a=3 b=2}"},
        {[] { return Shape(Config().LoadFromString("Root : {\nx : 1\n_ : {\na : 5b\n}\n}\n").FirstObject()); },
         "Root={a=5b}"},
        {[] {
             // A line with a name but no value becomes an unnamed string member. Either closing
             // bracket ends the innermost open container: here "}" closes the list and "]" the
             // root. The name z gives way to the position 0.
             return Shape(Config().LoadFromString("Root : {\n\tlone,\n\tl : [\n\t\tz : 4,\n\t}\n]\n").FirstObject());
         },
         "Root={=\"lone\" l=[0=4]}"},
        {[] { return Shape(Config().LoadFromString("Root : {\n\tt : \"\",\n\td : 3.0,\n}").FirstObject()); },
         "Root={t=\"\" d=3}"},
        {[] {
             Config document;
             document.FirstObject()["d"] = ConfigItem::Of(3.0);
             document.FirstObject()["f"] = ConfigItem::Of(0.7f);
             return Shape(document.LoadFromString(document.SaveToString()).FirstObject());
         },
         "Root={d=3 f=0.69998f}"},
        {[] {
             Config document;
             document.LoadFromString("Root : {\n\ta : 1,\n},\n");
             const std::string thrown = Thrown([&] { document.LoadFromString("Root : {\n\ta : 1x,\n},\n"); });
             // Neither the malformed text nor the empty one touches the tree that was loaded
             // before, so a=1 from the first load is still there.
             document.LoadFromString("");
             return thrown + " " + Shape(document.FirstObject());
         },
         "Malformed configuration value \"1x\" Root={a=1}"},
        {[] { return Shape(Config().LoadFromString("},\nRoot : {\n},\n").FirstObject()); }, "Root=null"},
        {[] {
             Config document;
             ConfigItem& root = document.LoadFromString("Root : {\n\ta : 1,\n},\n").FirstObject();
             // A loaded root is its own parent, so code that climbs the tree has to stop when an
             // item equals its parent instead of waiting for null.
             return Format("{0}", root.Parent() == &root);
         },
         "True"},

        // The serializer.
        {[] {
             ConfigSerializer out;
             Bytes room(100);
             out.StartMessage(room);
             out.SetUInt16("Version", 21140);
             // WriteEnd does not finish the document: the byte set afterwards joins the same
             // object, and Version is still present after the second call.
             const int plain = out.WriteEnd(room, false);
             const std::string text(AsText(std::span(room).first(plain)));
             out.SetByte("b", 1);
             // The new line "\tb : 1b,\n" adds 9 bytes to the 32 written before. The aligned
             // length rounds 41 up to 44, the next multiple of four, and the last padding byte is
             // zero.
             const int aligned = out.WriteEnd(room, true);
             return Format("{0}{1} {2} {3} {4}", text, plain, aligned, room[aligned - 1], out.Has("Version"));
         },
         "Root : {\n\tVersion : 21140us,\n},\n32 44 0 True"},
        {[] {
             ConfigSerializer out;
             out.StartMessage({});
             out.SetInt32("a", 1);
             out.SetInt32("b", 2);
             out.SetInt32("a", 3);
             out.StartObject("o");
             out.SetInt32("x", 4);
             // Writing "_" inside the open object turns "o" itself into the value 5 and drops x.
             // EndObject still leads back to the root.
             out.SetInt32("_", 5);
             out.EndObject();
             return Shape(out.Document().FirstObject());
         },
         "Root={a=3 b=2 o=5}"},
        {[] {
             ConfigSerializer out;
             out.StartMessage({});
             out.StartArray("list");
             out.StartArrayEntry(), out.SetInt32("id", 1);
             // A new entry closes the one before it, and EndArray closes the last entry along with
             // the array, so "after" lands in the root and not in an entry.
             out.StartArrayEntry(), out.SetInt32("id", 2);
             out.EndArray();
             out.SetInt32("after", 3);
             out.StartArray("empty");
             out.EndArray();
             out.SetInt32("last", 4);
             // One EndObject too many at the root does nothing: the next value is still written
             // into the root. The array that never got an entry stays null.
             out.EndObject();
             out.SetGuid("g", Guid());
             return Shape(out.Document().FirstObject());
         },
         "Root={list=[={id=1} ={id=2}] after=3 empty=null last=4 "
         "g=\"00000000-0000-0000-0000-000000000000\"}"},
        {[] {
             const auto in = Reading("Root : {\n\tnone : null,\n\tlist : [\n\t\t{\n\t\t},\n\t],\n},\n");
             // A member counts as present even when its value is null. Once inside an array, Has
             // looks up no positions, so "0" is not found although the entry exists.
             const bool none = in->Has("none");
             in->StartArray("list");
             const bool inArray = in->Has("0");
             in->StartArrayEntry();
             return Format("{0} {1} {2}", none, inArray, in->GetGuid("g") == Guid());
         },
         "True False True"},
        {[] {
             ConfigSerializer in;
             in.Read({});
             // Opening an object that is missing creates it even on the reading side, so
             // afterwards Has reports it and the document contains made=null. A missing number, in
             // contrast, reads as 0 and adds nothing.
             in.StartObject("made");
             in.EndObject();
             return Format("{0} {1} ", in.GetInt32("x"), in.Has("made")) + Shape(in.Document().FirstObject());
         },
         "0 True Root={made=null}"},
        {[] {
             ConfigSerializer out;
             out.StartMessage({});
             out.SetString("s", std::nullopt);
             const std::string before = out.GetString("s").value_or("none");
             // A null string is still null in the tree it was set in, but the text can't carry the
             // difference: read back, it is an empty string.
             const std::string text = out.Text();
             return Format("{0} [{1}]", before, Reading(text)->GetString("s").value_or("none"));
         },
         "none []"},
        {[] {
             const auto in = Reading("Root : {\n\to : {\n\t\ta : 1,\n\t},\n},\n");
             in->StartObject("o");
             // 256 does not fit a byte, so the read fails as a whole. The old document and the
             // position inside "o" both stay, which is why a can be read without opening the
             // object again.
             const std::string thrown = Thrown([&] { in->Read(AsBytes("Root : {\n\tb : 256b,\n},\n")); });
             return Format("{0} {1} {2}", thrown, in->GetInt32("a"), in->GetInt32("b"));
         },
         "Malformed configuration value \"256\" 1 0"},
        {[] {
             const auto in = Reading("Root : 7,\n");
             // Starting a message discards the simple value 7 that was read as the root. Without
             // this step the write by name would meet a root of the wrong kind and throw.
             in->StartMessage({});
             in->SetInt32("a", 1);
             return Shape(in->Document().FirstObject());
         },
         "Root={a=1}"},
        // A wrapper's name alone is no wrapper, as its last character is dropped first; one character more is.
        {[] {
             std::string shapes;
             for (const std::string_view text : {"Guid", "Enum", "ListInt64", "ListString", "Guid("}) {
                 const std::string thrown = Thrown([&] {
                     // The value first: an item taken before a value that throws would never go back to its pool.
                     ConfigValue* const value = JsonEx::GetConfigValueFromStrnig(text);
                     ConfigItem& item = ConfigItem::Get()->Init("v", nullptr, value);
                     shapes += Shape(item) + " ";
                     item.GoBackToPool();
                 });
                 // Only the fact that it threw is recorded, not the message. The strings that
                 // parse leave their shape followed by a space.
                 if (thrown != "nothing thrown") shapes += "thrown";
             }
             return shapes;
         },
         "v=\"Guid\" v=\"Enum\" v=ListInt() v=\"ListString\" thrown"},
    };
    // EXPECT_EQ lets later cases run after a mismatch, and the number printed is the entry's
    // position in the table, counted from 0. An exception that escapes a case ends the whole test.
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].first(), cases[i].second) << "case " << i;
}

// Follows one document through all three steps: serializer calls to text, text to tree, tree to
// the same text. The exact string fixes tabs, commas, type suffixes and the five decimals of a
// float.
TEST(ConfigTree, TheTextOfAProfileLayout) {
    ConfigSerializer out;
    out.StartMessage({});
    out.StartObject("Info");
    out.SetUInt16("Version", 21140), out.SetString("NickName", "Ann"), out.SetByte("Level", 7);
    out.SetSingle("PlayTime", 12.5f);
    out.EndObject();
    // EndArray also ends the open entry, so no separate call is needed before "Friends" is started
    // at root level.
    out.StartArray("weapons"), out.StartArrayEntry(), out.SetInt32("id", 3), out.EndArray();
    out.StartArray("Friends"), out.EndArray();
    const std::string expected =
        "Root : {\n\tInfo : {\n\t\tVersion : 21140us,\n\t\tNickName : \"Ann\",\n\t\tLevel : 7b,\n"
        "\t\tPlayTime : 12.50000f,\n\t},\n\tweapons : [\n\t\t{\n\t\t\tid : 3,\n\t\t},\n\t],\n\tFriends : null,\n},\n";
    ASSERT_EQ(out.Text(), expected);

    Config document;
    ConfigItem& root = document.LoadFromString(expected).FirstObject();
    EXPECT_EQ(Shape(root),
              "Root={Info={Version=21140us NickName=\"Ann\" Level=7b PlayTime=12.50000f} weapons=[0={id=3}] "
              "Friends=null}");
    // Reading named the weapon entry 0, but positions are not written out, so the saved text still
    // equals the one that was read.
    EXPECT_EQ(document.SaveToString(), expected);
}

// Follows the text view as it is used up: each call reads one item and leaves the view at the
// next. The caller supplies the item to fill, and a call that returns false or throws gives that
// item back to its pool.
TEST(ConfigTree, ItemsAreReadOneAtATimeIntoTheItemsGiven) {
    // Members of an object whose closing line ends the reading, and one more item after it.
    std::string_view text = "\ta : 1,\n\tb : {\n\t\tc : 2,\n\t},\n},\nd : 3,\n";
    // The counts below hold for items taken from the pool, which a test run on its own starts empty.
    std::vector<ConfigItem*> spare(16);
    // All sixteen are taken before one is returned, which forces sixteen different items to exist.
    // From then on each Get below lowers the count by exactly one.
    for (ConfigItem*& item : spare) item = ConfigItem::Get();
    for (ConfigItem* const item : spare) item->GoBackToPool();
    Tree holder;
    ConfigItem* const first = ConfigItem::Get();
    ASSERT_TRUE(JsonEx::ReadConfigItem(&holder.Root, first, text));
    EXPECT_EQ(Shape(*first), "a=1");
    EXPECT_EQ(first->Parent(), &holder.Root);
    ConfigItem* const second = ConfigItem::Get();
    ASSERT_TRUE(JsonEx::ReadConfigItem(&holder.Root, second, text));
    EXPECT_EQ(Shape(*second), "b={c=2}");
    EXPECT_EQ(second->Parent(), &holder.Root);
    EXPECT_EQ(second->TryGetItem("c")->Parent(), second);

    // Counted while first, second and the child c are out of the pool; the later checks are
    // relative to this number.
    const size_t pooled = ConfigPool<ConfigItem>::Count();
    // The closing line yields no item but is used up all the same, so the next call goes on with
    // d.
    EXPECT_FALSE(JsonEx::ReadConfigItem(&holder.Root, ConfigItem::Get(), text)) << "the enclosing object closes";
    EXPECT_EQ(ConfigPool<ConfigItem>::Count(), pooled) << "the unused item is back in its pool";
    ConfigItem* const third = ConfigItem::Get();
    ASSERT_TRUE(JsonEx::ReadConfigItem(&holder.Root, third, text));
    EXPECT_EQ(Shape(*third), "d=3");
    EXPECT_FALSE(JsonEx::ReadConfigItem(&holder.Root, ConfigItem::Get(), text)) << "the text has ended";
    EXPECT_EQ(ConfigPool<ConfigItem>::Count(), pooled - 1);
    // Before this loop the count is pooled - 1. Three items come back here, and second brings its
    // child c with it, which makes pooled + 3.
    for (ConfigItem* const item : {first, second, third}) item->GoBackToPool();

    // The bad value sits one level down, so when the read fails both x and y have been taken and
    // both have to be returned.
    std::string_view broken = "x : {\n\ty : 12qq,\n";
    EXPECT_THAT(Thrown([&] { JsonEx::ReadConfigItem(&holder.Root, ConfigItem::Get(), broken); }),
                testing::Not(testing::Eq("nothing thrown")));
    EXPECT_EQ(ConfigPool<ConfigItem>::Count(), pooled + 3) << "every item of a failed read is back in its pool";
}

TEST(ConfigTree, TreesGoBackToTheirPools) {
    const std::string text = "Root : {\n\ta : {\n\t\tb : 1,\n\t},\n\tc : [\n\t\t2,\n\t\t3,\n\t],\n},\n";
    {
        // The first document fills the pools: its items go back when the scope ends, so the counts
        // taken next include everything this text needs.
        Config warm;
        warm.LoadFromString(text);
    }
    const size_t items = ConfigPool<ConfigItem>::Count();
    const size_t objects = ConfigPool<ObjectValue>::Count();
    {
        Config again;
        again.LoadFromString(text);
        EXPECT_EQ(again.SaveToString(), text);
        EXPECT_LT(ConfigPool<ConfigItem>::Count(), items) << "the second tree takes the first one's items";
    }
    // Equality works both ways: a lost item would make the count smaller, and one newly created
    // instead of reused would make it larger.
    EXPECT_EQ(ConfigPool<ConfigItem>::Count(), items);
    EXPECT_EQ(ConfigPool<ObjectValue>::Count(), objects);
}

}  // namespace
}  // namespace framework
