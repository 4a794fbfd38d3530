// Binders of a condition on any member: that it is true, not 0 or not empty, or that it `is` one of some values.

#include "engine/canvas/controls/selectable.h"
#include "engine/canvas/graphics/sprite.h"
#include "engine/text/strings.h"
#include "ui/binders/binder_families.h"
#include "ui/binding/collection.h"

namespace ui {
namespace {

class ConditionBinder : public ABinder {
public:
    static void Describe(TypeBuilder<ConditionBinder>& type) {
        type.Base<ABinder>().Field("is", &ConditionBinder::_is).Field("not", &ConditionBinder::_not);
    }

    void Awake() override {
        _member = Resolve(EMethodRole::Getter, &CanTest, true);
        if (!_member) return;
        ValueShape shape = _member->Method().Result;
        if (shape.Kind == EValueKind::Other) shape.Kind = EValueKind::Text;
        _values.clear();
        for (const std::string& word : Split(_is, ' ', ESplit::SkipEmpty)) {
            const std::any value = shape.Parse(word);
            if (!value.has_value()) throw std::invalid_argument(word + " is no value of " + MemberName());
            _values.push_back(AsComparable(value));
        }
    }

protected:
    bool Holds() const {
        const std::string value = AsComparable(_member.value()());
        return (_values.empty() ? !value.empty() && value != "0"
                                : std::count(_values.begin(), _values.end(), value) > 0) != _not;
    }

    std::string _is;  // values apart by blanks
    bool _not = false;

private:
    static bool CanTest(const ValueShape& shape) {
        const std::type_info& type = *shape.Declared;
        return shape.Kind != EValueKind::Other || type == typeid(Boxed) || type == typeid(Sprite) ||
               type == typeid(Collection) || type == typeid(TextParams);
    }

    /// Whatever counts as nothing comes out empty or "0".
    static std::string AsComparable(const std::any& value) {
        if (const auto* flag = std::any_cast<bool>(&value)) return *flag ? "1" : "0";
        if (const auto* object = std::any_cast<Object*>(&value)) return *object ? "1" : "0";
        if (const auto* component = std::any_cast<Component*>(&value)) return *component ? "1" : "0";
        if (const auto* sprite = std::any_cast<Sprite>(&value)) return *sprite ? "1" : "0";
        if (const auto* items = std::any_cast<Collection>(&value)) return ToText(std::ranges::distance(*items));
        const TextParams params = BindValue<TextParams>::From(value);
        if (!params.empty() && params[0].Is<Sprite>()) return AsComparable(params[0].As<Sprite>());
        return params.empty() ? "" : params[0].ToString();
    }

    std::optional<BoundMember> _member;
    std::vector<std::string> _values;
};

// The framework's interactable binder reads a flag alone, and these members give a state or a count: without this
// a card that cannot play would still take its click.
class EnabledIf final : public ConditionBinder {
    void Bind(bool) override { Owner().Require<Selectable>().SetInteractable(Holds()); }
};

// No binder of the framework sets the selected state of a control that is no toggle, and without it the chosen card,
// tab or row would look like every other one.
class SelectedIf final : public ConditionBinder {
    void Bind(bool) override { Owner().Require<Selectable>().SetSelected(Holds()); }
};

/// Shows its own object while the condition holds. A hidden object hears nothing, so it leaves the binding to an agent
/// on its parent.
// The framework shows objects by flags, numbers and texts only: a list or a picture member would leave the box
// window's glow behind a box that is not there.
class ShowIf final : public Component {
public:
    static void Describe(TypeBuilder<ShowIf>& type) {
        type.Field("source", &ShowIf::Source)
            .Field("member", &ShowIf::Member)
            .Field("params", &ShowIf::Params)
            .Field("is", &ShowIf::Is)
            .Field("not", &ShowIf::Not);
    }

    void OnLoaded() override;

    Handle<Component> Source;
    std::string Member, Params, Is;
    bool Not = false;
};

class ShowIfAgent final : public ConditionBinder {
public:
    static void Describe(TypeBuilder<ShowIfAgent>& type) {
        type.Base<ConditionBinder>().Field("client", &ShowIfAgent::Client);
    }

    void Awake() override {
        SetSource({Client->Source, Client->Member, Client->Params});
        _is = Client->Is;
        _not = Client->Not;
        ConditionBinder::Awake();
    }

    Handle<ShowIf> Client;

private:
    Object& Subject() const override { return Client ? Client->Owner() : Owner(); }
    void Bind(bool) override {
        if (Client) Client->Owner().SetActive(Holds());
    }
};

void ShowIf::OnLoaded() {
    if (!Owner().Parent() || Owner().Parent()->ActiveInHierarchy())
        throw std::logic_error("it cannot hide the root of a file");
    Owner().Parent()->Add<ShowIfAgent>().Client = this;
}

}  // namespace

void RegisterConditionBinders(TypeRegistry& registry) {
    registry.Add<ShowIf, ShowIfAgent, EnabledIf, SelectedIf>();
}

}  // namespace ui
