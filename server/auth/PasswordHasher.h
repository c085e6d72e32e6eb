#pragma once

#include "server/auth/PasswordLimits.h"

#include <optional>
#include <string>

namespace server {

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
