/*
 * Wraps stdio and std::filesystem so that failures surface as FileError with the path and the
 * system's reason. Reads collect a whole file in blocks; Write goes through a draft beside the
 * target and a rename, while AppendText adds to the file in place. Both writers make the missing
 * folders first. WriteFailures and TemporaryFolder build on the same error handling.
 */
#include "engine/platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "engine/log.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using OpenFile = std::unique_ptr<FILE, int (*)(FILE*)>;

// The default argument reads errno at the call, before formatting the message can change it. Pass
// an error explicitly if other calls come between the failure and this one.
[[noreturn]] void FailFile(std::string_view action, std::string_view path,
                           std::error_code error = {errno, std::generic_category()}) {
    throw FileError(Format("Cannot {0} {1}: {2}", action, path, error.message()));
}

bool WriteAll(const OpenFile& file, std::span<const uint8_t> content) {
    if (!file) return false;
    // fwrite returns 0 for an item of size zero, which would look like a failure.
    if (content.empty()) return true;
    // The flush hands stdio's buffer to the system; without it a full disk might show only at
    // fclose, whose result is dropped, and fdatasync in Write would miss the data.
    return std::fwrite(content.data(), content.size(), 1, file.get()) == 1 && std::fflush(file.get()) == 0;
}

}  // namespace

bool Files::Exists(std::string_view path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool Files::IsFolder(std::string_view path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

Bytes Files::Read(std::string_view path) {
    const std::string text = ReadText(path);
    return {text.begin(), text.end()};
}

std::string Files::ReadText(std::string_view path) {
    const OpenFile file(std::fopen(std::string(path).c_str(), "rbe"), std::fclose);
    if (!file) FailFile("read", path);
    std::string text;
    // Reads until nothing comes instead of asking for the size, since files in /proc report a size
    // of zero.
    std::array<char, BUFSIZ> block;
    while (const size_t count = std::fread(block.data(), 1, block.size(), file.get())) text.append(block.data(), count);
    // fread returns 0 both at the end and on an error; only ferror tells them apart.
    if (std::ferror(file.get())) FailFile("read", path);
    return text;
}

std::optional<std::string> Files::TryReadText(std::string_view path) {
    try {
        return ReadText(path);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

void Files::Write(std::string_view path, std::span<const uint8_t> content) {
    CreateFolder(FolderOf(path));
    // The draft lies in the target's folder, so both are on one file system and the rename can
    // replace the target in one step.
    std::string draft = std::string(path) + ".XXXXXX";
    const int descriptor = mkstemp(draft.data());
    if (descriptor < 0) FailFile("write", path);
    const OpenFile file(fdopen(descriptor, "wb"), std::fclose);
    // The order matters: the data must reach the disk before the rename, or a power cut could
    // leave the new name on an incomplete file.
    if (WriteAll(file, content) && fdatasync(descriptor) == 0 &&
        std::rename(draft.c_str(), std::string(path).c_str()) == 0) {
        return;
    }
    // Kept before the draft is removed, as that call may overwrite errno.
    const std::error_code error(errno, std::generic_category());
    std::remove(draft.c_str());
    FailFile("write", path, error);
}

void Files::WriteText(std::string_view path, std::string_view text) {
    Write(path, AsBytes(text));
}

void Files::AppendText(std::string_view path, std::string_view text) {
    CreateFolder(FolderOf(path));
    const OpenFile file(std::fopen(std::string(path).c_str(), "abe"), std::fclose);
    if (!WriteAll(file, AsBytes(text))) FailFile("write", path);
}

void Files::CreateFolder(std::string_view path) {
    std::error_code error;
    // FolderOf gives an empty path for a bare file name, which needs no folder made.
    if (!path.empty()) fs::create_directories(path, error);
    if (error) FailFile("create", path, error);
}

void Files::Delete(std::string_view path) {
    std::error_code error;
    fs::remove_all(path, error);
    if (error) FailFile("delete", path, error);
}

void Files::Move(std::string_view from, std::string_view to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error) FailFile("move", from, error);
}

std::vector<std::string> Files::List(std::string_view folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

std::string Files::Combine(std::string_view folder, std::string_view name) {
    return folder.empty() ? std::string(name) : TrimEnd(folder, "/") + "/" + TrimStart(name, "/");
}

std::string Files::FolderOf(std::string_view path) {
    return fs::path(path).parent_path();
}

std::string Files::NameOf(std::string_view path) {
    return fs::path(path).filename();
}

std::string Files::StemOf(std::string_view path) {
    // Only the last extension goes: "a.tar.gz" gives "a.tar".
    return fs::path(path).stem();
}

void WriteFailures::Failed(std::string_view context) {
    // The exchange raises the flag and returns its old state, so only the first failure in a row
    // is logged.
    if (!std::exchange(_failing, true)) EngineLog::CurrentException(context);
}

TemporaryFolder::TemporaryFolder() : _path(fs::temp_directory_path() / "brasswhistle-XXXXXX") {
    // mkdtemp replaces the X's in _path itself, which then holds the real name.
    if (!mkdtemp(_path.data())) FailFile("create", _path);
}

TemporaryFolder::~TemporaryFolder() {
    // A destructor must not throw, so a failed removal is dropped.
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

}  // namespace engine
