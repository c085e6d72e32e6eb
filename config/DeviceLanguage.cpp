/*
 * Maps a locale name to a SystemLanguage by its lower-cased leading part, taking the name from the
 * environment when asked to.
 */
#include "config/DeviceLanguage.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace {

std::string LanguagePart(std::string_view locale) {
    std::string language;
    // Stops at the first separator, so "en-GB" gives "en", while "english" stays whole and ends up
    // as Other.
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') {
            break;
        }
        // The unsigned char cast is needed because std::tolower is undefined for negative char
        // values.
        language.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return language;
}

} // namespace

SystemLanguage DeviceLanguage::FromLocale(std::string_view locale) {
    std::string language = LanguagePart(locale);
    if (language == "zh") {
        return SystemLanguage::Chinese;
    }
    if (language == "en") {
        return SystemLanguage::English;
    }
    return SystemLanguage::Other;
}

SystemLanguage DeviceLanguage::FromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first non-empty variable decides alone: LC_ALL=C gives Other even when LANG is
        // zh_CN.
        if (value && *value) {
            return FromLocale(value);
        }
    }
    return SystemLanguage::Other;
}
