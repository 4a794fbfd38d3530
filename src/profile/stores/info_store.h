#pragma once

#include "framework/util/unix_time.h"
#include "gamedata/economy/price.h"
#include "profile/stores/stored_form.h"

namespace profile {

/// Who the player is: name, icon, public id and the accounts that the profile is linked to.
class InfoStore : public Loadable<InfoStore> {
public:
    /// An id that begins with an at sign is a placeholder: it is stored, but reads as empty.
    static bool IsEmpty(std::string_view idStr) { return idStr.empty() || idStr.front() == '@'; }
    /// The keys by which stored profiles can be looked up.
    static std::span<const std::string_view> GetIndexesFields();

    std::string FacebookId() const { return Shown(_facebookId); }
    std::string VkontakteId() const { return Shown(_vkontakteId); }
    std::string AppleId() const { return Shown(_appleId); }
    std::string GameCenterId() const { return Shown(_gameCenterId); }
    std::string PlayServiceId() const { return Shown(_playServiceId); }
    std::string AdvertisingId() const { return Shown(_advertisingId); }
    std::string DeviceId() const { return Shown(_deviceId); }
    void SetFacebookId(std::string id) { _facebookId = std::move(id); }
    void SetVkontakteId(std::string id) { _vkontakteId = std::move(id); }
    void SetAppleId(std::string id) { _appleId = std::move(id); }
    void SetGameCenterId(std::string id) { _gameCenterId = std::move(id); }
    void SetPlayServiceId(std::string id) { _playServiceId = std::move(id); }
    void SetAdvertisingId(std::string id) { _advertisingId = std::move(id); }
    void SetDeviceId(std::string id) { _deviceId = std::move(id); }
    /// Takes the other's accounts where this store has none or, with `useOther`, wherever the other has one.
    void MergeAccounts(const InfoStore& other, bool useOther);

    DateTime LastSliceDateTime() const { return LastSliceTime.ToDateTime(); }
    void SetLastSliceDateTime(DateTime time) { LastSliceTime = time; }
    /// The price of the next rename.
    Price CalculateRenameNicknamePrice() const;

    void Save(ISerializer& out) const;
    void Load(ISerializer& in);
    bool operator==(const InfoStore&) const = default;

    uint16_t Version = 0;
    UnixDateTimeUtc LastSliceTime;  // of the last progress report
    uint16_t ProfileIconIndex = 0;
    uint16_t RenameNicknameCount = 0;
    std::string Name;
    std::string PublicId;

private:
    static std::string Shown(const std::string& id) { return IsEmpty(id) ? std::string() : id; }
    static void Fields(auto io, auto& self);

    std::string _facebookId;
    std::string _vkontakteId;
    std::string _appleId;
    std::string _gameCenterId;
    std::string _playServiceId;
    std::string _advertisingId;
    std::string _deviceId;
};

}  // namespace profile
