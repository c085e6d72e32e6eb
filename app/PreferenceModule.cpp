/*
 * Keeps string preferences in one store and secrets in a protected store built on top of it, and
 * saves after each successful change. Reads pass straight through without saving.
 */
#include "app/PreferenceModule.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/ProtectedStore.h"

PreferenceModule::PreferenceModule()
    : PreferenceModule(engine::PreferenceStore::DefaultPath(), engine::ProtectedStore::DefaultKeyPath()) {}

// m_Store is declared before m_Protected and so is built first; the protected store's constructor
// is handed *m_Store.
PreferenceModule::PreferenceModule(std::filesystem::path preferencesFile, std::filesystem::path keyFile)
    : m_Store(std::make_unique<engine::PreferenceStore>(std::move(preferencesFile))),
      m_Protected(std::make_unique<engine::ProtectedStore>(*m_Store, std::move(keyFile))) {
    ClaimInstance();
}

// Defaulted here, where the store types are complete; the header only forward-declares them, and
// unique_ptr cannot delete an incomplete type.
PreferenceModule::~PreferenceModule() = default;

void PreferenceModule::SetValue(const std::string& key, const std::string& value) {
    m_Store->Set(key, value);
    Save();
}

std::string PreferenceModule::GetValue(const std::string& key) const {
    return m_Store->Get(key);
}

bool PreferenceModule::SetProtectedValue(const std::string& key, const std::string& secret) {
    if (!m_Protected->Set(key, secret)) {
        return false;
    }
    Save();
    return true;
}

std::optional<std::string> PreferenceModule::GetProtectedValue(const std::string& key) const {
    return m_Protected->Get(key);
}

void PreferenceModule::DeleteProtectedValue(const std::string& key) {
    m_Protected->Delete(key);
    Save();
}

void PreferenceModule::Save() const {
    m_Store->Save();
}
