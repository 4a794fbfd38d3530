#pragma once

#include "gamedata/layer.h"

namespace gamedata {

/// The languages that a player can choose or a device can report. Preferences store the numbers.
enum class SystemLanguage : int32_t {
    English = 10,
    Belarusian = 3,
    ChineseSimplified = 40,
    French = 14,
    German = 15,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Polish = 27,
    Portuguese = 28,
    Russian = 30,
    Spanish = 34,
    Turkish = 37,
    Ukrainian = 38,
    Unknown = 42,
};

/// A language's common words and its formats for lengths of time.
struct Locale {
    gamedata::SystemLanguage SystemLanguage = gamedata::SystemLanguage::English;
    std::vector<gamedata::SystemLanguage> AvailableLanguages{
        gamedata::SystemLanguage::English,          gamedata::SystemLanguage::Portuguese,
        gamedata::SystemLanguage::Spanish,          gamedata::SystemLanguage::Russian,
        gamedata::SystemLanguage::Turkish,          gamedata::SystemLanguage::German,
        gamedata::SystemLanguage::ChineseSimplified};
    std::vector<std::string> _nickNames, _worldNames;
    std::string Ok, Cancel, No, Yes, Language;
    std::string SecondFormat, MinuteFormat, HourFormat, DayFormat;
    std::string DayFormatLongSingle, HourFormatLongSingle, MinuteFormatLongSingle, SecondFormatLongSingle;
    std::string DayFormatLong, HourFormatLong, MinuteFormatLong, SecondFormatLong;
    std::string DayFormatLongFew, HourFormatLongFew, MinuteFormatLongFew, SecondFormatLongFew;
};

}  // namespace gamedata
