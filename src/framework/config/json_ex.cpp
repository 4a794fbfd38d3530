#include "framework/config/json_ex.h"

#include <array>
#include <cstring>

#include "engine/text/strings.h"
#include "framework/text/string_free.h"

namespace framework {
namespace {

constexpr std::string_view kNameSeparator = " : ";
/// Destroying a tree recurses, so its depth must be bounded.
constexpr size_t kMaxConfigDepth = 64;
constexpr int kValueCapacity = 10'000;

/// Where a value's text is made: one a thread, as making room for it costs more than most files' values.
StringFree& ValueText() {
    thread_local StringFree text(kValueCapacity);
    return text;
}

bool IsIndentation(char c) {
    return c == '\t' || c == ' ';
}

/// Without the tabs and blanks at either end.
std::string_view TrimIndentation(std::string_view text) {
    while (!text.empty() && IsIndentation(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsIndentation(text.back())) text.remove_suffix(1);
    return text;
}

/// The length of the first line: one search for each line end, where a test of every byte against both costs more.
size_t LineLength(std::string_view text) {
    const auto* newline = static_cast<const char*>(std::memchr(text.data(), '\n', text.size()));
    const size_t length = newline ? static_cast<size_t>(newline - text.data()) : text.size();
    const auto* carriage = static_cast<const char*>(std::memchr(text.data(), '\r', length));
    return carriage ? static_cast<size_t>(carriage - text.data()) : length;
}

/// The next line that holds something, without its trailing commas and blanks; empty at the end.
std::string_view TakeLine(std::string_view& document) {
    std::string_view line;
    while (line.empty() && !document.empty()) {
        const size_t length = LineLength(document);
        const char* const start = document.data();
        document.remove_prefix(std::min(document.size(), length + 1));
        size_t kept = length;
        while (kept > 0 && (IsIndentation(start[kept - 1]) || start[kept - 1] == ',')) --kept;
        line = {start, kept};
    }
    return line;
}

struct ItemLine {
    std::optional<std::string_view> Name;
    std::string_view ValueText;

    bool Closes() const { return !Name && (ValueText == "}" || ValueText == "]"); }
};

ItemLine SplitItemLine(std::string_view line) {
    size_t indentation = 0;
    while (indentation < line.size() && IsIndentation(line.data()[indentation])) ++indentation;
    const std::string_view bare = line.substr(indentation);  // its end is trimmed already
    // A quoted text runs to the end of the line, whatever separators it holds.
    if (bare.starts_with('"')) return {.ValueText = bare};
    // A separator cannot start before the blank that ends the indentation.
    const size_t separator = line.find(kNameSeparator, indentation == 0 ? 0 : indentation - 1);
    if (separator == std::string_view::npos) return {.ValueText = bare};
    const std::string_view afterName = line.substr(separator + kNameSeparator.size());
    const std::string_view name = line.substr(0, separator);
    if (afterName.starts_with('"')) return {TrimIndentation(name), afterName};

    // The pieces between separators, empty ones left out: a name and a value, or else the first piece as the value.
    std::array<std::string_view, 3> pieces;
    size_t count = 0;
    const auto take = [&](std::string_view piece) {
        if (!piece.empty()) pieces.at(count++) = piece;
    };
    take(name);
    for (std::string_view rest = afterName; !rest.empty() && count < pieces.size();) {
        const std::string_view piece = rest.substr(0, rest.find(kNameSeparator));
        take(piece);
        rest.remove_prefix(std::min(rest.size(), piece.size() + kNameSeparator.size()));
    }
    if (count == 0) throw ConfigSerializerException("A configuration line holds only separators");
    const std::string_view first = TrimIndentation(pieces[0]);
    return count == 2 ? ItemLine{first, pieces[1]} : ItemLine{.ValueText = first};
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
        StringFree& text = ValueText();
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
        if (open.size() > kMaxConfigDepth) throw ConfigSerializerException("The configuration text is nested too deep");
        const std::string_view text = TakeLine(document);
        if (text.empty()) {
            if (open.empty()) return nullptr;
            while (!open.empty()) close();
            break;
        }
        const ItemLine line = SplitItemLine(text);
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
