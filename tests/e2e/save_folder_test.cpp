// The game on a save folder that takes no writes: read-only, or on a full disk. It plays on, says so once in the log,
// and the profile file that was there stays whole.

#include <array>
#include <csignal>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "engine/platform/files.h"
#include "engine/platform/folders.h"
#include "engine/platform/prefs.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "gamedata/design_data.h"
#include "lobby_service/host/local_battle_profile_api.h"
#include "profile/storage/profile_file_text.h"
#include "profile/storage/profile_storage_disk.h"
#include "support/client_boot/offline_game.h"

namespace boot {
namespace {

using profile::ProfileFileText;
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

/// Sets or clears the immutable attribute of a file or folder: then nobody, root neither, may change, replace or
/// remove it, or add to a folder. Needs root's power over attributes and a file system that keeps them.
bool SetImmutable(const std::string& path, bool immutable) {
    const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0) return false;
    int flags = 0;
    bool done = ioctl(file, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ioctl(file, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(file);
    return done;
}

/// Lets this thread write past file modes, as root may, or not (where it could at all). Returns whether it could.
bool OverrideFileModes(bool allowed) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> sets{};
    if (syscall(SYS_capget, &header, sets.data()) != 0) return false;
    constexpr uint32_t kOverride = 1u << CAP_DAC_OVERRIDE;
    const bool could = (sets[0].effective & kOverride) != 0;
    sets[0].effective = allowed ? sets[0].effective | (sets[0].permitted & kOverride) : sets[0].effective & ~kOverride;
    syscall(SYS_capset, &header, sets.data());
    return could;
}

/// Until it goes, the folder takes no new file and no file in it is replaced. The ways, in the order tried:
/// 1. A read-only bind mount over it, in a mount namespace of this process's own: it stops root too, and goes with
///    the process however that ends.
/// 2. The immutable attribute on it and on all in it, for root on a file system that keeps attributes. A crash
///    leaves it set (`chattr -R -i` takes it off).
/// 3. Its write bits taken, with this thread's power to write past file modes set aside if it has it (root's). It
///    holds only for this thread, which is the one that saves.
/// Each way counts only once a file could not be made in the folder.
class ReadOnlyFolder : Pinned {
public:
    explicit ReadOnlyFolder(std::string folder) : _folder(std::move(folder)) {
        using Way = bool (ReadOnlyFolder::*)();
        const std::pair<std::string_view, Way> ways[] = {{"a read-only mount", &ReadOnlyFolder::Mount},
                                                         {"the immutable attribute", &ReadOnlyFolder::Freeze},
                                                         {"its file modes", &ReadOnlyFolder::TakeWriteBits}};
        for (const auto& [name, way] : ways) {
            if ((this->*way)() && Holds()) {
                _way = name;
                return;
            }
            Undo();
        }
    }
    ~ReadOnlyFolder() { Undo(); }

    static constexpr std::string_view kNoWay =
        "neither a read-only mount, the immutable attribute nor file modes stop this process";

    /// How the folder was made read-only; empty where no way could, which fails the tests that need it.
    const std::string& Way() const { return _way; }

private:
    bool Mount() {
        if (!EnterOwnMountNamespace()) return false;
        if (mount(_folder.c_str(), _folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
        _mounted = true;
        return mount(nullptr, _folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }

    /// The files first and the folder last, so that nothing new comes in between.
    bool Freeze() {
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(_folder, error)) {
            if (!entry.is_symlink() && !Freeze(entry.path())) return false;
        }
        return !error && Freeze(_folder);
    }
    bool Freeze(const std::string& path) {
        if (!SetImmutable(path, true)) return false;
        _frozen.push_back(path);
        return true;
    }

    bool TakeWriteBits() {
        struct stat status{};
        if (stat(_folder.c_str(), &status) != 0) return false;
        _mode = status.st_mode & 07777;
        if (chmod(_folder.c_str(), *_mode & ~mode_t{0222}) != 0) return false;
        _overrode = OverrideFileModes(false);
        return true;
    }

    bool Holds() {
        const std::string probe = Files::Combine(_folder, "probe");
        const int file = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (file < 0) return errno != EEXIST;
        close(file);
        unlink(probe.c_str());
        return false;
    }

    /// Whatever the way tried last did, undone.
    void Undo() {
        if (_overrode) OverrideFileModes(true);
        if (_mode) chmod(_folder.c_str(), *_mode);
        for (auto path = _frozen.rbegin(); path != _frozen.rend(); ++path) SetImmutable(*path, false);
        if (_mounted) umount(_folder.c_str());
        _overrode = _mounted = false;
        _mode.reset();
        _frozen.clear();
    }

    std::string _folder;
    std::string _way;
    bool _mounted = false;
    std::vector<std::string> _frozen;  // in the order set
    std::optional<mode_t> _mode;
    bool _overrode = false;
};

class SaveFolder : public OfflineGame {
protected:
    static void SetUpTestSuite() { EnterOwnMountNamespace(); }

    SaveFolder() {
        BootToLobby();
        Gain(100);
        StepSeconds(1);
        _kept = Files::Read(ProfileStorageDisk<>::GetUserFilePath());
    }

    /// The lobby gives coins, and the profile is saved.
    void Gain(uint32_t coins) {
        PlayerProfile& host = lobby_service::Game::LocalHostProfile();
        FillHostProfile(host, Game::ProfileCache());
        host.ResourcesMut().SoftMoneyMut(host.Resources().SoftMoney() + coins);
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
        const std::string path = ProfileStorageDisk<>::GetUserFilePath();
        EXPECT_EQ(Files::Read(path), _kept);
        EXPECT_NO_THROW(ProfileFileText::Decode(Files::Read(path)));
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
    const std::string folder = Folders::Save();
    {
        const ReadOnlyFolder readOnly(folder);
        ASSERT_FALSE(readOnly.Way().empty()) << ReadOnlyFolder::kNoWay;
        RecordProperty("read_only_by", readOnly.Way());
        PlayAWhile();
        ExpectEachFailureOnce();
    }
    ExpectTheEarlierProfile();

    // Writable again, it saves again, and the settings that could not be written are.
    Gain(1);
    StepSeconds(1);
    EXPECT_NE(Files::Read(ProfileStorageDisk<>::GetUserFilePath()), _kept);
    EXPECT_THAT(Files::ReadText(Files::Combine(folder, "preferences.txt")), testing::HasSubstr("TEST_SETTING\t3"));
}

TEST_F(SaveFolder, ThatIsReadOnlyAndEmptyLetsAFirstRunPlay) {
    RestartEngine();
    const TemporaryFolder fresh;
    {
        const ReadOnlyFolder readOnly(fresh.Path());
        ASSERT_FALSE(readOnly.Way().empty()) << ReadOnlyFolder::kNoWay;
        RecordProperty("read_only_by", readOnly.Way());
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
