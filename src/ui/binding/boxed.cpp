#include "ui/binding/boxed.h"

namespace ui {

void Boxed::ThrowNotA(const std::type_info& wanted) const {
    throw std::invalid_argument("Expected a " + ShortTypeName(wanted) + ", but the value is " +
                                (_content ? ToString() : "missing"));
}

std::string FormatParams(std::string_view pattern, TextParams params) {
    params.resize(std::max<size_t>(params.size(), std::count(pattern.begin(), pattern.end(), '{')));
    std::vector<FormatArg> args;
    for (const Boxed& param : params) args.emplace_back(param);
    return FormatArgs(pattern, args);
}

}  // namespace ui
