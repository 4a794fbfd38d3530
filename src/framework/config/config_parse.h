#pragma once

#include "framework/config/config_lines.h"
#include "framework/config/simple_value.h"

namespace framework::ConfigLines {

/// The one reading of the configuration text, for every form that keeps what it reads. It reads the first item of
/// the document; lines after its end are not read, and the end of the text closes what is open. A builder gives:
///
///     using Handle = ...;                                      // an item it made
///     Handle Simple(std::string_view name, std::string_view valueText);  // a line of a value, "null" too
///     Handle Open(std::string_view name, bool isObject);      // a line of "{" or "["
///     void Close(Handle container, bool isObject, std::span<const Handle> children);  // its children, in order;
///                                                              // when it throws, it has dropped them and the
///                                                              container
///     void Drop(Handle item);                                  // when the text throws
///
/// Nothing when the text holds no item, or starts with a closing line. Throws for a text that cannot be read, after
/// dropping every item made. `document` is left at the line after the last one read.
template <class Builder>
std::optional<typename Builder::Handle> ReadItems(std::string_view& document, Builder& builder) {
    using Handle = typename Builder::Handle;
    // An object or a collection whose closing line has not come yet. Its children wait in `pending`, above those of
    // the items around it, so that it takes them all at once.
    struct Open {
        Handle Item;
        bool IsObject;
        size_t First;
    };
    thread_local std::vector<Open> open;
    thread_local std::vector<Handle> pending;
    open.clear();
    pending.clear();
    std::optional<Handle> root;
    // A whole item goes to the container that is open, or is the document.
    const auto finish = [&](Handle item) {
        if (open.empty()) {
            root = item;
        } else {
            pending.push_back(item);
        }
    };
    const auto close = [&] {
        const Open container = open.back();
        open.pop_back();
        try {
            builder.Close(container.Item, container.IsObject,
                          std::span<const Handle>(pending).subspan(container.First));
        } catch (...) {
            pending.resize(container.First);
            throw;
        }
        pending.resize(container.First);
        finish(container.Item);
    };

    try {
        while (!root) {
            // A deeper text would overflow the stack of the walks that write a tree and give it back to its pools.
            if (open.size() > kMaxDepth) throw ConfigSerializerException("The configuration text is nested too deep");
            const std::string_view text = TakeLine(document);
            if (text.empty()) {
                while (!open.empty()) close();
                break;
            }
            const ItemLine line = SplitItemLine(text);
            if (line.Closes()) {
                if (open.empty()) break;
                close();
                continue;
            }
            const bool isObject = line.ValueText == "{";
            const std::string_view name = line.Name.value_or("");
            if (isObject || line.ValueText == "[") {
                open.push_back({builder.Open(name, isObject), isObject, pending.size()});
            } else {
                finish(builder.Simple(name, line.ValueText));
            }
        }
    } catch (...) {
        for (const Open& container : open) builder.Drop(container.Item);
        for (const Handle item : pending) builder.Drop(item);
        open.clear();
        pending.clear();
        throw;
    }
    return root;
}

}  // namespace framework::ConfigLines
