#include "services/analytics/model/record_json.h"

#include <cmath>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace services {

void RecordJson::Write(float number) {
    // JSON has no form for an infinity or not-a-number, and the service refuses the whole event for one.
    const std::string digits = std::isfinite(number) ? fmt::format("{}", number) : "0";
    _json += digits.find_first_of(".e") == std::string::npos ? digits + ".0" : digits;
}

void RecordJson::Write(const std::string& text) {
    _json += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void RecordJson::Visit(RecordJson& out, std::string_view format, const char*) {
    if (format.ends_with("{\n")) out._json += '{';
    if (format.ends_with("}\n")) out._json += '}';
}

void RecordJson::Name(const char* name) {
    Separate();
    _json += fmt::format("\"{}\":", name);
}

void RecordJson::Separate() {
    if (_json.back() != '{' && _json.back() != '[') _json += ',';
}

}  // namespace services
