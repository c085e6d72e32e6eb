#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

// String values under string keys, kept in one JSON file and saved atomically. A file that cannot
// be parsed is reported to the log and read as an empty store; the next save replaces it.
class PreferenceStore {
public:
    // The store in the user's config folder.
    static std::filesystem::path DefaultPath();

    explicit PreferenceStore(std::filesystem::path path = DefaultPath());

    const std::filesystem::path& Path() const { return m_Path; }

    // The stored string, or the empty string for a key never stored.
    std::string Get(const std::string& key) const;
    std::optional<std::string> Find(const std::string& key) const;
    bool Has(const std::string& key) const { return m_Values.contains(key); }
    void Set(const std::string& key, std::string value);
    void Delete(const std::string& key);
    void Clear() { m_Values.clear(); }

    // A stored value that is not a whole number (or not a number) reads as the fallback.
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetInt(const std::string& key, int value) { Set(key, std::to_string(value)); }
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    void SetFloat(const std::string& key, float value);

    // Writes every value; false (and a log line) when the file cannot be written.
    bool Save() const;
    // Rereads the file, dropping unsaved changes.
    void Reload();

private:
    std::filesystem::path m_Path;
    std::map<std::string, std::string> m_Values;
};

} // namespace engine
