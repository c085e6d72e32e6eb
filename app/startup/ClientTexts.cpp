/*
 * Gathers the characters the window's font has to hold by walking the data folder. Collect hands
 * over one file after another, AddFile picks the reading by extension, and AddJsonText pulls the
 * non-ASCII characters out of JSON bytes. The strings pile up in one vector, with no order or
 * uniqueness promised.
 */
#include "app/startup/ClientTexts.h"

#include "base/Utf8.h"
#include "config/AssetPackage.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

std::optional<char32_t> HexUnit(std::string_view json, size_t at) {
    if (at + 6 > json.size() || json[at] != '\\' || json[at + 1] != 'u')
        return std::nullopt;
    char32_t unit = 0;
    for (size_t i = at + 2; i < at + 6; ++i) {
        const auto digit = static_cast<unsigned char>(json[i]);
        if (!std::isxdigit(digit))
            return std::nullopt;
        unit = unit * 16 +
               static_cast<char32_t>(std::isdigit(digit) ? digit - '0' : std::tolower(digit) - 'a' + 10);
    }
    return unit;
}

// The characters beyond ASCII of a JSON document, its \u escapes (surrogate pairs joined) written
// out. Read straight from the bytes, not parsed: the font needs the characters, not the strings,
// printable ASCII it holds anyway, and parsing every package took a tenth of a windowed launch.
void AddJsonText(std::string_view json, std::vector<std::string>& texts) {
    std::string wide;
    for (size_t at = 0; at < json.size(); ++at) {
        // In UTF-8 the bytes of a character beyond ASCII all have the top bit set, so copying them
        // singly keeps it whole.
        if (static_cast<unsigned char>(json[at]) >= 0x80) {
            wide += json[at];
            continue;
        }
        if (json[at] != '\\')
            continue;
        std::optional<char32_t> unit = HexUnit(json, at);
        if (!unit) {
            ++at;
            continue;
        }
        // Together with the loop's own step this passes the six bytes.
        at += 5;
        char32_t code = *unit;
        if (code >= 0xD800 && code < 0xDC00) {
            std::optional<char32_t> low = HexUnit(json, at + 1);
            // A high half without its low half is dropped, and whatever follows it is read in its
            // own right.
            if (!low || *low < 0xDC00 || *low >= 0xE000)
                continue;
            code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
            at += 6;
        }
        // Leaves out escaped ASCII and a low half standing alone, which is no character.
        if (code >= 0x80 && (code < 0xD800 || code >= 0xE000))
            Utf8::Append(wide, code);
    }
    if (!wide.empty())
        texts.push_back(std::move(wide));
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
        // A package that does not open is passed over, and its entries then add nothing.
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
    // With the error code, a missing data folder gives an empty walk instead of an exception.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir, error))
        if (entry.is_regular_file())
            AddFile(entry.path(), texts);
    return texts;
}
