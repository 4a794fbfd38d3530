#pragma once

#include "services/analytics/model/common.h"

namespace services {

/// Writes an analytics record as compact JSON. The compiler walks the record's fields, so that their names stand once,
/// in its declaration.
class RecordJson {
public:
    template <class T>
    static std::string Of(const T& value) {
        RecordJson writer;
        writer.Write(value);
        return std::move(writer._json);
    }

private:
    template <class T>
    void Write(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            _json += value ? "true" : "false";
        } else if constexpr (std::is_integral_v<T>) {
            _json += std::to_string(value);
        } else {
            __builtin_dump_struct(&value, Visit, *this);
        }
    }
    template <class T>
    void Write(const std::optional<T>& value) {
        if (value) return Write(*value);
        _json += "null";
    }
    template <class T>
    void Write(const std::vector<T>& list) {
        _json += '[';
        for (const T& item : list) {
            Separate();
            Write(item);
        }
        _json += ']';
    }
    void Write(float number);
    void Write(const std::string& text);
    void Write(const report::Key& key) { Write(key.ToString()); }

    // The builtin calls Visit as it would call printf. A field of a plain record arrives field by field between
    // braces, a number by value, and anything else by address.
    template <class Value>
    static void Visit(RecordJson& out, const char* /*format*/, const char* /*indent*/, const char* /*type*/,
                      const char* name, Value value) {
        out.Name(name);
        if constexpr (std::is_pointer_v<Value>) {
            out.Write(*value);
        } else {
            out.Write(value);
        }
    }
    static void Visit(RecordJson& out, const char* /*format*/, const char* /*indent*/, const char* /*type*/,
                      const char* name) {
        out.Name(name);
    }
    static void Visit(RecordJson& out, std::string_view format, const char* /*indentOrType*/ = nullptr);

    void Name(const char* name);
    void Separate();

    std::string _json;
};

}  // namespace services
