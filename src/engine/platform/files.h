#pragma once

#include "engine/basics.h"

namespace engine {

/// A file or an asset could not be read or written. The message names it and gives the reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Whole files by path, from any thread. Failures throw FileError.
namespace Files {

bool Exists(std::string_view path);
bool IsFolder(std::string_view path);
Bytes Read(std::string_view path);
std::string ReadText(std::string_view path);
/// None when the file is missing or unreadable.
std::optional<std::string> TryReadText(std::string_view path);

/// Replaces the file in one step, so that a crash leaves either the old or the new content. Makes missing folders.
void Write(std::string_view path, std::span<const uint8_t> content);
void WriteText(std::string_view path, std::string_view text);
void AppendText(std::string_view path, std::string_view text);

void CreateFolder(std::string_view path);
/// Removes a file, or a folder with all in it. A missing one is no failure.
void Delete(std::string_view path);
void Move(std::string_view from, std::string_view to);
/// The sorted names of the files and folders in `folder`; empty when it is missing.
std::vector<std::string> List(std::string_view folder);

/// Joins with exactly one slash.
std::string Combine(std::string_view folder, std::string_view name);
std::string FolderOf(std::string_view path);
std::string NameOf(std::string_view path);
/// The name without its extension.
std::string StemOf(std::string_view path);

}  // namespace Files

/// Tells of a file's failed writes once, until a write of it succeeds again: on a full disk or a read-only folder a
/// file that is saved again and again costs one line of the log, not one a save.
class WriteFailures {
public:
    /// Logs the exception at hand if it is the first failure since the last success. Call it in a catch block.
    void Failed(std::string_view context);
    void Succeeded() { _failing = false; }
    bool IsFailing() const { return _failing; }

private:
    bool _failing = false;
};

/// A fresh folder that is removed, with all in it, when this object goes.
class TemporaryFolder : Pinned {
public:
    TemporaryFolder();
    ~TemporaryFolder();

    const std::string& Path() const { return _path; }
    std::string PathOf(std::string_view name) const { return Files::Combine(_path, name); }

private:
    std::string _path;
};

}  // namespace engine
