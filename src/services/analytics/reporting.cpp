/*
 * Gathers the sections that analytics packages have in common and hands finished packages to
 * HarrowlogIntegration. Events run inside Reporting, which skips them while no host is set; the
 * section getters here fill their packages, and SendRecords turns the wrapped records into one
 * message. State lives in the AnalyticsSession behind TheSession(), including values cached on
 * first use. Getters that test DataProvider fall back to empty or default values without a
 * provider, while a bare Provider() call throws and so drops the event.
 */
#include "services/analytics/reporting.h"

#include <netdb.h>
#include <unistd.h>

#include "engine/platform/deployment.h"
#include "engine/platform/device.h"
#include "engine/text/strings.h"
#include "engine/version.h"
#include "framework/log/debug.h"
#include "services/analytics/harrowlog_integration.h"
#include "services/outside/apps_flyer_integration.h"

namespace services {
namespace {

std::string LookUpOwnAddress() {
    // The buffer holds first the host name, then the numeric address. It starts zeroed and
    // gethostname gets one byte less than its size, so the name ends in a null even if it was cut.
    std::array<char, NI_MAXHOST> text{};
    addrinfo* found = nullptr;
    if (gethostname(text.data(), text.size() - 1) != 0 || getaddrinfo(text.data(), nullptr, nullptr, &found) != 0)
        return {};
    // The first IPv4 entry wins; with none, the first entry of whatever family is used.
    const addrinfo* best = found;
    while (best && best->ai_family != AF_INET) best = best->ai_next;
    if (!best) best = found;
    const bool known =
        getnameinfo(best->ai_addr, best->ai_addrlen, text.data(), text.size(), nullptr, 0, NI_NUMERICHOST) == 0;
    // best points into this list, so the list may be released only after getnameinfo has read the
    // address.
    freeaddrinfo(found);
    return known ? text.data() : "";
}

std::string GetIp() {
    AnalyticsSession& session = TheSession();
    // A failed lookup leaves the text empty, so the next call tries again at once; a found address
    // is kept for _cacheValidTime, five minutes by default.
    if (session._cachedIp.empty() || DateTime::UtcNow() - session._getIpCacheTime >= session._cacheValidTime) {
        session._cachedIp = LookUpOwnAddress();
        session._getIpCacheTime = DateTime::UtcNow();
    }
    return session._cachedIp;
}

// Undoes the escaping of a URL query: "a%2Bb+c" becomes "a+b c".
std::string DecodeQueryText(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: for "%41" at i = 0, 2 < 3 holds, while "%4" fails
        // the test and its percent sign is copied as it stands.
        const std::optional<Bytes> escaped =
            text[i] == '%' && i + 2 < text.size() ? FromHex(text.substr(i + 1, 2)) : std::nullopt;
        decoded += escaped ? static_cast<char>(escaped->front()) : (text[i] == '+' ? ' ' : text[i]);
        if (escaped) i += 2;
    }
    return decoded;
}

}  // namespace

// Drops the characters instead of escaping them, so the input can't be recovered: "it's [x]"
// becomes "its x".
std::string EscapeStringForCassandra(std::string input) {
    std::erase_if(input, [](char c) { return c == '\'' || c == '[' || c == ']'; });
    return input;
}

std::string GetPlayerName() {
    return TheSession().DataProvider ? EscapeStringForCassandra(Provider().PlayerName()) : "";
}

report::Common::TechSection GetTechSection() {
    return {report::Common::TechSection::VERSION, Analytics::AppKey(),
            TheSession().DataProvider && Provider().IsProfileServer(), Time::UtcSeconds()};
}

report::Common::ApplicationSection GetApplicationSection(std::optional<std::string> appVersion,
                                                         std::optional<uint16_t> gdVersion) {
    // A version given by the caller keeps the provider from being asked. 0 counts as given and
    // becomes "0"; a missing version becomes the empty text.
    if (!gdVersion && TheSession().DataProvider) gdVersion = Provider().GetGDVersion();
    return {appVersion ? std::move(*appVersion) : Analytics::AppVersion(), gdVersion ? std::to_string(*gdVersion) : ""};
}

report::Common::UserSection GetUserSection() {
    report::Common::UserSection user =
        TheSession().DataProvider ? Provider().GetUser(0) : report::Common::UserSection();
    // An absent id and an empty one are treated alike: the session's own id takes their place.
    if (user.AdvertisingId.value_or("").empty()) user.AdvertisingId = Analytics::AdvertisingId();
    return user;
}

report::Common::UserProgressSection GetUserProgressSection() {
    if (!TheSession().DataProvider) return {};
    return Provider().GetUserProgress(GetUserSection().GameUserId);
}

// Needs a provider: without one Provider() throws, and the event being built is dropped.
report::Common::UserSection GetShortUserSection() {
    return {.AdvertisingId = Analytics::AdvertisingId(),
            .InstallId = Analytics::InstallId(),
            .GameUserId = Provider().GetUserId(),
            .PlayerName = GetPlayerName()};
}

std::string GetDeviceName() {
    // The optional tells "not looked up yet" from "looked up and empty", so even an empty name is
    // read from the device once.
    std::optional<std::string>& name = TheSession()._deviceName;
    if (!name) name = EscapeStringForCassandra(Device::Current().Name);
    return *name;
}

// Part level 3 on a body of level 2 gives 3 + 10 * 2 = 23.
uint16_t GetWeaponPartLevel(const WeaponItem& weapon, int partLevel) {
    constexpr int kLevelsPerBodyLevel = 10;
    return static_cast<uint16_t>(partLevel + kLevelsPerBodyLevel * weapon.Data().BodyLevel());
}

report::Common::HardwareSection GetHardwareSection() {
    const Device& device = Device::Current();
    return {.DeviceType = GetDeviceName() + ", " + device.Model, .OSVersion = device.OperatingSystem};
}

report::Common::NetworkSection GetNetworkSection() {
    return {GetIp(), Device::Current().Reachability == ENetworkReachability::ReachableViaLocalAreaNetwork};
}

report::Common::ConnectionSection GetConnectionSection() {
    return {TheSession().DataProvider && Provider().IsOnline() ? "online" : "offline"};
}

report::Common::TransitionSection GetTransition() {
    using Section = report::Common::TransitionSection;
    static constexpr std::pair<std::string_view, report::OptionalText Section::*> kParameters[] = {
        {"MediaSource", &Section::MediaSource}, {"SourceIdentificator", &Section::SourceIdentificator},
        {"ReflinkName", &Section::ReflinkName}, {"Param1", &Section::Param1},
        {"Param2", &Section::Param2},           {"Param3", &Section::Param3}};

    Debug::LogAnalytic("[HarrowlogIntegration] - GetTransition: dynamic link is '{0}'", TheSession().DynamicLink);
    const std::string link = Split(TheSession().DynamicLink, '#').front();  // the query ends where a fragment begins
    Section section{.AppsflyerId = AppsFlyerIntegration::GetDeviceId()};
    // An empty link is normal and logs nothing. One without "://" is logged, not thrown, and the
    // section goes on with only its AppsflyerId.
    if (!link.empty() && !Contains(link, "://")) {
        Debug::LogError("[HarrowlogIntegration] - GetTransition: EXCEPTION! The link is no absolute address");
    } else if (Contains(link, "?")) {
        for (const std::string& pair : Split(link.substr(link.find('?') + 1), '&')) {
            const size_t equals = pair.find('=');
            for (const auto& [name, field] : kParameters) {
                if (equals != std::string::npos && DecodeQueryText(pair.substr(0, equals)) == name)
                    section.*field = DecodeQueryText(pair.substr(equals + 1));
            }
        }
    }
    return section;
}

// The date and key beside the records come from the package's own Tech section, so message and
// package agree.
void SendRecords(std::string_view eventName, const report::Common::TechSection& tech, const WrapperMessage& wrapper) {
    HarrowlogIntegration::Send(HarrowlogIntegration::ComposeMessage(eventName, tech.EventDate, tech.AppKey.value_or(""),
                                                                    RecordJson::Of(wrapper)));
}

// Callers' operations capture local variables by reference, so they must finish before this
// returns and can't be queued for later.
void Reporting(std::string_view context, const std::function<void()>& operation) {
    if (Analytics::IsEnabled()) Guarded("[Analytics] - " + std::string(context), operation);
}

std::string Analytics::InstallId() {
    std::optional<std::string>& installId = TheSession().InstallId;
    if (installId) return *installId;
    // The lines tell that the id was made, not what it is: no log holds a player's keys.
    constexpr std::string_view kMasked = "***";
    EngineLog::Info(Format("[Analytics] - Analytics: InstallId: {0}", kMasked));
    const std::string digits = Replace(Device::UniqueIdentifier(), "-", "");
    // The guard serves short identifiers, since substr throws when it starts past the end. With 20
    // digits the last part is empty and the text doesn't parse as a Guid.
    const auto part = [&](size_t from, size_t length) {
        return from < digits.size() ? digits.substr(from, length) : "";
    };
    const std::string text =
        Format("{0}-{1}-{2}-{3}-{4}", part(0, 8), part(8, 4), part(12, 4), part(16, 4), part(20, 12));
    EngineLog::Info(Format("[Analytics] - Analytics: InstallId Guid: {0}", kMasked));
    const std::optional<Guid> parsed = Guid::TryParse(text);
    EngineLog::Info(Format("[Analytics] - Analytics: InstallId Guid: {0}", kMasked));
    // An identifier of fewer than 32 digits makes no id: the empty one stands for it.
    installId = parsed ? text : Guid().ToString();
    return *installId;
}

// While the session has no key this gives the empty text, not a printed empty Guid.
std::string Analytics::SessionKey() {
    return TheSession().SessionKeyGuid.IsEmpty() ? "" : TheSession().SessionKeyGuid.ToString();
}

Guid Analytics::SessionKeyGuid() {
    return TheSession().SessionKeyGuid;
}

std::string Analytics::AppVersion() {
    return std::string(engine::Version());
}

std::string Analytics::AppKey() {
    // A desktop build is one platform, whose key the deployment's defaults hold; there is no phone build to pick
    // another.
    return Deployment::Get("ANALYTICS_APP_KEY");
}

std::string Analytics::ContractKey() {
    return TheSession().ContractKey;
}

std::string Analytics::AdvertisingId() {
    return TheSession().AdvertisingId;
}

std::string Analytics::Idfv() {
    return {};
}

void Analytics::SetGameDataProvider(IGameDataProvider* provider) {
    TheSession().DataProvider = provider;
}

void Analytics::SetSendTimeout(int seconds) {
    TheSession().SendTimeout = seconds;
}

// The host is held by the integration, so that must exist first. Setting an empty host makes
// IsEnabled false, and later events are skipped.
void Analytics::SetHarrowlogAnalyticsHost(std::string newHost) {
    if (!TheSession().Integration)
        return EngineLog::Error("[Analytics] - SetHarrowlogAnalyticsHost: HarrowlogIntegration.Ref is NULL");
    TheSession().Integration->ANALYTICS_HOST = std::move(newHost);
}

// The deployment's address counts only while there is no integration; an integration with an empty
// host yields the empty text, not this fallback.
std::string Analytics::GetHarrowlogAnalyticsHost() {
    return TheSession().Integration ? TheSession().Integration->ANALYTICS_HOST : Deployment::Get("ANALYTICS_URL");
}

bool Analytics::IsEnabled() {
    return !GetHarrowlogAnalyticsHost().empty();
}

}  // namespace services
