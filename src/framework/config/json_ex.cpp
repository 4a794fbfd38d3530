#include "framework/config/json_ex.h"

#include "engine/text/strings.h"
#include "framework/text/string_extensions.h"

namespace framework {
namespace {

constexpr std::string_view kNameSeparator = " : ";
constexpr std::string_view kIndentation = "\t ";
/// Reading and destroying a tree recurse, so its depth must be bounded.
constexpr size_t kMaxConfigDepth = 64;

/// The next line that holds something, without its trailing commas and blanks; empty at the end.
std::string_view TakeLine(std::string_view& document) {
    std::string_view line;
    while (line.empty() && !document.empty()) {
        line = document.substr(0, document.find_first_of("\r\n"));
        document.remove_prefix(std::min(document.size(), line.size() + 1));
        line = line.substr(0, line.find_last_not_of(",\t ") + 1);
    }
    return line;
}

struct ItemLine {
    std::optional<std::string_view> Name;
    std::string_view ValueText;

    bool Closes() const { return !Name && (ValueText == "}" || ValueText == "]"); }
};

ItemLine SplitItemLine(std::string_view line) {
    // A quoted text runs to the end of the line, whatever separators it holds.
    const std::string_view bare = TrimView(line, kIndentation);
    if (bare.starts_with('"')) return {.ValueText = bare};
    if (const size_t separator = line.find(kNameSeparator); separator != std::string_view::npos) {
        const std::string_view rest = line.substr(separator + kNameSeparator.size());
        if (rest.starts_with('"')) return {TrimView(line.substr(0, separator), kIndentation), rest};
    }

    const auto pieces = StringExtensions::SplitSkippingEmpty(line, kNameSeparator);
    const std::string_view first = TrimView(pieces.at(0), kIndentation);
    return pieces.size() == 2 ? ItemLine{first, pieces[1]} : ItemLine{.ValueText = first};
}

}  // namespace

std::string JsonEx::Serialize(const Config& config) {
    std::string document;
    WriteConfigItem(config.FirstObject(), document, 0);
    return document;
}

void JsonEx::WriteConfigItem(const ConfigItem& item, std::string& document, size_t depth) {
    document.append(depth, '\t');
    if (!item.Parent() || !item.Parent()->As<CollectionValue>()) document.append(item.Name()).append(kNameSeparator);

    if (const auto* simple = item.As<SimpleValue>()) {
        _data.Clear();
        WriteValueText(_data, *simple);
        document += _data.Value();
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
    auto root = ReadConfigItem(content, 0);
    config.SetFirstObject(root ? std::move(root) : std::make_unique<ConfigItem>());
}

std::unique_ptr<ConfigItem> JsonEx::ReadConfigItem(std::string_view& document, size_t depth) {
    if (depth > kMaxConfigDepth) throw ConfigSerializerException("The configuration text is nested too deep");
    const std::string_view text = TakeLine(document);
    if (text.empty()) return nullptr;
    const ItemLine line = SplitItemLine(text);
    if (line.Closes()) return nullptr;

    auto item = std::make_unique<ConfigItem>();
    if (line.ValueText == "{") {
        while (auto child = ReadConfigItem(document, depth + 1)) {
            const std::string name = child->Name();
            item->Set(name, std::move(child));
        }
    } else if (line.ValueText == "[") {
        while (auto child = ReadConfigItem(document, depth + 1)) item->AddNext(std::move(child));
    } else if (auto value = ReadValueText(TrimView(line.ValueText))) {
        item = ConfigItem::Of(std::move(*value));
    }
    item->SetName(line.Name.value_or(""));
    return item;
}

}  // namespace framework
