/*
 * Wraps libsodium's password string calls, each of which first makes sure the library is
 * initialised. The hash string carries its own salt and cost settings, so Verify needs only that
 * string and the password.
 */
#include "server/auth/PasswordHasher.h"

#include <sodium.h>

#include <mutex>
#include <stdexcept>

namespace server {

namespace {

void EnsureSodium() {
    static std::once_flag once;
    // If this throws, the flag stays unset and the next call tries again.
    std::call_once(once, [] {
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium failed to initialise");
    });
}

} // namespace

std::optional<std::string> PasswordHasher::Hash(const std::string& password, const PasswordLimits& limits) {
    EnsureSodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), limits.opsLimit, limits.memLimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    return std::string(out);
}

bool PasswordHasher::Verify(const std::string& storedHash, const std::string& password) {
    EnsureSodium();
    return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}

bool PasswordHasher::NeedsRehash(const std::string& storedHash, const PasswordLimits& limits) {
    EnsureSodium();
    // A string libsodium cannot read gives -1, which also counts as needing a rehash.
    return crypto_pwhash_str_needs_rehash(storedHash.c_str(), limits.opsLimit, limits.memLimit) != 0;
}

} // namespace server
