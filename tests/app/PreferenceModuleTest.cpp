/*
 * Checks that preferences are kept in a file and survive from one module object to the next, and
 * that protected values are not readable in that file. Each case has its own temporary folder, and
 * a restart is imitated by opening a second module on the same two paths.
 */
#include "app/PreferenceModule.h"
#include "engine/prefs/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

class PreferenceModuleTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder.Path() / "preferences.json"; }
    std::filesystem::path Key() const { return folder.Path() / "protected.key"; }
    std::string FileText() const {
        std::ifstream in(File());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    engine::test::TemporaryFolder folder;
};

TEST_F(PreferenceModuleTest, AKeyNeverStoredReadsEmpty) {
    PreferenceModule preferences(File(), Key());
    EXPECT_EQ(preferences.GetValue("isOpenMusic"), "");
    EXPECT_EQ(PreferenceModule::Instance(), &preferences);
}

TEST_F(PreferenceModuleTest, ValuesSurviveARestart) {
    {
        PreferenceModule preferences(File(), Key());
        preferences.SetValue("isOpenMusic", "False");
        preferences.SetValue("userAccount", "tester");
    }
    PreferenceModule again(File(), Key());
    EXPECT_EQ(again.GetValue("isOpenMusic"), "False");
    EXPECT_EQ(again.GetValue("userAccount"), "tester");
}

TEST_F(PreferenceModuleTest, AProtectedValueIsNeverWrittenAsPlainText) {
    {
        PreferenceModule preferences(File(), Key());
        ASSERT_TRUE(preferences.SetProtectedValue("userPassword", "s3cret-Pass"));
    }
    // The value must be absent from the file, while its key name stays readable.
    EXPECT_EQ(FileText().find("s3cret-Pass"), std::string::npos);
    EXPECT_NE(FileText().find("userPassword"), std::string::npos);

    PreferenceModule again(File(), Key());
    EXPECT_EQ(again.GetProtectedValue("userPassword"), "s3cret-Pass");
    again.DeleteProtectedValue("userPassword");
    // A missing protected value reads as nullopt, unlike a plain one, which reads as an empty
    // string.
    EXPECT_EQ(again.GetProtectedValue("userPassword"), std::nullopt);
    // The earlier module is still alive here, so the deletion must reach the file at once and not
    // wait for its destructor.
    PreferenceModule third(File(), Key());
    EXPECT_EQ(third.GetProtectedValue("userPassword"), std::nullopt);
}

} // namespace
