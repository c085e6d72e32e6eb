#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/UiDrawList.h"

using namespace engine;

namespace {

// A 200 x 40 button whose pivot sits at the screen centre (640, 360), turned about that pivot.
struct TurnCase {
    const char* what;
    Vec2 pivot;
    float degrees;
    Vec2 hit;
    Vec2 miss;
};

class RotationTest : public UiFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RotationTest, AButtonIsHitInsideItsTurnedRectangleOnly) {
    const TurnCase& c = GetParam();
    Node* node = AddPanel(canvasNode, "Turned", {0, 0}, {200, 40});
    node->GetComponent<RectTransform>()->SetPivot(c.pivot);
    node->SetLocalEulerAngles({0, 0, c.degrees});
    int clicks = 0;
    node->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });

    EXPECT_EQ(test::ClickAt(c.hit), node) << c.what;
    EXPECT_EQ(test::ClickAt(c.miss), nullptr) << c.what;
    EXPECT_EQ(clicks, 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Turns, RotationTest,
    ::testing::Values(TurnCase{"unturned", {0.5f, 0.5f}, 0, {730, 360}, {640, 400}},
                      TurnCase{"upright about the centre", {0.5f, 0.5f}, 90, {640, 450}, {730, 360}},
                      // Pivot at the left end: turned 90 degrees the bar points straight up.
                      TurnCase{"up from its left end", {0, 0.5f}, 90, {640, 540}, {740, 360}},
                      TurnCase{"down from its left end", {0, 0.5f}, -90, {640, 180}, {640, 540}},
                      // Diagonal: a point along the 45 degree line is inside, a corner of the box is not.
                      TurnCase{"diagonal", {0.5f, 0.5f}, 45, {700, 420}, {735, 375}}));

TEST_F(UiFixture, TurnsComposeDownTheTreeAndReachTheDrawList) {
    Node* parent = AddRect(canvasNode, "Parent", {0, 0}, {400, 400});
    parent->SetLocalEulerAngles({0, 0, 90});
    Node* child = AddPanel(parent, "Child", {100, 0}, {40, 20});
    child->SetLocalEulerAngles({0, 0, 90});
    child->SetLocalScale({2, 2, 1});

    // The parent's quarter turn carries the child from +x to +y of the centre; the two turns
    // together lay it upside down, twice its size.
    EXPECT_EQ(test::ClickAt({640 + 35, 460}), child);
    EXPECT_EQ(test::ClickAt({640, 460 + 25}), nullptr);
    EXPECT_EQ(test::ClickAt({740, 360}), nullptr);

    std::vector<UiDrawItem> items = CollectUiDrawList();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(std::abs(items[0].rotation), 180, 1e-3);
    EXPECT_NEAR(items[0].rect.width, 80, 1e-3);
    EXPECT_NEAR(items[0].rect.height, 40, 1e-3);
    // Top-down window pixels: the centre 100 units above the screen's centre.
    EXPECT_NEAR(items[0].rect.x + 40, 640, 1e-3);
    EXPECT_NEAR(items[0].rect.y + 20, 260, 1e-3);
}

} // namespace
