#pragma once

#include "config/SystemLanguage.h"

#include <optional>
#include <string_view>

// The language texts are shown in: the device's, read afresh at every lookup, unless a setting
// (the client's --lang) overrides it. Only Chinese shows the Chinese texts; anything else English.
class LanguageSetting {
public:
    static SystemLanguage Current();
    static bool IsChinese() { return Current() == SystemLanguage::Chinese; }

    static void SetLanguage(SystemLanguage language);
    // Back to following the device; also what tests call between cases.
    static void Reset();

    // "zh" or "en", as the --lang option takes them.
    static std::optional<SystemLanguage> FromOption(std::string_view option);

private:
    static std::optional<SystemLanguage> s_Override;
};
