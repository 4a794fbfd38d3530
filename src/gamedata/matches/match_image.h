/*
 * Lists the pictures for match cards as one-byte values, which MatchInfo holds for a match's
 * normal and alternative appearance.
 */
#pragma once

#include "gamedata/layer.h"

namespace gamedata {

/// The picture on a match card.
// clang-format off
enum class EMatchImage : uint8_t {
    // Values follow position from 0, so a name inserted here shifts those after it, up to
    // RoofsNight_8.
    Cuba_1, Cuba_2, Cuba_3, Cuba_4, Cuba_5, Cuba_6, Cuba_7, Cuba_8, Cuba_9, Cuba_10,
    CubaNight_1, CubaNight_2, CubaNight_3, CubaNight_4, CubaNight_5, CubaNight_6, CubaNight_7, CubaNight_8,
    Hotel_1, Hotel_2, Hotel_3, Hotel_4,
    HotelNight_1, HotelNight_2, HotelNight_3, HotelNight_4, HotelNight_5,
    Roofs_1, Roofs_2, Roofs_3, Roofs_4, Roofs_5, Roofs_6, Roofs_7, Roofs_8,
    Airport_1, Airport_2, Airport_3, Airport_4, Airport_5, Airport_6, Airport_7, Airport_8, Airport_9, Airport_10,
    AirportNight_1, AirportNight_2, AirportNight_3, AirportNight_4, AirportNight_5, AirportNight_6,
    RoofsNight_1, RoofsNight_2, RoofsNight_3, RoofsNight_4, RoofsNight_5, RoofsNight_6, RoofsNight_7, RoofsNight_8,
    // The explicit 200 keeps the episodes at 200 to 206 when pictures are appended after
    // RoofsNight_8, which is 58.
    Pve_Episode0 = 200, Pve_Episode1, Pve_Episode2, Pve_Episode3, Pve_Episode4, Pve_Episode5, Pve_Episode6,
};
// clang-format on

}  // namespace gamedata
