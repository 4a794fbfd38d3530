#pragma once

#include "engine/basics.h"

namespace engine {

inline constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

/// Without the leading and trailing `characters`. The view points into `text`.
std::string_view TrimView(std::string_view text, std::string_view characters = kWhiteSpace);
std::string Trim(std::string_view text, std::string_view characters = kWhiteSpace);
std::string TrimStart(std::string_view text, std::string_view characters = kWhiteSpace);
std::string TrimEnd(std::string_view text, std::string_view characters = kWhiteSpace);
/// Empty, or nothing but white space.
bool IsBlank(std::string_view text);

enum class ESplit : uint8_t { KeepEmpty, SkipEmpty };

/// The pieces between separators. An empty text is one empty piece.
std::vector<std::string> Split(std::string_view text, char separator, ESplit empties = ESplit::KeepEmpty);
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators,
                                  ESplit empties = ESplit::KeepEmpty);
/// Lines end with LF or CR LF; an ending after the last line adds none.
std::vector<std::string> SplitLines(std::string_view text);
std::string Join(std::string_view separator, std::span<const std::string> pieces);

bool Contains(std::string_view text, std::string_view part);
/// Replaces every occurrence.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
/// Widths count characters, not bytes.
std::string PadLeft(std::string_view text, size_t width, char fill = ' ');
std::string PadRight(std::string_view text, size_t width, char fill = ' ');

/// Letter case of the Latin and Cyrillic alphabets, the same in every language.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// The same memory, seen as bytes or as text.
std::span<const uint8_t> AsBytes(std::string_view text);
std::string_view AsText(std::span<const uint8_t> bytes);

/// Two lower-case digits per byte.
std::string ToHex(std::span<const uint8_t> bytes);
std::optional<Bytes> FromHex(std::string_view text);
/// Percent-encodes all but letters, digits and "-._~".
std::string UrlEncode(std::string_view text);

}  // namespace engine
