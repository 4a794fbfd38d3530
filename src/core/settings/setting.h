#pragma once

#include "core/layer.h"
#include "engine/lifetime/signal.h"
#include "engine/platform/prefs.h"

namespace core {

// Each setting below is one stored preference: read once when it is made, written through on every change, and
// raising its change event only when the value really changes. A listener that throws is logged; the value stays.

/// A switch, stored as 1 or 0; any stored number but 0 reads as on.
class BooleanSetting {
public:
    BooleanSetting(std::string_view key, bool fallback)
        : _key(key), _value(Prefs::GetInt(key, fallback ? 1 : 0) != 0) {}

    bool Get() const { return _value; }
    operator bool() const { return _value; }

    void Set(bool value) {
        if (value == _value) return;
        _value = value;
        Prefs::SetInt(_key, _value ? 1 : 0);
        Guarded(_key, [&] { Changed(_value); });
    }

private:
    std::string _key;
    bool _value;

public:
    Signal<bool> Changed;
};

/// A whole number.
class Int32Setting {
public:
    Int32Setting(std::string_view key, int32_t fallback)
        : _key(key), _default(fallback), _value(Prefs::GetInt(key, fallback)) {}

    int32_t Get() const { return _value; }
    operator int32_t() const { return _value; }

    void Set(int32_t value) {
        if (value == _value) return;
        _value = value;
        Prefs::SetInt(_key, _value);
        Guarded(_key, [&] { Changed(_value); });
    }

private:
    std::string _key;
    [[maybe_unused]] int32_t _default;  // the fall-back of the stored form
    int32_t _value;

public:
    Signal<int32_t> Changed;
};

/// A float, compared exactly; read it by its conversion.
class SingleSetting {
public:
    SingleSetting(std::string_view key, float fallback)
        : _key(key), _default(fallback), _value(Prefs::GetFloat(key, fallback)) {}

    operator float() const { return _value; }

    void Set(float value) {
        if (value == _value) return;
        _value = value;
        Prefs::SetFloat(_key, _value);
        Guarded(_key, [&] { Changed(_value); });
    }

private:
    std::string _key;
    [[maybe_unused]] float _default;  // the fall-back of the stored form
    float _value;

public:
    Signal<float> Changed;
};

/// A text, compared byte by byte; read it by `Get`.
class StringSetting {
public:
    StringSetting(std::string_view key, std::string fallback)
        : _key(key), _default(std::move(fallback)), _value(Prefs::GetString(key, _default)) {}

    const std::string& Get() const { return _value; }

    void Set(const std::string& value) {
        if (value == _value) return;
        _value = value;
        Prefs::SetString(_key, _value);
        Guarded(_key, [&] { Changed(_value); });
    }

private:
    std::string _key;
    std::string _default;  // the fall-back of the stored form
    std::string _value;

public:
    Signal<std::string> Changed;
};

/// An enumeration stored as its number. The stored number goes through the conversion given at construction; the
/// plain cast keeps a number that is no member as it is. Byte-sized and 32-bit enumerations share this body.
template <class T>
class EnumSetting {
    static_assert(std::is_enum_v<T> && (sizeof(T) == 1 || sizeof(T) == 4));

public:
    using Conversion = T (*)(int32_t stored);

    /// The plain numeric cast, taken to the enumeration's own width.
    static T NumericCast(int32_t stored) { return static_cast<T>(static_cast<std::underlying_type_t<T>>(stored)); }

    EnumSetting(std::string_view key, T fallback, Conversion conversion = &NumericCast)
        : _key(key), _default(fallback), _value(conversion(Prefs::GetInt(key, Number(fallback)))) {}

    T Get() const { return _value; }
    operator T() const { return _value; }

    void Set(T value) {
        if (Number(value) == Number(_value)) return;
        _value = value;
        Prefs::SetInt(_key, Number(_value));
        Guarded(_key, [&] { _changed(_value); });
    }

private:
    static int32_t Number(T value) { return static_cast<int32_t>(value); }

    std::string _key;
    Signal<T> _changed;
    [[maybe_unused]] T _default;  // the fall-back of the stored form
    T _value;

public:
    /// Where listeners subscribe to the change event.
    Signal<T>& Changed = _changed;
};

}  // namespace core
