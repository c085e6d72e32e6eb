#pragma once

#include <map>
#include <string>
#include <string_view>

// The English of every fixed text the client shows (the screens' labels, placeholders and
// buttons, the notices the code writes): the table "screentextinfojson" of the data folder, one
// row per Chinese text as the screens and the code write it. Under Chinese a text stays exactly
// as written; under another language a text with a row shows the row's English, any other as
// written. Another language is another column of the table.
class ScreenTexts {
public:
    static constexpr const char* kTableName = "screentextinfojson";

    // Reads the table from the data folder's json/ package; false (and a log line) when it
    // cannot be read. Loading again replaces the rows.
    static bool Load(const std::string& dataDir);
    // The text in the current language.
    static std::string Translate(std::string_view text);
    // Every row's Chinese text and English, for checks.
    static const std::map<std::string, std::string, std::less<>>& English();
    // Installs Translate as the engine's translation of prefab texts and notices.
    static void Install();
};
