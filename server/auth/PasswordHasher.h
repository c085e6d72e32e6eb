#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace server {

// argon2id cost settings. Changing them makes every stored hash get redone at its next login.
struct PasswordLimits {
    uint64_t opsLimit = 0;
    size_t memLimit = 0;

    static PasswordLimits Interactive();
    // The cheapest settings libsodium accepts: for tests and load runs, never for a real save.
    static PasswordLimits Minimum();
};

// Password hashing with libsodium's crypto_pwhash_str (argon2id). Slow by design: call it from
// the hashing pool, never from the event loop.
class PasswordHasher {
public:
    // The encoded hash string, or nothing when libsodium runs out of memory.
    static std::optional<std::string> Hash(const std::string& password, const PasswordLimits& limits);
    static bool Verify(const std::string& storedHash, const std::string& password);
    static bool NeedsRehash(const std::string& storedHash, const PasswordLimits& limits);
};

} // namespace server
