#pragma once

#include "framework/config/config_item.h"

namespace framework {

/// A configuration document: a tree of items, and its text form.
class Config {
public:
    ConfigItem& FirstObject() const { return *_root; }
    void SetFirstObject(std::unique_ptr<ConfigItem> obj) { _root = std::move(obj); }
    /// Empties the root and names it "Root".
    void Clear();

    /// An empty text changes nothing. A malformed one throws and leaves the document as it was.
    Config& LoadFromString(std::string_view wwwText);
    std::string SaveToString() const;

private:
    std::unique_ptr<ConfigItem> _root = std::make_unique<ConfigItem>();
};

}  // namespace framework
