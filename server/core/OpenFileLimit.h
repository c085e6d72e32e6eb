#pragma once

#include <cstddef>

namespace server {

// Raises the process's open-file limit to its hard limit (every connection holds a descriptor)
// and returns the limit now in force.
size_t RaiseOpenFileLimit();

} // namespace server
