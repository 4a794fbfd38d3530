/*
 * Owns the root of a configuration tree and converts the tree from and to text. The root is taken
 * from the pool when first asked for and goes back when it is replaced or the document is
 * destroyed. Loading and saving borrow a `JsonEx` for one call.
 */
#include "framework/config/config.h"

#include "framework/config/json_ex.h"

namespace framework {

Config::Config() {
    _objects.reserve(1);
}

Config::~Config() {
    for (ConfigItem* const root : _objects) root->GoBackToPool();
}

ConfigItem& Config::FirstObject() {
    if (_objects.empty()) _objects.push_back(&ConfigItem::Get()->Init(ConfigItem::kRootName));
    return *_objects.front();
}

void Config::SetFirstObject(ConfigItem* obj) {
    if (_objects.empty()) {
        _objects.push_back(obj);
        return;
    }
    // Sent back to the pool while it stays the root, it would be handed out again as another tree's item.
    if (_objects.front() == obj) return;
    // The new root is in place before the old one goes back, so the list never points at a pooled
    // item.
    std::exchange(_objects.front(), obj)->GoBackToPool();
}

void Config::Clear() {
    if (_objects.empty()) return;
    // The root item itself stays, so pointers to it remain valid.
    _objects.front()->Clear();
    _objects.front()->SetName(ConfigItem::kRootName);
}

void Config::Dispose() {
    _path.reset();
    Clear();
}

Config& Config::LoadFromString(std::string_view wwwText) {
    JsonEx& reader = JsonEx::Get();
    try {
        reader.DeserializeFromText(*this, wwwText);
    } catch (...) {
        // Given back on the failing path too, or each unreadable text would cost the pool a
        // reader.
        reader.GoBackToPool();
        throw;
    }
    reader.GoBackToPool();
    return *this;
}

std::string Config::SaveToString() {
    JsonEx& writer = JsonEx::Get();
    std::string text;
    try {
        text = writer.Serialize(*this);
    } catch (...) {
        writer.GoBackToPool();
        throw;
    }
    writer.GoBackToPool();
    return text;
}

}  // namespace framework
