/*
 * Collects settings as texts in one dictionary and derives the typed members from it.
 * ReadEnvFromDeployment and ReadEnvFromJson each add to the dictionary without clearing it, so the
 * later call wins for a key that both supply. Both end in InitActualEnvs, which walks kEnvKeys and
 * lets each entry's function write its member.
 */
#include "gamedata/runtime/environment.h"

#include <nlohmann/json.hpp>

#include "engine/frame/runtime.h"
#include "engine/platform/deployment.h"
#include "engine/text/parse.h"
#include "engine/text/strings.h"
#include "framework/log/debug.h"
#include "framework/serialization/json_serializer.h"

namespace gamedata {

namespace {

/// A key of the dictionary, and how its value (none when the key is missing) becomes a setting.
struct EnvKey {
    using Value = std::optional<std::string>;

    std::string_view Name;
    // Gets the default when the key is missing, and no value when there is no default either.
    void (*Apply)(Environment&, const Value&);
    // NOLINTNEXTLINE(readability-redundant-member-init): a brace list may leave it out
    std::optional<std::string_view> Default = {};
};

template <std::string Environment::* setting>
void SetText(Environment& environment, const EnvKey::Value& value) {
    // A key that is missing and has no default clears the setting, so a text set by hand does not
    // survive InitActualEnvs.
    environment.*setting = value.value_or("");
}

/// Any other value leaves the setting as it is.
template <std::optional<EStorageType> Environment::* setting>
void SetStorageType(Environment& environment, const EnvKey::Value& value) {
    // Matches exact lower-case words only; a missing value equals none of them.
    if (value == "ram") environment.*setting = EStorageType::Ram;
    if (value == "disk") environment.*setting = EStorageType::Disk;
    if (value == "db") environment.*setting = EStorageType::DB;
}

void SetDisableLogs(Environment& environment, const EnvKey::Value& value) {
    // A missing or unreadable text leaves logs on.
    environment.DisableLogs = TryParse<bool>(value.value_or("")).value_or(false);
}

// A written "false" or "0" refuses them: test connections skip the join proof, so a refusal must not grant them.
void SetAllowTestConnections(Environment& environment, const EnvKey::Value& value) {
    // Trimmed and lower-cased first, so " False " counts as "false". A missing or blank value
    // refuses as well.
    const std::string word = ToLower(Trim(value.value_or("")));
    environment.AllowTestConnections = !word.empty() && word != "false" && word != "0";
}

// The third column stands in for a missing key only: a key present with an empty text stays empty.
// A new key that holds a secret must be named in IsSecret too, or its value is logged.
constexpr EnvKey kEnvKeys[] = {
    {"TOKEN_SECRET", SetText<&Environment::TokenSecret>},
    {"DISABLE_LOGS", SetDisableLogs},
    {"PROFILE_STORAGE_TYPE", SetStorageType<&Environment::ProfileStorageType>},
    {"BATTLE_STORAGE_TYPE", SetStorageType<&Environment::BattleStorageType>},
    {"BATTLE_STORAGE_PASS", SetText<&Environment::BattleStoragePass>},
    {"SYSLOG_URL", SetText<&Environment::SyslogUrl>, "127.0.0.1:1515"},
    {"PROFILE_STORAGE_LOCATION", SetText<&Environment::ProfileStorageLocation>},
    {"BATTLE_STORAGE_LOCATION", SetText<&Environment::BattleStorageLocation>},
    {"SERVICE_COUNTRIES", SetText<&Environment::ServiceCountries>, "default"},
    {"BATTLE_HOST", SetText<&Environment::BattleHost>, "127.0.0.1"},
    {"BATTLE_MAP", SetText<&Environment::BattleMap>},
    {"BATTLE_PORTS", SetText<&Environment::BattlePorts>},
    {"BATTLE_SESSIONS_LIMIT", SetText<&Environment::BattleSessionsLimit>, "10"},
    {"BATTLE_MINUTES_LIMIT", SetText<&Environment::BattleMinutesLimit>, "15"},
    {"EXTERNAL_PORTS", SetText<&Environment::ExtenalBattlePorts>},
    {"ALLOW_TEST_CONNECTIONS", SetAllowTestConnections},
    {"LOCALIP", SetText<&Environment::LocalIp>},
    {"HOSTTYPE", SetText<&Environment::HostType>},
    {"HOSTNAME", SetText<&Environment::HostName>},
    {"INSTANCE_NAME", SetText<&Environment::InstanceName>},
    {"SCALER", SetText<&Environment::ScalerUrl>},
    {"HARROWLOG_URL", SetText<&Environment::HarrowlogHost>},
    {"STOVELOG_URL", SetText<&Environment::StovelogHost>},
};

bool IsSecret(std::string_view key) {
    return key == "TOKEN_SECRET" || key == "BATTLE_STORAGE_PASS";
}

std::string_view Loggable(std::string_view key, std::string_view value) {
    // The result may view the caller's text, so it must not outlive it.
    return IsSecret(key) ? std::string_view() : value;
}

/// The parser's own message may quote the text, secrets and all, so it is not passed on.
std::optional<nlohmann::ordered_json> TryParseObject(std::string_view json) {
    try {
        auto document = JsonSerializer::Parse(json);
        if (document.is_object()) return document;
    } catch (const SerializationError&) {
        return std::nullopt;
    }
    return std::nullopt;
}

std::string ValueText(const nlohmann::ordered_json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return ToText(value.get<bool>());
    // Numbers and lists keep their JSON spelling: 10 becomes "10", and a list of ports becomes
    // "[7777,7778]", which FirstPort can read.
    return value.is_null() ? std::string() : value.dump();
}

std::string FirstPort(std::string_view ports) {
    // "[7777, 7778]" loses its brackets and is split at the comma, which gives "7777". front()
    // needs Split to return at least one piece, also for an empty text.
    return Split(TrimView(ports, "[] \n\r"), ',').front();
}

}  // namespace

Environment& Environment::Current() {
    return Service<Environment>();
}

void Environment::ReadEnvFromDeployment() {
    for (const EnvKey& key : kEnvKeys) {
        if (const auto value = Deployment::TryGet(key.Name)) _argsEnv[std::string(key.Name)] = *value;
    }
    InitActualEnvs();
}

void Environment::ReadEnvFromJson(std::string_view json) {
    Debug::Log("[Environment] - ReadEnvFromJson: {0}", MaskSecrets(json));
    Debug::Log("[Environment] - ReadEnvFromJson: Set all storage types to DB");
    // Has to come before InitActualEnvs: SetStorageType writes only for a word it knows, so DB
    // stays unless the dictionary says otherwise. An entry from an earlier deployment read still
    // counts.
    ProfileStorageType = BattleStorageType = EStorageType::DB;
    const auto document = TryParseObject(json);
    if (!document) throw SerializationError("The environment document is not a JSON object");
    for (const auto& [key, member] : document->items()) {
        // Members outside kEnvKeys are stored as well and can be read with GetEnv.
        const std::string& value = _argsEnv[key] = ValueText(member);
        Debug::Log("[Environment] - ReadEnvFromJson: key->value   {0}->{1}", key, Loggable(key, value));
    }
    InitActualEnvs();
}

void Environment::InitActualEnvs() {
    Debug::Log("[Environment] - InitActualEnvs");
    for (const EnvKey& key : kEnvKeys) {
        const EnvKey::Value value = GetEnv(key.Name);
        // Only here does a default step in; GetEnv answers nothing for the same key. A missing
        // BATTLE_SESSIONS_LIMIT thus gives "10".
        key.Apply(*this, value ? value : EnvKey::Value(key.Default));
    }
}

std::optional<std::string> Environment::GetEnv(std::string_view key) const {
    const auto found = _argsEnv.find(key);
    const auto value = found == _argsEnv.end() ? std::nullopt : std::optional(found->second);
    Debug::Log("[Environment] - GetEnv: {0}: {1}", key, Loggable(key, value.value_or("")));
    return value;
}

std::string Environment::MaskSecrets(std::string_view json) {
    auto document = TryParseObject(json);
    // Text that cannot be parsed is not echoed, since it may still contain a secret.
    if (!document) return "(not a JSON object)";
    for (auto& [key, member] : document->items()) {
        if (IsSecret(key)) member = "***";
    }
    return document->dump();
}

std::string Environment::BattlePortOne() const {
    return FirstPort(BattlePorts);
}

std::string Environment::ExternalBattlePortOne() const {
    return FirstPort(ExtenalBattlePorts);
}

}  // namespace gamedata
