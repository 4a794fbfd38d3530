// The fast configuration reader and the tree read the same text alike: both refuse it or both take it, and then every
// value of the tree reads the same through the reader, member by member, and a record reads the same through both.

#include <bit>
#include <cstdio>
#include <cstdlib>

#include "framework/config/config.h"
#include "framework/config/config_serializer.h"
#include "framework/config/config_text_reader.h"
#include "framework/log/debug.h"
#include "support/framework/sample_record.h"

namespace framework {
namespace {

[[noreturn]] void Differ(std::string_view what, std::string_view name) {
    std::fprintf(stderr, "The reader and the tree differ: %.*s at \"%.*s\"\n", static_cast<int>(what.size()),
                 what.data(), static_cast<int>(name.size()), name.data());
    std::abort();
}

template <class T>
bool Same(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, float>) {
        return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);  // NaN too
    } else {
        return a == b;
    }
}

/// A field of that type, as a record reads it.
template <class T>
T Get(ISerializer& in, std::string_view name) {
    // clang-format off
    if constexpr (std::is_same_v<T, bool>) return in.GetBoolean(name);
    else if constexpr (std::is_same_v<T, uint8_t>) return in.GetByte(name);
    else if constexpr (std::is_same_v<T, int8_t>) return in.GetSByte(name);
    else if constexpr (std::is_same_v<T, int16_t>) return in.GetInt16(name);
    else if constexpr (std::is_same_v<T, uint16_t>) return in.GetUInt16(name);
    else if constexpr (std::is_same_v<T, int32_t>) return in.GetInt32(name);
    else if constexpr (std::is_same_v<T, uint32_t>) return in.GetUInt32(name);
    else if constexpr (std::is_same_v<T, int64_t>) return in.GetInt64(name);
    else if constexpr (std::is_same_v<T, uint64_t>) return in.GetUInt64(name);
    else if constexpr (std::is_same_v<T, float>) return in.GetSingle(name);
    else return in.GetDateTime(name);
    // clang-format on
}

/// Compares the members of an object of the tree with what the reader, standing in the same item, gives.
void Compare(ConfigItem& item, ConfigTextReader& reader, bool inArray) {
    if (!item.AsObject()) return;
    for (ConfigItem* member : item.Children()) {
        const std::string& name = member->Name();
        if (!reader.Has(name)) Differ("a member that the reader lacks", name);
        if (const SimpleValue<>* simple = member->AsSimple()) {
            std::visit(
                [&]<class T>(const T& value) {
                    if constexpr (std::is_same_v<T, std::string>) {
                        if (reader.GetString(name) != value) Differ("a text", name);
                    } else if constexpr (std::is_same_v<T, DateTime> || std::is_same_v<T, bool> ||
                                         (std::is_arithmetic_v<T> && !std::is_same_v<T, double>)) {
                        if (!Same(Get<T>(reader, name), value)) Differ("a value", name);
                    }
                },
                simple->ToElement());
        } else if (member->AsObject()) {
            reader.StartObject(name);
            Compare(*member, reader, inArray);
            reader.EndObject();
        } else if (member->AsCollection() && !inArray) {
            // An array inside an entry of another would end the outer one: both forms allow one at a time.
            reader.StartArray(name);
            for (ConfigItem* element : member->Children()) {
                reader.StartArrayEntry();
                Compare(*element, reader, true);
            }
            reader.EndArray();
        }
    }
}

std::optional<SampleRecord> Loaded(ISerializer& in) {
    SampleRecord record;
    try {
        record.Load(in);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return record;
}

}  // namespace
}  // namespace framework

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace framework;
    Debug::UseSettings({});
    const std::span<const uint8_t> body(data, size);
    ConfigTextReader reader;
    ConfigSerializer tree;
    bool readerRefused = false;
    bool treeRefused = false;
    try {
        reader.Read(body);
    } catch (const std::exception&) {
        readerRefused = true;
    }
    try {
        tree.Read(body);
    } catch (const std::exception&) {
        treeRefused = true;
    }
    if (readerRefused != treeRefused) Differ(readerRefused ? "only the reader refused" : "only the tree refused", "");
    if (readerRefused) return 0;
    try {
        Compare(tree.Document().FirstObject(), reader, false);
    } catch (const std::exception& error) {
        Differ(error.what(), "a walk");
    }

    ConfigTextReader again;
    again.Read(body);
    if (Loaded(again) != Loaded(tree)) Differ("a record", "");
    return 0;
}
