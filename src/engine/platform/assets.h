#pragma once

#include "engine/platform/files.h"

/// The game's content by asset path ("ui/parts/button.xml"), from the zip bundles in the data folder. The first
/// folder of a path names its bundle.
namespace engine::Assets {

bool Exists(std::string_view path);
/// Throw FileError for a missing or damaged asset.
Bytes Read(std::string_view path);
std::string ReadText(std::string_view path);
/// The sorted paths that begin with `prefix`.
std::vector<std::string> List(std::string_view prefix = {});

/// Adds an asset from memory, or hides a packed one behind it, until the runtime ends.
void Put(std::string_view path, std::string_view content);
/// Adds a bundle from outside the data folder, such as a download. Its assets hide the built-in ones.
void Mount(std::string_view zipFile);

/// The sorted names of the bundles.
std::vector<std::string> Bundles();
bool HasBundle(std::string_view name);
/// The size of a bundle's file in bytes; 0 when there is none.
uint64_t BundleSize(std::string_view name);
std::string BundleOf(std::string_view path);

}  // namespace engine::Assets
