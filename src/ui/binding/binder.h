#pragma once

#include "engine/canvas/text/text.h"
#include "ui/binding/member_access.h"

namespace ui {

/// The kind of value that a binder class shows, for the content tools that draw its fields; nothing reads it in the
/// game. On the source field it has no kind.
struct BindToAttribute {
    const std::type_info* BindToType = nullptr;
};

/// Base of the components that show a member of a view model: <SomeBinder member="Coins" source="#shop" params=""/>.
/// The `source` is always named; without one the binder resolves nothing and logs an error. A row's data store is read
/// through its readers, with the key as the parameter: member="GetString" params="Name".
class ABinder : public Component {
public:
    /// Translates a text key. The client game installs it; labels with a `key` use the same one.
    static Text::LocalizerFunction& LocalizerFunc() { return Text::Localizer(); }

    static void Describe(TypeBuilder<ABinder>& type);
    /// Makes every shown binder and label read its text again, after the language has changed.
    static void RebindEverything();

    Component* Source() const { return _component; }
    const std::string& MemberName() const { return _memberName; }
    const std::string& Params() const { return _params; }
    /// For a binder that code adds; before it wakes up.
    void SetSource(BindSource source);

    /// Binds, and logs what that throws.
    void SafeBind();
    void Rebind() { SafeBind(); }
    void RebindOnPropertyChanged() { SafeBind(); }
    /// Whether its source's rebinds reach it now.
    bool IsListening() const { return IsActiveAndEnabled() || (_hidesItself && Enabled()); }
    std::string ToString() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// Reads the member and shows it. `init` is true the first time.
    virtual void Bind(bool init) = 0;
    /// Where the search for a source begins, and what a parameter that is an object stands for.
    virtual Object& Subject() const { return Owner(); }

    /// Call these in Awake. What cannot be resolved is logged and stays empty.
    template <class T>
    void Init(MemberReader<T>& reader, bool requireGetter = true) {
        reader.Member = Resolve(EMethodRole::Getter, &BindValue<T>::Fits, requireGetter);
    }
    template <class T>
    void Init(MemberWriter<T>& writer, bool requireSetter = true) {
        writer.Member = Resolve(EMethodRole::Setter, &BindValue<T>::Fits, requireSetter);
    }
    std::optional<BoundMember> Resolve(EMethodRole role, bool (*fits)(const ValueShape&), bool required);

    /// The target, or else the component of its kind on the own object.
    template <class T>
    void OwnUnlessSet(Handle<T>& target) {
        if (!target) target = Owner().Require<T>();
    }
    /// For a binder that may switch its own object off: it goes on listening, so that it can switch it on again, and
    /// binds at once. Call it last in the wake-up.
    void ListenWhileHidden();

private:
    Handle<Component> _component;
    std::string _memberName;
    std::string _params;
    bool _isInitialize = false;
    bool _hidesItself = false;
};

/// A binder with one reader, which it resolves when it wakes up.
template <class T>
class ValueBinder : public ABinder {
public:
    void Awake() override { Init(_getter); }

protected:
    MemberReader<T> _getter;
};

/// Marks a binder whose text depends on the language.
class IL10nBinder {
public:
    virtual ~IL10nBinder() = default;
    /// The keys that its file names.
    virtual std::vector<std::string> TextKeys() const { return {}; }
};

}  // namespace ui
