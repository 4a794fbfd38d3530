#include "framework/serialization/json_serializer.h"

#include <bit>
#include <charconv>
#include <cstring>

#include <nlohmann/json.hpp>
#include <utf8.h>

#include "engine/math/math.h"
#include "engine/text/parse.h"
#include "engine/text/strings.h"
#include "framework/log/debug.h"
#include "framework/serialization/serializer_kinds.h"

namespace framework {
namespace {

using Json = nlohmann::ordered_json;

/// Copying and printing a tree recurse, so its depth must be bounded.
constexpr int kMaxJsonDepth = 64;
constexpr int kJsonIndent = 2;

/// Where the printer of a body writes: the room after the message's header. A text that does not fit throws.
class BodyOutput final : public nlohmann::detail::output_adapter_protocol<char> {
public:
    void Start(std::span<uint8_t> room) {
        _room = room;
        _length = 0;
    }
    void write_character(char c) override {
        Reserve(1);
        _room[_length++] = static_cast<uint8_t>(c);
    }
    void write_characters(const char* s, std::size_t length) override {
        Reserve(length);
        std::memcpy(_room.data() + _length, s, length);
        _length += length;
    }
    /// The length, with zeros up to a multiple of 4 when aligned.
    int End(bool align) {
        constexpr size_t kBoundary = 4;
        const size_t size = align ? (_length + kBoundary - 1) / kBoundary * kBoundary : _length;
        Reserve(size - _length);
        std::fill(_room.begin() + static_cast<ptrdiff_t>(_length), _room.begin() + static_cast<ptrdiff_t>(size), 0);
        return static_cast<int>(size);
    }

private:
    void Reserve(size_t more) {
        if (_room.size() - _length < more) {
            throw SerializationError(Format("The text does not fit into {0} bytes", _room.size()));
        }
    }

    std::span<uint8_t> _room;
    size_t _length = 0;
};

/// Builds the tree as the library's own reader does, and refuses a text nested too deep: a value inside more than
/// the most containers. The library's reader with a callback pays for a call at every token; this counts. Its own
/// tree builder also costs the square of an object's members, for the records of hundreds that battles report: it
/// searches all earlier members for each new name, and as an object grows it copies each member's whole tree, as a
/// member's name cannot move. Here the members of an open object wait, movable, until it closes, and a large one
/// keeps a table of its names.
class BoundedReader {
public:
    /// A quiet reader answers false where the other throws.
    BoundedReader(Json& root, bool isQuiet) : _root(root), _isQuiet(isQuiet) {}

    bool start_object(std::size_t) { return Enter(true); }
    bool start_array(std::size_t) { return Enter(false); }
    bool end_object() {
        Open& open = _open.back();
        Json object(Json::value_t::object);
        Json::object_t::Container& members = object.get_ref<Json::object_t&>();
        members.reserve(_members.size() - open.First);
        for (auto& [name, value] : std::span(_members).subspan(open.First))
            members.emplace_back(std::move(name), std::move(value));
        _members.resize(open.First);
        return Close(std::move(object));
    }
    bool end_array() { return Close(Json(std::move(_open.back().Elements))); }
    bool key(Json::string_t& name) {
        if (!IsWithin()) return false;
        _member = MemberNamed(name);
        return true;
    }
    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(Json::number_integer_t value) { return Put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(value); }
    bool string(Json::string_t& value) { return Put(value); }
    bool binary(Json::binary_t& value) { return Put(std::move(value)); }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        if (_isQuiet) return false;
        throw error;
    }

private:
    /// Members of an object below which a search is cheaper than a table.
    static constexpr size_t kIndexedFrom = 16;

    /// A container still open. An object's members are those of `_members` from `First` on; a large one has a
    /// table, by the hash of a name, of each member's position among them plus one, zero where none is: at least
    /// twice as long as the members, and a power of two.
    struct Open {
        bool IsObject = false;
        size_t First = 0;
        size_t Member = 0;  // the member of the object around that this container is the value of
        Json::array_t Elements;
        std::vector<uint32_t> Slots;
    };

    bool IsWithin() const {
        if (std::ssize(_open) <= kMaxJsonDepth) return true;
        if (_isQuiet) return false;
        throw SerializationError("The JSON text is nested too deep");
    }
    bool Enter(bool isObject) {
        if (!IsWithin()) return false;
        _open.push_back(
            {.IsObject = isObject, .First = _members.size(), .Member = _member, .Elements = {}, .Slots = {}});
        return true;
    }
    bool Close(Json value) {
        _member = _open.back().Member;
        _open.pop_back();
        Place(std::move(value));
        return true;
    }

    /// Into the root, the open array, or the member whose name came last.
    void Place(Json value) {
        if (_open.empty()) {
            _root = std::move(value);
        } else if (Open& open = _open.back(); open.IsObject) {
            _members[_member].second = std::move(value);
        } else {
            open.Elements.push_back(std::move(value));
        }
    }
    template <class T>
    bool Put(T&& value) {
        if (!IsWithin()) return false;
        Place(Json(std::forward<T>(value)));
        return true;
    }

    /// The position among `_members`. A name that comes again names the member that it named first, whose value the
    /// new one replaces, as in the library's own tree.
    size_t MemberNamed(const std::string& name) {
        Open& open = _open.back();
        const auto members = std::span(_members).subspan(open.First);
        if (open.Slots.empty()) {
            const auto found = std::ranges::find(members, name, &Member::first);
            if (found != members.end()) return open.First + static_cast<size_t>(found - members.begin());
        } else if (const uint32_t at = open.Slots[SlotOf(open, name)]; at != 0) {
            return open.First + at - 1;
        }
        _members.emplace_back(name, Json());
        Index(open);
        return _members.size() - 1;
    }

    size_t SlotOf(const Open& open, std::string_view name) const {
        const size_t mask = open.Slots.size() - 1;
        size_t slot = std::hash<std::string_view>()(name) & mask;
        while (open.Slots[slot] != 0 && _members[open.First + open.Slots[slot] - 1].first != name)
            slot = (slot + 1) & mask;
        return slot;
    }
    /// After a member was added at the end.
    void Index(Open& open) const {
        const size_t count = _members.size() - open.First;
        if (count < kIndexedFrom) return;
        if (count * 2 <= open.Slots.size()) {
            open.Slots[SlotOf(open, _members.back().first)] = static_cast<uint32_t>(count);
            return;
        }
        open.Slots.assign(std::bit_ceil(count * 4), 0);
        for (size_t i = 0; i < count; ++i)
            open.Slots[SlotOf(open, _members[open.First + i].first)] = static_cast<uint32_t>(i + 1);
    }

    using Member = std::pair<std::string, Json>;

    Json& _root;
    bool _isQuiet;
    std::vector<Open> _open;
    std::vector<Member> _members;  // of the open objects, outer ones first
    size_t _member = 0;
};

/// Reads the common forms of JSON text, which need none of the library's care: numbers whose value does not depend on
/// how they are read, containers nested a little and no name twice in one object. It makes the same tree of them as
/// the library's reader, at a fraction of the cost, and gives up on anything else, which the library's reader then
/// reads, or refuses with its own complaint: this one refuses nothing.
class PlainReader {
public:
    explicit PlainReader(std::string_view text) : _at(text.data()), _end(text.data() + text.size()) {}

    std::optional<Json> Read() {
        Json value;
        if (!Value(value, 0)) return std::nullopt;
        SkipBlanks();
        if (_at != _end) return std::nullopt;
        return value;
    }

private:
    using Member = std::pair<std::string, Json>;

    static constexpr int kMostDepth = 16;         // well below the bound that the library's reader is given here
    static constexpr ptrdiff_t kMostDigits = 18;  // of an integer that fits either kind of integer
    /// Members of an object below which comparing each pair is cheaper than a table.
    static constexpr size_t kHashedFrom = 16;

    bool IsAt(char c) const { return _at != _end && *_at == c; }
    void SkipBlanks() {
        while (_at != _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t')) ++_at;
    }

    bool Value(Json& value, int depth) {
        SkipBlanks();
        if (_at == _end) return false;
        switch (*_at) {
            case '{': return depth < kMostDepth && Object(value, depth + 1);
            case '[': return depth < kMostDepth && Array(value, depth + 1);
            case '"': {
                std::string text;
                if (!Text(text)) return false;
                value = std::move(text);
                return true;
            }
            case 't': return Word("true", true, value);
            case 'f': return Word("false", false, value);
            case 'n': return Word("null", nullptr, value);
            default: return Number(value);
        }
    }

    bool Object(Json& value, int depth) {
        ++_at;
        const size_t first = _members.size();
        SkipBlanks();
        if (!IsAt('}')) {
            while (true) {
                SkipBlanks();
                std::string name;
                if (!IsAt('"') || !Text(name)) return false;
                SkipBlanks();
                if (!IsAt(':')) return false;
                ++_at;
                Json member;
                if (!Value(member, depth)) return false;
                _members.emplace_back(std::move(name), std::move(member));
                SkipBlanks();
                if (!IsAt(',')) break;
                ++_at;
            }
            if (!IsAt('}')) return false;
        }
        ++_at;
        const auto members = std::span(_members).subspan(first);
        if (HasNameTwice(members)) return false;
        value = Json(Json::value_t::object);
        Json::object_t::Container& object = value.get_ref<Json::object_t&>();
        object.reserve(members.size());
        for (auto& [name, member] : members) object.emplace_back(std::move(name), std::move(member));
        _members.resize(first);
        return true;
    }

    bool Array(Json& value, int depth) {
        ++_at;
        Json::array_t elements;
        SkipBlanks();
        if (!IsAt(']')) {
            while (true) {
                Json element;
                if (!Value(element, depth)) return false;
                elements.push_back(std::move(element));
                SkipBlanks();
                if (!IsAt(',')) break;
                ++_at;
            }
            if (!IsAt(']')) return false;
        }
        ++_at;
        value = Json(std::move(elements));
        return true;
    }

    /// From the opening quote; as the library reads a text, with its escapes and its checks of UTF-8.
    bool Text(std::string& text) {
        const char* start = ++_at;
        while (_at != _end && *_at != '"' && *_at != '\\' && IsPlain(*_at)) ++_at;
        text.assign(start, _at);
        while (_at != _end) {
            const auto c = static_cast<unsigned char>(*_at);
            if (c == '"') {
                ++_at;
                return true;
            }
            if (c == '\\') {
                if (!Escape(text)) return false;
            } else if (IsPlain(*_at)) {
                text += *_at++;
            } else if (!Utf8(text)) {
                return false;
            }
        }
        return false;
    }
    /// Printable ASCII: no control character, and nothing beyond.
    static bool IsPlain(char c) {
        constexpr unsigned char kFirstPrintable = 0x20;
        constexpr unsigned char kFirstBeyondAscii = 0x80;
        const auto byte = static_cast<unsigned char>(c);
        return byte >= kFirstPrintable && byte < kFirstBeyondAscii;
    }

    bool Escape(std::string& text) {
        if (_end - _at < 2) return false;
        const char kind = _at[1];
        _at += 2;
        switch (kind) {
            case '"':
            case '\\':
            case '/': text += kind; return true;
            case 'b': text += '\b'; return true;
            case 'f': text += '\f'; return true;
            case 'n': text += '\n'; return true;
            case 'r': text += '\r'; return true;
            case 't': text += '\t'; return true;
            case 'u': break;
            default: return false;
        }
        constexpr char32_t kFirstHigh = 0xD800, kFirstLow = 0xDC00, kLastLow = 0xDFFF, kFirstPaired = 0x10000;
        constexpr int kPairShift = 10;
        std::optional<char32_t> code = Hex4();
        if (!code || (*code >= kFirstLow && *code <= kLastLow)) return false;
        if (*code >= kFirstHigh && *code < kFirstLow) {
            // A high surrogate stands only before a low one.
            if (_end - _at < 2 || _at[0] != '\\' || _at[1] != 'u') return false;
            _at += 2;
            const std::optional<char32_t> low = Hex4();
            if (!low || *low < kFirstLow || *low > kLastLow) return false;
            code = kFirstPaired + ((*code - kFirstHigh) << kPairShift) + (*low - kFirstLow);
        }
        utf8::append(*code, std::back_inserter(text));
        return true;
    }
    std::optional<char32_t> Hex4() {
        constexpr ptrdiff_t kDigits = 4;
        constexpr int kBase = 16;
        if (_end - _at < kDigits) return std::nullopt;
        char32_t code = 0;
        for (const char c : std::string_view(_at, kDigits)) {
            int digit = 0;
            if (c >= '0' && c <= '9') {
                digit = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                digit = c - 'A' + 10;
            } else {
                return std::nullopt;
            }
            code = code * kBase + static_cast<char32_t>(digit);
        }
        _at += kDigits;
        return code;
    }
    /// One character beyond ASCII, in the shortest form that stands for it, and no surrogate.
    bool Utf8(std::string& text) {
        const auto lead = static_cast<unsigned char>(*_at);
        unsigned char low = 0x80, high = 0xBF;  // of the byte after the lead
        ptrdiff_t following = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            following = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            following = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            following = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (_end - _at <= following) return false;
        for (ptrdiff_t i = 1; i <= following; ++i) {
            const auto byte = static_cast<unsigned char>(_at[i]);
            if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) return false;
        }
        text.append(_at, static_cast<size_t>(following + 1));
        _at += following + 1;
        return true;
    }

    bool Word(std::string_view word, auto meaning, Json& value) {
        if (_end - _at < std::ssize(word) || std::string_view(_at, word.size()) != word) return false;
        _at += word.size();
        value = meaning;
        return true;
    }

    /// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?, whatever follows it.
    bool Number(Json& value) {
        const char* start = _at;
        const bool isNegative = IsAt('-');
        if (isNegative) ++_at;
        const char* digits = _at;
        if (IsAt('0')) {
            ++_at;
        } else if (!SkipDigits()) {
            return false;
        }
        const ptrdiff_t integerDigits = _at - digits;
        bool isInteger = true;
        if (IsAt('.')) {
            ++_at;
            if (!SkipDigits()) return false;
            isInteger = false;
        }
        if (IsAt('e') || IsAt('E')) {
            ++_at;
            if (IsAt('+') || IsAt('-')) ++_at;
            if (!SkipDigits()) return false;
            isInteger = false;
        }
        if (!isInteger) {
            double number = 0;
            // Rounded to the nearest, as the library's reader rounds; one beyond the range is left to it.
            const auto [end, error] = std::from_chars(start, _at, number);
            if (error != std::errc() || end != _at || !std::isfinite(number)) return false;
            value = number;
            return true;
        }
        if (integerDigits > kMostDigits) return false;
        int64_t magnitude = 0;
        std::from_chars(digits, _at, magnitude);
        if (isNegative) {
            value = -magnitude;
        } else {
            value = static_cast<uint64_t>(magnitude);
        }
        return true;
    }
    bool SkipDigits() {
        const char* start = _at;
        while (_at != _end && *_at >= '0' && *_at <= '9') ++_at;
        return _at != start;
    }

    bool HasNameTwice(std::span<const Member> members) {
        if (members.size() < kHashedFrom) {
            for (size_t i = 0; i < members.size(); ++i) {
                for (size_t j = i + 1; j < members.size(); ++j) {
                    if (members[i].first == members[j].first) return true;
                }
            }
            return false;
        }
        // By the hash of a name, each member's position plus one; zero where none is.
        _slots.assign(std::bit_ceil(members.size() * 2), 0);
        const size_t mask = _slots.size() - 1;
        for (size_t i = 0; i < members.size(); ++i) {
            size_t slot = std::hash<std::string_view>()(members[i].first) & mask;
            for (; _slots[slot] != 0; slot = (slot + 1) & mask) {
                if (members[_slots[slot] - 1].first == members[i].first) return true;
            }
            _slots[slot] = static_cast<uint32_t>(i + 1);
        }
        return false;
    }

    const char* _at;
    const char* _end;
    std::vector<Member> _members;  // of the open objects, outer ones first
    std::vector<uint32_t> _slots;
};

[[noreturn]] void ThrowWrongType(std::string_view field, std::string_view expected) {
    throw SerializationError(Format("The JSON member \"{0}\" is not {1}", field, expected));
}

/// The double that prints as the float's shortest text: 0.1, not 0.10000000149011612.
double ShortestDouble(float value) {
    std::array<char, 32> text;
    const char* end = std::to_chars(text.begin(), text.end(), value).ptr;
    double shortest = 0;
    std::from_chars(text.data(), end, shortest);
    return static_cast<float>(shortest) == value ? shortest : value;
}

template <class T>
std::optional<T> TryFit(auto value) {
    return std::in_range<T>(value) ? std::optional(static_cast<T>(value)) : std::nullopt;
}

template <class T>
std::optional<T> TryInteger(const Json& value) {
    if (value.is_number_unsigned()) return TryFit<T>(value.get<uint64_t>());
    if (value.is_number_integer()) return TryFit<T>(value.get<int64_t>());
    if (value.is_string()) return TryParse<T>(value.get_ref<const std::string&>());
    if (!value.is_number_float() || std::abs(value.get<double>()) >= 0x1p63) return std::nullopt;
    return TryFit<T>(Truncate<int64_t>(RoundHalfEven(value.get<double>())));
}

}  // namespace

std::string JsonSerializer::MaskSecrets(std::string_view json) {
    static constexpr std::array<std::string_view, 4> kSecrets = {"joinkey", "sessionkey", "installid", "appkey"};
    constexpr std::string_view kMask = "***";
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    // The end of the text that starts at the quote at `from`, past its closing quote.
    const auto textEnd = [&](size_t from) {
        size_t at = from + 1;
        while (at < json.size() && json[at] != '"') at += json[at] == '\\' ? 2 : 1;
        return std::min(at + 1, json.size());
    };
    std::string masked;
    masked.reserve(json.size());
    for (size_t at = 0; at < json.size();) {
        if (json[at] != '"') {
            masked += json[at++];
            continue;
        }
        const size_t end = textEnd(at);
        const std::string_view text = json.substr(at, end - at);
        masked += text;
        at = end;
        if (text.size() < 2 || std::ranges::find(kSecrets, ToLower(text.substr(1, text.size() - 2))) == kSecrets.end())
            continue;
        // A member's name: the colon and the value follow.
        size_t value = at;
        while (value < json.size() && isBlank(json[value])) ++value;
        if (value >= json.size() || json[value] != ':') continue;
        ++value;
        while (value < json.size() && isBlank(json[value])) ++value;
        if (value >= json.size() || json[value] != '"') continue;
        masked.append(json.substr(at, value - at)).append("\"").append(kMask).append("\"");
        at = textEnd(value);
    }
    return masked;
}

JsonSerializer::JsonSerializer() : JsonSerializer(Json::object()) {}

JsonSerializer::JsonSerializer(Json object) : _data(std::make_unique<Json>()) {
    ReadJson(std::move(object));
}

JsonSerializer::~JsonSerializer() = default;

Json JsonSerializer::Parse(std::string_view text) {
    if (std::optional<Json> plain = PlainReader(text).Read()) return std::move(*plain);
    try {
        Json parsed;
        BoundedReader reader(parsed, false);
        Json::sax_parse(text, &reader);
        return parsed;
    } catch (const Json::exception& error) {
        throw SerializationError(error.what());
    }
}

std::optional<Json> JsonSerializer::ParseQuietly(std::string_view text) {
    if (std::optional<Json> plain = PlainReader(text).Read()) return plain;
    Json parsed;
    BoundedReader reader(parsed, true);
    if (!Json::sax_parse(text, &reader)) return std::nullopt;
    return parsed;
}

void JsonSerializer::Read(std::span<const uint8_t> data) {
    if (data.empty()) return StartMessage();
    const std::string_view text = ReadTextBody(data);
    // The body may carry a player's keys, which no log holds.
    if (Debug::IsOn(Modules::Undefined, LogType::Trace)) Debug::Log("[Json] {0}:\n{1}", data.size(), MaskSecrets(text));
    Read(text);
}

void JsonSerializer::Read(std::string_view text) {
    Json parsed = Parse(text);
    if (parsed.is_null()) ThrowWrongType("", "an object");
    ReadJson(std::move(parsed));
}

void JsonSerializer::ReadJson(Json object) {
    if (object.is_null()) object = Json::object();
    if (!object.is_object()) ThrowWrongType("", "an object");
    *_data = std::move(object);
    _path = {{_data.get()}};
    _arrayName.reset();
}

void JsonSerializer::StartMessage() {
    ReadJson(Json::object());
}

void JsonSerializer::StartMessage(std::span<uint8_t>) {
    StartMessage();
}

int JsonSerializer::WriteEnd(std::span<uint8_t> data, bool align) {
    // Printed straight into the body by a printer that each thread keeps: a message makes no text of its own, and no
    // printer, on its way.
    struct Printer {
        std::shared_ptr<BodyOutput> Output = std::make_shared<BodyOutput>();
        nlohmann::detail::serializer<Json> Print{Output, ' ', Json::error_handler_t::replace};
    };
    thread_local Printer printer;
    printer.Output->Start(data);
    printer.Print.dump(*_data, true, false, kJsonIndent);
    return printer.Output->End(align);
}

std::string JsonSerializer::ToString(bool prettyPrint) const {
    return _data->dump(prettyPrint ? kJsonIndent : -1, ' ', false, Json::error_handler_t::replace);
}

void JsonSerializer::StartArray(Name name) {
    FindOrAdd(name, Json::array());
    _arrayName = name;
    _beforeArrayEntry = _path.size();
    _nextArrayIndex = 0;
}

void JsonSerializer::StartObject(Name name) {
    _path.push_back({&FindOrAdd(name, Json::object())});
}

void JsonSerializer::StartArrayEntry() {
    if (!_arrayName) throw SerializationError("No array is open");
    _path.resize(_beforeArrayEntry);
    Json& array = FindOrAdd(*_arrayName, Json::array());
    if (_nextArrayIndex >= array.size()) array.push_back(Json::object());
    Json& entry = array.at(_nextArrayIndex++);
    if (!entry.is_object()) ThrowWrongType(*_arrayName, "an array of objects");
    _path.push_back({&entry, true});
}

void JsonSerializer::EndArray() {
    if (_arrayName) _path.resize(_beforeArrayEntry);
    _arrayName.reset();
}

void JsonSerializer::EndObject() {
    if (_path.size() == 1 || _path.back().IsArrayEntry) return;
    _path.pop_back();
    if (_path.size() < _beforeArrayEntry) _arrayName.reset();
}

bool JsonSerializer::Has(Name name) const {
    return Member(name) != nullptr;
}

Json* JsonSerializer::Member(Name name) const {
    const Step& step = _path.back();
    Json::object_t::Container& members = step.Object->get_ref<Json::object_t&>();
    // Names are unique within an object. The search goes on from the hint and comes round to it.
    const auto isNamed = [name](const auto& member) { return member.first == name; };
    const auto from = members.begin() + static_cast<ptrdiff_t>(std::min(step.Next, members.size()));
    auto found = std::find_if(from, members.end(), isNamed);
    if (found == members.end()) {
        found = std::find_if(members.begin(), from, isNamed);
        if (found == from) return nullptr;
    }
    step.Next = static_cast<size_t>(found - members.begin()) + 1;
    return &found->second;
}

const Json* JsonSerializer::Find(Name field) const {
    if (const Json* member = Member(field)) return member;
    Debug::LogWarning("[JsonSerializer] - GetValue. Field: {0} not found", field);
    return nullptr;
}

const std::string* JsonSerializer::FindText(Name field) const {
    const Json* member = Find(field);
    if (!member || member->is_null()) return nullptr;
    if (!member->is_string()) ThrowWrongType(field, "a text");
    return member->get_ptr<const std::string*>();
}

Json& JsonSerializer::FindOrAdd(Name name, Json empty) {
    const Json::value_t kind = empty.type();
    Json* found = Member(name);
    Json& member = found ? *found : Add(name, Json());
    if (member.is_null()) member = std::move(empty);
    if (member.type() != kind) ThrowWrongType(name, kind == Json::value_t::array ? "an array" : "an object");
    return member;
}

Json& JsonSerializer::Add(Name name, Json value) {
    // Straight onto the members: the library's own insertion would search them again.
    const Step& step = _path.back();
    Json::object_t::Container& members = step.Object->get_ref<Json::object_t&>();
    members.emplace_back(std::string(name), std::move(value));
    step.Next = members.size();
    return members.back().second;
}

void JsonSerializer::Set(Name field, Json value) {
    if (Json* member = Member(field)) {
        *member = std::move(value);
    } else {
        Add(field, std::move(value));
    }
}

template <class T>
T JsonSerializer::GetInteger(Name field) const {
    const Json* member = Find(field);
    if (!member) return 0;
    if (const std::optional<T> value = TryInteger<T>(*member)) return *value;
    ThrowWrongType(field, "an integer of the expected width");
}

template <class T>
void JsonSerializer::Put(Name field, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        Set(field, value ? 1 : 0);
    } else if constexpr (std::is_same_v<T, uint64_t>) {
        Set(field, static_cast<int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        Set(field, value);
    } else if constexpr (std::is_same_v<T, float>) {
        if (std::isnan(value)) return Set(field, "NaN");
        if (std::isinf(value)) return Set(field, value > 0 ? "Infinity" : "-Infinity");
        Set(field, ShortestDouble(value));
    } else if constexpr (std::is_same_v<T, std::optional<std::string_view>>) {
        Set(field, value ? Json(*value) : Json());
    } else if constexpr (std::is_same_v<T, DateTime>) {
        Set(field, value.ToIsoString());
    } else {
        static_assert(std::is_same_v<T, Guid>, "not a kind of value");
        Set(field, value.ToString());
    }
}

template <class T>
T JsonSerializer::Take(Name field) {
    if constexpr (std::is_same_v<T, bool>) {
        const Json* member = Find(field);
        if (member && member->is_structured()) ThrowWrongType(field, "a boolean");
        return member && *member == 1;
    } else if constexpr (std::is_same_v<T, uint64_t>) {
        return static_cast<uint64_t>(GetInteger<int64_t>(field));
    } else if constexpr (std::is_integral_v<T>) {
        return GetInteger<T>(field);
    } else if constexpr (std::is_same_v<T, float>) {
        const Json* member = Find(field);
        if (!member) return 0;
        if (member->is_number()) return member->get<float>();
        if (*member == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (*member == "Infinity") return kInfinity;
        if (*member == "-Infinity") return -kInfinity;
        if (const auto value = TryParse<float>(member->is_string() ? member->get<std::string>() : "")) return *value;
        ThrowWrongType(field, "a number");
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        const std::string* text = FindText(field);
        return text ? std::optional(*text) : std::nullopt;
    } else if constexpr (std::is_same_v<T, DateTime>) {
        const std::string* text = FindText(field);
        if (const auto time = text ? DateTime::TryParse(*text) : DateTime()) return *time;
        ThrowWrongType(field, "a date");
    } else {
        static_assert(std::is_same_v<T, Guid>, "not a kind of value");
        const std::string* text = FindText(field);
        if (const auto guid = text ? Guid::TryParse(*text) : Guid()) return *guid;
        ThrowWrongType(field, "a GUID");
    }
}

template class SerializerOfKinds<JsonSerializer>;

}  // namespace framework
