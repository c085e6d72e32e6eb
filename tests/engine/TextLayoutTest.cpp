/*
 * Checks text measuring, line breaking and the fitting of rectangles to text. The plain tests call
 * TextMetrics and LayOutText directly, with widths that follow from the fixed metric: half the
 * font size for a narrow character, the full size for a wide one. TextSizingTest builds nodes on a
 * canvas, where a fitter or layout group turns line widths and counts into rectangle sizes. Sizes
 * are read after LayoutController::RebuildAll or a step of the loop, which applies them. The
 * expected numbers hold while no other measure is installed.
 */
#include "engine/ui/TextLayout.h"
#include "UiFixture.h"
#include "engine/prefab/Prefab.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"

using namespace engine;

namespace {

std::vector<std::string> LineTexts(const std::vector<TextLine>& lines) {
    std::vector<std::string> texts;
    for (const TextLine& line : lines) {
        std::string text;
        for (const TextRun& run : line.runs)
            text += run.text;
        texts.push_back(text);
    }
    return texts;
}

// Broken UTF-8 still has a width: the bytes E5 90, a three-byte character cut short, measure 10 as
// one narrow character, and a stray continuation byte before z adds 10 to make 20.
TEST(TextMetricsTest, TheFixedMetricCountsNarrowAndWideCharacters) {
    struct Case {
        const char* text;
        float width;
    };
    // Size 20: a narrow character is 10 wide, a wide one 20.
    for (const Case& c : {Case{"", 0}, Case{"abc", 30}, Case{"名字", 40}, Case{"Lv 名", 50}, Case{"é", 10},
                          Case{"\xE5\x90", 10}, Case{"\x90z", 20}}) {
        EXPECT_FLOAT_EQ(TextMetrics::Width(c.text, 20), c.width) << c.text;
    }
}

TEST(TextMetricsTest, AnInstalledMeasureIsUsedUntilRemoved) {
    TextMetrics::SetMeasure(
        [](std::string_view text, float size) { return static_cast<float>(text.size()) * size; });
    EXPECT_FLOAT_EQ(TextMetrics::Width("abc", 2), 6);
    // An empty function brings the fixed metric back, here 3 characters of 1 each. Without this
    // call the lambda would go on measuring for the tests that run after this one.
    TextMetrics::SetMeasure({});
    EXPECT_FLOAT_EQ(TextMetrics::Width("abc", 2), 3);
}

// A wrapWidth of 0 turns wrapping off, so that only newlines break the text.
struct WrapCase {
    const char* what;
    const char* text;
    float wrapWidth;
    std::vector<std::string> lines;
};

class TextWrap : public ::testing::TestWithParam<WrapCase> {};

// Size 10: narrow characters 5 wide, wide ones 10.
TEST_P(TextWrap, BreaksWhereTheWidthRunsOut) {
    const WrapCase& c = GetParam();
    std::vector<TextLine> lines = LayOutText({{c.text, Color::White()}}, 10, c.wrapWidth);
    EXPECT_EQ(LineTexts(lines), c.lines) << c.what;
    for (const TextLine& line : lines) {
        std::string text;
        for (const TextRun& run : line.runs)
            text += run.text;
        // The width covers just the text that stays on the line, so a space dropped at a break
        // must not be counted.
        EXPECT_FLOAT_EQ(line.width, TextMetrics::Width(text, 10)) << c.what;
        // A line that holds a space could have been broken there, so it has to fit. One without a
        // space may stick out, as "abcdefghij" does with 50 in a width of 20.
        if (c.wrapWidth > 0 && text.find(' ') != std::string::npos) {
            EXPECT_LE(line.width, c.wrapWidth) << c.what;
        }
    }
}

// In the word case "one two" takes 35 of 40 and " three" would make it 65, so the break falls
// between them. In the mixed case "Lv 10" takes 25 of 30, and a space with one wide character
// would need 40. A newline at the very end yields a last empty line.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrap,
    ::testing::Values(WrapCase{"no wrap keeps one line", "one two three", 0, {"one two three"}},
                      WrapCase{"newlines always break", "a\nb\n", 0, {"a", "b", ""}},
                      WrapCase{"between words, the space dropped", "one two three", 40, {"one two", "three"}},
                      WrapCase{"exact fit stays", "ab cd", 25, {"ab cd"}},
                      WrapCase{
                          "a long word keeps its own line", "a abcdefghij b", 20, {"a", "abcdefghij", "b"}},
                      WrapCase{"wide characters break anywhere", "请输入账号", 30, {"请输入", "账号"}},
                      WrapCase{"mixed", "Lv 10 名字", 30, {"Lv 10", "名字"}},
                      WrapCase{"newline after a wrap", "aa bb\ncc", 10, {"aa", "bb", "cc"}}));

TEST(TextLayoutTest, ColoursSurviveTheBreaks) {
    Color red{1, 0, 0, 1};
    std::vector<TextLine> lines = LayOutText({{"ab ", Color::White()}, {"cd ef", red}}, 10, 25);
    ASSERT_EQ(lines.size(), 2u);
    // "ab cd" is exactly 25 wide and stays together. The break falls inside the red run, which is
    // split in two, both parts red, while the space at the break belongs to neither.
    EXPECT_EQ(lines[0].runs, (std::vector<TextRun>{{"ab ", Color::White()}, {"cd", red}}));
    EXPECT_EQ(lines[1].runs, (std::vector<TextRun>{{"ef", red}}));
    // The block is as wide as its widest line, 25, and two lines of size 10 high.
    EXPECT_EQ(TextBlockSize(lines, 10), (Vec2{25, 20}));
}

class TextSizingTest : public UiFixture {
protected:
    Text* AddText(Node* parent, const std::string& name, const std::string& text, Vec2 size) {
        auto* label = AddRect(parent, name, {0, 0}, size)->AddComponent<Text>();
        label->SetText(text);
        label->SetFontSize(20);
        return label;
    }
    static Vec2 SizeOf(const Component* component) {
        return component->GetNode()->GetComponent<RectTransform>()->Size();
    }
};

TEST_F(TextSizingTest, AFitterSizesTheRectangleToItsText) {
    Text* label = AddText(canvasNode, "Label", "<color=#FF0000>Hello</color> world", {10, 10});
    auto* fitter = label->GetNode()->AddComponent<ContentSizeFitter>();
    fitter->SetFit(true, true);
    LayoutController::RebuildAll();
    // The colour tags take no room: the 11 characters of "Hello world" give 110.
    EXPECT_EQ(SizeOf(label), (Vec2{110, 20}));

    label->SetWrap(true);
    fitter->SetFit(false, true);
    // With the horizontal fit off the width is an input, so it is set by hand. "Hello world" needs
    // 110, breaks into two lines at 60, and the height becomes 40.
    label->GetNode()->GetComponent<RectTransform>()->SetSize({60, 10});
    LayoutController::RebuildAll();
    EXPECT_EQ(SizeOf(label), (Vec2{60, 40}));

    label->SetText("a\nb\nc");
    // A changed text needs no explicit rebuild, since an ordinary frame brings the rectangle up to
    // date: three lines of 20 make 60.
    loop.Step(1.0f / 60);
    EXPECT_EQ(SizeOf(label), (Vec2{60, 60}));
}

TEST_F(TextSizingTest, AColumnGivesWrappedTextsTheHeightOfTheirLines) {
    Node* list = AddRect(canvasNode, "List", {0, 0}, {100, 400});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->SetStretchChildren(true);
    group->SetControlChildSize(true);
    group->SetFitContent(true);
    group->SetSpacing(5);
    Text* first = AddText(list, "First", "one two three four", {10, 10});
    first->SetWrap(true);
    Text* second = AddText(list, "Second", "short", {10, 10});
    AddRect(list, "Plain", {0, 0}, {30, 30});
    LayoutController::RebuildAll();
    // 100 wide holds "one two" (70) and "three four" (100): 2 lines; the plain child keeps 30.
    EXPECT_EQ(SizeOf(first), (Vec2{100, 40}));
    EXPECT_EQ(SizeOf(second), (Vec2{100, 20}));
    // The group shrinks from 400 to its content, three children and the two gaps between them, 100
    // in all.
    EXPECT_FLOAT_EQ(SizeOf(group).y, 40 + 5 + 20 + 5 + 30);

    Node* row = AddRect(canvasNode, "Row", {0, 0}, {10, 30});
    auto* across = row->AddComponent<HorizontalLayoutGroup>();
    across->SetControlChildSize(true);
    across->SetFitContent(true);
    AddText(row, "A", "名字", {10, 30});
    AddText(row, "B", "Lv 12", {10, 30});
    LayoutController::RebuildAll();
    // Two wide characters take 40 and five narrow ones 50. No spacing was set on the row, so
    // nothing is added between them.
    EXPECT_FLOAT_EQ(SizeOf(across).x, 40 + 50);
}

TEST_F(TextSizingTest, SettingsRoundTripThroughPrefabs) {
    std::unique_ptr<Node> node = Prefab::InstantiateText(R"({"rect": {}, "components": [
        {"type": "Text", "text": "x", "wrap": true},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"},
        {"type": "VerticalLayoutGroup", "controlChildSize": true}]})");
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->GetComponent<Text>()->Wrap());
    // The prefab names just verticalFit, so the horizontal fit must keep its default, off.
    EXPECT_FALSE(node->GetComponent<ContentSizeFitter>()->FitsWidth());
    EXPECT_TRUE(node->GetComponent<ContentSizeFitter>()->FitsHeight());
    EXPECT_TRUE(node->GetComponent<VerticalLayoutGroup>()->ControlChildSize());
    // Cloning has to carry the same settings over as reading the text did.
    std::unique_ptr<Node> copy = Prefab::Clone(*node);
    EXPECT_TRUE(copy->GetComponent<ContentSizeFitter>()->FitsHeight());
    EXPECT_TRUE(copy->GetComponent<Text>()->Wrap());
}

} // namespace
