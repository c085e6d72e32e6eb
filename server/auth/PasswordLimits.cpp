/*
 * Fills the two cost settings from libsodium's own constants, one pair for interactive use and one
 * for its minimum.
 */
#include "server/auth/PasswordLimits.h"

#include <sodium.h>

namespace server {

PasswordLimits PasswordLimits::Interactive() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordLimits PasswordLimits::Minimum() {
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

} // namespace server
