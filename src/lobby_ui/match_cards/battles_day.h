/*
 * Maps calendar days and sets of day flags onto the challenge days, with Saturday and Sunday as
 * one.
 */
#pragma once

#include "engine/calendar/date_time.h"
#include "gamedata/matches/match_group_info.h"
#include "lobby_ui/layer.h"

namespace lobby_ui {

/// The days of the challenges.
enum class EBattlesDay : uint8_t { Mo, Tu, We, Th, Fr, WeekEnd };

constexpr EBattlesDay ToBattlesDay(DayOfWeek day) {
    if (day == DayOfWeek::Saturday || day == DayOfWeek::Sunday) return EBattlesDay::WeekEnd;
    // Needs Monday to Friday consecutive in both enums: Wednesday is two past Monday and gives We.
    return static_cast<EBattlesDay>(static_cast<int>(day) - static_cast<int>(DayOfWeek::Monday));
}

constexpr bool Includes(EDaysOfWeek days, EBattlesDay day) {
    const int weekEnd = static_cast<int>(EDaysOfWeek::Saturday) | static_cast<int>(EDaysOfWeek::Sunday);
    // Needs the weekday flags to be consecutive bits: Th is 3, so it tests the bit three above
    // Monday's.
    const int weekDay = static_cast<int>(EDaysOfWeek::Monday) << static_cast<int>(day);
    return (static_cast<int>(days) & (day == EBattlesDay::WeekEnd ? weekEnd : weekDay)) != 0;
}

/// The first of the set; the weekend for an empty one.
constexpr EBattlesDay ToBattlesDay(EDaysOfWeek days) {
    using enum EBattlesDay;
    for (EBattlesDay day : {Mo, Tu, We, Th, Fr}) {
        if (Includes(days, day)) return day;
    }
    return WeekEnd;
}

}  // namespace lobby_ui
