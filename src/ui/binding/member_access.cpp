/*
 * Looks up the described method that a screen names in text, calls it, and converts between
 * std::any and the type that a binder wants. BoundMember::Find tries the methods of that name in
 * turn and settles the fixed argument; operator() later lines up that argument and the value for
 * the call. Each Fits judges a shape before there is a value, and its From must unpack whatever
 * that Fits let through.
 */
#include "ui/binding/member_access.h"

#include "engine/canvas/graphics/sprite.h"
#include "ui/binding/data_store.h"

namespace ui {
namespace {

std::vector<BoundMethod> MethodsOf(Component& component, std::string_view name, EMethodRole role) {
    const MetaValue meta = component.Meta();
    return meta ? meta.Type->FindMethods(meta.Address, name, role) : std::vector<BoundMethod>();
}

// An empty result means that the parameter cannot be filled, and Find then rejects this method.
std::any FixedArgument(const ValueShape& shape, const std::string& text, Object& subject, EMethodRole role) {
    if (shape.Kind == EValueKind::Object) return &subject;
    if (shape.Kind == EValueKind::Component && *shape.Declared == typeid(BindableDataStore)) {
        if (role == EMethodRole::Command) return {};  // a row's store is for the members that a row reads
        // Cast to Component* because std::any remembers the exact type it was given. A null
        // pointer still counts as a value, so a subject without a store does not rule the method
        // out.
        return static_cast<Component*>(subject.Get<BindableDataStore>());
    }
    if (role == EMethodRole::Setter && shape.Kind == EValueKind::Enum) return {};  // a writer fixes no such value
    std::any argument = shape.Parse(text);
    if (!argument.has_value() && shape.Kind == EValueKind::Enum) {
        throw std::invalid_argument("\"" + text + "\" is no " + shape.Enum().Name);
    }
    return argument;
}

}  // namespace

std::optional<BoundMember> BoundMember::Find(const BindSource& source, EMethodRole role, Object& subject,
                                             const std::function<bool(const MetaMethod&)>& fits) {
    for (const BoundMethod& method : MethodsOf(*source.Component, source.MemberName, role)) {
        const std::vector<ValueShape>& parameters = method.Method->Parameters;
        // A setter's last parameter is the value: one taking (key, value) has one fixed parameter,
        // one taking (value) has none, and one without parameters gives -1 and is refused.
        const int fixedCount = static_cast<int>(parameters.size()) - (role == EMethodRole::Setter ? 1 : 0);
        // A command is the first callable of its name, whether it can be called or not.
        const bool onlyFirst = role == EMethodRole::Command;
        if (fixedCount < 0 || fixedCount > 1) {
            if (onlyFirst) break;
            continue;
        }
        if (!fits(*method.Method)) {
            if (onlyFirst) break;
            // A getter without parameters is a property, and a property, like a writer's value, of another type is
            // a slip in the screen rather than a member to pass over; a getter that takes a parameter is passed over.
            if (role == EMethodRole::Setter || (role == EMethodRole::Getter && parameters.empty())) {
                const ValueShape& shape = role == EMethodRole::Setter ? parameters.back() : method.Method->Result;
                throw std::invalid_argument(source.MemberName + " is of type " +
                                            (shape.Declared ? ShortTypeName(*shape.Declared) : "none") +
                                            ", which this binder does not take");
            }
            continue;
        }
        BoundMember member;
        member._owner = source.Component;
        member._method = method;
        if (fixedCount == 1) member._argument = FixedArgument(parameters[0], source.Params, subject, role);
        if (fixedCount == 0 || member._argument.has_value()) return member;
        if (onlyFirst) break;
    }
    return std::nullopt;
}

// Only name and role are compared, so a nearer member of an unsuitable type hides a suitable one
// further up.
Component* BoundMember::NearestOwner(Object& object, std::string_view name, EMethodRole role) {
    for (const auto& component : object.Components()) {
        if (!MethodsOf(*component, name, role).empty()) return component.get();
    }
    return object.Parent() ? NearestOwner(*object.Parent(), name, role) : nullptr;
}

std::any BoundMember::operator()(std::any value) const {
    if (!_owner) throw std::logic_error("The source of " + std::string(Method().Name) + " is destroyed");
    // An Integer parameter is handed an int64_t, so 2.6 goes in as 3. When no value is given its
    // type is void, and the parameter list, which may be empty, is not looked at.
    if (value.type() == typeid(float) && Method().Parameters.back().Kind == EValueKind::Integer) {
        value = int64_t{RoundToInt(std::any_cast<float>(value))};
    }
    const std::any arguments[] = {_argument, std::move(value)};
    // Slot 0 is skipped when there is no fixed argument, and the parameter count cuts off the end:
    // a getter with a key receives slot 0 alone, a plain setter slot 1 alone, a setter with a key
    // both.
    return _method(std::span(arguments).subspan(_argument.has_value() ? 0 : 1, Method().Parameters.size()));
}

void ThrowUnresolved(bool reads) {
    throw std::logic_error(reads ? "the member has no getter of this binder's type"
                                 : "the member has no setter of this binder's type");
}

// Meant for a member that already has a fixed argument: on a plain setter the new one would make
// the call start at slot 0 and be passed in place of the value.
BoundMember BoundMember::With(std::any argument) const {
    BoundMember changed = *this;
    changed._argument = std::move(argument);
    return changed;
}

bool BindValue<float>::Fits(const ValueShape& shape) {
    return shape.Kind == EValueKind::Float || shape.Kind == EValueKind::Integer || *shape.Declared == typeid(Boxed);
}

float BindValue<float>::From(const std::any& value) {
    const Boxed number = BindValue<TextParams>::From(value).at(0);
    return number.Is<int64_t>() ? static_cast<float>(number.As<int64_t>()) : number.ValueOr(0.0f);
}

bool BindValue<TextParams>::Fits(const ValueShape& shape) {
    if (shape.Kind == EValueKind::Other)
        return *shape.Declared == typeid(TextParams) || *shape.Declared == typeid(Boxed);
    return shape.Kind == EValueKind::Integer || shape.Kind == EValueKind::Float || shape.Kind == EValueKind::Text;
}

TextParams BindValue<TextParams>::From(std::any value) {
    // The pointer form of any_cast gives null for another type instead of throwing, so the types
    // are tried in turn; only the last line throws, when none matched.
    if (const auto* number = std::any_cast<int64_t>(&value)) return {*number};
    if (const auto* number = std::any_cast<float>(&value)) return {*number};
    if (const auto* text = std::any_cast<std::string>(&value)) return {*text};
    if (const auto* boxed = std::any_cast<Boxed>(&value)) return {*boxed};
    return std::any_cast<TextParams>(std::move(value));
}

bool BindValue<Sprite>::Fits(const ValueShape& shape) {
    return shape.Kind == EValueKind::Text || *shape.Declared == typeid(Sprite);
}

Sprite BindValue<Sprite>::From(std::any value) {
    const auto* address = std::any_cast<std::string>(&value);
    return address ? Sprite::Load(*address) : std::any_cast<Sprite>(value);
}

bool BindValue<std::shared_ptr<const Texture>>::Fits(const ValueShape& shape) {
    return *shape.Declared == typeid(std::shared_ptr<const Texture>) ||
           *shape.Declared == typeid(std::shared_ptr<Texture>);
}

std::shared_ptr<const Texture> BindValue<std::shared_ptr<const Texture>>::From(std::any value) {
    // std::any matches exact types, so a pointer to an editable texture is not found as a pointer
    // to a const one and needs its own attempt.
    const auto* editable = std::any_cast<std::shared_ptr<Texture>>(&value);
    return editable ? *editable : std::any_cast<std::shared_ptr<const Texture>>(value);
}

}  // namespace ui
