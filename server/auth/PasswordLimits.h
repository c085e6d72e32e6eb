#pragma once

#include <cstddef>
#include <cstdint>

namespace server {

// argon2id cost settings. Changing them makes every stored hash get redone at its next login.
struct PasswordLimits {
    uint64_t opsLimit = 0;
    size_t memLimit = 0;

    static PasswordLimits Interactive();
    // The cheapest settings libsodium accepts: for tests and load runs, never for a real save.
    static PasswordLimits Minimum();
};

} // namespace server
