#include "ui/binding/bindable_behaviour.h"

#include "engine/types/type_builder.h"
#include "framework/containers/list_extensions.h"
#include "framework/log/debug.h"
#include "ui/binding/binder.h"

namespace ui {

void APropertyBindableBehaviour::Describe(TypeBuilder<APropertyBindableBehaviour>& type) {
    type.Field("_readyForBind", &APropertyBindableBehaviour::_readyForBind);
}

void APropertyBindableBehaviour::MakeBindReadyAndRebindAll() {
    _readyForBind = true;
    RebindAll();
}

void APropertyBindableBehaviour::RebindAll(const std::vector<std::string_view>& excludeNames) {
    if (_readyForBind) DoRebindAllProperties(excludeNames);
}

void APropertyBindableBehaviour::RebindProperty(std::string_view name) {
    DoRebindProperty(name, {});
}

void APropertyBindableBehaviour::RebindProperty(std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) RebindProperty(name);
}

void APropertyBindableBehaviour::DoRebindProperty(std::string_view name,
                                                  const std::vector<std::string_view>& excludeNames) {
    if (_attachedBinders.empty()) return;
    if (name == kEveryName) return DoRebindAllProperties(excludeNames);
    const auto found = _attachedBinders.find(name);
    if (found == _attachedBinders.end()) return;

    // A snapshot, since a bind may enable, disable or destroy other binders.
    std::vector<Handle<ABinder>>& list = found->second;
    auto snapshot = TempList<Handle<ABinder>>::Rent(static_cast<int>(list.size()));
    for (size_t index = 0; index < list.size();) {
        if (list[index] && !list[index]->Source()) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        snapshot.Add(list[index++]);
    }
    for (const Handle<ABinder>& binder : snapshot) {
        if (binder && std::ranges::find(excludeNames, binder->MemberName()) != excludeNames.end()) continue;
        if (!binder || !binder->IsListening()) continue;
        try {
            binder->SafeBind();
        } catch (const std::exception& exception) {
            Debug::LogException(exception);
        }
    }
}

void APropertyBindableBehaviour::DoRebindAllProperties(const std::vector<std::string_view>& excludeNames) {
    try {
        auto names = TempList<std::string>::Rent(static_cast<int>(_attachedBinders.size()));
        for (const auto& entry : _attachedBinders) names.Add(entry.first);
        for (const std::string& name : names) DoRebindProperty(name, excludeNames);
    } catch (const std::exception& exception) {
        Debug::LogException(exception);
    }
}

void APropertyBindableBehaviour::AttachBinder(ABinder& binder) {
    DetachBinder(binder);
    _attachedBinders[binder.MemberName()].emplace_back(binder);
}

void APropertyBindableBehaviour::DetachBinder(ABinder& binder) {
    const auto found = _attachedBinders.find(binder.MemberName());
    if (found != _attachedBinders.end()) std::erase_if(found->second, [&](ABinder* each) { return each == &binder; });
}

}  // namespace ui
