/*
 * Parses enumerator names or numbers by the bound member's result type, so ParamsEnumBinder can
 * match whole numbers.
 */
#include "ui/binders/binder_families.h"

namespace ui {

int ParseMemberValue(const MemberReader<int>& getter, const std::string& text) {
    if (!getter) return 0;  // reported already
    const std::any value = getter.Member->Method().Result.Parse(text);
    // Thrown inside ParamsEnumBinder's Awake loop, this leaves the later pairs' Number at 0.
    if (!value.has_value())
        throw std::invalid_argument(Format("{0} is no value of {1}", text, getter.Member->Method().Name));
    return BindValue<int>::From(value);
}

}  // namespace ui
