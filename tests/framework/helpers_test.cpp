/*
 * Checks the small helpers for fixed-size containers, lists, numbers, text and dates, mostly at
 * their limits: full buffers, bad indexes, overflow, empty input. Most checks compare a result
 * with a literal worked out beforehand, and where state matters they also look at what a failed or
 * cut-off call left behind. The fixture supplies what the tests share, namely a record of logged
 * errors and an engine restart that resets the random generator. Containers with a version number
 * get extra care, because their walks rely on it to notice changes.
 */
#include <set>

#include "framework/containers/enumerable.h"
#include "framework/containers/struct_buffers.h"
#include "framework/text/mut_string.h"
#include "framework/text/string_extensions.h"
#include "framework/util/bits.h"
#include "framework/util/byte_mult.h"
#include "framework/util/checksum.h"
#include "framework/util/compare_type.h"
#include "framework/util/math_utils.h"
#include "framework/util/random_manager.h"
#include "framework/util/range_int.h"
#include "framework/util/unix_time.h"
#include "support/engine/engine_test.h"

namespace framework {
namespace {

using Helpers = EngineTest;
using testing::ElementsAre;

TEST_F(Helpers, FixedBuffersCheckIndexAndCapacity) {
    // The integer's bytes are viewed as an array, so on a little-endian machine 0x0500 puts 0x00
    // at index 0 and 0x05 at index 1.
    auto bytes = Reinterpret::ToType<StructArray8<uint8_t>>(uint64_t{0x0500});
    EXPECT_EQ(bytes[1], 5);
    EXPECT_THROW(bytes[8], std::out_of_range);
    EXPECT_THROW(bytes[-1], std::out_of_range);

    StructList6<int> list;
    for (int i = 0; i < 6; ++i) list.Add(i);
    EXPECT_THROW(list.Add(6), InvalidOperationError);
    // The last element goes first, with nothing to shift; removing index 0 then moves the other
    // four down one slot.
    list.RemoveAt(5);
    list.RemoveAt(0);
    EXPECT_THAT(list.InUse(), ElementsAre(1, 2, 3, 4));
    EXPECT_FALSE(list.Contains(5));
    // The bound here is the count and not the sixteen slots: with one element stored, index 1
    // already throws.
    EXPECT_THROW(StructList16Managed<std::string>("one")[1], InvalidOperationError);
}

TEST_F(Helpers, ListsLeaveTheSlotsAboveTheirCountAsTheyWere) {
    StructList6<char> list;
    for (const char item : {'a', 'b', 'c'}) list.Add(item);
    // The copy carries the version 3 from the three adds, so one removal on each list brings both
    // to 4.
    StructList6<char> removedFirst = list;
    removedFirst.RemoveAt(0);
    list.RemoveAt(2);
    EXPECT_THAT(removedFirst.InUse(), ElementsAre('b', 'c'));
    EXPECT_THAT(list.InUse(), ElementsAre('a', 'b'));
    for (const auto* removed : {&removedFirst, &list}) {
        EXPECT_EQ(removed->Version(), 4);
        // Index 2 is above the count of 2 and still readable in this type. One list has the 'c'
        // left over from shifting, the other the removed element itself.
        EXPECT_EQ((*removed)[2], 'c');
    }
    EXPECT_FALSE(list.Contains('c'));  // only the elements in use are compared
    list.Add('d');
    list.Add('e');
    // The slots hold a b d e before this and b d e e after it, with a count of 3. Clear then
    // zeroes slots 0 to 2 and leaves the 'e' in slot 3. Two adds, a removal and the clear take the
    // version from 4 to 8.
    list.RemoveAt(0);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Version(), 8);
    EXPECT_EQ(list[0], 0);
    EXPECT_EQ(list[3], 'e');  // above the old count: untouched

    StructArray18<uint16_t> counters;
    counters[0] = 3;
    counters[1] = 5;
    // The hash is the exclusive or of the elements: 3 ^ 5 is 6. Two equal values cancel, so the 7
    // at two places gives 0 below, and it does so only because the reset has zeroed the 3 and the
    // 5.
    EXPECT_EQ(counters.GetHashCode(), 6);
    counters = {};
    counters[4] = counters[9] = 7;
    EXPECT_EQ(counters.GetHashCode(), 0);
    EXPECT_EQ(counters.ToArray().size(), 18U);

    // Constructing with an element counts as one add, in both count and version, so the loop below
    // starts at 1 to fill sixteen slots.
    StructList16Managed<std::string> players("first");
    EXPECT_EQ(players.Count(), 1);
    EXPECT_EQ(players.Version(), 1);
    for (int i = 1; i < 16; ++i) players.Add("player");
    // Caught by hand and not with EXPECT_THROW so that the message can be compared; ADD_FAILURE
    // reports the case where nothing is thrown.
    try {
        players.Add("one too many");
        ADD_FAILURE();
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Buffer overflow");
    }
    // The refused add has changed nothing.
    EXPECT_EQ(players.Count(), 16);
    for (const int index : {-1, 16}) {
        try {
            players[index];
            ADD_FAILURE();
        } catch (const InvalidOperationError& error) {
            EXPECT_EQ(error.what(), "Index out of bounds: " + std::to_string(index));
        }
    }
    EXPECT_EQ(players[0], "first");
}

// A walk remembers the list's version and compares it on each use. Adding or removing raises the
// version, while assigning through the current slot does not.
TEST_F(Helpers, AListChangedWhileWalkedStopsTheWalk) {
    StructList6<int> list;
    for (int i = 1; i <= 3; ++i) list.Add(i);
    auto walk = list.GetEnumerator();
    ASSERT_TRUE(walk.MoveNext());
    walk.Current() = 10;  // a write through the slot is no change of the list
    ASSERT_TRUE(walk.MoveNext());
    list.RemoveAt(0);
    EXPECT_THROW(walk.Current(), std::logic_error);
    EXPECT_THROW(walk.MoveNext(), std::logic_error);

    EXPECT_THROW(
        for (const int item : list) {
            if (item == 2) list.Add(4);
        },
        std::logic_error);
    // The 10 written through the walk was removed at index 0, and the 4 had been stored before the
    // loop's next step threw.
    EXPECT_THAT(list.InUse(), ElementsAre(2, 3, 4));
}

TEST_F(Helpers, AFilteredWalkOfAnArrayGivesTheMappedItemsItLetsThrough) {
    StructArray6<int> numbers{{1, 2, 3, 4, 5, 6}};
    const auto even = [](int number) { return number % 2 == 0; };
    const auto tenfold = [](int number) { return number * 10; };
    using Walk = FilteredArrayEnumerator<int, int, decltype(even), decltype(tenfold)>;
    std::vector<int> seen;
    // The end index is exclusive: positions 1 to 4 hold 2, 3, 4 and 5, of which 2 and 4 pass the
    // filter and are then multiplied.
    for (const int item : EnumerableWrapper<int, Walk>::Get(Walk(numbers, even, tenfold, 1, 5))) seen.push_back(item);
    EXPECT_THAT(seen, ElementsAre(20, 40));

    // A wrapper handed out before the next one of its type still walks its own sequence.
    const auto first = EnumerableWrapper<int, Walk>::Get(Walk(numbers, even, tenfold, 0, 2));
    const auto second = EnumerableWrapper<int, Walk>::Get(Walk(numbers, even, tenfold, 3, 6));
    const auto walk = [](const auto& wrapper) {
        std::vector<int> items;
        for (const int item : wrapper) items.push_back(item);
        return items;
    };
    EXPECT_THAT(walk(first), ElementsAre(20));
    EXPECT_THAT(walk(second), ElementsAre(40, 60));
}

// True when a list type accepts either an Add or an assignment through its index. A type that
// offers neither counts as read-only.
template <class List>
constexpr bool kChanges = requires(List list) { list.Add(1); } || requires(List list) { list[0] = 1; };
// Shows that the probe can answer yes; otherwise the check that the view answers no would prove
// nothing.
static_assert(kChanges<std::vector<int>>, "a plain list can be written");

TEST_F(Helpers, ListsPopJoinAndPick) {
    std::vector list{1, 2, 3, 4};
    // An index past the end of a filled list gives the default value and removes nothing. A
    // negative index or an empty list throws instead, as the checks below show.
    EXPECT_EQ(IListExtensions::PopAt(list, 4), 0);
    EXPECT_EQ(IListExtensions::PopAt(list, 1), 2);
    // The view refers to the vector and does not copy it, so it also sees the 9 pushed afterwards,
    // even if the vector moves its storage.
    const RoList<int> view(list);
    list.push_back(9);
    EXPECT_EQ(view.Count(), 4);
    EXPECT_EQ(view.IndexOf(9), 3);
    static_assert(!kChanges<RoList<int>>, "the view changes nothing");
    EXPECT_EQ(IListExtensions::PopLast(list), 9);
    std::vector<int> none;
    EXPECT_THROW(IListExtensions::PopLast(none), InvalidOperationError);
    EXPECT_THROW(IListExtensions::PopAt(none, 0), InvalidOperationError);
    EXPECT_THROW(IListExtensions::PopAt(list, -1), InvalidOperationError);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(EnumerableExtensions::JoinToString(list), "1, 3, 4");
    EXPECT_EQ(EnumerableExtensions::JoinToString(std::vector<int>()), "empty");
    EXPECT_EQ(EnumerableExtensions::ToDictionaryArray(std::map<int, std::vector<int>>{{7, list}}).at(7), list);
    for (const auto [index, found, element] : {std::tuple{-1, false, 0}, {3, false, 0}, {2, true, 4}}) {
        // Starts at a value found nowhere in the list, so the check shows that a failed lookup
        // also writes the output, setting it to 0.
        int read = -5;
        EXPECT_EQ(IListExtensions::TryGetElement(list, index, read), found) << index;
        EXPECT_EQ(read, element) << index;
    }
    int read = -5;
    EXPECT_FALSE(ArrayExtensions::TryGetElement(std::array<int, 0>{}, 0, read));
    EXPECT_EQ(read, 0);

    std::set<int> picked;
    // With even draws, the chance that one hundred of them miss one of three elements is about 7
    // in 10^18, so all three can be demanded.
    for (int i = 0; i < 100; ++i) picked.insert(IListExtensions::Random(list));
    EXPECT_THAT(picked, ElementsAre(1, 3, 4));
    EXPECT_EQ(RandomManager::Next(5, 5), 5);
    EXPECT_THROW(RandomManager::Next(-1), std::invalid_argument);
}

// Each run deals its own draws: what one test draws must not change what the next is dealt.
TEST_F(Helpers, TheSharedGeneratorStartsAfreshWithEachRun) {
    // Eight draws below a million make a chance match practically impossible. The test passes only
    // if the generator was also at its start when the test began.
    const auto deal = [] {
        std::vector<int> drawn(8);
        for (int& draw : drawn) draw = RandomManager::Next(1'000'000);
        return drawn;
    };
    const std::vector<int> first = deal();
    RestartEngine();
    EXPECT_EQ(deal(), first);
}

TEST_F(Helpers, NumbersRoundClampAndPack) {
    // The value is stored in tenths in one byte, and halves go to the even neighbour: 22.5 becomes
    // 22, 0.5 becomes 0 and 1.5 becomes 2. 30 would be 300 and stops at 255; negative values stop
    // at 0.
    for (const auto& [value, raw] : {std::pair{2.25f, 22}, {0.05f, 0}, {0.15f, 2}, {30.0f, 255}, {-1.0f, 0}}) {
        EXPECT_EQ(ByteMult(value).GetRawData(), raw) << value;
    }
    // Both 180 and -180 are valid results, so 540 and -540 keep their sign; only past these ends
    // does the angle move to the other side.
    for (const auto& [angle, wrapped] : {std::pair{540, 180}, {-540, -180}, {181, -179}, {-720, 0}}) {
        EXPECT_EQ(MathUtils::WrapAngle(angle), wrapped);
    }
    // At this size neighbouring floats are far more than 360 apart, so taking off one turn at a
    // time would never change the value.
    EXPECT_LE(std::abs(MathUtils::WrapAngle(1e30f)), 180.0f) << "a huge angle comes down at once";
    EXPECT_EQ(MathUtils::Clamp(std::nan(""), 0, 1), 0);
    EXPECT_THROW(MathUtils::Clamp(5, 10, 1), std::invalid_argument);

    uint32_t coins = 10;
    UInt32Extensions::SafeDecrease(coins, 20);
    EXPECT_EQ(coins, 0u);
    uint8_t store = 0xFF;
    // Offset 2 and width 3 clear bits 2 to 4, the mask 0x1C, and 0xFF without it is 0xE3.
    BitPacker::WriteBits(store, 2, 3, 0);
    EXPECT_EQ(store, 0xE3);
    ByteFlags flags;
    // Flag 3 gives the value 8. Flag 9 lies outside the eight bits and is ignored; it does not
    // wrap round to another flag.
    flags.Set(3, true), flags.Set(9, true);
    EXPECT_EQ(flags.Value, 8);
    // Over UTF-16 units: a character beyond them counts as two, a malformed byte as a replacement character.
    for (const auto& [text, sum] : {std::pair<std::optional<std::string>, int32_t>{std::nullopt, 0},
                                    {"", 0},
                                    {"abc", 196905},
                                    {"Zo\u00eb the sharpshooter of the north", 2810531},
                                    {"a\U0001F600b", 445195},
                                    {"a\xff"
                                     "b",
                                     196115},
                                    {std::string(65537, 'x'), 65656}}) {
        // The text is cut to 40 bytes for the message, as one of the inputs is 65537 characters
        // long.
        EXPECT_EQ(Checksum::GetChecksum(text), sum) << text.value_or("null").substr(0, 40);
    }
}

TEST_F(Helpers, RangesCountersAndTablesStopAtTheirLimits) {
    // A reversed range does not throw: it logs one error and becomes the single value 5, the given
    // maximum.
    const RangeInt backwards(10, 5);
    EXPECT_EQ(Errors.Take("[RangeInt] - RangeInt: Incorrect Range min must be less then max"), 1);
    EXPECT_EQ(std::pair(backwards.Min(), backwards.Max()), std::pair(5, 5));
    const RangeInt oneToThree(1, 3);
    EXPECT_EQ(
        std::tuple(oneToThree.ContainsExclusive(2), oneToThree.ContainsExclusive(3), oneToThree.ContainsInclusive(3)),
        std::tuple(true, false, true));
    // Integer division drops the fraction towards zero, so -3 gives -1 and 5 gives 2, which add up
    // to 1.
    EXPECT_EQ(RangeInt(-3, 5).Average(), 1) << "each end is halved on its own";

    const std::vector<int> seven{1, 2, 3, 4, 5, 6, 7};
    // 2 and 5 are the least and greatest length allowed. Longer input is cut, shorter input is
    // padded with zeros up to the least length, and the extra flag pads up to the greatest.
    EXPECT_THAT(ValidationUtils::LimitArray(seven, 2, 5), ElementsAre(1, 2, 3, 4, 5));
    EXPECT_THAT(ValidationUtils::LimitArray(std::vector{9}, 2, 5), ElementsAre(9, 0));
    EXPECT_THAT(ValidationUtils::LimitArray(std::vector{1, 2, 3}, 2, 5), ElementsAre(1, 2, 3));
    EXPECT_THAT(ValidationUtils::LimitArray(std::vector{1, 2, 3}, 2, 5, true), ElementsAre(1, 2, 3, 0, 0));
    EXPECT_THAT(ValidationUtils::LimitArray(std::vector<int>(), 2, 5), ElementsAre(0, 0));

    uint16_t kills = 65000;
    UInt16Extensions::SafeIncrease(kills, 1000);
    uint8_t full = 255;
    ByteExtensions::SafeIncrease(full, 1);
    EXPECT_EQ(std::pair(kills, full), (std::pair<uint16_t, uint8_t>(65535, 255)));
    // The fraction is dropped and not rounded: 254.9 gives 254.
    EXPECT_EQ(std::tuple(MathUtils::ClampByte(300), MathUtils::ClampByte(-4), MathUtils::ClampByte(254.9)),
              (std::tuple<uint8_t, uint8_t, uint8_t>(255, 0, 254)));
    EXPECT_EQ(MathUtils::ClampUInt16(70000), 65535);
    // Equal bounds are allowed and leave one possible result; only a minimum above the maximum
    // throws.
    EXPECT_EQ(MathUtils::Clamp(5, 3, 3), 3);

    uint8_t packed = 0xE3;
    EXPECT_EQ(BitPacker::ReadBits(packed, 5, 3), 7);
    uint64_t word = 0;
    // The field covers bits 8 to 47 and so crosses the 32-bit boundary; shifts or masks done in 32
    // bits would lose its upper part.
    BitPacker::WriteBits(word, 8, 40, 0xAB'CDEF'0123);
    EXPECT_EQ(BitPacker::ReadBits(word, 8, 40), 0xAB'CDEF'0123u);

    const float nearZero = 0.00001f;
    // For a difference this small both answers are false, so NotEqual can't be replaced by
    // negating Equal.
    EXPECT_FALSE(ECompareTypeExtensions::Compare(ECompareType::Equal, 0.0f, nearZero));
    EXPECT_FALSE(ECompareTypeExtensions::Compare(ECompareType::NotEqual, 0.0f, nearZero));
    // A comparison kind made from 6 gives false even for two equal numbers.
    EXPECT_FALSE(ECompareTypeExtensions::Compare(ECompareType{6}, 1, 1));
}

// Case does not count, a character outside the alphabet counts as -1 and a code past 32 bits wraps round.
TEST_F(Helpers, RoomCodesReadInAnyCaseAndWrapPast32Bits) {
    EXPECT_EQ(Base36::Encode(UINT32_MAX), "1Z141Z3");
    // Zero has no digits, so it encodes to the empty text, which decodes to 0 again.
    EXPECT_EQ(Base36::Encode(0), "");
    // Each character multiplies the sum by 36 and adds its digit: "A-B" is 10 * 1296 - 36 + 11 =
    // 12935. "1Z141Z4" is one more than the greatest 32-bit value and gives 0.
    for (const auto& [code, id] : {std::pair{"1z141z3", UINT32_MAX},
                                   {"00000000Z", 35u},
                                   {"z", 35u},
                                   {"", 0u},
                                   {"1Z141Z4", 0u},
                                   {"1Z141Z5", 1u},
                                   {"A-B", 12935u},
                                   {"-", UINT32_MAX}}) {
        EXPECT_EQ(Base36::Decode(code), id) << code;
    }
}

TEST_F(Helpers, TextsEncodeAndSplit) {
    EXPECT_EQ(StringExtensions::ToBase64("abc"), "YWJj");
    // The ë takes two bytes in UTF-8, so four bytes are encoded, and the last group needs two
    // padding signs.
    EXPECT_EQ(StringExtensions::ToBase64("Zoë"), "Wm/Dqw==");
    // The blank row disappears, but the empty field between two tabs is kept, so columns don't
    // shift.
    EXPECT_THAT(TSV::Parse("a\tb\r\n\r\nc\t\td", "\r\n"),
                ElementsAre(ElementsAre("a", "b"), ElementsAre("c", "", "d")));
}

// The buffer is handed out whole: what was written, then the fill of the last clear up to the capacity, which counts
// UTF-16 units.
TEST_F(Helpers, MutStringStaysInsideItsCapacity) {
    // The leading "x" takes one unit, so the value has one less than the capacity to fit into.
    const auto shown = [](int capacity, auto value, int digits) {
        MutString text(capacity);
        text.AppendValue("x");
        text.AppendValue(value, digits);
        return text.Value();
    };
    const auto filled = [](std::string_view written, size_t nuls) {
        return std::string(written) + std::string(nuls, '\0');
    };
    // The digit count pads the number without its sign, which gives -007; zero, however, is
    // written as a single 0.
    EXPECT_EQ(shown(8, -7, 3), filled("x-007", 3));
    EXPECT_EQ(shown(8, 0, 3), filled("x0", 6));
    EXPECT_EQ(shown(4, 12345, 0), "x345");
    EXPECT_EQ(shown(1, -1, 0), "x");
    EXPECT_EQ(shown(8, 3.14159f, 2), filled("x3.14", 3));
    EXPECT_EQ(shown(8, -0.4f, 0), filled("x-0", 5));
    // Three units are left for "-3.14": the sign stays in front and the last two digits fill the
    // rest.
    EXPECT_EQ(shown(4, -3.14159f, 2), "x-14");

    MutString text(8);
    EXPECT_EQ(text.Value(), filled("", 8)) << "a new buffer is all NUL";
    text.AppendValue("abcdef");
    text.AppendValue(12);
    EXPECT_EQ(text.Value(), "abcdef12");
    // SetValue starts at the beginning again, and what was written before is replaced by the fill.
    text.SetValue(0, 3);
    EXPECT_EQ(text.ToString(), filled("0", 7));
    // Eight units don't fit into the seven left, and a text is written whole or not at all, while
    // a number is cut to its last digits.
    text.AppendValue("too long");
    EXPECT_EQ(text.Value(), filled("0", 7)) << "a text longer than the room left is not written";
    text.Clear('-');
    text.AppendValue("Zo\u00eb");
    EXPECT_EQ(text.Value(), "Zo\u00eb-----") << "three units of eight, in four bytes";

    static_assert(std::is_reference_v<decltype(text.Value())>, "the label is handed the buffer itself");
    const char* const storage = text.Value().data();
    // The numbers differ widely in length, and INT32_MIN has no positive counterpart in 32 bits.
    // In the last pass two units of text leave six for 123456789, so 456789 remains and the -2.5
    // finds no room.
    for (const int value : {INT32_MIN, 7, 123456789}) {
        text.Clear();
        text.AppendValue("\u00eb\u00eb");
        text.AppendValue(value, 4);
        text.AppendValue(-2.5f, 1);
    }
    EXPECT_EQ(text.Value(), "\u00eb\u00eb456789") << "a number that does not fit keeps its last digits";
    EXPECT_EQ(text.Value().data(), storage) << "the buffer is written in place, never made anew";
    // Copying a std::string need not copy its spare room, so the copy has to reserve its own:
    // eight ë are eight units but sixteen bytes.
    MutString copy(text);
    copy.Clear();
    const char* const copied = copy.Value().data();
    copy.AppendValue("\u00eb\u00eb\u00eb\u00eb\u00eb\u00eb\u00eb\u00eb");
    EXPECT_EQ(copy.Value().data(), copied) << "a copy has the whole room as well";
}

TEST_F(Helpers, DatesConvertBetweenTheirForms) {
    const DateTime time = DateTime::Utc(2024, 1, 31, 13, 5, 9);
    EXPECT_EQ(UnixDateTimeUtc(time).ToString(), "01/31/2024 13:05:09");
    EXPECT_EQ(UnixDateTimeUtc(DateTime::Utc(2020, 1, 1)).UnixSeconds, 1577836800u);
    EXPECT_EQ(UnixDateTimeUtc(DateTime()).UnixSeconds, 0u);
    // January 31 plus one month lands on the last day of February, the 29th in a leap year, and
    // 250 milliseconds print as .25 without the final zero.
    EXPECT_EQ(time.AddMonths(1).AddMilliseconds(250).ToIsoString(), "2024-02-29T13:05:09.25Z");
    EXPECT_EQ(DateTime::TryParse("2024-01-31T15:05:09+02:00")->ToUniversalTime(), time);
    // Holds only while the clock of the test setup stands on a Friday; a change to that start time
    // has to be matched here.
    EXPECT_EQ(DateTime::UtcNow().DayOfWeek(), DayOfWeek::Friday);
    // 1501.5 minutes are one day of 1440 and 61.5 more, so one hour, one minute and thirty
    // seconds, with a single sign in front of the whole.
    EXPECT_EQ(TimeSpan::FromMinutes(-1501.5).ToString(), "-1.01:01:30");
}

}  // namespace
}  // namespace framework
