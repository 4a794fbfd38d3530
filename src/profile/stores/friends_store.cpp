/*
 * Counts, cleans and stores the friend list and the room invitation. Save and Load share the field
 * helpers, which keeps both directions in the same order. Load takes entries as they come; names,
 * ids and statuses are checked in Clean.
 */
#include "profile/stores/friends_store.h"

#include <locale>

#include "engine/text/utf.h"
#include "gamedata/ids/public_id.h"

namespace profile {
namespace {

bool IsValidFriendName(std::string_view name) {
    constexpr size_t kShortest = 3;
    constexpr size_t kLongest = 18;
    constexpr std::u16string_view kValidChars = u"!@#$&_-\u2019*";

    // Lengths are counted in UTF-16 units, not bytes, so the typographic apostrophe counts as one.
    const std::u16string units = ToUtf16(name);
    // A missing name is accepted; the minimum of 3 applies to names that have text.
    if (units.empty()) return true;
    return units.size() >= kShortest && units.size() <= kLongest && std::ranges::all_of(units, [&](char16_t unit) {
               // The range test guards the cast: U+0141 cut to a char would be 0x41, the letter A,
               // and would pass.
               return (unit <= INT8_MAX && std::isalnum(static_cast<char>(unit), std::locale::classic())) ||
                      kValidChars.find(unit) != kValidChars.npos;
           });
}

/// Letters and digits only; an empty id is one.
bool IsValidRoomId(std::string_view id) {
    static const std::locale unicode("C.UTF-8");
    return std::ranges::all_of(ToUtf32(id), [](char32_t c) { return std::isalnum(static_cast<wchar_t>(c), unicode); });
}

void FriendFields(auto io, auto& entry) {
    io.Field("PublicId", entry.PublicId);
    io.Field("Name", entry.Name);
    io.Field("Status", entry.Status);
}

// The count goes by reference because saving writes it and loading fills it in.
void FriendsHeadFields(auto io, auto& store, uint16_t& count) {
    io.Align2();
    VersionField(io, "version", store.Version);
    io.Field("RoomInvite", store.RoomInvite);
    io.Align2();
    io.Field("Count", count);
}

}  // namespace

int FriendsStore::RequestsCount() const {
    const auto answered = [](const FriendData& entry) { return entry.Status != EFriendStatus::PendingRequest; };
    // The distance to the first answered entry: pending, pending, friend, pending gives 2. An
    // empty list gives 0, and one with no answered entry gives its full size.
    return static_cast<int>(std::ranges::find_if(List, answered) - List.begin());
}

void FriendsStore::Clean() {
    if (RoomInvite && !IsValidRoomId(*RoomInvite)) RoomInvite.reset();
    // The list is emptied and refilled in order, so the first of several equal entries stays.
    for (FriendData& entry : std::exchange(List, {})) {
        // A status loaded from a byte can lie beyond the last named one, hence the upper bound.
        const bool valid = entry.Status <= EFriendStatus::Removed && PublicId::IsValid(entry.PublicId) &&
                           IsValidFriendName(entry.Name);
        // Entries are equal only if id, name and status all match; the same id with another status
        // is kept as well.
        if (valid && std::ranges::find(List, entry) == List.end()) List.push_back(std::move(entry));
    }
}

void FriendsStore::Save(ISerializer& out) const {
    const Saving io(out);
    auto count = static_cast<uint16_t>(List.size());
    FriendsHeadFields(io, *this, count);
    if (count != 0) io.Array("List", List, [&](const FriendData& entry) { FriendFields(io, entry); });
}

void FriendsStore::Load(ISerializer& in) {
    const Loading io(in);
    uint16_t count = 0;
    FriendsHeadFields(io, *this, count);
    // The profile file's text form writes no invitation as an empty text: read back as none, a saved profile stays as
    // it was.
    if (RoomInvite && RoomInvite->empty()) RoomInvite.reset();
    if (count != 0) List.clear();
    // Entries are appended, which is why the list is cleared first when any are stored.
    LoadEntries(in, "List", count, [&] { FriendFields(io, List.emplace_back()); });
}

}  // namespace profile
