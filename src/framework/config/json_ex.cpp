#include "framework/config/json_ex.h"

#include "engine/text/strings.h"
#include "framework/config/config_parse.h"

namespace framework {
namespace {

constexpr int kValueRoom = 10'000;

/// Builds a tree of the items that the text reader finds. The first item it makes is the one it was given, below the
/// parent it was given; the others come from the pool.
struct TreeBuilder {
    using Handle = ConfigItem*;

    ConfigItem* First;
    ConfigItem* FirstParent;

    Handle Simple(std::string_view name, std::string_view valueText) {
        ConfigValue* const value = JsonEx::GetConfigValueFromStrnig(TrimView(valueText));
        ConfigItem* const parent = First ? FirstParent : nullptr;
        return &Take().Init(name, parent, value);
    }
    Handle Open(std::string_view name, bool) {
        ConfigItem* const parent = First ? FirstParent : nullptr;
        return &Take().Init(name, parent);
    }
    static void Close(Handle container, bool isObject, std::span<const Handle> children) {
        size_t taken = 0;
        try {
            for (ConfigItem* const child : children) {
                child->SetParent(container);
                // Through the name indexer: a later member of the same name replaces the first in its place, and "_"
                // gives the container the member's value.
                if (isObject) {
                    (*container)[child->Name()] = child;
                } else {
                    container->AddNext(child);
                }
                ++taken;
            }
        } catch (...) {
            // A member that its container refused has gone back to its pool already.
            for (ConfigItem* const child : children.subspan(isObject ? taken + 1 : taken)) child->GoBackToPool();
            container->GoBackToPool();
            throw;
        }
    }
    static void Drop(Handle item) { item->GoBackToPool(); }

    /// The item given, then ones from the pool, whose parents their containers set.
    ConfigItem& Take() { return First ? *std::exchange(First, nullptr) : *ConfigItem::Get(); }
};

}  // namespace

JsonEx::JsonEx() : _data(kValueRoom) {}

JsonEx& JsonEx::Get() {
    return *ConfigPool<JsonEx>::Take();
}

void JsonEx::GoBackToPool() {
    _textWriter.reset();
    _data.Clear();
    ConfigPool<JsonEx>::Put(this);
}

std::string JsonEx::Serialize(Config& config) {
    std::string document;
    WriteConfigItem(config.FirstObject(), document, 0);
    return document;
}

void JsonEx::WriteIndent(std::string& document, size_t elementDepth) {
    document.append(elementDepth, '\t');
}

void JsonEx::WriteConfigItem(ConfigItem& item, std::string& document, size_t depth) {
    WriteIndent(document, depth);
    if (!item.Parent() || !item.Parent()->AsCollection()) {
        document.append(item.Name()).append(ConfigLines::kNameSeparator);
    }
    const ConfigValue* const value = item.Value();
    if (!value) {
        document += "null,\n";
        return;
    }
    if (value->Kind() == EConfigValueKind::Simple) {
        GetStringFromConfigValue(static_cast<const SimpleValue<>&>(*value));
        document.append(_data.Content()).append(",\n");
        return;
    }
    const bool isObject = value->Kind() == EConfigValueKind::Object;
    document += isObject ? "{\n" : "[\n";
    for (ConfigItem* const child : item.Children()) WriteConfigItem(*child, document, depth + 1);
    WriteIndent(document, depth);
    document += isObject ? "},\n" : "],\n";
}

void JsonEx::GetStringFromConfigValue(const SimpleValue<>& value) {
    // No value of a type without a text can reach here: simple values exist only for the element types that have one.
    _data.Clear();
    value.AppendText(_data);
}

void JsonEx::DeserializeFromText(Config& config, std::string_view content) {
    if (content.empty()) return;
    ConfigItem* const root = ReadConfigObject(content);
    config.SetFirstObject(root ? root : &ConfigItem::Get()->Init(ConfigItem::kRootName));
}

ConfigItem* JsonEx::ReadConfigObject(std::string_view document) {
    // The root read from text is its own parent.
    ConfigItem* const item = ConfigItem::Get();
    return ReadConfigItem(item, item, document) ? item : nullptr;
}

bool JsonEx::ReadConfigItem(ConfigItem* parent, ConfigItem* item, std::string_view& document) {
    TreeBuilder builder{item, parent};
    std::optional<ConfigItem*> read;
    try {
        read = ConfigLines::ReadItems(document, builder);
    } catch (...) {
        if (builder.First) item->GoBackToPool();  // the text failed before its first item
        throw;
    }
    if (!read) {
        if (builder.First) item->GoBackToPool();
        return false;
    }
    return true;
}

ConfigValue* JsonEx::GetConfigValueFromStrnig(std::string_view value) {
    std::optional<SimpleElement> element = ReadValueText(value);
    return element ? MakeSimpleValue(std::move(*element)) : nullptr;
}

}  // namespace framework
