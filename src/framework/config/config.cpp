#include "framework/config/config.h"

#include "framework/config/json_ex.h"

namespace framework {

void Config::Clear() {
    _root->Clear();
    _root->SetName(ConfigItem::kRootName);
}

Config& Config::LoadFromString(std::string_view wwwText) {
    JsonEx::DeserializeFromText(*this, wwwText);
    return *this;
}

std::string Config::SaveToString() const {
    return JsonEx::Serialize(*this);
}

}  // namespace framework
