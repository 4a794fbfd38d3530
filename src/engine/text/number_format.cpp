/*
 * Turns numbers into text by way of decimal digits and the place of their point. A letter with at
 * most two digits picks a standard layout, and any other format is read as a picture. Rounding
 * works on the digits before the sign or the exponent is written, so a value that rounds to zero
 * loses its minus. Hexadecimal is different: it prints the raw bits. Integers without a format
 * skip all of this.
 */
#include <charconv>
#include <cmath>

#include "engine/text/format.h"
#include "engine/text/parse.h"
#include "engine/text/strings.h"

namespace engine {
namespace {

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
constexpr int kIntegerDigits = 20;
constexpr int kGroupSize = 3;

/// The number 0.digits * 10^point. Working on decimal digits makes 2.675 round to 2.68, as a reader expects.
struct DecimalDigits {
    bool negative = false;
    std::string digits;  // without trailing zeros; empty for zero
    // Counted from the first digit: 12.5 is "125" with point 2, and 0.05 is "5" with point -1.
    int point = 0;

    int Count() const { return static_cast<int>(digits.size()); }
    // Places outside the stored digits read as '0'. This supplies both leading and trailing zeros,
    // so 1200 can be kept as "12" with point 4.
    char At(int index) const { return index >= 0 && index < Count() ? digits[index] : '0'; }

    void Normalize() {
        digits.erase(digits.find_last_not_of('0') + 1);
        // Zero is reset as a whole, so it has no sign and its point is 0.
        if (digits.empty()) *this = {};
    }

    // Rounds by the first dropped digit alone. A count of 0 can still round up, as 0.6 does to 1;
    // a negative count means the value lies below half a unit of the last place, and it becomes
    // zero.
    void KeepDigits(int count) {
        if (count >= Count()) return;
        const bool up = At(count) >= '5';
        digits.resize(std::max(count, 0));
        if (up) {
            // Trailing nines carry into the digit before them. 9.99 cut to two digits loses both
            // nines, restarts as "0" with the point moved from 1 to 2, and ends as "1", which is
            // 10.
            digits.erase(digits.find_last_not_of('9') + 1);
            if (digits.empty()) {
                digits = "0";
                ++point;
            }
            ++digits.back();
        }
        Normalize();
    }

    void KeepDecimals(int count) { KeepDigits(point + count); }
    void Scale(int powerOfTen) { point += digits.empty() ? 0 : powerOfTen; }

    std::string Range(int from, int to) const {
        std::string text;
        for (int index = from; index < to; ++index) text += At(index);
        return text;
    }
    // For 5, whose point is 1, three digits cover the indexes -2 to 0 and give "005".
    std::string Whole(int minDigits) const { return Range(std::min(0, point - minDigits), point); }
    std::string Fraction(int count) const { return count > 0 ? "." + Range(point, point + count) : ""; }
    std::string Sign() const { return negative ? "-" : ""; }
};

DecimalDigits DigitsOfInteger(bool negative, uint64_t magnitude) {
    DecimalDigits number{negative, std::to_string(magnitude)};
    number.point = number.Count();
    number.Normalize();
    return number;
}

/// With no count of significant digits, the fewest that read back as `value`.
template <class T>
DecimalDigits DigitsOfReal(T value, std::optional<int> significant) {
    // A precision has at most two digits, so at most 99 significant digits are asked for, and they
    // fit.
    std::array<char, 160> buffer;
    const auto form = std::chars_format::scientific;
    char* end = significant ? std::to_chars(buffer.begin(), buffer.end(), std::abs(value), form, *significant - 1).ptr
                            : std::to_chars(buffer.begin(), buffer.end(), std::abs(value), form).ptr;
    const std::string_view text(buffer.data(), end);
    const size_t mark = text.find('e');
    // "2.675e+00" has one digit before its point, while `digits` starts right after it, hence the
    // + 1.
    DecimalDigits number{value < 0, Replace(text.substr(0, mark), ".", ""), Parse<int>(text.substr(mark + 1)) + 1};
    number.Normalize();
    return number;
}

std::string Grouped(std::string whole) {
    // Works from the right, so that a new comma does not shift the places still to come.
    for (int at = static_cast<int>(whole.size()) - kGroupSize; at > 0; at -= kGroupSize) whole.insert(at, ",");
    return whole;
}

std::string FixedText(DecimalDigits number, int decimals, bool grouped) {
    number.KeepDecimals(decimals);
    return number.Sign() + (grouped ? Grouped(number.Whole(1)) : number.Whole(1)) + number.Fraction(decimals);
}

std::string ScientificText(DecimalDigits number, int decimals, char mark, int exponentDigits) {
    number.KeepDigits(decimals + 1);
    // Read after rounding, which can raise it: 9.99 with one decimal gives 1.0E+001.
    const int exponent = number.digits.empty() ? 0 : number.point - 1;
    number.point = 1;
    return FixedText(number, decimals, false) + mark + (exponent < 0 ? '-' : '+') +
           PadLeft(std::to_string(std::abs(exponent)), exponentDigits, '0');
}

std::string GeneralText(DecimalDigits number, int significant, char mark) {
    constexpr int kSmallestFixedPoint = -3;  // 0.0001
    number.KeepDigits(significant);
    // Tested on the rounded number. With three digits 123456 has point 6 and becomes 1.23E+05,
    // while 0.0001 has point -3 and stays as it is.
    if (number.point > significant || number.point < kSmallestFixedPoint) {
        return ScientificText(number, number.Count() - 1, mark, 2);
    }
    return FixedText(number, std::max(0, number.Count() - number.point), false);
}

/// One section of a picture format: literal texts around a run of digit places.
struct NumberPicture {
    explicit NumberPicture(std::string_view section) {
        for (size_t at = 0; at < section.size(); ++at) {
            const char letter = section[at];
            if (letter == '0' || letter == '#') {
                AddPlace(letter == '0');
            } else if (letter == '.') {
                pastPoint = true;
            } else if (letter == ',') {
                grouped = true;
            } else if (letter == '\'' || letter == '"') {
                // A quote that is never closed runs to the end of the section.
                const size_t end = std::min(section.find(letter, at + 1), section.size());
                Literal() += section.substr(at + 1, end - at - 1);
                at = end;
            } else if (letter == '\\') {
                Literal() += section.substr(++at, 1);
            } else {
                // Each percent sign multiplies the value by 100 and is also printed.
                if (letter == '%') scale += 2;
                Literal() += letter;
            }
        }
    }

    void AddPlace(bool required) {
        if (pastPoint) {
            ++maxDecimals;
            // A '0' makes the '#' places between it and the point required too, so "0.#0" has two
            // fixed decimals.
            if (required) minDecimals = maxDecimals;
            return;
        }
        // Once a '0' was seen, each later whole place is required as well: "0#" asks for two
        // digits, "#0" for one.
        if (required || minWhole > 0) ++minWhole;
        around.emplace_back();
    }

    // Past the point all literals gather in the suffix, even one written between two decimal
    // places.
    std::string& Literal() { return pastPoint ? suffix : around.back(); }

    DecimalDigits Rounded(DecimalDigits number) const {
        number.Scale(scale);
        number.KeepDecimals(maxDecimals);
        return number;
    }

    std::string Fill(const DecimalDigits& rounded) const {
        std::string whole = grouped ? Grouped(rounded.Whole(minWhole)) : rounded.Whole(minWhole);
        // Optional decimals show only while digits remain: in "0.##" 1.5 gives "1.5", and 2 gives
        // "2" without a point.
        const std::string fraction = rounded.Fraction(std::max(minDecimals, rounded.Count() - rounded.point));
        const size_t places = around.size() - 1;
        // Without whole places, ".00" still shows the whole digits of 1.5 as "1.50", but a picture
        // of text alone prints no digits.
        if (places == 0) return around.front() + (pastPoint ? whole + fraction : "") + suffix;
        // Places fill from the right; the first one takes all the digits that remain.
        const size_t length = whole.size();
        for (size_t place = places - 1; place > 0; --place) {
            // Offsets count from the right end of the original length, so earlier inserts do not
            // disturb them. "00-00" turns 12345 into "123-45"; a literal beyond the available
            // digits goes to the front.
            whole.insert(length - std::min(length, places - place), around[place]);
        }
        return around.front() + whole + (pastPoint ? around.back() + fraction + suffix : around.back());
    }

    // Starts with one empty string, so a literal before the first place has somewhere to go. Each
    // place adds one more.
    std::vector<std::string> around{1};  // the literals before, between and after the whole places
    std::string suffix;
    int minWhole = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    int scale = 0;
    bool grouped = false;
    bool pastPoint = false;
};

/// The sections are "positive;negative;zero". A negative section brings its own sign.
std::string PictureText(const DecimalDigits& number, std::string_view format) {
    std::vector<std::string> sections = Split(format, ';');
    // Missing sections become empty, which the choices below take as not given.
    sections.resize(3);
    const bool ownSign = number.negative && !sections[1].empty();
    const NumberPicture picture(sections[ownSign ? 1 : 0]);
    const DecimalDigits rounded = picture.Rounded(number);
    // Zero is judged after rounding: -0.4 in "+0;-0;0" picks the negative section, rounds to
    // nothing and is then written by the third.
    if (rounded.digits.empty()) return NumberPicture(sections[sections[2].empty() ? 0 : 2]).Fill(rounded);
    return (ownSign ? "" : rounded.Sign()) + picture.Fill(rounded);
}

/// A format of one letter and up to two digits.
struct StandardFormat {
    char letter = 'G';
    bool lowerCase = false;
    std::optional<int> precision;

    // Returns nothing for a format that must be read as a picture, such as "00" or "F123". No
    // format at all counts as a plain G.
    static std::optional<StandardFormat> Of(std::string_view format) {
        if (format.empty()) return StandardFormat{};
        const std::string_view digits = format.substr(1);
        const auto first = static_cast<unsigned char>(format[0]);
        if (!std::isalpha(first) || digits.size() > 2 || digits.find_first_not_of("0123456789") != digits.npos) {
            return std::nullopt;
        }
        return StandardFormat{static_cast<char>(std::toupper(first)), std::islower(first) != 0, TryParse<int>(digits)};
    }
};

std::string StandardText(DecimalDigits number, const StandardFormat& format, int significant) {
    constexpr int kDefaultDecimals = 2;
    constexpr int kDefaultScientificDecimals = 6;
    const int decimals = format.precision.value_or(kDefaultDecimals);
    const char mark = format.lowerCase ? 'e' : 'E';
    switch (format.letter) {
        case 'F': return FixedText(number, decimals, false);
        case 'N': return FixedText(number, decimals, true);
        case 'P': number.Scale(2); return FixedText(number, decimals, true) + " %";
        case 'E': return ScientificText(number, format.precision.value_or(kDefaultScientificDecimals), mark, 3);
        // An empty precision compares as less than 0, so "G" and "G0" both use the default number
        // of digits.
        case 'G': return GeneralText(number, format.precision > 0 ? *format.precision : significant, mark);
        // The limit grows to the number of digits present, so none of them is rounded away.
        case 'R': return GeneralText(number, std::max(significant, number.Count()), 'E');
        default: throw FormatError(std::string("Format specifier was invalid: ") + format.letter);
    }
}

std::string IntegerText(bool negative, uint64_t bits, std::string_view format) {
    // Unsigned subtraction gives the magnitude even for the lowest int64_t, which has no positive
    // counterpart.
    const DecimalDigits number = DigitsOfInteger(negative, negative ? 0 - bits : bits);
    const auto standard = StandardFormat::Of(format);
    if (!standard) return PictureText(number, format);
    const int minDigits = std::max(1, standard->precision.value_or(1));
    // The sign is not counted: -42 in "D5" is "-00042".
    if (standard->letter == 'D') return number.Sign() + number.Whole(minDigits);
    if (standard->letter != 'X') return StandardText(number, *standard, kIntegerDigits);

    std::array<char, 16> buffer;
    const std::string hex(buffer.data(), std::to_chars(buffer.begin(), buffer.end(), bits, 16).ptr);
    return PadLeft(standard->lowerCase ? hex : ToUpper(hex), minDigits, '0');
}

template <class T>
std::string RealText(T value, std::string_view format, int significant) {
    // NaN and the infinities have no decimal digits, so they leave before any format is looked at.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const auto standard = StandardFormat::Of(format);
    if (!standard) return PictureText(DigitsOfReal(value, significant), format);

    // The default digit count hides binary noise, and F, N, P, E and pictures keep to it: 0.1f in
    // "F10" ends in zeros. R takes the shortest digits that read back, and G may ask for more, so
    // "G9" shows 0.100000001.
    std::optional<int> digits = significant;
    if (standard->letter == 'R') digits.reset();
    if (standard->letter == 'G' && standard->precision > significant) digits = standard->precision;
    return StandardText(DigitsOfReal(value, digits), *standard, significant);
}

}  // namespace

std::string FormatNumber(int64_t value, std::string_view format) {
    return format.empty() ? std::to_string(value) : IntegerText(value < 0, static_cast<uint64_t>(value), format);
}

std::string FormatNumber(uint64_t value, std::string_view format) {
    return format.empty() ? std::to_string(value) : IntegerText(false, value, format);
}

std::string FormatNumber(float value, std::string_view format) {
    return RealText(value, format, kFloatDigits);
}

std::string FormatNumber(double value, std::string_view format) {
    return RealText(value, format, kDoubleDigits);
}

}  // namespace engine
