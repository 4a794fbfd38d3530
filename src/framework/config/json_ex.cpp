#include "framework/config/json_ex.h"

#include "engine/text/strings.h"
#include "framework/config/config_lines.h"
#include "framework/text/string_free.h"

namespace framework {

std::string JsonEx::Serialize(const Config& config) {
    std::string document;
    WriteConfigItem(config.FirstObject(), document, 0);
    return document;
}

void JsonEx::WriteConfigItem(const ConfigItem& item, std::string& document, size_t depth) {
    document.append(depth, '\t');
    if (!item.Parent() || !item.Parent()->As<CollectionValue>())
        document.append(item.Name()).append(ConfigLines::kNameSeparator);

    if (const auto* simple = item.As<SimpleValue>()) {
        StringFree& text = ConfigLines::ValueText();
        text.Clear();
        WriteValueText(text, *simple);
        document += text.Value();
    } else if (item.As<std::monostate>()) {
        document += "null";
    } else {
        const bool isObject = item.As<ObjectValue>();
        document += isObject ? "{\n" : "[\n";
        for (const auto& child : item.Children()) WriteConfigItem(*child, document, depth + 1);
        document.append(depth, '\t').append(isObject ? "}" : "]");
    }
    document += ",\n";
}

void JsonEx::DeserializeFromText(Config& config, std::string_view content) {
    if (content.empty()) return;
    auto root = ReadConfigItem(content);
    config.SetFirstObject(root ? std::move(root) : std::make_unique<ConfigItem>());
}

std::unique_ptr<ConfigItem> JsonEx::ReadConfigItem(std::string_view document) {
    /// An object or a collection whose closing line has not come yet. Its children wait in `pending`, above those of
    /// the items around it, so that it makes room for them all at once.
    struct Open {
        std::unique_ptr<ConfigItem> Item;
        bool IsObject;
        size_t First;
    };
    std::vector<Open> open;
    ConfigItems pending;
    std::unique_ptr<ConfigItem> root;
    // A whole item goes to the container that is open, or is the document.
    const auto finish = [&](std::unique_ptr<ConfigItem> item) {
        if (open.empty()) {
            root = std::move(item);
        } else {
            pending.push_back(std::move(item));
        }
    };
    const auto close = [&] {
        Open container = std::move(open.back());
        open.pop_back();
        container.Item->Reserve(container.IsObject, pending.size() - container.First);
        for (auto& child : std::span(pending).subspan(container.First)) {
            if (container.IsObject) {
                const ConfigItem& member = *child;  // named already, and left where it is by the move
                container.Item->Set(member.Name(), std::move(child));
            } else {
                container.Item->AddNext(std::move(child));
            }
        }
        pending.resize(container.First);
        finish(std::move(container.Item));
    };

    // The first item is the document; what follows its end is not read. The end of the text closes what is open.
    while (!root) {
        if (open.size() > ConfigLines::kMaxDepth)
            throw ConfigSerializerException("The configuration text is nested too deep");
        const std::string_view text = ConfigLines::TakeLine(document);
        if (text.empty()) {
            if (open.empty()) return nullptr;
            while (!open.empty()) close();
            break;
        }
        const ConfigLines::ItemLine line = ConfigLines::SplitItemLine(text);
        if (line.Closes()) {
            if (open.empty()) return nullptr;
            close();
            continue;
        }
        const bool isObject = line.ValueText == "{";
        const bool isContainer = isObject || line.ValueText == "[";
        // A container's value comes with its children; "null" has none.
        std::optional<SimpleValue> value;
        if (!isContainer) value = ReadValueText(TrimView(line.ValueText));
        std::unique_ptr<ConfigItem> item = value ? ConfigItem::Of(std::move(*value)) : std::make_unique<ConfigItem>();
        item->SetName(line.Name.value_or(""));
        if (isContainer) {
            open.push_back({std::move(item), isObject, pending.size()});
        } else {
            finish(std::move(item));
        }
    }
    return root;
}

}  // namespace framework
