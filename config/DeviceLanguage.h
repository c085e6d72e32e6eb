#pragma once

#include "config/SystemLanguage.h"

#include <string_view>

// The device language read from the POSIX locale variables.
class DeviceLanguage {
public:
    // "zh_CN.UTF-8", "zh_TW", "zh" ... are Chinese, "en_US" ... English, "C", "" and the rest Other.
    static SystemLanguage FromLocale(std::string_view locale);
    // The first non-empty of LC_ALL, LC_MESSAGES and LANG, the order in which they take effect.
    static SystemLanguage FromEnvironment();
};
