/*
 * Loads a table of Chinese and English texts into one process-wide map and looks texts up by their
 * Chinese wording. Install hands Translate to TextTranslation; until Load has filled the rows, a
 * text comes back unchanged.
 */
#include "app/ScreenTexts.h"

#include "base/Log.h"
#include "base/TextTranslation.h"
#include "config/AssetPackage.h"
#include "config/LanguageSetting.h"

#include <nlohmann/json.hpp>

namespace {

// The transparent comparator lets Translate search by string_view without building a std::string.
std::map<std::string, std::string, std::less<>>& Rows() {
    static std::map<std::string, std::string, std::less<>> rows;
    return rows;
}

} // namespace

bool ScreenTexts::Load(const std::string& dataDir) {
    const std::string path = dataDir + "/json/" + kTableName + ".bundle3d";
    std::string error;
    std::optional<AssetPackage> package = AssetPackage::Open(path, error);
    // Parsing without exceptions turns malformed text into a discarded value, which fails the
    // is_object test just as a missing package's null does.
    nlohmann::json table =
        package ? nlohmann::json::parse(package->FirstText(), nullptr, false) : nlohmann::json();
    if (!table.is_object() || !table["listScreenTextInfoJson"].is_array()) {
        Log::Error("screen texts: cannot read " + path + (error.empty() ? "" : " (" + error + ")"));
        return false;
    }
    // Cleared only once the new table has passed, so a failed load keeps the old rows.
    Rows().clear();
    // emplace keeps the first row when a Chinese text occurs twice.
    for (const nlohmann::json& row : table["listScreenTextInfoJson"])
        if (row.contains("str_CN") && row.contains("str_EN"))
            Rows().emplace(row["str_CN"].get<std::string>(), row["str_EN"].get<std::string>());
    return true;
}

std::string ScreenTexts::Translate(std::string_view text) {
    if (LanguageSetting::IsChinese())
        return std::string(text);
    auto row = Rows().find(text);
    return row == Rows().end() ? std::string(text) : row->second;
}

const std::map<std::string, std::string, std::less<>>& ScreenTexts::English() {
    return Rows();
}

void ScreenTexts::Install() {
    TextTranslation::SetTranslator(&ScreenTexts::Translate);
}
