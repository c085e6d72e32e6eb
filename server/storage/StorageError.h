#pragma once

#include <stdexcept>

namespace server {

// The save could not be read or written.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A UNIQUE, FOREIGN KEY or CHECK rule (or a trigger) refused the change.
class ConstraintError : public StorageError {
public:
    using StorageError::StorageError;
};

} // namespace server
