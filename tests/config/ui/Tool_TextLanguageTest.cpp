/*
 * Runs labels with a Text and a Tool_TextLanguage component in a real frame loop and compares what
 * they show with rows of the language table. A label takes its text in the first loop.Step after
 * it is made, and after that only when Change_language is broadcast while it is enabled. Setting
 * the language alone changes no label.
 */
#include "config/ui/Tool_TextLanguage.h"

#include "app/EventCenter.h"
#include "base/Log.h"
#include "config/JsonModule.h"
#include "config/LanguageSetting.h"
#include "engine/core/FrameLoop.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

// Must be an id of the built language table, because Row dereferences the lookup's result.
constexpr int32_t kConnectionLostText = 80123;

// The real language table, and a scene whose labels are bound to language ids.
class TextLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failure here makes gtest skip the test body, but TearDown still runs.
        ASSERT_TRUE(tables.Init());
        loop.Scenes().Register("Start", [](engine::Scene&) {});
        loop.Scenes().LoadScene("Start");
    }

    void TearDown() override {
        // Both hold state beyond the fixture. TearDown runs before the fixture's members are
        // destroyed, so the resets happen while the scene still exists.
        LanguageSetting::Reset();
        EventCenter::Reset();
    }

    engine::Node* AddLabel(int32_t idL) {
        engine::Node* node = loop.Scenes().ActiveScene()->CreateNode("Label");
        node->AddComponent<engine::Text>();
        // The id has to be in place before the next loop.Step, which fills in the text.
        node->AddComponent<Tool_TextLanguage>()->SetIdL(idL);
        return node;
    }

    static std::string Shown(engine::Node* node) { return node->GetComponent<engine::Text>()->GetText(); }

    const LanguageInfoJsonItem& Row(int32_t id) const { return *tables.GetLanguageInfoJsonItemById(id); }

    // Declared before loop, so the tables outlive the scene and its labels.
    JsonModule tables{SB_BUILT_DATA_DIR};
    engine::FrameLoop loop;
};

TEST_F(TextLanguageTest, StartShowsTheRowInTheCurrentLanguage) {
    LanguageSetting::SetLanguage(SystemLanguage::Chinese);
    engine::Node* chinese = AddLabel(kConnectionLostText);
    loop.Step(0.016f);
    EXPECT_EQ(Shown(chinese), Row(kConnectionLostText).str_CN);

    LanguageSetting::SetLanguage(SystemLanguage::English);
    engine::Node* english = AddLabel(kConnectionLostText);
    loop.Step(0.016f);
    EXPECT_EQ(Shown(english), Row(kConnectionLostText).str_EN);
    EXPECT_EQ(Shown(chinese), Row(kConnectionLostText).str_CN) << "a started label changes only on refresh";
}

TEST_F(TextLanguageTest, MissingRowShowsEmptyTextAndLogsOnce) {
    CapturedLog log;
    engine::Node* label = AddLabel(-7);
    // The placeholder shows that the missing row writes an empty text, rather than leaving the
    // label as it was.
    label->GetComponent<engine::Text>()->SetText("placeholder");
    loop.Step(0.016f);
    EXPECT_EQ(Shown(label), "");
    EXPECT_EQ(log.Count(LogLevel::Error, "Language表里没有该数据，id = -7"), 1);
}

TEST_F(TextLanguageTest, ChangeLanguageRefreshesOnlyEnabledLabels) {
    LanguageSetting::SetLanguage(SystemLanguage::Chinese);
    engine::Node* shown = AddLabel(kConnectionLostText);
    engine::Node* hidden = AddLabel(kConnectionLostText);
    loop.Step(0.016f);
    hidden->SetActive(false);

    LanguageSetting::SetLanguage(SystemLanguage::English);
    // No loop.Step follows before the checks: the refresh has to happen inside the broadcast
    // itself.
    EventCenter::BroadCast(EventListenerType::Change_language);
    EXPECT_EQ(Shown(shown), Row(kConnectionLostText).str_EN);
    EXPECT_EQ(Shown(hidden), Row(kConnectionLostText).str_CN);

    hidden->SetActive(true);
    loop.Step(0.016f);
    EXPECT_EQ(Shown(hidden), Row(kConnectionLostText).str_CN) << "enabling again does not refresh";
}

} // namespace
