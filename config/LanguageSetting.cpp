/*
 * Keeps one process-wide override that wins over the device language while it is set. FromOption
 * only translates text, matching case exactly; its result takes effect once it is passed to
 * SetLanguage.
 */
#include "config/LanguageSetting.h"

#include "config/DeviceLanguage.h"

std::optional<SystemLanguage> LanguageSetting::s_Override;

SystemLanguage LanguageSetting::Current() {
    return s_Override ? *s_Override : DeviceLanguage::FromEnvironment();
}

void LanguageSetting::SetLanguage(SystemLanguage language) {
    s_Override = language;
}

void LanguageSetting::Reset() {
    s_Override.reset();
}

std::optional<SystemLanguage> LanguageSetting::FromOption(std::string_view option) {
    if (option == "zh") {
        return SystemLanguage::Chinese;
    }
    if (option == "en") {
        return SystemLanguage::English;
    }
    return std::nullopt;
}
