#pragma once

#include "profile/stores/stored_form.h"

namespace profile {

/// The summary of another stored profile of the same account, for the player to choose between the two.
struct ProfileDuplicateData : Loadable<ProfileDuplicateData> {
    void Save(ISerializer& out) const { Fields(Saving(out), *this); }
    void Load(ISerializer& in) { Fields(Loading(in), *this); }
    bool operator==(const ProfileDuplicateData&) const = default;

    uint32_t SoftMoney = 0;
    uint32_t HardMoney = 0;
    uint8_t Level = 0;
    uint8_t Rank = 0;
    uint8_t BuyedWeapons = 0;
    std::string NickName;

private:
    template <class Io, class Self>
    static void Fields(Io io, Self& self) {
        io.Align4();
        io.Field("SoftMoney", self.SoftMoney);
        io.Field("HardMoney", self.HardMoney);
        io.Field("Level", self.Level);
        io.Field("Rank", self.Rank);
        io.Field("BuyedWeapons", self.BuyedWeapons);
        io.Field("NickName", self.NickName);
    }
};

}  // namespace profile
