#include "app/startup/ClientTexts.h"

#include "config/AssetPackage.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

void AddStrings(const nlohmann::json& value, std::vector<std::string>& texts) {
    if (value.is_string())
        texts.push_back(value.get<std::string>());
    else if (value.is_structured())
        for (const auto& member : value)
            AddStrings(member, texts);
}

void AddJsonText(std::string_view text, std::vector<std::string>& texts) {
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_discarded())
        AddStrings(document, texts);
}

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void AddFile(const std::filesystem::path& file, std::vector<std::string>& texts) {
    if (file.extension() == ".bundle3d") {
        std::string error;
        if (auto package = AssetPackage::Open(file.string(), error))
            for (const AssetEntry& entry : package->Entries())
                AddJsonText(entry.data, texts);
    } else if (file.extension() == ".txt") {
        texts.push_back(ReadWhole(file));
    } else if (file.extension() == ".json") {
        AddJsonText(ReadWhole(file), texts);
    }
}

} // namespace

std::vector<std::string> ClientTexts::Collect(const std::string& dataDir) {
    std::vector<std::string> texts;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir, error))
        if (entry.is_regular_file())
            AddFile(entry.path(), texts);
    return texts;
}
