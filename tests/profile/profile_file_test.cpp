/*
 * Writes a filled profile to disk, reads it back, and in between ages, damages or interrupts the
 * file. The fixture's constructor fills Player; a test then writes through Disk or straight to
 * Path, loads into a new profile and compares the two by their Stored bytes or by name. The file
 * holds secured text, so a test that wants to change the text has to unsecure it, edit it and
 * secure it again.
 */
#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/files.h"
#include "engine/text/strings.h"
#include "framework/config/config_serializer.h"
#include "framework/serialization/json_serializer.h"
#include "gamedata/storage/security.h"
#include "profile/storage/profile_file_text.h"
#include "profile/storage/profile_storage_disk.h"
#include "profile/storage/updater.h"
#include "profile_test.h"

namespace profile {
namespace {

class ProfileFileTest : public ProfileTest {
public:
    ProfileFileTest() {
        // A profile that is started over is called Player, so the name Ash shows that a loaded
        // profile really came from the file.
        Player.InfoMut().Name = "Ash";
        Player.InfoMut().SetAppleId("@placeholder");
        Player.ArsenalMut().SetWeaponCards(kNightjar.Element(), 7);
        Player.ArsenalMut().AddTempWeapon(kDrover, 3);
        Player.CharactersMut().AddSkinCards(kBeret, 4);
        Player.LootMut().AddLootBox(Player, kFieldCrate);
        Player.LootMut().SetNextFreeTime(kRations, 100);
        Player.QuestsMut().ContractsNormalHotel.Items[2].StartCooldown();
        Player.FriendsMut().List = {{PublicId(5).ToString(), "Mei", FriendsStore::EFriendStatus::Friend}};
    }

    PlayerProfile Loaded() {
        PlayerProfile loaded;
        Await(Disk.Load(loaded));
        return loaded;
    }

    // Puts another version number into the encoded text. Passing "21140" changes nothing and gives
    // a current file.
    void WriteWithVersion(std::string_view version) {
        const Bytes text = Security::Unsecure(ProfileFileText::Encode(Player));
        Files::Write(Path, Security::Secure(AsBytes(Replace(AsText(text), "21140", version))));
    }

    ProfileStorageDisk<> Disk;
    const std::string Path = ProfileStorageDisk<>::GetUserFilePath();
};

TEST_F(ProfileFileTest, AProfileSurvivesTheFileAndBothMessageForms) {
    EXPECT_TRUE(Loaded().IsEmpty());
    EXPECT_TRUE(Files::Exists(Path));

    // Only the quests are asked for, yet the file must then hold the whole profile, as the
    // comparison with Player shows.
    Await(Disk.SaveQuests(Player));
    const PlayerProfile loaded = Loaded();
    EXPECT_FALSE(loaded.IsEmpty());
    EXPECT_EQ(Stored(loaded), Stored(Player));
    EXPECT_EQ(loaded.Arsenal().GetTempWeapon(250), Player.Arsenal().GetTempWeapon(250));
    EXPECT_EQ(loaded.Loot().TimerBoxes, Player.Loot().TimerBoxes);
    EXPECT_EQ(loaded.Characters().GetSkinData(kBeret).SkinCardsCount(), 4);

    // Writes into a buffer of 65,535 bytes, cuts it to the length WriteEnd returns, and lets the
    // same serializer object read the result.
    const auto expectRoundTrip = [&](ISerializer&& form) {
        Bytes body(UINT16_MAX);
        form.StartMessage(body);
        Player.Save(form);
        body.resize(form.WriteEnd(body, true));
        form.Read(body);
        PlayerProfile received;
        received.Load(form);
        EXPECT_EQ(Stored(received), Stored(Player));
    };
    expectRoundTrip(BinarySerializer());
    expectRoundTrip(JsonSerializer());
}

TEST_F(ProfileFileTest, TheFileHoldsTheProfileAsConfigurationTextThatTheFastFormReadsAlike) {
    Await(Disk.Save(Player));
    const Bytes text = Security::Unsecure(Files::Read(Path));
    EXPECT_TRUE(AsText(text).starts_with("Root : {\n\tInfo : {\n\t\tVersion : 21140us,\n"))
        << AsText(text).substr(0, 80);
    EXPECT_TRUE(AsText(text).ends_with("\t},\n},\n"));

    // The lobby host's writer and reader, which build no tree, make the same text and read the same profile.
    EXPECT_TRUE(ProfileFileText::Text(Player) == text);
    EXPECT_EQ(Stored(ProfileFileText::FromText(text)), Stored(Player));
    Files::Write(Path, ProfileFileText::Encode(Player));
    EXPECT_EQ(Stored(Loaded()), Stored(Player));
}

TEST_F(ProfileFileTest, AnOlderVersionStartsAfreshAndANewerOneLoads) {
    Player.InfoMut().PublicId = gamedata::PublicId(77).ToString();
    for (const std::string version : {"21139", "20000", "1"}) {
        SCOPED_TRACE(version);
        LogCapture lines(ELogSeverity::Trace);
        WriteWithVersion(version);
        const PlayerProfile loaded = Loaded();
        EXPECT_EQ(loaded.NickName(), "Player");
        // Player had id 77 when the file was written, so id 1 shows that the old id was not
        // carried over.
        EXPECT_EQ(loaded.Info().PublicId, gamedata::PublicId(1).ToString());
        // The load has also replaced the file on disk with one of the current version.
        EXPECT_EQ(ProfileFileText::Decode(Files::Read(Path)).Info().Version, kProfileVersion);
        EXPECT_EQ(lines.Take("Profile of user 0 updating from " + version + " to 21140"), 1);
    }

    // A current file is left alone: nothing written, nothing logged.
    WriteWithVersion("21140");
    const Bytes current = Files::Read(Path);
    LogCapture lines(ELogSeverity::Trace);
    Await(Updater<>::Update(0, kProfileVersion));
    EXPECT_EQ(Files::Read(Path), current);
    EXPECT_EQ(lines.Take("updating from"), 0);

    WriteWithVersion("21141");
    EXPECT_EQ(Loaded().NickName(), "Ash");
    EXPECT_EQ(Errors.Take("Incorrect version readed 21141"), 1);

    // Without its version line the profile reads as version -1. That is reported, but it does not
    // start afresh as an older version does.
    const Bytes text = Security::Unsecure(ProfileFileText::Encode(Player));
    Files::Write(Path, Security::Secure(AsBytes(Replace(AsText(text), "\t\tVersion : 21140us,\n", ""))));
    EXPECT_EQ(Loaded().NickName(), "Ash");
    EXPECT_EQ(Errors.Take("Incorrect version readed -1"), 1);
}

TEST_F(ProfileFileTest, ADamagedFileFailsAndChangesNeitherProfileNorFile) {
    const Bytes good = ProfileFileText::Encode(Player);
    const std::string text(AsText(Security::Unsecure(good)));
    const std::string contractKey = Player.Quests().ContractsEasyCuba.Items[0].Guid().ToString();
    // This one unsecures well and fails only when the contract key is read, so a load that filled
    // the target as it went would leave a name behind.
    const Bytes badInALateSection = Security::Secure(AsBytes(Replace(text, contractKey, "smudge")));

    for (const Bytes& damaged : {Bytes(), Bytes(3), Bytes(good.begin(), good.end() - 40), badInALateSection}) {
        Files::Write(Path, damaged);
        PlayerProfile target;
        EXPECT_ANY_THROW(Await(Disk.Load(target)));
        EXPECT_EQ(target.NickName(), "");
        EXPECT_EQ(Files::Read(Path), damaged);
    }
}

TEST_F(ProfileFileTest, AProfileTooLongForTheFileLeavesTheOldOne) {
    Await(Disk.Save(Player));
    Player.InfoMut().Name.assign(70'000, 'x');
    // The save has to fail without replacing the file, because the next load must still find the
    // name Ash.
    EXPECT_ANY_THROW(Await(Disk.Save(Player)));
    EXPECT_EQ(Loaded().NickName(), "Ash");
}

TEST_F(ProfileFileTest, AProcessKilledWhileSavingLeavesAWholeProfile) {
    Await(Disk.Save(Player));
    const Bytes text = Security::Unsecure(ProfileFileText::Encode(Player));
    for (int round = 0; round < 30; ++round) {
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            // The child never leaves this loop, so it runs no test code after it and ends only by
            // the signal.
            for (;;)
                static_cast<void>(ProfileStorageDisk<>::WriteToFile(Path, text, text.size()));  // until it is killed
        }
        // The wait grows from 500 to 500 + 29 * 170 = 5430 microseconds, so that the kill falls at
        // different points of a write.
        usleep(500 + round * 170);
        kill(saver, SIGKILL);
        // Waits until the child is gone, so that no write is still running during the load and no
        // zombie is left.
        waitpid(saver, nullptr, 0);
        ASSERT_EQ(Stored(Loaded()), Stored(Player));
    }
}

}  // namespace
}  // namespace profile
