#include "ui/binding/bindable_behaviour.h"

#include "engine/types/type_builder.h"
#include "ui/binding/binder.h"

namespace ui {
namespace {

/// Takes a copy of the list, since a bind may enable, disable or destroy other binders.
void RebindEach(std::vector<Handle<ABinder>> binders) {
    for (const Handle<ABinder>& binder : binders) {
        if (binder && binder->IsListening()) binder->SafeBind();
    }
}

}  // namespace

void APropertyBindableBehaviour::Describe(TypeBuilder<APropertyBindableBehaviour>& type) {
    type.Field("_readyForBind", &APropertyBindableBehaviour::_readyForBind);
}

void APropertyBindableBehaviour::MakeBindReadyAndRebindAll() {
    _readyForBind = true;
    RebindAll();
}

void APropertyBindableBehaviour::RebindAll(const std::vector<std::string_view>& excludeNames) {
    if (_readyForBind) RebindEveryName(excludeNames);
}

void APropertyBindableBehaviour::RebindProperty(std::string_view name) {
    if (name == kEveryName) return RebindEveryName({});
    if (const auto found = _attachedBinders.find(name); found != _attachedBinders.end()) RebindEach(found->second);
}

void APropertyBindableBehaviour::RebindProperty(std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) RebindProperty(name);
}

void APropertyBindableBehaviour::RebindEveryName(const std::vector<std::string_view>& excludeNames) {
    std::vector<const std::vector<Handle<ABinder>>*> lists;  // names are never removed, so these stay valid
    for (const auto& [name, binders] : _attachedBinders) {
        if (std::count(excludeNames.begin(), excludeNames.end(), name) == 0) lists.push_back(&binders);
    }
    for (const auto* binders : lists) RebindEach(*binders);
}

void APropertyBindableBehaviour::AttachBinder(ABinder& binder) {
    DetachBinder(binder);
    _attachedBinders[binder.MemberName()].emplace_back(binder);
}

void APropertyBindableBehaviour::DetachBinder(ABinder& binder) {
    const auto found = _attachedBinders.find(binder.MemberName());
    if (found != _attachedBinders.end())
        std::erase_if(found->second, [&](ABinder* each) { return !each || each == &binder; });
}

}  // namespace ui
