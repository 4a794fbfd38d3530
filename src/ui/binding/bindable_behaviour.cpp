/*
 * Keeps the binders of a view model by member name and rebinds those of a name when it is said to
 * have changed. RebindProperty and RebindAll both end in DoRebindAttached, which first cleans and
 * copies the list of one name and then binds from the copy. An exception from one binder is logged
 * there, so the next ones still run.
 */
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
    const AttachedName* found = FindAttached(name);
    if (found == nullptr) return;
    DoRebindAttached(static_cast<size_t>(found - _attachedBinders.data()), excludeNames);
}

void APropertyBindableBehaviour::DoRebindAttached(size_t index, const std::vector<std::string_view>& excludeNames) {
    // A snapshot, since a bind may enable, disable or destroy other binders, or attach a new name.
    std::vector<Handle<ABinder>>& list = _attachedBinders[index].Binders;
    auto snapshot = TempList<Handle<ABinder>>::Rent(static_cast<int>(list.size()));
    // `at` moves on only past an entry that is kept: erasing b at 1 from a, b, c brings c to 1,
    // which is looked at next. Live binders whose source is gone are dropped here.
    for (size_t at = 0; at < list.size();) {
        if (list[at] && !list[at]->Source()) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
            continue;
        }
        snapshot.Add(list[at++]);
    }
    // From here on only the snapshot is used: a bind that attaches a new name may move the
    // elements of `_attachedBinders` and leave `list` dangling.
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
        // The names there now, in the order they came; one that a bind adds on the way is not visited.
        const size_t count = _attachedBinders.size();
        for (size_t index = 0; index < count; ++index) DoRebindAttached(index, excludeNames);
    } catch (const std::exception& exception) {
        Debug::LogException(exception);
    }
}

// The pointer holds only until a new name is added, so DoRebindProperty turns it into an index
// before any bind runs.
APropertyBindableBehaviour::AttachedName* APropertyBindableBehaviour::FindAttached(std::string_view name) {
    const auto found = std::ranges::find(_attachedBinders, name, &AttachedName::Name);
    return found == _attachedBinders.end() ? nullptr : &*found;
}

void APropertyBindableBehaviour::AttachBinder(ABinder& binder) {
    // A binder that attaches again, as after ListenWhileHidden and then OnEnable, moves to the end
    // and is not entered twice.
    DetachBinder(binder);
    AttachedName* entry = FindAttached(binder.MemberName());
    if (entry == nullptr) entry = &_attachedBinders.emplace_back(AttachedName{binder.MemberName(), {}});
    entry->Binders.emplace_back(binder);
}

void APropertyBindableBehaviour::DetachBinder(ABinder& binder) {
    // Looks only under the present MemberName, so a binder must be detached before that name
    // changes, or its old entry stays.
    if (AttachedName* found = FindAttached(binder.MemberName())) {
        std::erase_if(found->Binders, [&](ABinder* each) { return each == &binder; });
    }
}

}  // namespace ui
