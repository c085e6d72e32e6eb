/*
 * Checks how the game's language is chosen: from a locale name, from the process environment, and
 * from an explicit setting that overrides both. LocaleEnvironment swaps the locale variables for
 * the length of one test, and the fixture resets LanguageSetting afterwards, because both are
 * state of the whole process and would leak into later tests. The same environment cases drive two
 * tests, one without a setting and one that sets and then resets it.
 */
#include "config/DeviceLanguage.h"
#include "config/LanguageSetting.h"

#include <gtest/gtest.h>

#include <stdlib.h>

namespace {

struct LocaleCase {
    const char* locale;
    SystemLanguage language;
};

class DeviceLanguageFromLocale : public testing::TestWithParam<LocaleCase> {};

TEST_P(DeviceLanguageFromLocale, ReportsGenericChineseForEveryZhLocale) {
    EXPECT_EQ(DeviceLanguage::FromLocale(GetParam().locale), GetParam().language) << GetParam().locale;
}

// Case, territory, encoding and modifier do not matter, and both _ and - may follow the language.
// The language part must match as a whole: zha_CN begins with zh but is Other.
INSTANTIATE_TEST_SUITE_P(
    Locales, DeviceLanguageFromLocale,
    testing::Values(
        LocaleCase{"zh_CN.UTF-8", SystemLanguage::Chinese},
        LocaleCase{"zh_TW.UTF-8", SystemLanguage::Chinese}, LocaleCase{"zh_HK", SystemLanguage::Chinese},
        LocaleCase{"zh", SystemLanguage::Chinese}, LocaleCase{"zh-Hans", SystemLanguage::Chinese},
        LocaleCase{"ZH_sg.gb2312", SystemLanguage::Chinese},
        LocaleCase{"zh_CN@stroke", SystemLanguage::Chinese},
        LocaleCase{"en_US.UTF-8", SystemLanguage::English}, LocaleCase{"en", SystemLanguage::English},
        LocaleCase{"fr_FR.UTF-8", SystemLanguage::Other}, LocaleCase{"ja_JP", SystemLanguage::Other},
        LocaleCase{"zha_CN", SystemLanguage::Other}, LocaleCase{"C.UTF-8", SystemLanguage::Other},
        LocaleCase{"POSIX", SystemLanguage::Other}, LocaleCase{"", SystemLanguage::Other}));

// Sets or clears the three locale variables for one test and puts the old values back after.
class LocaleEnvironment {
public:
    // A null argument unsets the variable, while "" sets it to an empty value; the cases below
    // tell the two apart.
    LocaleEnvironment(const char* all, const char* messages, const char* lang) {
        Set("LC_ALL", all);
        Set("LC_MESSAGES", messages);
        Set("LANG", lang);
    }
    ~LocaleEnvironment() {
        for (const auto& [name, value] : m_Saved) {
            // The last argument 1 makes setenv overwrite the value the test put there. A variable
            // that was unset before is unset again, not left empty.
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        }
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    void Set(const char* name, const char* value) {
        const char* old = getenv(name);
        // The old value is copied into a string before the variable changes, since the pointer
        // from getenv may not outlive a setenv or unsetenv.
        m_Saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> m_Saved;
};

struct EnvironmentCase {
    const char* name;
    const char* all;
    const char* messages;
    const char* lang;
    SystemLanguage language;
};

class DeviceLanguageFromEnvironment : public testing::TestWithParam<EnvironmentCase> {
protected:
    // The setting is static, so an override left behind would hide the environment from the next
    // test.
    void TearDown() override { LanguageSetting::Reset(); }
};

// With no override, LanguageSetting::Current has to agree with what DeviceLanguage reads from the
// environment.
TEST_P(DeviceLanguageFromEnvironment, TakesTheFirstSetOfLcAllLcMessagesLang) {
    LocaleEnvironment environment(GetParam().all, GetParam().messages, GetParam().lang);
    EXPECT_EQ(DeviceLanguage::FromEnvironment(), GetParam().language);
    EXPECT_EQ(LanguageSetting::Current(), GetParam().language);
    EXPECT_EQ(LanguageSetting::IsChinese(), GetParam().language == SystemLanguage::Chinese);
}

TEST_P(DeviceLanguageFromEnvironment, IsOverriddenByTheSettingUntilReset) {
    LocaleEnvironment environment(GetParam().all, GetParam().messages, GetParam().lang);
    // Both languages are set in turn, so whichever one the environment names, at least one of the
    // two settings differs from it.
    LanguageSetting::SetLanguage(SystemLanguage::English);
    EXPECT_FALSE(LanguageSetting::IsChinese());
    LanguageSetting::SetLanguage(SystemLanguage::Chinese);
    EXPECT_TRUE(LanguageSetting::IsChinese());
    LanguageSetting::Reset();
    EXPECT_EQ(LanguageSetting::Current(), GetParam().language);
}

// MessagesBeatLang gives English although LANG names Chinese, as LC_MESSAGES comes first. In
// EmptyAllIsSkipped the empty LC_ALL counts as not set and the search goes on to LANG.
INSTANTIATE_TEST_SUITE_P(
    Variables, DeviceLanguageFromEnvironment,
    testing::Values(
        EnvironmentCase{"NothingSet", nullptr, nullptr, nullptr, SystemLanguage::Other},
        EnvironmentCase{"LangOnly", nullptr, nullptr, "zh_CN.UTF-8", SystemLanguage::Chinese},
        EnvironmentCase{"MessagesBeatLang", nullptr, "en_GB.UTF-8", "zh_CN.UTF-8", SystemLanguage::English},
        EnvironmentCase{"AllBeatsEverything", "zh_TW.UTF-8", "en_US", "fr_FR", SystemLanguage::Chinese},
        EnvironmentCase{"EmptyAllIsSkipped", "", nullptr, "zh_CN", SystemLanguage::Chinese},
        EnvironmentCase{"FrenchIsNotChinese", nullptr, nullptr, "fr_FR.UTF-8", SystemLanguage::Other}),
    [](const testing::TestParamInfo<EnvironmentCase>& info) { return std::string(info.param.name); });

// Options match exactly, in lower case, unlike locale names, where ZH_sg is Chinese. Anything else
// gives nullopt, not SystemLanguage::Other.
TEST(LanguageSetting, OptionNamesZhAndEnOnly) {
    EXPECT_EQ(LanguageSetting::FromOption("zh"), SystemLanguage::Chinese);
    EXPECT_EQ(LanguageSetting::FromOption("en"), SystemLanguage::English);
    EXPECT_EQ(LanguageSetting::FromOption("fr"), std::nullopt);
    EXPECT_EQ(LanguageSetting::FromOption("ZH"), std::nullopt);
    EXPECT_EQ(LanguageSetting::FromOption(""), std::nullopt);
}

} // namespace
