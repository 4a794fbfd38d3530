#pragma once

#include <bit>
#include <variant>

#include "engine/canvas/graphics/sprite.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/boxed.h"
#include "ui/binding/delta_prop.h"

namespace ui {

/// The view model of a row that has no class of its own: values by key, which binders read through its readers, with
/// the key as the parameter: member="GetString" params="Name".
/// Writing does not rebind.
class BindableDataStore final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<BindableDataStore>& type);

    /// Takes a text, sprite, colour, number, flag or enumeration, or a function from the store to a number or flag.
    /// Throws when keys are declared and this is none of them.
    template <class T>
    void SetValue(std::string_view key, T value) {
        if constexpr (std::is_invocable_v<T, BindableDataStore&>) {
            using Result = std::invoke_result_t<T, BindableDataStore&>;
            const auto read = [value](BindableDataStore& store) { return Pack(value(store)); };
            SetObject(key, Computed{read, sizeof(Result) == sizeof(int64_t) && std::is_integral_v<Result>,
                                    std::function<Result(BindableDataStore&)>(std::move(value))});
        } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            SetNumber(key, Pack(value));
        } else if constexpr (std::is_convertible_v<T, std::string_view>) {
            SetObject(key, std::string(value));
        } else {
            SetObject(key, std::move(value));
        }
    }

    // An absent key reads as 0 or empty. A float is kept as its bit pattern, which only GetSingle undoes.
    int64_t GetInt64(std::string_view key);
    int GetInt(std::string_view key);
    float GetSingle(std::string_view key);
    bool GetBoolean(std::string_view key) { return GetInt(key) != 0; }
    /// The number written under the key, whole; 0 when there is none. Its functions are not asked.
    int64_t GetDataVal(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    Sprite GetSprite(std::string_view key) const;
    /// Throws for an absent key.
    Color GetColor(std::string_view key) const;
    /// The text, sprite or colour, or the function as a std::function<Result(BindableDataStore&)>.
    Boxed GetObjectVal(std::string_view key) const;

    /// Whether the file declares it.
    bool HasKey(std::string_view key) const;
    bool AcceptsKey(std::string_view key) const { return _keys.empty() || HasKey(key); }
    /// A part of the row that its screen reaches into.
    Object* ExposedObject() const { return _exposedObject; }

    void DoClick() { Click(*this); }
    void DoClickWithData(int data) { ClickWithData(*this, data); }

    /// The item that the row shows.
    Boxed MainObject;
    Callback<BindableDataStore&> Click;
    Callback<BindableDataStore&, int> ClickWithData;

private:
    struct Number {
        int64_t Bits = 0;
        bool IsFloat = false;
    };
    struct Computed {
        std::function<Number(BindableDataStore&)> Read;
        bool IsWide;
        Boxed Function;  // as it was given
    };
    using Entry = std::variant<std::string, Sprite, Color, Computed>;

    template <class T>
    static Number Pack(T value) {
        if constexpr (std::is_floating_point_v<T>) return {std::bit_cast<int32_t>(static_cast<float>(value)), true};
        return {static_cast<int64_t>(value), false};
    }
    void SetNumber(std::string_view key, Number number);
    void SetObject(std::string_view key, Entry entry);
    void ThrowOnWrongKey(std::string_view key) const;
    std::optional<Number> FindNumber(std::string_view key, bool wideToo);
    template <class T>
    const T* FindObject(std::string_view key) const;

    std::vector<std::string> _keys;
    Handle<Object> _exposedObject;
    std::map<std::string, Entry, std::less<>> _objectsDict;
    std::map<std::string, Number, std::less<>> _dataDict;
};

/// Objects and numbers that a template hands to code.
class DataStore final : public Component {
public:
    static void Describe(TypeBuilder<DataStore>& type);

    const std::vector<Handle<Object>>& DataObj() const { return _dataObj; }
    const std::vector<int>& DataInt() const { return _dataInt; }

private:
    std::vector<Handle<Object>> _dataObj;
    std::vector<int> _dataInt;
};

}  // namespace ui
