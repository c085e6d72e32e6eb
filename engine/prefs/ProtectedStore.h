#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class PreferenceStore;

// Secrets kept in a preference store as authenticated ciphertext (libsodium secretbox), never as
// plain text. The key lives in its own file, mode 0600, in the user's data folder, made on first use.
class ProtectedStore {
public:
    static std::filesystem::path DefaultKeyPath();

    ProtectedStore(PreferenceStore& preferences, std::filesystem::path keyPath = DefaultKeyPath());
    ~ProtectedStore();
    ProtectedStore(const ProtectedStore&) = delete;
    ProtectedStore& operator=(const ProtectedStore&) = delete;

    // False when no key could be read or made; then nothing is stored.
    bool IsReady() const { return m_Ready; }

    // Stores the secret in the preference store (the caller saves the store).
    bool Set(const std::string& key, const std::string& secret);
    // Nothing for a missing key; a value that fails authentication is reported and refused.
    std::optional<std::string> Get(const std::string& key) const;
    void Delete(const std::string& key);

private:
    static constexpr size_t KeySize = 32;

    bool LoadOrCreateKey();

    PreferenceStore& m_Preferences;
    std::filesystem::path m_KeyPath;
    std::array<unsigned char, KeySize> m_Key{};
    bool m_Ready = false;
};

} // namespace engine
