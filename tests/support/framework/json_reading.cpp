#include "support/framework/json_reading.h"

#include <nlohmann/json.hpp>

#include "framework/serialization/json_serializer.h"

namespace framework {
namespace {

constexpr int kMostContainers = 64;  // that a text may open and still be read by the serializer, however nested

/// Each value with its kind, so that 1, 1u and 1.0 differ, where == would call them equal.
std::string Typed(const nlohmann::ordered_json& value) {
    std::string text = std::to_string(static_cast<int>(value.type()));
    if (value.is_object()) {
        text += '{';
        for (const auto& [name, member] : value.items())
            text += nlohmann::json(name).dump() + ':' + Typed(member) + ',';
        return text + '}';
    }
    if (value.is_array()) {
        text += '[';
        for (const auto& element : value) text += Typed(element) + ',';
        return text + ']';
    }
    return text + value.dump();
}

}  // namespace

std::optional<std::string> JsonReadingDiffers(std::string_view text) {
    const auto library = nlohmann::ordered_json::parse(text, nullptr, false);
    std::optional<nlohmann::ordered_json> ours;
    try {
        ours = JsonSerializer::Parse(text);
    } catch (const SerializationError&) {  // NOLINT(bugprone-empty-catch): a refusal is compared below
    }
    const std::optional<nlohmann::ordered_json> quiet = JsonSerializer::ParseQuietly(text);
    if (quiet.has_value() != ours.has_value() || (quiet && Typed(*quiet) != Typed(*ours))) {
        return "read a text otherwise by ParseQuietly than by Parse";
    }
    if (!ours) {
        const auto containers = std::ranges::count(text, '[') + std::ranges::count(text, '{');
        if (library.is_discarded() || containers > kMostContainers) return std::nullopt;
        return "refused a text that the library reads as " + library.dump();
    }
    if (library.is_discarded()) return "read a text that the library refuses, as " + ours->dump();
    const std::string read = Typed(*ours);
    const std::string expected = Typed(library);
    if (read == expected) return std::nullopt;
    return "read " + read + " where the library reads " + expected;
}

}  // namespace framework
