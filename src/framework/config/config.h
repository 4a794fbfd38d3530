#pragma once

#include "framework/config/config_item.h"

namespace framework {

/// A configuration document: a tree of items under one root, and its text form. It owns the root.
class Config {
public:
    Config();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;
    ~Config();

    /// The root; a new one from the pool, named "Root", when there is none yet.
    ConfigItem& FirstObject();
    /// Takes the item as the root; the root before goes back to its pool.
    void SetFirstObject(ConfigItem* obj);
    /// Empties the root and names it "Root"; an object stays one, empty.
    void Clear();
    /// `Clear`, and forgets the path.
    void Dispose();

    /// An empty text changes nothing. One that cannot be read throws and leaves the root as it was.
    Config& LoadFromString(std::string_view wwwText);
    std::string SaveToString();

private:
    std::optional<std::string> _path;
    std::vector<ConfigItem*> _objects;  // only the first is used, as the root
};

}  // namespace framework
