/*
 * Boxed's failure message, and text formatting that pads short parameter lists with empty values.
 */
#include "ui/binding/boxed.h"

namespace ui {

void Boxed::ThrowNotA(const std::type_info& wanted) const {
    throw std::invalid_argument("Expected a " + ShortTypeName(wanted) + ", but the value is " +
                                (_content ? ToString() : "missing"));
}

TextParams SafeArraySize(TextParams array, std::string_view str) {
    // Only grows: "{0} of {1}" with one parameter gets a second, empty one, while surplus
    // parameters stay.
    array.resize(std::max<size_t>(array.size(), std::count(str.begin(), str.end(), '{')));
    return array;
}

std::string FormatParams(std::string_view pattern, TextParams params) {
    params = SafeArraySize(std::move(params), pattern);
    std::vector<FormatArg> args;  // refer to the parameters
    for (const Boxed& param : params) args.emplace_back(param);
    return FormatArgs(pattern, args);
}

}  // namespace ui
