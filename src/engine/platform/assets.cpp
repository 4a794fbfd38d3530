/*
 * Looks up the game's content by path: first among the texts put in memory, then in a list of open
 * zip bundles, where the first bundle that has the path wins. The AssetSources service holds both.
 * It starts with the bundles of the data folder, which are opened once and shared by every
 * AssetSources made later. Put and Mount change only the service's own state, so what they add
 * hides packed assets and leaves the zip files as they were.
 */
#include "engine/platform/assets.h"

#include <filesystem>
#include <mutex>
#include <set>

#include <zip.h>

#include "engine/frame/runtime.h"
#include "engine/log.h"
#include "engine/platform/folders.h"
#include "engine/text/format.h"

namespace engine {
namespace {

/// An open zip file. Any thread may read from it.
class ZipBundle : Pinned {
public:
    // zip_open gives null on failure, which the body turns into an exception; zip_discard closes
    // the archive without writing to it.
    explicit ZipBundle(const std::string& file)
        : _archive(zip_open(file.c_str(), ZIP_RDONLY, nullptr), zip_discard), _name(Files::StemOf(file)) {
        if (!_archive) throw FileError("Cannot open the bundle " + file + ": it is missing or no zip file");
        _size = std::filesystem::file_size(file);
        // The index is built once, so a lookup needs neither the archive nor the lock. Of two
        // entries with the same name the first stays, since emplace does not replace.
        for (zip_int64_t index = 0; index < zip_get_num_entries(_archive.get(), 0); ++index) {
            if (const char* path = zip_get_name(_archive.get(), index, 0)) _entries.emplace(path, index);
        }
    }

    const std::string& Name() const { return _name; }
    uint64_t Size() const { return _size; }
    const auto& Entries() const { return _entries; }

    // The path must be one of `Entries()`, as it is when BundleWith has picked the bundle.
    std::string Read(std::string_view path) const {
        // One archive handle must not be used by two threads at once. The lock is declared before
        // the file, so the file is closed while it is still held.
        const std::lock_guard lock(_mutex);
        const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(
            zip_fopen_index(_archive.get(), _entries.find(path)->second, 0), zip_fclose);
        std::string content;
        std::array<char, 1 << 16> block;
        // Stays -1 when the entry cannot be opened, so the check after the loop catches that as
        // well as a failed read. The end of an entry leaves 0, also for an empty one.
        zip_int64_t count = -1;
        while (file && (count = zip_fread(file.get(), block.data(), block.size())) > 0)
            content.append(block.data(), count);
        if (count < 0) throw FileError(Format("The asset {0} is damaged", path));
        return content;
    }

private:
    std::unique_ptr<zip_t, void (*)(zip_t*)> _archive;
    std::string _name;
    uint64_t _size = 0;
    std::map<std::string, zip_uint64_t, std::less<>> _entries;
    mutable std::mutex _mutex;
};

using ZipBundles = std::vector<std::shared_ptr<const ZipBundle>>;

ZipBundles OpenBuiltInBundles() {
    ZipBundles bundles;
    const std::string folder = Files::Combine(Folders::Data(), "bundles");
    for (const std::string& name : Files::List(folder)) {
        if (!name.ends_with(".zip")) continue;
        Guarded("Assets", [&] { bundles.push_back(std::make_shared<ZipBundle>(Files::Combine(folder, name))); });
    }
    return bundles;
}

/// Where the assets of a run come from, in the order in which they are looked for.
struct AssetSources {
    AssetSources() {
        static const ZipBundles builtIn = OpenBuiltInBundles();
        // Copies the pointers, not the bundles: Mount changes this list and leaves the shared one
        // alone.
        bundles = builtIn;
    }

    // The pointer is owned by `bundles`; null when none has the path.
    const ZipBundle* BundleWith(std::string_view path) const {
        const auto found =
            std::ranges::find_if(bundles, [path](auto& bundle) { return bundle->Entries().contains(path); });
        return found == bundles.end() ? nullptr : found->get();
    }

    std::map<std::string, std::string, std::less<>> inMemory;
    ZipBundles bundles;
};

}  // namespace

bool Assets::Exists(std::string_view path) {
    const auto& sources = Service<AssetSources>();
    return sources.inMemory.contains(path) || sources.BundleWith(path);
}

Bytes Assets::Read(std::string_view path) {
    const std::string content = ReadText(path);
    return {content.begin(), content.end()};
}

std::string Assets::ReadText(std::string_view path) {
    const auto& sources = Service<AssetSources>();
    if (const auto found = sources.inMemory.find(path); found != sources.inMemory.end()) return found->second;
    if (const ZipBundle* bundle = sources.BundleWith(path)) return bundle->Read(path);
    throw FileError(Format("There is no asset {0}", path));
}

std::vector<std::string> Assets::List(std::string_view prefix) {
    std::set<std::string> paths;
    const auto collect = [&](const auto& entries) {
        // Paths with a common prefix lie side by side in a sorted map. For "ui/" among "audio/a",
        // "ui/a", "ui/b" and "world/c", the walk starts at "ui/a" and stops at "world/c".
        for (auto at = entries.lower_bound(prefix); at != entries.end() && at->first.starts_with(prefix); ++at) {
            paths.insert(at->first);
        }
    };
    const auto& sources = Service<AssetSources>();
    collect(sources.inMemory);
    for (const auto& bundle : sources.bundles) collect(bundle->Entries());
    return {paths.begin(), paths.end()};
}

void Assets::Put(std::string_view path, std::string_view content) {
    Service<AssetSources>().inMemory[std::string(path)] = content;
}

void Assets::Mount(std::string_view zipFile) {
    ZipBundles& bundles = Service<AssetSources>().bundles;
    // The bundle is opened before the insertion, so a file that fails to open throws and leaves
    // the list unchanged. At the front, the latest mount is asked first.
    bundles.insert(bundles.begin(), std::make_shared<ZipBundle>(std::string(zipFile)));
}

std::vector<std::string> Assets::Bundles() {
    std::set<std::string> names;
    const auto& sources = Service<AssetSources>();
    for (const auto& bundle : sources.bundles) names.insert(bundle->Name());
    for (const auto& [path, content] : sources.inMemory) names.insert(BundleOf(path));
    return {names.begin(), names.end()};
}

// Also true for a name known only from a path given to Put, for which BundleSize returns 0.
bool Assets::HasBundle(std::string_view name) {
    return std::ranges::count(Bundles(), name) > 0;
}

uint64_t Assets::BundleSize(std::string_view name) {
    const ZipBundles& bundles = Service<AssetSources>().bundles;
    const auto found = std::ranges::find(bundles, name, &ZipBundle::Name);
    return found == bundles.end() ? 0 : (*found)->Size();
}

std::string Assets::BundleOf(std::string_view path) {
    // Without a slash, find gives npos and the whole path is the name: "ui/a.xml" gives "ui",
    // "readme" gives "readme".
    return std::string(path.substr(0, path.find('/')));
}

}  // namespace engine
