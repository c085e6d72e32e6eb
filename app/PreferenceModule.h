#pragma once

#include "base/FirstInstance.h"
#include "engine/core/Component.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class PreferenceStore;
class ProtectedStore;
} // namespace engine

// The client's persistent key/value preferences: strings under string keys, saved at once so they
// survive a crash as well as a restart. Secrets (the remembered password) go to protected storage
// beside them, never as plain text.
class PreferenceModule : public engine::Component, public FirstInstance<PreferenceModule> {
public:
    // The store in the user's config folder and its key in the user's data folder. The first
    // preference module made becomes the instance until it is destroyed.
    PreferenceModule();
    // A store at a chosen file, its protection key beside it; for tests and --data runs.
    PreferenceModule(std::filesystem::path preferencesFile, std::filesystem::path keyFile);
    ~PreferenceModule() override;

    void SetValue(const std::string& key, const std::string& value);
    // The stored string, or "" for a key never stored.
    std::string GetValue(const std::string& key) const;

    // False when protected storage is unavailable; then nothing is stored.
    bool SetProtectedValue(const std::string& key, const std::string& secret);
    // Nothing for a key never stored or a value that cannot be read back.
    std::optional<std::string> GetProtectedValue(const std::string& key) const;
    void DeleteProtectedValue(const std::string& key);

private:
    void Save() const;

    std::unique_ptr<engine::PreferenceStore> m_Store;
    std::unique_ptr<engine::ProtectedStore> m_Protected;
};
