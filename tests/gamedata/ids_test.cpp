/*
 * Checks how ids are packed into bits and turned into text, for entity types and for public ids.
 */
#include "engine/types/invalid_cast.h"
#include "gamedata/ids/public_id.h"
#include "support/gamedata/design_data_test.h"

namespace gamedata {
namespace {

TEST(EntityTypeBits, FieldsAndTexts) {
    // The id holds four bits of kind, four of group and eight of element.
    EXPECT_EQ(EntityType(15, 1, 7).RawUid(), 0xF107);
    EXPECT_EQ(EntityType::FromUid(EntityType::EnityKind::Weapon, 0xF203).RawUid(), 0x1203);
    EXPECT_EQ(EntityType(0x1103).LocalizeNameKey(), "!GDInfo/Weapon:1:3/Name");
    EXPECT_EQ(EntityType(0x3A00).ToStringEx(), "Wear:ArmorBots:0");
    EXPECT_EQ(EntityType(0x3500).ToStringEx(), "Wear:5:0");
    EXPECT_EQ(EntityType(0xA005).ToString(), "10:0:5");

    EntityType skin(0xD2E0);
    skin.SetElementLo(37);
    // The element's low part has five bits, so 37 wraps to 5 while the upper three bits stay.
    EXPECT_EQ(skin.RawUid(), 0xD2E5);
    skin.SetElementHi(1);
    EXPECT_EQ(skin.RawUid(), 0xD225);
}

TEST(PublicIdText, CarriesTheLow48BitsAndRefusesOtherText) {
    EXPECT_EQ(PublicId(1).ToString(), "BAAA_AAAA");
    // Each letter carries six bits, lowest first, so bit 42 starts the eighth and last one.
    EXPECT_EQ(PublicId(uint64_t{1} << 42).ToString(), "AAAA_AAAB");
    EXPECT_EQ(PublicId::Parse(PublicId(0xFFFF'FEDC'BA98'7654).ToString()).Raw(), 0xFEDC'BA98'7654u);
    for (const char* text : {"", "AAAA_AAA", "AAAA_AAAAA", "AAA_AAAAA", "AAAA__AAA", "AAAA_AAA!"}) {
        EXPECT_THROW(PublicId::Parse(text), InvalidCast) << text;
    }
}

}  // namespace
}  // namespace gamedata
