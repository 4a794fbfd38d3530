// The game on a save folder that takes no writes: read-only, or on a full disk. It plays on, says so once in the log,
// and the profile file that was there stays whole.

#include <csignal>
#include <cstring>
#include <fstream>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/files.h"
#include "engine/platform/folders.h"
#include "engine/platform/prefs.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "gamedata/design_data.h"
#include "lobby_service/host/local_battle_profile_api.h"
#include "profile/storage/profile_storage_disk.h"
#include "support/client_boot/offline_game.h"

namespace boot {
namespace {

using profile::ProfileStorageDisk;

bool WriteProcFile(const std::string& path, const std::string& text) {
    std::ofstream file(path);
    file << text;
    return static_cast<bool>(file.flush());
}

/// A mount namespace of this process's own, in which it may make a folder read-only even when it runs as root,
/// whom file modes do not stop. False where the system allows no user namespace, or the process has threads.
bool EnterOwnMountNamespace() {
    static const bool entered = [] {
        const uid_t user = getuid();
        const gid_t group = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        return WriteProcFile("/proc/self/setgroups", "deny") &&
               WriteProcFile("/proc/self/uid_map", Format("0 {0} 1", user)) &&
               WriteProcFile("/proc/self/gid_map", Format("0 {0} 1", group)) &&
               mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return entered;
}

/// Until it goes, the folder takes no writes. In a mount namespace of our own it is mounted read-only, which stops
/// root too; elsewhere its write bits are taken, which stops anybody else.
class ReadOnlyFolder : Pinned {
public:
    /// Whether this process can have such a folder at all.
    static bool Possible() { return EnterOwnMountNamespace() || geteuid() != 0; }

    explicit ReadOnlyFolder(std::string folder) : _folder(std::move(folder)), _mounted(EnterOwnMountNamespace()) {
        if (!_mounted) {
            struct stat status{};
            if (stat(_folder.c_str(), &status) != 0) Fail("stat");
            _mode = status.st_mode & 07777;
            if (chmod(_folder.c_str(), _mode & ~mode_t{0222}) != 0) Fail("chmod");
            return;
        }
        if (mount(_folder.c_str(), _folder.c_str(), nullptr, MS_BIND, nullptr) != 0) Fail("bind");
        if (mount(nullptr, _folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            umount(_folder.c_str());
            Fail("remount");
        }
    }
    ~ReadOnlyFolder() {
        if (_mounted) {
            umount(_folder.c_str());
        } else {
            chmod(_folder.c_str(), _mode);
        }
    }

private:
    [[noreturn]] void Fail(std::string_view step) const {
        throw std::runtime_error(Format("Cannot {0} {1}: {2}", step, _folder, std::strerror(errno)));
    }

    std::string _folder;
    bool _mounted;
    mode_t _mode = 0;
};

class SaveFolder : public OfflineGame {
protected:
    static void SetUpTestSuite() { EnterOwnMountNamespace(); }

    SaveFolder() {
        BootToLobby();
        Gain(100);
        StepSeconds(1);
        _kept = Files::Read(ProfileStorageDisk::GetUserFilePath());
    }

    /// The lobby gives coins, and the profile is saved.
    void Gain(uint32_t coins) {
        PlayerProfile& host = lobby_service::Game::LocalHostProfile();
        FillHostProfile(host, Game::ProfileCache());
        host.ResourcesMut().SetSoftMoney(host.Resources().SoftMoney() + coins);
        Await(Game::ProfileApi().SyncProfile());
        Step(3);
    }

    /// What a player does that writes: coins won, a setting changed, a battle entered and left.
    void PlayAWhile() {
        for (uint32_t round = 1; round <= 3; ++round) {
            Gain(round);
            Prefs::SetInt("TEST_SETTING", static_cast<int32_t>(round));
            StepSeconds(1);
        }
        EnterMatch(kTeamMatch);
        StepSeconds(5);
        Gain(7);
        StepSeconds(1);
    }

    /// The profile file is the one from before, and no draft of a later one lies beside it.
    void ExpectTheEarlierProfile() {
        const std::string path = ProfileStorageDisk::GetUserFilePath();
        EXPECT_EQ(Files::Read(path), _kept);
        EXPECT_NO_THROW(ProfileStorageDisk::Decode(Files::Read(path)));
        for (const std::string& name : Files::List(Folders::Save())) {
            EXPECT_FALSE(name.starts_with(Files::NameOf(path) + ".")) << name;
        }
    }

    /// Each file that could not be written is reported once, however often the game tried.
    void ExpectEachFailureOnce() {
        std::map<std::string, int> failures;
        for (const std::string& line : Errors.Lines()) {
            const size_t at = line.find("Cannot write ");
            if (at == std::string::npos) continue;
            const std::string rest = line.substr(at);
            ++failures[rest.substr(0, rest.find(':'))];
        }
        EXPECT_FALSE(failures.empty()) << "no failure was reported";
        for (const auto& [file, count] : failures) EXPECT_EQ(count, 1) << file;
        Errors.Take("Cannot write ");
    }

    Bytes _kept;
};

TEST_F(SaveFolder, ThatIsReadOnlyKeepsTheProfileAndIsReportedOnce) {
    if (!ReadOnlyFolder::Possible()) GTEST_SKIP() << "root outside a mount namespace of its own can write anywhere";
    const std::string folder = Folders::Save();
    {
        const ReadOnlyFolder readOnly(folder);
        PlayAWhile();
        ExpectEachFailureOnce();
    }
    ExpectTheEarlierProfile();

    // Writable again, it saves again, and the settings that could not be written are.
    Gain(1);
    StepSeconds(1);
    EXPECT_NE(Files::Read(ProfileStorageDisk::GetUserFilePath()), _kept);
    EXPECT_THAT(Files::ReadText(Files::Combine(folder, "preferences.txt")), testing::HasSubstr("TEST_SETTING\t3"));
}

TEST_F(SaveFolder, ThatIsReadOnlyAndEmptyLetsAFirstRunPlay) {
    if (!ReadOnlyFolder::Possible()) GTEST_SKIP() << "root outside a mount namespace of its own can write anywhere";
    RestartEngine();
    const TemporaryFolder fresh;
    {
        const ReadOnlyFolder readOnly(fresh.Path());
        Folders::SetSave(fresh.Path());
        BootToLobby();
        PlayAWhile();
        EXPECT_TRUE(Game::World());
        ExpectEachFailureOnce();
        RestartEngine();  // nothing writes there any more
    }
    EXPECT_THAT(Files::List(fresh.Path()), testing::IsEmpty());
}

TEST_F(SaveFolder, OnAFullDiskKeepsTheProfileAndIsReportedOnce) {
    // A disk that fills up halfway through the file: the limit on a file's size fails the write there.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before;
    full.rlim_cur = 16;  // bytes
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    PlayAWhile();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    ExpectEachFailureOnce();
    ExpectTheEarlierProfile();
}

}  // namespace
}  // namespace boot
