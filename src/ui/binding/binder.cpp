/*
 * Runs the life of a binder, from enabling through binds to destruction. On enable it attaches to
 * its source, if that is a notifier, and binds at once unless the source is not ready; later binds
 * come through SafeBind. Resolve finds the getter or setter of the bound member and logs what is
 * missing.
 */
#include "ui/binding/binder.h"

#include "engine/canvas/text/text.h"
#include "engine/scene/scene.h"
#include "engine/types/type_builder.h"
#include "ui/binding/data_store.h"

namespace ui {
namespace {

IBindersNotifier* NotifierOf(const ABinder& binder) {
    return dynamic_cast<IBindersNotifier*>(binder.Source());
}

}  // namespace

void ABinder::Describe(TypeBuilder<ABinder>& type) {
    type.Field("source", &ABinder::_component)
        .With(BindToAttribute{})
        .Field("member", &ABinder::_memberName)
        .Field("params", &ABinder::_params);
}

void ABinder::RebindEverything() {
    for (Text* label : Scenes::FindAll<Text>()) label->Retranslate();
    const std::vector<ABinder*> found = Scenes::FindAll<ABinder>();
    // Held as handles, since one bind may destroy binders further on. Those that have not bound
    // yet are left to their first bind.
    for (ABinder* binder : std::vector<Handle<ABinder>>(found.begin(), found.end())) {
        if (binder && binder->IsListening() && binder->_isInitialize) binder->SafeBind();
    }
}

void ABinder::SetSource(BindSource source) {
    _component = source.Component;
    _memberName = std::move(source.MemberName);
    _params = std::move(source.Params);
}

void ABinder::SafeBind() {
    try {
        // The first call passes true, later ones false. The flag is set before Bind runs, so a
        // first bind that throws is not counted as first again.
        Bind(!std::exchange(_isInitialize, true));
    } catch (...) {
        EngineLog::CurrentException(ToString());
        EngineLog::Error("Exception GameObject name: " + Subject().Name());
    }
}

std::string ABinder::ToString() const {
    std::string own = Subject().Name() + "->" + TypeName();
    if (!_component) return own;
    return own + " On " + _component->Owner().Name() + "->" + _component->TypeName() + "." + _memberName;
}

void ABinder::OnEnable() {
    IBindersNotifier* notifier = NotifierOf(*this);
    if (notifier) notifier->AttachBinder(*this);
    if (!notifier || notifier->ReadyForBind()) SafeBind();
}

void ABinder::OnDisable() {
    // With `_hidesItself`, a binder that is still enabled was stopped by its object being hidden
    // and stays attached; one that was itself disabled detaches.
    if (NotifierOf(*this) && !(_hidesItself && Enabled())) NotifierOf(*this)->DetachBinder(*this);
}

void ABinder::OnDestroy() {
    // Has no such condition, as OnDisable may have left the binder attached.
    if (NotifierOf(*this)) NotifierOf(*this)->DetachBinder(*this);
}

void ABinder::ListenWhileHidden() {
    // Set before the bind below, which may hide the object and so run OnDisable.
    _hidesItself = true;
    IBindersNotifier* notifier = NotifierOf(*this);
    if (notifier) notifier->AttachBinder(*this);
    // Hides its object before the other binders there wake, so that they never read what only a shown object has.
    if (Enabled() && Owner().ActiveInHierarchy() && (!notifier || notifier->ReadyForBind())) SafeBind();
}

std::optional<BoundMember> ABinder::Resolve(EMethodRole role, bool (*fits)(const ValueShape&), bool required) {
    if (!_component) {
        EngineLog::Error(Format("Binder {0} on game object {1} has not Source set", TypeName(), Subject().Name()));
        return std::nullopt;
    }

    const bool reads = role == EMethodRole::Getter;
    std::optional<BoundMember> member;
    try {
        member = BoundMember::Find({_component, _memberName, _params}, role, Subject(), [&](const MetaMethod& method) {
            return fits(reads ? method.Result : method.Parameters.back());
        });
    } catch (...) {
        EngineLog::CurrentException(ToString());
    }
    // An optional setter may be absent without a word, an optional getter gets an info line, and a
    // required member of either kind an error.
    if (member || (!required && !reads)) return member;

    const std::string name = _component->Owner().Name() + "->" + _component->TypeName() + "." + _memberName;
    if (required) {
        // Our log lines carry no object of their own, so the binder's place is written after the text.
        EngineLog::Error(
            Format("[ABinder] - Init Fail: {0} has no {1} ({2})", name, reads ? "getter" : "setter", Subject().Path()));
    } else {
        EngineLog::Info("[ABinder] - Property " + name + " has no getter. Binder get logic will not work.");
    }
    return std::nullopt;
}

}  // namespace ui
