/*
 * Looks settings up in three layers: values set by code, then the process environment, then values
 * read from files. TryGet stops at the first layer that has the key, Get turns an empty result
 * into the fallback, and the typed getters parse what Get returns. The two maps live in one shared
 * service, which reads the default file as it is built, so files loaded later overwrite those
 * defaults.
 */
#include "engine/platform/deployment.h"

#include <cstdlib>

#include <unistd.h>

#include "engine/frame/runtime.h"
#include "engine/platform/folders.h"
#include "engine/text/format.h"
#include "engine/text/parse.h"
#include "engine/text/strings.h"

namespace engine {
namespace {

// Quotes go only as a matching pair, so a lone " or a value such as "abc' stays as it is. Callers
// trim first: spaces inside the quotes survive.
std::string_view Unquoted(std::string_view value) {
    const bool quoted = value.size() >= 2 && value.front() == value.back() && (value[0] == '"' || value[0] == '\'');
    return quoted ? value.substr(1, value.size() - 2) : value;
}

void ReadSettingsFile(std::string_view file, Deployment::Settings& settings) {
    int number = 0;
    for (const std::string& text : SplitLines(Files::ReadText(file))) {
        ++number;
        const std::string_view line = TrimView(text);
        if (line.empty() || line.starts_with('#')) continue;
        // The first equals sign splits the line, so URL=a?b=c gives the key URL and the value
        // a?b=c. KEY= is valid and stores an empty value.
        const size_t equals = line.find('=');
        // The line itself stays out of the message: it may hold a secret.
        if (equals == 0 || equals == line.npos) throw FileError(Format("{0}:{1}: expected KEY=VALUE", file, number));
        settings[Trim(line.substr(0, equals))] = Unquoted(TrimView(line.substr(equals + 1)));
    }
}

struct DeploymentLayers {
    DeploymentLayers() {
        const std::string defaults = Files::Combine(Folders::Data(), "defaults.env");
        if (Files::Exists(defaults)) ReadSettingsFile(defaults, fromFiles);
    }

    Deployment::Settings fromFiles;
    Deployment::Settings fromCode;
};

template <class T>
T TypedSetting(std::string_view key, T fallback, std::string_view expected) {
    const std::string text = Deployment::Get(key);
    if (text.empty()) return fallback;
    if (const auto value = TryParse<T>(text)) return *value;
    // Names the key but not the value, which may be a secret.
    throw std::invalid_argument(Format("The setting {0} must be {1}", key, expected));
}

}  // namespace

std::optional<std::string> Deployment::TryGet(std::string_view key) {
    const auto& layers = Service<DeploymentLayers>();
    if (const auto found = layers.fromCode.find(key); found != layers.fromCode.end()) return found->second;
    // An empty variable still counts as found and hides the value from the files; Get then answers
    // with its fallback, not with the file's value.
    if (const char* value = std::getenv(std::string(key).c_str())) return value;
    if (const auto found = layers.fromFiles.find(key); found != layers.fromFiles.end()) return found->second;
    return std::nullopt;
}

std::string Deployment::Get(std::string_view key, std::string_view fallback) {
    const std::string value = TryGet(key).value_or("");
    return value.empty() ? std::string(fallback) : value;
}

int Deployment::GetInt(std::string_view key, int fallback) {
    return TypedSetting(key, fallback, "a whole number");
}

bool Deployment::GetBool(std::string_view key, bool fallback) {
    // Numbers come first, so 0 is false and 2 is true. Other text, and the fallback, are left to
    // TypedSetting.
    if (const auto number = TryParse<int>(Get(key))) return *number != 0;
    return TypedSetting(key, fallback, "true or false");
}

Deployment::Settings Deployment::All() {
    const auto& layers = Service<DeploymentLayers>();
    // Filled from the strongest layer down, the reverse of overwriting: emplace and insert leave a
    // key alone that is already there.
    Settings all = layers.fromCode;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view entry = *variable;
        if (const size_t equals = entry.find('='); equals != entry.npos) {
            all.emplace(entry.substr(0, equals), entry.substr(equals + 1));
        }
    }
    all.insert(layers.fromFiles.begin(), layers.fromFiles.end());
    return all;
}

void Deployment::Set(std::string_view key, std::string_view value) {
    Service<DeploymentLayers>().fromCode[std::string(key)] = value;
}

void Deployment::Load(std::string_view file) {
    ReadSettingsFile(file, Service<DeploymentLayers>().fromFiles);
}

}  // namespace engine
