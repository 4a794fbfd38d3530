/*
 * Gathers what the system tells of the machine and of this process, mostly from /proc, sysconf and
 * the locale variables. One shared RunningDevice is filled in when it is built, and Current hands
 * out its Device part for others to read or change. The same object holds the player identifier
 * while that cannot be stored. Memory figures are measured afresh at each call.
 */
#include "engine/platform/device.h"

#include <cstdlib>

#include <malloc.h>
#include <unistd.h>

#include "engine/frame/runtime.h"
#include "engine/log.h"
#include "engine/platform/folders.h"
#include "engine/platform/guid.h"
#include "engine/text/parse.h"
#include "engine/text/strings.h"

namespace engine {
namespace {

constexpr int kMegabyteShift = 20;

/// The value of the first "name : value" line of that name.
std::string ProcessorDetail(const std::vector<std::string>& lines, std::string_view name) {
    // /proc/cpuinfo repeats its block for each processor; the first match stands for them all.
    const auto line = std::ranges::find_if(lines, [name](const std::string& text) { return text.starts_with(name); });
    return line == lines.end() ? "" : Trim(line->substr(line->find(':') + 1));
}

/// As "en_US.UTF-8".
std::string MessageLocale() {
    // In the order of precedence that POSIX gives them. An empty variable counts as unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value) return value;
    }
    return "";
}

struct RunningDevice : Device {
    RunningDevice() {
        const auto processor = SplitLines(Files::TryReadText("/proc/cpuinfo").value_or(""));
        ProcessorType = ProcessorDetail(processor, "model name");
        ProcessorFrequency = static_cast<int>(TryParse<float>(ProcessorDetail(processor, "cpu MHz")).value_or(0));
        ProcessorCount = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
        // Shifting by 20 divides by 1,048,576: 4,194,304 pages of 4096 bytes give 16384.
        SystemMemorySize = static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> kMegabyteShift);

        const std::vector<std::string> locale = SplitAny(MessageLocale(), "_.@");
        // "en_US.UTF-8" splits into en, US and UTF-8. The length checks keep the defaults for
        // "C.UTF-8", whose pieces have 1 and 5 characters.
        if (locale[0].size() == 2) LanguageCode = locale[0];
        if (locale.size() > 1 && locale[1].size() == 2) CountryCode = locale[1];
    }

    std::string identifier;
    WriteFailures failures;
};

}  // namespace

Device& Device::Current() {
    return Service<RunningDevice>();
}

std::string Device::UniqueIdentifier() {
    const std::string file = Files::Combine(Folders::Save(), "device_id");
    // A missing or damaged file counts as no identifier, and a new one replaces it. Formatting the
    // parsed value again gives 32 plain digits however the file wrote them.
    if (const auto stored = Guid::TryParse(Files::TryReadText(file).value_or(""))) return stored->ToString("N");

    RunningDevice& device = Service<RunningDevice>();
    std::string& identifier = device.identifier;  // holds for the run even if it cannot be stored
    if (identifier.empty()) identifier = Guid::NewGuid().ToString("N");
    try {
        Files::WriteText(file, identifier);
        device.failures.Succeeded();
        // Once stored, the file is the only source, so the copy in memory is cleared.
        return std::exchange(identifier, "");
    } catch (const FileError&) {
        device.failures.Failed("Device");
        return identifier;
    }
}

MemoryUse MemoryUse::Measure() {
    constexpr size_t kResidentColumn = 1;
    constexpr size_t kSharedColumn = 2;
    const std::vector<std::string> pages = Split(Files::TryReadText("/proc/self/statm").value_or(""), ' ');
    if (pages.size() <= kSharedColumn) return {};
    // The columns count pages. With 1200 resident, 700 shared and pages of 4096 bytes, Reserved is
    // 4,915,200 and Allocated is 500 pages, 2,048,000.
    const auto bytes = [&](size_t column) { return Parse<uint64_t>(pages[column]) * sysconf(_SC_PAGESIZE); };
    return {.Reserved = bytes(kResidentColumn), .Allocated = bytes(kResidentColumn) - bytes(kSharedColumn)};
}

std::array<double, 3> MemoryUse::Megabytes() const {
    constexpr double kMegabyte = 1e6;
    const double reserved = static_cast<double>(Reserved) / kMegabyte;
    const double allocated = static_cast<double>(Allocated) / kMegabyte;
    return {reserved, allocated, reserved - allocated};
}

void MemoryUse::ReturnUnused() {
    // Zero asks glibc to keep no spare room at the top of the heap.
    malloc_trim(0);
}

}  // namespace engine
