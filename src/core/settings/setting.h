#pragma once

#include "core/layer.h"
#include "engine/lifetime/signal.h"
#include "engine/platform/prefs.h"

namespace core {

/// One stored preference: read when it is made, and written through on every change.
template <class T>
class Setting {
public:
    Setting(std::string_view key, T fallback) : _key(key), _value(Read(key, fallback)) {}

    const T& Get() const { return _value; }
    operator const T&() const { return _value; }

    void Set(const T& value) {
        if (value == _value) return;
        _value = value;
        Write();
        Guarded(_key, [&] { Changed(_value); });
    }

    Signal<T> Changed;

private:
    static T Read(std::string_view key, const T& fallback) {
        if constexpr (std::is_same_v<T, std::string>) {
            return Prefs::GetString(key, fallback);
        } else if constexpr (std::is_same_v<T, float>) {
            return Prefs::GetFloat(key, fallback);
        } else {
            return static_cast<T>(Prefs::GetInt(key, static_cast<int32_t>(fallback)));
        }
    }

    void Write() const {
        if constexpr (std::is_same_v<T, std::string>) {
            Prefs::SetString(_key, _value);
        } else if constexpr (std::is_same_v<T, float>) {
            Prefs::SetFloat(_key, _value);
        } else {
            Prefs::SetInt(_key, static_cast<int32_t>(_value));
        }
    }

    std::string _key;
    T _value;
};

using BooleanSetting = Setting<bool>;
using Int32Setting = Setting<int32_t>;
using SingleSetting = Setting<float>;
using StringSetting = Setting<std::string>;
/// A stored number that is no member is used as it is.
template <class E>
using EnumSetting = Setting<E>;

}  // namespace core
