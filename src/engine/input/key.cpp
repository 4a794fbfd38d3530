#include "engine/input/key.h"

#include "engine/types/type_builder.h"

namespace engine {

std::string KeyName(Key key) {
    if (key == Key::None) return {};
    const std::string name = EnumName(key);
    return key >= Key::Digit0 && key <= Key::Digit9 ? name.substr(name.size() - 1) : name;
}

std::optional<Key> TryParseKey(std::string_view name) {
    for (int code = 0; code < static_cast<int>(Key::Count); ++code) {
        if (KeyName(static_cast<Key>(code)) == name) return static_cast<Key>(code);
    }
    return std::nullopt;
}

}  // namespace engine
