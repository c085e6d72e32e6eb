#pragma once

#include <stdexcept>
#include <string>

// A piece of a numeric flat string that is not a number. It ends the operation in progress.
class FlatStringError : public std::runtime_error {
public:
    explicit FlatStringError(const std::string& what) : std::runtime_error(what) {}
};
