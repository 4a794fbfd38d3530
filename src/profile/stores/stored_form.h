#pragma once

// What the stored forms of all stores share.

#include "framework/serialization/serializer.h"
#include "framework/text/string_extensions.h"
#include "profile/layer.h"

namespace profile {

inline constexpr uint16_t kProfileVersion = 21140;

/// A store always writes the current version, and remembers the one that it read.
inline void VersionField(const Saving<ISerializer>& io, std::string_view name, uint16_t) {
    io.Field(name, kProfileVersion);
}
inline void VersionField(const Loading<ISerializer>& io, std::string_view name, uint16_t& version) {
    io.Field(name, version);
}

/// The slots of a fixed array as an object with the members "0", "1" and so on.
void IndexedFields(auto io, std::string_view name, auto& slots) {
    io.Object(name, [&] {
        size_t index = 0;
        for (auto& slot : slots) io.Field(StringExtensions::IndexNames[index++], slot);
    });
}

/// A sparse table: its count as a byte and, unless that is 0, an array with the entries that `keep` picks by index.
void SaveSparse(ISerializer& out, std::string_view countName, std::string_view name, int size, const auto& keep,
                const auto& saveEntry) {
    std::vector<uint8_t> kept;
    for (int index = 0; index < size; ++index) {
        if (keep(index)) kept.push_back(static_cast<uint8_t>(index));
    }
    out.SetByte(countName, static_cast<uint8_t>(kept.size()));
    if (!kept.empty()) Saving(out).Array(name, kept, saveEntry);
}

/// Reads an array of that many entries; an empty one is not stored at all.
void LoadEntries(ISerializer& in, std::string_view name, int count, const auto& loadEntry) {
    if (count == 0) return;
    in.StartArray(name);
    for (; count > 0; --count) {
        in.StartArrayEntry();
        loadEntry();
    }
    in.EndArray();
}

/// Base of a record that can be made straight from its stored form.
template <class Record>
struct Loadable {  // NOLINT(bugprone-crtp-constructor-accessibility): records are made from brace lists
    static Record CreateAndLoad(ISerializer& in) {
        Record record;
        record.Load(in);
        return record;
    }
    bool operator==(const Loadable&) const = default;
};

}  // namespace profile
