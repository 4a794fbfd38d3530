/*
 * Decodes a stored profile once and shares the result until its slot takes another stored form.
 */
#include "lobby_host/decoded_profiles.h"

#include "profile/storage/profile_file_text.h"

namespace lobby_host {

std::shared_ptr<const DecodedProfile> DecodedProfiles::Decode(PublicId player, const std::string& stored) {
    std::shared_ptr<const DecodedProfile>& slot = _slots[player.Raw() % kSlots];
    if (slot && slot->Stored == stored) return slot;
    Bytes text = ProfileFileText::TextOf(Bytes(stored.begin(), stored.end()));
    PlayerProfile profile = ProfileFileText::FromText(text);
    // The slot changes only after decoding succeeded; holders of the old entry keep it alive.
    slot = std::make_shared<const DecodedProfile>(stored, std::move(text), std::move(profile));
    return slot;
}

}  // namespace lobby_host
