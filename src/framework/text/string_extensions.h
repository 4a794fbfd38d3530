#pragma once

#include "framework/layer.h"

namespace framework {

/// Small operations on texts.
struct StringExtensions {
    /// `IndexNames[7]` is "7": the field names of the elements of saved arrays, "0" to "511".
    struct IndexNameTable {
        static constexpr int kCount = 512;
        const std::string& operator[](size_t index) const;
    };
    static constexpr IndexNameTable IndexNames{};

    static bool IsNullOrEmpty(std::optional<std::string_view> text) { return !text || text->empty(); }
    static std::string ToBase64(std::optional<std::string_view> text);
    /// Splits at a separator of any length. The pieces point into `text`.
    static std::vector<std::string_view> SplitSkippingEmpty(std::string_view text, std::string_view separator);
};

/// Texts that are built once for each group and key, such as the metric names of message types.
struct StringManager {
    using Creator = std::function<std::string(std::string_view group, int key)>;

    static const std::string& Get(std::string_view group, int key, const Creator& creator);
};

/// Numbers as codes of 0-9 and A-Z that a player can type.
struct Base36 {
    /// 0 is the empty text.
    static std::string Encode(uint32_t input);
    /// Ignores case. A foreign character counts as -1, and a number beyond 32 bits keeps its low 32 bits.
    static uint32_t Decode(std::string_view value);
};

/// Tab-separated text, with no quoting or trimming.
struct TSV {
    /// Empty lines are dropped; empty fields stay.
    static std::vector<std::vector<std::string>> Parse(std::string_view input, std::string_view lineBreak);
};

}  // namespace framework
