/*
 * Drives draggable slots, a recycling grid and a polygon chart, and checks their results against
 * positions worked out by hand. The slot and grid tests lay out nodes on the fixture's canvas;
 * drops and cell bindings are recorded by callbacks, so order and reuse can be compared
 * afterwards. The chart test needs no canvas, because the corners come from a static function.
 */
#include "UiFixture.h"

#include "engine/ui/DragSlot.h"
#include "engine/ui/PolygonChart.h"
#include "engine/ui/RecycledGrid.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/UiTraversal.h"

#include <cmath>

using namespace engine;

namespace {

class CollectionWidgetsTest : public UiFixture {
protected:
    // Three draggable places 160 apart; drops are recorded as "from>to" ("from>" for none).
    std::vector<Node*> AddPlaces() {
        std::vector<Node*> places;
        for (int i = 0; i < 3; ++i) {
            // The centres lie at x = -160, 0 and 160 with a width of 100, which leaves gaps of 60
            // where no slot is hit.
            Node* node =
                AddPanel(canvasNode, "Place" + std::to_string(i), {-160.0f + 160.0f * i, 0}, {100, 100});
            auto* slot = node->AddComponent<DragSlot>();
            slot->onDropped.AddListener([this, i](DragSlot* target) {
                // substr(5) cuts off "Place", leaving the index of the target.
                drops.push_back(std::to_string(i) + ">" +
                                (target ? target->GetNode()->Name().substr(5) : ""));
            });
            slot->onClick.AddListener([this, i] { drops.push_back("click" + std::to_string(i)); });
            places.push_back(node);
        }
        return places;
    }

    std::vector<std::string> drops;
};

TEST_F(CollectionWidgetsTest, ADraggedSlotReportsTheSlotItIsReleasedOverAndGoesHome) {
    std::vector<Node*> places = AddPlaces();
    const Vec2 home = places[0]->GetComponent<RectTransform>()->AnchoredPosition();

    // The drag of this slot must leave no entry in drops, which is why the expected list starts
    // with "0>2".
    places[2]->GetComponent<DragSlot>()->draggable = false;
    ASSERT_TRUE(test::Drag(*places[2], test::CenterOf(*places[0]) - test::CenterOf(*places[2])));
    ASSERT_TRUE(test::Drag(*places[0], test::CenterOf(*places[2]) - test::CenterOf(*places[0])));
    // 300 away from the row there is no slot to hit, so the drop reports no target and the slot
    // returns home. The click that follows finds it there.
    ASSERT_TRUE(test::Drag(*places[1], {0, 300}));
    test::ClickAt(test::CenterOf(*places[1]));

    EXPECT_EQ(drops, (std::vector<std::string>{"0>2", "1>", "click1"}));
    EXPECT_NEAR(places[0]->GetComponent<RectTransform>()->AnchoredPosition().x, home.x + 320, 1)
        << "dropped on a slot, it waits where it was let go for its owner";
    EXPECT_EQ(places[1]->GetComponent<RectTransform>()->AnchoredPosition().x, 0)
        << "dropped elsewhere, it went home";
    EXPECT_EQ(places[0]->SiblingIndex(), 0) << "back in its drawing order";
}

TEST_F(CollectionWidgetsTest, TheRecycledGridMakesOnlyTheShownRowsAndRebindsThemWhileScrolling) {
    Node* view = AddRect(canvasNode, "View", {0, 0}, {300, 200});
    auto* scroll = view->AddComponent<ScrollRect>();
    // Without inertia the content stops exactly where ScrollBy puts it, so the cell positions
    // below can be computed.
    scroll->SetInertia(false);
    Node* content = view->CreateChild("Content");
    auto* contentRect = content->AddComponent<RectTransform>();
    // Anchored and pivoted at the top edge, the content grows downwards, which makes the y of its
    // rows negative.
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetSizeDelta({0, 200});
    auto* grid = view->AddComponent<RecycledGrid>();
    grid->SetCellSize({90, 40});
    grid->SetSpacing({10, 10});
    grid->SetColumns(3);
    int made = 0;
    std::map<const Node*, int> bound;
    grid->SetCellFactory([&](Node& parent) {
        ++made;
        return AddRect(&parent, "Cell", {0, 0}, {10, 10});
    });
    grid->SetCellBinder([&](Node& cell, int index) { bound[&cell] = index; });

    grid->SetItemCount(200 * 3);
    // 200 tall at a 50 pitch: four rows and the one half in view.
    EXPECT_EQ(made, 15);
    // The 8s are the padding above and below, and the last row has no gap after it: 16 + 10000 -
    // 10 = 10006.
    EXPECT_FLOAT_EQ(contentRect->SizeDelta().y, 8 * 2 + 200 * 50 - 10);
    ASSERT_NE(grid->CellOf(0), nullptr);
    EXPECT_EQ(grid->CellOf(15), nullptr);

    // Passing the padding and 100 rows of 50 puts row 100 at the top of the view.
    scroll->ScrollBy({0, 50 * 100 + 8});
    loop.Step(0.016f);
    EXPECT_EQ(made, 15) << "scrolling makes no cell";
    EXPECT_EQ(grid->CellOf(0), nullptr);
    // With three columns, item 301 is row 100, column 1.
    Node* cell = grid->CellOf(301);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(bound[cell], 301);
    // Positions are cell centres: 8 + 5000 + 20 = 5028 down, and 8 + 100 + 45 = 153 across.
    EXPECT_FLOAT_EQ(cell->GetComponent<RectTransform>()->AnchoredPosition().y, -(8 + 100 * 50 + 20));
    EXPECT_FLOAT_EQ(cell->GetComponent<RectTransform>()->AnchoredPosition().x, 8 + 100 + 45);

    // Shrinks the list while it is scrolled far beyond the new end; the four items must still get
    // cells.
    grid->SetItemCount(4);
    int shown = 0;
    for (Node* each : grid->Cells())
        shown += each->IsActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 4) << "a shorter list hides the cells it does not need";
    ASSERT_NE(grid->CellOf(3), nullptr);
}

TEST(PolygonChartTest, CornersStartUpAndGoClockwiseAtTheirShares) {
    const Rect rect{100, 100, 200, 300};
    // The centre is (200, 250) and the full radius 100, half of the width 200. Six values put the
    // corners 60 degrees apart.
    std::vector<Vec2> corners = PolygonChart::Corners(rect, {1, 0.5f, 1, 0, 1, 1});
    ASSERT_EQ(corners.size(), 6u);
    EXPECT_NEAR(corners[0].x, 200, 1e-3);
    EXPECT_NEAR(corners[0].y, 250 - 100, 1e-3) << "the radius is half the shorter side, y downwards";
    // 60 degrees clockwise from straight up is 30 degrees above the horizontal. At a share of 0.5
    // the distance is 50, giving about (243.3, 225).
    EXPECT_NEAR(corners[1].x, 200 + 50 * std::cos(3.14159265f / 6), 1e-3) << "the second corner to the right";
    EXPECT_NEAR(corners[1].y, 250 - 50 * std::sin(3.14159265f / 6), 1e-3);
    EXPECT_NEAR(corners[3].x, 200, 1e-3);
    EXPECT_NEAR(corners[3].y, 250, 1e-3) << "a share of 0 sits at the centre";
    PolygonChart chart;
    // Values are clamped to the range 0 to 1 when set.
    chart.SetValues({1.5f, -1, 0.25f});
    EXPECT_EQ(chart.Values(), (std::vector<float>{1, 0, 0.25f}));
}

} // namespace
