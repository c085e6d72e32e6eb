/*
 * Checks when queued tips appear, how they move, where they start and how wide they are. Tips are
 * queued through the module, frames are run with a fixed step, and the active Item_Tips nodes
 * directly under the canvas are then inspected. Timing is measured in engine time, so the results
 * depend on the simulated steps and not on the speed of the machine.
 */
#include "AppFixture.h"

#include "app/Item_Tips.h"
#include "engine/core/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTraversal.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using TipsModuleTest = AppFixture;

// A tip's text and the engine time, counted from the start of the case, at which it was first
// seen.
struct Appearance {
    std::string text;
    double time;
};

// Looks at direct children only, so idle tips held under UIPool are left out. The pointers are
// borrowed from the canvas.
std::vector<engine::Node*> ShownTips(engine::Node& canvas) {
    std::vector<engine::Node*> shown;
    for (const auto& child : canvas.Children()) {
        if (child->Name() == "Item_Tips" && child->IsActiveSelf()) {
            shown.push_back(child.get());
        }
    }
    return shown;
}

std::string TextOf(const engine::Node& tip) {
    return tip.Find("ImgBg/TextTips")->GetComponent<engine::Text>()->GetText();
}

TEST_F(TipsModuleTest, FiveQueuedTipsAppearInOrderSevenTenthsOfASecondApart) {
    double start = engine::Time::TimeSinceStart();
    for (int i = 1; i <= 5; ++i) {
        tips->AddTips("提示" + std::to_string(i));
    }
    // Tip objects are reused once back in the pool, so a tip is known by its text.
    std::vector<Appearance> appeared;
    constexpr float kStep = 0.01f;
    // The fifth tip is due at about 2.9 seconds. 400 steps of 0.01 allow 4 seconds, so a stuck
    // queue fails the case instead of hanging it.
    for (int frame = 0; frame < 400 && appeared.size() < 5; ++frame) {
        app.RunFrames(1, kStep);
        for (engine::Node* tip : ShownTips(*canvasNode)) {
            std::string text = TextOf(*tip);
            auto known = std::find_if(appeared.begin(), appeared.end(),
                                      [&](const Appearance& appearance) { return appearance.text == text; });
            if (known == appeared.end()) {
                appeared.push_back({text, engine::Time::TimeSinceStart() - start});
            }
        }
    }
    ASSERT_EQ(appeared.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(appeared[i].text, "提示" + std::to_string(i + 1));
        // The gaps are measured from the first tip: 0, 0.7, 1.4, 2.1 and 2.8 seconds. The
        // tolerance is one and a half steps, since a tip is noticed only once a frame has run.
        EXPECT_NEAR(appeared[i].time - appeared[0].time, 0.7 * i, 0.015) << i;
    }
    EXPECT_NEAR(appeared[0].time, 0.1, 0.015);
    EXPECT_TRUE(tips->listTipsString().empty());
}

TEST_F(TipsModuleTest, ATipRisesFromItsStartAndGoesBackToThePoolAfterTwoSeconds) {
    tips->AddTips("金币不足");
    ASSERT_TRUE(app.RunUntil([&] { return !ShownTips(*canvasNode).empty(); }, 30, kFrame));
    engine::Node* tip = ShownTips(*canvasNode).front();
    // The tip may already have moved in the frame that showed it, hence the tolerance.
    EXPECT_NEAR(tip->LocalPosition().y, Item_Tips::kStartY, 5);
    auto* background = tip->Find("ImgBg")->GetComponent<engine::RectTransform>();
    // Four wide characters at size 28 take 112, and the background adds 100, so it is 212 wide.
    EXPECT_FLOAT_EQ(background->SizeDelta().x, Item_Tips::PreferredWidth("金币不足", 28) + 100);

    app.RunFor(1.0f, kFrame);
    // Half the rise after half of the two seconds means that the tip climbs at a steady speed.
    EXPECT_NEAR(tip->LocalPosition().y, Item_Tips::kStartY + Item_Tips::kRise / 2, 10);
    app.RunFor(1.1f, kFrame);
    // The pointer is still good here because the tip is hidden and moved to the pool, not
    // destroyed.
    EXPECT_FALSE(tip->IsActiveSelf());
    EXPECT_EQ(tip->Parent(), canvasNode->Find("UIPool"));
}

// A form whose fields lie in the line's usual path: the line starts above the highest of them and
// rises away, so it never covers a field; its motion stays the same.
TEST_F(TipsModuleTest, ATipStartsAboveTheFieldsOfAScreenInItsPath) {
    engine::Node* form = canvasNode->CreateChild("Form");
    form->AddComponent<engine::RectTransform>()->SetSizeDelta({500, 400});
    std::vector<engine::Node*> fields;
    // The highest field is neither first nor last, so the start cannot depend on the order of the
    // fields.
    for (float y : {100.0f, 180.0f, -200.0f}) {
        engine::Node* field = form->CreateChild("Field");
        auto* rect = field->AddComponent<engine::RectTransform>();
        rect->SetAnchoredPosition({0, y});
        rect->SetSizeDelta({400, 60});
        field->AddComponent<engine::InputField>();
        fields.push_back(field);
    }
    tips->AddTips("服务器繁忙");
    ASSERT_TRUE(app.RunUntil([&] { return !ShownTips(*canvasNode).empty(); }, 30, kFrame));
    engine::Node* tip = ShownTips(*canvasNode).front();
    const float start = tip->LocalPosition().y;
    // The highest field is centred at 180 and is 60 high, so its top edge lies at 210.
    EXPECT_GT(start, 180.0f + 30) << "above the highest field in the path";
    // Taken before the tip has risen. As it only moves up, this is the lowest its bottom edge
    // gets.
    const float lineBottom = engine::ScreenRectOf(*tip->Find("ImgBg")).y;
    for (engine::Node* field : fields) {
        const engine::Rect rect = engine::ScreenRectOf(*field);
        EXPECT_LE(rect.y + rect.height, lineBottom) << "every field lies below the line's whole path";
    }
    app.RunFor(1.0f, kFrame);
    EXPECT_NEAR(tip->LocalPosition().y, start + Item_Tips::kRise / 2, 10) << "it rises as every tip does";
}

TEST(ItemTipsWidth, WideCharactersTakeAFullEmAndNarrowOnesAboutHalf) {
    EXPECT_FLOAT_EQ(Item_Tips::PreferredWidth("", 28), 0);
    EXPECT_FLOAT_EQ(Item_Tips::PreferredWidth("金币", 28), 56);
    EXPECT_LT(Item_Tips::PreferredWidth("ab", 28), Item_Tips::PreferredWidth("金币", 28));
    // Together with the line above, "ab" must be wider than 28 and narrower than 56, so a narrow
    // letter averages between half an em and a full one.
    EXPECT_GT(Item_Tips::PreferredWidth("ab", 28), 28);
}

} // namespace
