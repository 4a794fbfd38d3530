#pragma once

#include "engine/scene/object.h"
#include "ui/layer.h"

namespace ui {

class ABinder;

/// A source that tells its binders when to read again.
class IBindersNotifier {
public:
    virtual ~IBindersNotifier() = default;

    virtual bool ReadyForBind() const = 0;
    virtual void AttachBinder(ABinder& binder) = 0;
    virtual void DetachBinder(ABinder& binder) = 0;
};

/// Base of every view model. It describes its members as Bindable or Callable, and says by name when one has changed.
/// The value type that a binder class reads matters only to an editor, which the game has none of, so binders do not
/// declare it.
class APropertyBindableBehaviour : public Component, public IBindersNotifier {
public:
    static constexpr std::string_view kEveryName = "*";

    static void Describe(TypeBuilder<APropertyBindableBehaviour>& type);

    /// While it is not ready, binders that wake up wait, and RebindAll does nothing.
    bool ReadyForBind() const override { return _readyForBind; }
    void MakeBindUnready() { _readyForBind = false; }
    virtual void MakeBindReadyAndRebindAll();

    void RebindAll(const std::vector<std::string_view>& excludeNames = {});
    /// Works whether it is ready or not.
    void RebindProperty(std::string_view name);
    void RebindProperty(std::initializer_list<std::string_view> names);

    void AttachBinder(ABinder& binder) override;
    void DetachBinder(ABinder& binder) override;

private:
    /// One member name and its binders, the most recently attached last.
    struct AttachedName {
        std::string Name;
        std::vector<Handle<ABinder>> Binders;
    };

    // Both work on copies, so that binds may attach, detach or destroy binders on the way.
    void DoRebindProperty(std::string_view name, const std::vector<std::string_view>& excludeNames);
    void DoRebindAllProperties(const std::vector<std::string_view>& excludeNames);
    void DoRebindAttached(size_t index, const std::vector<std::string_view>& excludeNames);
    AttachedName* FindAttached(std::string_view name);

    bool _readyForBind = true;
    // Names in the order their first binder attached; a name is never removed, so an index stays its own. A view model
    // has a handful of names, which a walk finds sooner than a tree would.
    std::vector<AttachedName> _attachedBinders;
};

}  // namespace ui
