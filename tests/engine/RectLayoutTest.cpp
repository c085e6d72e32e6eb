/*
 * Checks how UI rectangles are computed: a single rect inside a parent, then the canvas that
 * scales to the screen, then groups that arrange children. Expected values are worked out by hand
 * with y pointing up, so a rect's x and y are its lower left corner. The layout tests build a
 * parent with children and read canvas rects back. Placing is a separate step, so they read only
 * after RebuildAll or a frame of the loop.
 */
#include "UiFixture.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiTraversal.h"

using namespace engine;

namespace {

struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
};

class RectTransformCases : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectTransformCases, PlacesInsideParent) {
    const RectCase& c = GetParam();
    Node node("n");
    auto* rect = node.AddComponent<RectTransform>();
    rect->SetAnchors(c.anchorMin, c.anchorMax);
    rect->SetPivot(c.pivot);
    rect->SetAnchoredPosition(c.position);
    // Size is added to the span between the anchors: Stretched spans 200 x 100, so a size of (-20,
    // -10) gives 180 x 90.
    rect->SetSizeDelta(c.size);
    // For TopLeftPivot the anchor is at (0, 100), the position moves the pivot to (10, 95), and a
    // pivot at the top left puts the lower edge at 95 - 20 = 75.
    EXPECT_EQ(rect->RectIn({0, 0, 200, 100}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, RectTransformCases,
    ::testing::Values(
        RectCase{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20}, {75, 40, 50, 20}},
        RectCase{"TopLeftPivot", {0, 1}, {0, 1}, {0, 1}, {10, -5}, {50, 20}, {10, 75, 50, 20}},
        RectCase{"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {10, 5, 180, 90}},
        RectCase{"StretchedWide", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 30}, {0, 10, 200, 30}},
        RectCase{"Offset", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {40, 40}, {155, 5, 40, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransformOffsets, OffsetsRoundTripThroughSizeAndPosition) {
    Node node("n");
    auto* rect = node.AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.25f, 0.75f});
    rect->SetOffsets({10, 20}, {-30, -40});
    EXPECT_EQ(rect->OffsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(rect->OffsetMax(), (Vec2{-30, -40}));
    // Offsets are measured from the anchored corners: 200 - 10 - 30 = 160 wide and 100 - 20 - 40 =
    // 40 high.
    EXPECT_EQ(rect->RectIn({0, 0, 200, 100}), (Rect{10, 20, 160, 40}));
}

struct ScaleCase {
    int width, height;
    float match;
    float expected;
};

class CanvasScaleCases : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleCases, ScalesReferenceToScreen) {
    Screen::SetSize(GetParam().width, GetParam().height);
    canvas->SetMatchWidthOrHeight(GetParam().match);
    // The reference is 1280 x 720. On 2560 x 720 the width asks for 2 and the height for 1; a
    // match of 0.5 gives their geometric mean, 1.41421, not 1.5.
    EXPECT_NEAR(canvas->ScaleFactor(), GetParam().expected, 1e-4);
    Rect area = canvas->CanvasArea();
    EXPECT_NEAR(area.width * canvas->ScaleFactor(), GetParam().width, 1e-3);
    Vec2 corner =
        canvas->ScreenToCanvas({static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)});
    EXPECT_NEAR(corner.x, area.width, 1e-3);
    EXPECT_NEAR(corner.y, area.height, 1e-3);
    EXPECT_NEAR(canvas->CanvasToScreen(corner).y, GetParam().height, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleCases,
                         ::testing::Values(ScaleCase{1280, 720, 0.5f, 1}, ScaleCase{2560, 1440, 0.5f, 2},
                                           ScaleCase{2560, 720, 0, 2}, ScaleCase{2560, 720, 1, 1},
                                           ScaleCase{2560, 720, 0.5f, 1.41421f}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(UiFixture, ScreenRectFollowsCanvasScaleAndNodeScaleAroundPivot) {
    Screen::SetSize(2560, 1440);
    Node* panel = AddRect(canvasNode, "Panel", {0, 0}, {200, 100});
    Node* inner = AddRect(panel, "Inner", {50, 0}, {20, 20});
    EXPECT_EQ(ScreenRectOf(*panel), (Rect{1080, 620, 400, 200}));
    panel->SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_EQ(ScreenRectOf(*panel), (Rect{1180, 670, 200, 100}));
    // The inner centre lies 50 units off the panel's centre, times 0.5 for the node and 2 for the
    // canvas: 50 pixels, so x is 1330 - 10 = 1320.
    EXPECT_EQ(ScreenRectOf(*inner), (Rect{1320, 710, 20, 20}));
}

class LayoutTest : public UiFixture {
protected:
    Node* AddChildren(Node* parent, std::vector<Vec2> sizes) {
        for (size_t i = 0; i < sizes.size(); ++i)
            AddRect(parent, "Item" + std::to_string(i), {0, 0}, sizes[i]);
        return parent;
    }
    static Rect RectOf(Node* parent, int index) {
        return parent->Child(index)->GetComponent<RectTransform>()->CanvasRect();
    }
};

TEST_F(LayoutTest, VerticalStacksFromTheTopWithPaddingSpacingAndStretch) {
    Node* list = AddRect(canvasNode, "List", {0, 0}, {200, 300});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({10, 10, 5, 5});
    group->SetSpacing(4);
    group->SetStretchChildren(true);
    AddChildren(list, {{50, 20}, {80, 30}, {60, 10}});
    // An inactive child takes neither height nor spacing: item 2 sits at 485 - 4 - 10 = 471.
    list->Child(1)->SetActive(false);
    LayoutGroup::RebuildAll();
    // The list spans y 210..510 in canvas units.
    EXPECT_EQ(RectOf(list, 0), (Rect{550, 485, 180, 20}));
    EXPECT_EQ(RectOf(list, 2), (Rect{550, 471, 180, 10}));
}

TEST_F(LayoutTest, HorizontalCentresTheBlockAndFitsItsWidth) {
    Node* row = AddRect(canvasNode, "Row", {0, 0}, {300, 50});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(10);
    group->SetChildAlignment(TextAnchor::MiddleCenter);
    AddChildren(row, {{40, 20}, {60, 30}});
    LayoutGroup::RebuildAll();
    // The block is 40 + 10 + 60 = 110 wide, so it starts at 640 - 55 = 585; each item is centred
    // on y 360 by its own height.
    EXPECT_EQ(RectOf(row, 0), (Rect{585, 350, 40, 20}));
    EXPECT_EQ(RectOf(row, 1), (Rect{635, 345, 60, 30}));

    group->SetFitContent(true);
    group->SetPadding({5, 5, 0, 0});
    LayoutGroup::RebuildAll();
    EXPECT_FLOAT_EQ(row->GetComponent<RectTransform>()->Size().x, 120);
}

TEST_F(LayoutTest, GridWrapsIntoRowsAndFitsContentHeight) {
    Node* grid = AddRect(canvasNode, "Grid", {0, 0}, {230, 10});
    auto* group = grid->AddComponent<GridLayoutGroup>();
    group->SetCellSize({50, 40});
    group->SetSpacing({10, 5});
    group->SetFitContent(true);
    AddChildren(grid, std::vector<Vec2>(7, Vec2{1, 1}));
    LayoutGroup::RebuildAll();
    // 230 wide holds (230 + 10) / 60 = 4 columns; 7 cells make 2 rows: 40 + 5 + 40 high.
    EXPECT_FLOAT_EQ(grid->GetComponent<RectTransform>()->Size().y, 85);
    // Read after the rebuild, because fitting changed the height. Cell 0 is in the top row, 85 -
    // 40 = 45 above the lower edge; cell 5 is the second of the lower row.
    Rect gridRect = grid->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_EQ(RectOf(grid, 0), (Rect{gridRect.x, gridRect.y + 45, 50, 40}));
    EXPECT_EQ(RectOf(grid, 5), (Rect{gridRect.x + 60, gridRect.y, 50, 40}));

    group->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 2);
    LayoutGroup::RebuildAll();
    // Seven cells in two columns make four rows.
    EXPECT_FLOAT_EQ(grid->GetComponent<RectTransform>()->Size().y, 4 * 40 + 3 * 5);
}

TEST_F(LayoutTest, FrameEndRebuildsLayouts) {
    Node* list = AddRect(canvasNode, "List", {0, 0}, {200, 300});
    list->AddComponent<VerticalLayoutGroup>();
    AddChildren(list, {{50, 20}, {50, 20}});
    loop.Step(0.016f);
    // The step itself rebuilds the layout. Two items of 20 hang from the top at 510 with no
    // spacing.
    EXPECT_FLOAT_EQ(RectOf(list, 1).y, 510 - 40);
}

} // namespace
