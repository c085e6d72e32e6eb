/*
 * Keeps preferences as strings in a map that is loaded on construction and written back only by
 * Save. Numbers are turned into text when stored and parsed when read, so a key can be read as
 * either. Changes made since the last Save are lost on Reload or destruction.
 */
#include "engine/prefs/PreferenceStore.h"

#include "base/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/UserFolders.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// The whole text must be one number in range: "12" parses, while "12px", " 12", an empty string
// and, for int, "99999999999" give nothing. from_chars ignores the locale, so a decimal comma is
// never expected.
template <typename Number> std::optional<Number> ParseWhole(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::filesystem::path PreferenceStore::DefaultPath() {
    return UserFolders::Config() / "preferences.json";
}

PreferenceStore::PreferenceStore(std::filesystem::path path) : m_Path(std::move(path)) {
    Reload();
}

std::string PreferenceStore::Get(const std::string& key) const {
    // A missing key and a stored empty string look alike here; Find tells them apart.
    return Find(key).value_or(std::string());
}

std::optional<std::string> PreferenceStore::Find(const std::string& key) const {
    auto found = m_Values.find(key);
    if (found == m_Values.end()) {
        return std::nullopt;
    }
    return found->second;
}

void PreferenceStore::Set(const std::string& key, std::string value) {
    m_Values[key] = std::move(value);
}

void PreferenceStore::Delete(const std::string& key) {
    m_Values.erase(key);
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
    auto found = m_Values.find(key);
    if (found == m_Values.end()) {
        return fallback;
    }
    return ParseWhole<int>(found->second).value_or(fallback);
}

float PreferenceStore::GetFloat(const std::string& key, float fallback) const {
    auto found = m_Values.find(key);
    if (found == m_Values.end()) {
        return fallback;
    }
    return ParseWhole<float>(found->second).value_or(fallback);
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    // to_chars without a precision writes the shortest text that reads back as the same float,
    // such as "0.1", and 32 characters are ample for that.
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof(text), value);
    Set(key, std::string(text, error == std::errc() ? end : text));
}

bool PreferenceStore::Save() const {
    nlohmann::json document(m_Values);
    return AtomicFile::Write(m_Path, document.dump(1));
}

void PreferenceStore::Reload() {
    // Cleared first, so a missing or damaged file leaves the store empty rather than holding old
    // values.
    m_Values.clear();
    std::optional<std::string> contents = AtomicFile::Read(m_Path);
    if (!contents) {
        return;
    }
    nlohmann::json document = nlohmann::json::parse(*contents, nullptr, false);
    // Valid JSON of another shape, such as [1], counts as damaged too.
    if (document.is_discarded() || !document.is_object()) {
        Log::Error("preferences file " + m_Path.string() + " is damaged; starting with no preferences");
        return;
    }
    for (const auto& [key, value] : document.items()) {
        // Values of other types are dropped: {"volume": 5} loads nothing, whereas SetInt would
        // have written "5".
        if (value.is_string()) {
            m_Values[key] = value.get<std::string>();
        }
    }
}

} // namespace engine
