#pragma once

#include "engine/scene/object.h"
#include "ui/binding/boxed.h"

namespace ui {

/// What a binder names: a member of a component, and the text of that member's parameter.
struct BindSource {
    Handle<engine::Component> Component;
    std::string MemberName;
    std::string Params;
};

/// A described method of one component, with its fixed first argument if it takes one. The type registry describes
/// every member alike, so this one adapter serves readers and writers of every value type, with or without a fixed
/// argument, where each pairing of argument and value type would otherwise need its own.
class BoundMember {
public:
    /// The first method of that name and role that `fits`, and whose fixed parameter the source's text can fill;
    /// for a command, only the first of its name counts. A parameter that is an object gets `subject`, and one that
    /// is a data store (not for a command) the one on `subject`, if any.
    /// Throws for a text that is no value of an enumeration, and for a property (a getter without parameters) or a
    /// writer that does not `fit`.
    static std::optional<BoundMember> Find(const BindSource& source, EMethodRole role, Object& subject,
                                           const std::function<bool(const MetaMethod&)>& fits);
    /// The nearest component at or above `object` that has a member of that name and role.
    static Component* NearestOwner(Object& object, std::string_view name, EMethodRole role);

    const MetaMethod& Method() const { return *_method.Method; }
    /// Throws once the component is destroyed. `value` is for a setter.
    std::any operator()(std::any value = {}) const;
    /// The same member with another fixed argument.
    BoundMember With(std::any argument) const;

private:
    Handle<Component> _owner;
    BoundMethod _method{};
    std::any _argument;
};

/// How a binder's value type meets a member's. Whole numbers of any width and enumerations read as one another.
template <class T>
struct BindValue {
    static bool Fits(const ValueShape& shape) {
        if constexpr (std::is_same_v<T, bool>) return shape.Kind == EValueKind::Bool;
        if constexpr (std::is_integral_v<T>) return shape.Kind == EValueKind::Integer || shape.Kind == EValueKind::Enum;
        if constexpr (std::is_same_v<T, std::string>) return shape.Kind == EValueKind::Text;
        return shape.Kind == EValueKind::Other && *shape.Declared == typeid(T);
    }
    using Carried = std::conditional_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int64_t, T>;
    static T From(std::any value) { return static_cast<T>(std::any_cast<Carried>(std::move(value))); }
    static std::any To(const T& value) { return Carried(value); }
};

/// A whole number also reads as a fraction.
template <>
struct BindValue<float> {
    static bool Fits(const ValueShape& shape);
    static float From(const std::any& value);
    static std::any To(float value) { return value; }
};

/// A single number or text also serves as the one parameter of a text.
template <>
struct BindValue<TextParams> {
    static bool Fits(const ValueShape& shape);
    static TextParams From(std::any value);
};

}  // namespace ui

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

namespace ui {

/// A picture may be given by its address.
template <>
struct BindValue<Sprite> {
    static bool Fits(const ValueShape& shape);
    static Sprite From(std::any value);
};

template <>
struct BindValue<std::shared_ptr<const Texture>> {
    static bool Fits(const ValueShape& shape);
    static std::shared_ptr<const Texture> From(std::any value);
};

/// What a reader or writer that found nothing throws when it is used: the binder's safe bind logs it with the member.
[[noreturn]] void ThrowUnresolved(bool reads);

/// Reads a member. Calling one that found nothing throws.
template <class T>
struct MemberReader {
    explicit operator bool() const { return Member.has_value(); }
    T operator()() const { return BindValue<T>::From(Found()()); }
    const BoundMember& Found() const {
        if (!Member) ThrowUnresolved(true);
        return *Member;
    }

    std::optional<BoundMember> Member;
};

template <class T>
struct MemberWriter {
    explicit operator bool() const { return Member.has_value(); }
    void operator()(const T& value) const {
        if (!Member) ThrowUnresolved(false);
        (*Member)(BindValue<T>::To(value));
    }

    std::optional<BoundMember> Member;
};

}  // namespace ui
