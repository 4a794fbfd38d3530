/*
 * Builds, checks and converts sign-in identities, each a connection type with a key, to and from
 * text and the stored form. Decoding and loading both end in the constructor that refuses a blank
 * key, but text decoding tests for that first and answers with nothing instead of throwing.
 */
#include "profile/stores/connection_id.h"

#include "engine/text/parse.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"

namespace profile {
namespace {

/// By its name in any letter case, or by its number.
std::optional<ETypeConnection> TryParseConnectionType(std::string_view text) {
    if (const auto number = TryParse<uint8_t>(text)) return ETypeConnection{*number};
    // Starts at 1, the first named type, and runs through PublicId, so a type added after it would
    // not be found by name.
    for (uint8_t number = 1; ETypeConnection{number} <= ETypeConnection::PublicId; ++number) {
        if (EqualsIgnoreCase(text, EnumName(ETypeConnection{number}))) return ETypeConnection{number};
    }
    return std::nullopt;
}

}  // namespace

ConnectionId::ConnectionId(ETypeConnection type, std::string key) : Type(type), Key(std::move(key)) {
    if (IsNone()) throw std::invalid_argument("Value cannot be null or whitespace.");
}

// The key alone decides; a default-constructed id is none.
bool ConnectionId::IsNone() const {
    return IsBlank(Key);
}

std::string ConnectionId::EncodeToString() const {
    return EnumName(Type) + ':' + Key;
}

std::optional<ConnectionId> ConnectionId::TryDecodeFromString(std::string_view input) {
    // Empty pieces are dropped: "DeviceId:" leaves one piece and "DeviceId:a:b" three, so both
    // fail.
    const std::vector<std::string> pieces = Split(input, ':', ESplit::SkipEmpty);
    // A key of blanks alone would make the constructor throw, where a decoder answers that it failed.
    if (pieces.size() != 2 || IsBlank(pieces[1])) return std::nullopt;
    const auto type = TryParseConnectionType(pieces[0]);
    if (!type) return std::nullopt;
    return ConnectionId(*type, pieces[1]);
}

void ConnectionId::Save(ISerializer& out) const {
    Saving(out).Field("Type", Type);
    out.SetString("Key", Key);
}

// The new id is complete before it is assigned, so a blank stored key throws and leaves this one
// as it was.
void ConnectionId::Load(ISerializer& in) {
    *this = CreateAndLoad(in);
}

ConnectionId ConnectionId::CreateAndLoad(ISerializer& in) {
    const ETypeConnection type{in.GetByte("Type")};
    return {type, in.GetText("Key")};
}

}  // namespace profile
