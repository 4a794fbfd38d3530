#pragma once

#include <typeinfo>

#include "engine/basics.h"

namespace engine {

/// A value of another kind than the one asked for, or a text that does not make one.
class InvalidCast : public std::bad_cast {
public:
    InvalidCast() = default;
    explicit InvalidCast(std::string message) : _message(std::move(message)) {}

    const char* what() const noexcept override { return _message.empty() ? "invalid cast" : _message.c_str(); }

private:
    std::string _message;
};

}  // namespace engine
