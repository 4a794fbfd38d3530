/*
 * Merges, prices and stores the identity part of a profile. Saving and loading run through the one
 * field list in Fields, so both use the same keys in the same order. That list carries the raw
 * ids, placeholders included, while merging reads the other profile's ids through Shown, which
 * blanks placeholders.
 */
#include "profile/stores/info_store.h"

#include "engine/math/math.h"
#include "engine/text/strings.h"
#include "gamedata/progression/profile_defaults.h"
#include "gamedata/runtime/game_core.h"

namespace profile {

std::span<const std::string_view> InfoStore::GetIndexesFields() {
    static constexpr std::string_view kKeys[] = {"NameLowercase", "Name",         "FacebookId",    "VkontakteId",
                                                 "AppleId",       "GameCenterId", "PlayServiceId", "AdvertisingId",
                                                 "DeviceId",      "PublicId"};
    return kKeys;
}

void InfoStore::MergeAccounts(const InfoStore& other, bool useOther) {
    for (const auto id : {&InfoStore::_facebookId, &InfoStore::_vkontakteId, &InfoStore::_appleId,
                          &InfoStore::_gameCenterId, &InfoStore::_playServiceId, &InfoStore::_advertisingId}) {
        // With "@1" here and "@2" in the other store, the id ends up empty, as a placeholder is
        // never carried over. DeviceId is not in this list and stays as it is.
        if (IsEmpty(this->*id) || (useOther && !IsEmpty(other.*id))) this->*id = Shown(other.*id);
    }
}

Price InfoStore::CalculateRenameNicknamePrice() const {
    const ProfleFreshData& rules = GameCore::Info().ProfileFreshData();
    const Price base = rules.RenameNicknamePrice;
    if (RenameNicknameCount <= rules.RenameNicknameFreeCount()) return {base.Currency, 0};
    // With 1 free rename, a base of 100 and a multiplier of 1.5, a count of 3 gives (3 - 1) * 100
    // = 200 and a price of 300. The check above keeps the subtraction from going below zero.
    const uint32_t plain = (RenameNicknameCount - rules.RenameNicknameFreeCount()) * base.Amount;
    return {base.Currency,
            Truncate<uint32_t>(RoundHalfEven(static_cast<float>(plain) * rules.RenameNicknameMultiplier()))};
}

void InfoStore::Fields(auto io, auto& self) {
    io.Align4();
    VersionField(io, "Version", self.Version);
    io.Field("ProfileIconIndex", self.ProfileIconIndex);
    io.Field("LastSliceTime", self.LastSliceTime.UnixSeconds);
    io.Field("RenameNicknameCount", self.RenameNicknameCount);
    io.Field("Name", self.Name);
    // Lowercased afresh at each save, so the key cannot lag behind Name.
    std::string searchKey = ToLower(self.Name);  // for databases; a reader drops it
    io.Field("NameLowercase", searchKey);
    io.Field("FacebookId", self._facebookId);
    io.Field("VkontakteId", self._vkontakteId);
    io.Field("AppleId", self._appleId);
    io.Field("GameCenterId", self._gameCenterId);
    io.Field("PlayServiceId", self._playServiceId);
    io.Field("AdvertisingId", self._advertisingId);
    io.Field("DeviceId", self._deviceId);
    io.Field("PublicId", self.PublicId);
}

void InfoStore::Save(ISerializer& out) const {
    Fields(Saving(out), *this);
}

void InfoStore::Load(ISerializer& in) {
    Fields(Loading(in), *this);
}

}  // namespace profile
