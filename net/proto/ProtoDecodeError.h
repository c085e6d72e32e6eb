#pragma once

#include <stdexcept>

// A malformed entry; ends the decoding of the record it belongs to.
class ProtoDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
