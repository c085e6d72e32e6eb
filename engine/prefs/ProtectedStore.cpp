/*
 * Encrypts secrets with libsodium's secretbox and keeps them as Base64 text in a PreferenceStore.
 * The constructor starts the library and then reads or makes the key; until both succeed, Set
 * refuses and Get returns nothing. Set packs nonce, authentication tag and ciphertext into one
 * value, and Get takes that layout apart, so the two must change together. The preference store is
 * held by reference and must outlive this object.
 */
#include "engine/prefs/ProtectedStore.h"

#include "base/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/UserFolders.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>
#include <vector>

namespace engine {

// The header spells KeySize as a plain 32; this ties that number to the library's key length.
static_assert(crypto_secretbox_KEYBYTES == 32);

namespace {

constexpr int Base64Variant = sodium_base64_VARIANT_ORIGINAL;

std::string ToBase64(const std::vector<unsigned char>& bytes) {
    // The encoded length counts the terminating zero, so the text is cut back below: 3 bytes need
    // 5 characters here and end up as 4.
    std::string text(sodium_base64_encoded_len(bytes.size(), Base64Variant), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), Base64Variant);
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::optional<std::vector<unsigned char>> FromBase64(const std::string& text) {
    // Base64 decodes to fewer bytes than it has characters, so the text's length is room enough.
    std::vector<unsigned char> bytes(text.size());
    size_t length = 0;
    // With no characters to ignore and no end pointer, stray characters such as spaces or trailing
    // text make decoding fail.
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
                          Base64Variant) != 0) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

// Writes the new key beside its final name and links it into place, so two processes starting
// at once agree on one key and a crash never leaves a short key file under the final name.
bool PublishNewKey(const std::filesystem::path& path, const unsigned char* key, size_t size) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // The process id keeps two starting processes from writing the same temporary file.
    std::filesystem::path temporary = path.string() + "." + std::to_string(::getpid()) + ".new";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    bool written = ::write(fd, key, size) == static_cast<ssize_t>(size) && ::fsync(fd) == 0;
    ::close(fd);
    // Unlike rename, link fails when the name already exists, so the first process to publish wins
    // and its key is not replaced.
    bool linked = written && ::link(temporary.c_str(), path.c_str()) == 0;
    ::unlink(temporary.c_str());
    return linked;
}

} // namespace

std::filesystem::path ProtectedStore::DefaultKeyPath() {
    return UserFolders::Data() / "protected.key";
}

ProtectedStore::ProtectedStore(PreferenceStore& preferences, std::filesystem::path keyPath)
    : m_Preferences(preferences), m_KeyPath(std::move(keyPath)) {
    // A repeated start returns 1, which is fine; only a negative result is a failure.
    if (sodium_init() < 0) {
        Log::Error("protected storage: libsodium cannot start");
        return;
    }
    m_Ready = LoadOrCreateKey();
}

ProtectedStore::~ProtectedStore() {
    // sodium_memzero is not optimized away, as a plain memset before destruction could be.
    sodium_memzero(m_Key.data(), m_Key.size());
}

bool ProtectedStore::LoadOrCreateKey() {
    std::optional<std::string> stored = AtomicFile::Read(m_KeyPath);
    if (!stored) {
        crypto_secretbox_keygen(m_Key.data());
        if (PublishNewKey(m_KeyPath, m_Key.data(), m_Key.size())) {
            return true;
        }
        // Publishing also fails when another process was first. Its key is then read and copied
        // over the one generated above, so both use the same key.
        stored = AtomicFile::Read(m_KeyPath);
    }
    if (!stored || stored->size() != KeySize) {
        Log::Error("protected storage: key file " + m_KeyPath.string() + " is missing or damaged");
        return false;
    }
    std::memcpy(m_Key.data(), stored->data(), KeySize);
    return true;
}

bool ProtectedStore::Set(const std::string& key, const std::string& secret) {
    if (!m_Ready) {
        return false;
    }
    // Nonce (24 bytes), tag (16), then ciphertext as long as the secret: a 5-byte secret makes 45
    // bytes, or 60 Base64 characters.
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + secret.size());
    unsigned char* nonce = box.data();
    // Each call needs a fresh nonce, because reusing one under the same key would break the
    // encryption. Storing the same secret twice therefore gives different text.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), nonce,
                          m_Key.data());
    m_Preferences.Set(key, ToBase64(box));
    return true;
}

std::optional<std::string> ProtectedStore::Get(const std::string& key) const {
    std::optional<std::string> stored = m_Preferences.Find(key);
    if (!stored || !m_Ready) {
        return std::nullopt;
    }
    std::optional<std::vector<unsigned char>> box = FromBase64(*stored);
    constexpr size_t overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Also keeps the subtraction below from wrapping around; exactly 40 bytes is a valid empty
    // secret.
    if (!box || box->size() < overhead) {
        Log::Error("protected storage: value of " + key + " is damaged");
        return std::nullopt;
    }
    const unsigned char* nonce = box->data();
    std::string secret(box->size() - overhead, '\0');
    // The length passed covers tag and ciphertext. A changed value or a different key file both
    // end here.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(secret.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   box->size() - crypto_secretbox_NONCEBYTES, nonce, m_Key.data()) != 0) {
        Log::Error("protected storage: value of " + key + " failed authentication");
        return std::nullopt;
    }
    return secret;
}

// Works without a key; as with Set, the caller saves the store.
void ProtectedStore::Delete(const std::string& key) {
    m_Preferences.Delete(key);
}

} // namespace engine
