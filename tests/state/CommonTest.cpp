/*
 * Checks the shared helpers that turn flat strings into lists and back, measure and cut typed
 * text, wrap angles, name sprites and draw random values. The random tests work in two ways:
 * seeded runs check ranges and shares over many draws, while ScriptedDraws replaces the generator
 * and checks the exact order and range of each draw. The generator is state kept per thread and
 * shared by the tests on it, so those that change it seed it with 1 when they finish.
 */
#include "state/Common.h"
#include "state/FlatStringError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <thread>
#include <utility>

namespace {

struct IntListCase {
    const char* text;
    char sp;
    std::vector<int32_t> expected;
};

// Empty text means an empty list, not an error. A leading plus and spaces around a number are
// accepted, and both ends of the 32-bit range still fit.
TEST(CommonFlatStrings, IntListsParse) {
    const IntListCase cases[] = {
        {"", '_', {}},
        {"7", '_', {7}},
        {"1_2_3", '_', {1, 2, 3}},
        {"-5|0|+12", '|', {-5, 0, 12}},
        {" 4 _ 5", '_', {4, 5}},
        {"2147483647_-2147483648", '_', {2147483647, -2147483648}},
    };
    for (const IntListCase& c : cases)
        EXPECT_EQ(Common::StringToListInt(c.text, c.sp), c.expected) << c.text;
    // An absent text is treated like an empty one.
    EXPECT_TRUE(Common::StringToListInt(std::optional<std::string>(), '_').empty());
}

TEST(CommonFlatStrings, MalformedNumbersThrow) {
    // An empty piece is an error wherever it stands: at the end, at the start or in the middle.
    // 2147483648 is one past the largest value and must throw instead of wrapping, and a lone
    // space is not taken for empty text.
    const char* malformed[] = {"1_", "_1", "1__2", "a", "1.5", "3x", "2147483648", "+", "-", " "};
    for (const char* text : malformed) {
        EXPECT_THROW(Common::StringToListInt(text, '_'), FlatStringError) << text;
    }
    EXPECT_THROW(Common::StringToListFloat("1.5_", '_'), FlatStringError);
    EXPECT_THROW(Common::StringToListFloat("1.5_x", '_'), FlatStringError);
}

TEST(CommonFlatStrings, FloatListsAndStringListsKeepEveryPiece) {
    EXPECT_EQ(Common::StringToListFloat("1_0.5_-2.25", '_'), (std::vector<float>{1, 0.5f, -2.25f}));
    EXPECT_TRUE(Common::StringToListFloat("", '_').empty());
    // Unlike number lists, string lists keep empty pieces, including the one after a trailing
    // separator: "a||b|" gives four pieces and "|" gives two.
    EXPECT_EQ(Common::StringToListString("a||b|", '|'), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(Common::StringToListString("|", '|'), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(Common::StringToListString(std::optional<std::string>(), '|').empty());
}

TEST(CommonFlatStrings, ListsJoinAndReadBack) {
    EXPECT_EQ(Common::ListToString(std::vector<int32_t>{}, '_'), "");
    EXPECT_EQ(Common::ListToString(std::vector<int32_t>{10001, -1, 3}, '_'), "10001_-1_3");
    EXPECT_EQ(Common::ListToString(std::vector<float>{61, 10.5f, -0.1f}, ','), "61,10.5,-0.1");
    EXPECT_EQ(Common::ListToString(std::vector<std::string>{"a", "", "b"}, '|'), "a||b");
    // These values have to survive text and back without losing a bit, so they are compared for
    // equality and not for nearness.
    const std::vector<float> floats{0.1f, 1234567.0f, 1e-3f, 3.4e10f};
    EXPECT_EQ(Common::StringToListFloat(Common::ListToString(floats, '_'), '_'), floats);
    // Large values are written out in full; an exponent would change the stored format.
    EXPECT_EQ(Common::FloatToString(1e7f), "10000000");
    EXPECT_EQ(Common::FloatToString(-0.5f), "-0.5");
}

// Whole numbers take a shorter way into the text; it must give the shortest text as before, on both
// sides of the point where floats stop holding every whole number.
TEST(CommonFlatStrings, FloatTextsAreTheShortestFixedTextsOnEveryPath) {
    // to_chars without a precision gives the shortest text that reads back to the same float, and
    // the fixed format rules out exponents. The 64 bytes are ample for the values below.
    const auto shortest = [](float value) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        return std::string(buffer, result.ptr);
    };
    // The values straddle 16777216, or 2 to the 24th, beyond which a float can no longer hold
    // every whole number. Negative zero is included because converting it to an integer would drop
    // its sign.
    for (const float value : {0.0f, -0.0f, 1.0f, -3.0f, 93.0f, 0.5f, -7.25f, 16777215.0f, -16777215.0f,
                              16777216.0f, 123456792.0f, 3.4e10f, 1e-3f}) {
        // The text starts with an x so that overwriting it, instead of appending, would show.
        std::string appended = "x";
        Common::AppendFloat(appended, value);
        std::string expected = "x";
        expected += shortest(value);
        EXPECT_EQ(appended, expected) << value;
        EXPECT_EQ(Common::FloatToString(value), shortest(value)) << value;
    }
    std::string ints;
    // Written as a subtraction because 2147483648 does not fit an int literal. The smallest value
    // has no positive counterpart, so a routine that simply negates its input would overflow here.
    Common::AppendInt(ints, -2147483647 - 1);
    Common::AppendInt(ints, 40);
    EXPECT_EQ(ints, "-214748364840");
}

// Empty text stands for the zero vector and coordinates past the third are ignored, but one or two
// coordinates are an error because a position would be incomplete.
TEST(CommonFlatStrings, VectorsNeedThreeCoordinates) {
    EXPECT_EQ(Common::StringToVector3("61,10,65", ','), (Vec3{61, 10, 65}));
    EXPECT_EQ(Common::StringToVector3("", ','), (Vec3{0, 0, 0}));
    EXPECT_EQ(Common::StringToVector3("1.5,-2,3,9", ','), (Vec3{1.5f, -2, 3}));
    EXPECT_THROW(Common::StringToVector3("1,2", ','), FlatStringError);
    EXPECT_EQ(Common::Vector3ToString({61, 10.25f, -65}, ','), "61,10.25,-65");
}

TEST(CommonInput, WidthCountsChineseTwiceLatinOnceOthersNothing) {
    // "ab中" is 1 + 1 + 2 = 4. U+9FA5 is the last character that counts twice, and U+9FA6 right
    // after it counts nothing, like an emoji or a byte that is not UTF-8. That byte's literal is
    // split from the a, which would otherwise be read as part of the hex escape.
    const std::pair<const char*, int32_t> cases[] = {
        {"", 0},
        {"ab中", 4},
        {"é", 1},
        {"\u4e00\u9fa5", 4},
        {"\u9fa6", 0},
        {"😀a", 1},
        {"\xff"
         "a",
         1},
    };
    for (const auto& [text, width] : cases)
        EXPECT_EQ(Common::StringLength(text), width) << text;
}

// Characters are taken while the width so far is below the limit, so the result may exceed it by
// one. "中文字" with limit 3 takes 中 (2), then 文 (4), and stops. Characters of width 0 never use up
// the limit, and a limit of 0 or less keeps nothing.
TEST(CommonInput, CutTakesTheCharacterThatReachesTheLimit) {
    struct Case {
        const char* text;
        int32_t limit;
        const char* kept;
    };
    const Case cases[] = {
        {"中文字", 3, "中文"}, {"abcdef", 4, "abcd"}, {"a中b", 2, "a中"}, {"abc", 0, ""},
        {"abc", -3, ""},       {"ab", 10, "ab"},      {"😀😀a", 1, "😀😀a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Common::CheckInput(c.text, c.limit), c.kept) << c.text << " limit " << c.limit;
}

// One turn is added or taken off at most: 270 becomes -90 and -200 becomes 160, but 600 becomes
// 240 and not -120. Exactly 180 and -180 stay as they are.
TEST(CommonHelpers, AnglesAreWrappedOnce) {
    EXPECT_EQ(Common::CheckAngles({270, -200, 10}), (Vec3{-90, 160, 10}));
    EXPECT_EQ(Common::CheckAngles({180, -180, 600}), (Vec3{180, -180, 240}));
}

// Quality 0 has a name of its own outside the numbered pattern, and qualities outside 0 to 5 give
// an empty name.
TEST(CommonHelpers, SpriteNameByQuality) {
    const std::pair<int32_t, const char*> cases[] = {
        {0, "bg_8"}, {1, "item_bg_1"}, {5, "item_bg_5"}, {6, ""}, {-1, ""},
    };
    for (const auto& [quality, name] : cases)
        EXPECT_EQ(Common::GetSpriteNameByQuality(quality), name) << quality;
}

// A fixed seed makes the statistical checks below repeatable, and the seed set afterwards keeps
// one test's draws from shifting the next one's.
class CommonRandom : public ::testing::Test {
protected:
    void SetUp() override { Common::SeedRandom(20261223); }
    void TearDown() override { Common::SeedRandom(1); }
};

TEST_F(CommonRandom, RandomStaysInItsHalfOpenRange) {
    // An empty range returns its lower bound.
    EXPECT_EQ(Common::Random(7, 7), 7.0f);
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 2000; ++i) {
        const float n = Common::Random(3, 8);
        ASSERT_GE(n, 3.0f);
        ASSERT_LT(n, 8.0f);
        // Draws from 3 up to but not including 8 map to the five counters; 3 goes to index 0 and 7
        // to index 4. The range asserts come first because a value outside would index past the
        // vector.
        ++seen[static_cast<size_t>(n) - 3];
    }
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int count) { return count > 0; }));
}

TEST_F(CommonRandom, SameSeedSameDraws) {
    Common::SeedRandom(42);
    std::vector<float> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Common::Random(0, 1000));
    Common::SeedRandom(42);
    for (float n : first)
        EXPECT_EQ(Common::Random(0, 1000), n);
}

// Takes a reference sequence from seed 42, seeds again, and lets another thread seed and draw
// before this thread repeats the sequence.
TEST_F(CommonRandom, AnotherThreadsSeedAndDrawsLeaveThisThreadsSequenceAlone) {
    auto draws = [] {
        std::vector<float> drawn;
        for (int i = 0; i < 20; ++i)
            drawn.push_back(Common::Random(0, 1000000));
        return drawn;
    };
    Common::SeedRandom(42);
    const std::vector<float> alone = draws();
    Common::SeedRandom(42);
    std::vector<float> elsewhere;
    std::thread other([&] {
        Common::SeedRandom(7);
        elsewhere = draws();
        // If the generator were shared, this one would answer each later draw with its minimum,
        // and the sequence compared below would be all zeros.
        Common::SetRandomGenerator([](int32_t min, int32_t) { return min; });
    });
    // Joining before the comparison ensures that the other thread has finished its changes and
    // makes its vector readable here.
    other.join();
    EXPECT_EQ(draws(), alone);
    EXPECT_NE(elsewhere, alone);
}

// 31 is the highest value an attribute can take, and it is what these tests call perfect.
int CountPerfect(const std::vector<int32_t>& attr) {
    return static_cast<int>(std::count(attr.begin(), attr.end(), 31));
}

TEST_F(CommonRandom, IndividualValuesKeepTheirRules) {
    struct Rule {
        MonsterRandomAttrType type;
        int minPerfect;
        int maxPerfect;
        int32_t floor;
    };
    // The minimum is the number of 31s put in without a draw: two for Wild, three for the others.
    // Only AdSwitch may reach six, and its values start at 15.
    const Rule rules[] = {
        {MonsterRandomAttrType::Wild, 2, 5, 0},      {MonsterRandomAttrType::CreateRole, 3, 5, 0},
        {MonsterRandomAttrType::Npc, 3, 5, 0},       {MonsterRandomAttrType::ArenaNpc, 3, 5, 0},
        {MonsterRandomAttrType::AdSwitch, 3, 6, 15},
    };
    for (const Rule& rule : rules) {
        bool sawSixPerfect = false;
        for (int i = 0; i < 40000; ++i) {
            const std::vector<int32_t> attr = Common::GetRandomAttr(rule.type);
            ASSERT_EQ(attr.size(), 6u);
            const int perfect = CountPerfect(attr);
            ASSERT_GE(perfect, rule.minPerfect) << static_cast<int>(rule.type);
            ASSERT_LE(perfect, rule.maxPerfect) << static_cast<int>(rule.type);
            for (int32_t value : attr) {
                ASSERT_GE(value, rule.floor);
                ASSERT_LE(value, 31);
            }
            if (perfect == 5 && rule.type != MonsterRandomAttrType::AdSwitch) {
                // With exactly five of six values at 31 the search must find the remaining one, so
                // the iterator can be read without a check.
                const int32_t other =
                    *std::find_if(attr.begin(), attr.end(), [](int32_t v) { return v != 31; });
                ASSERT_LT(other, 15) << static_cast<int>(rule.type);
            }
            sawSixPerfect = sawSixPerfect || perfect == 6;
        }
        // This checks both directions: the other rules never show six, and AdSwitch does. Three
        // draws out of 17 values all hit 31 about once in 4913 tries, so 40000 runs give around
        // eight.
        EXPECT_EQ(sawSixPerfect, rule.type == MonsterRandomAttrType::AdSwitch) << static_cast<int>(rule.type);
    }
}

TEST_F(CommonRandom, PerfectValuesLandInEverySlot) {
    std::vector<int> perfectBySlot(6, 0);
    for (int i = 0; i < 3000; ++i) {
        const std::vector<int32_t> attr = Common::GetRandomAttr(MonsterRandomAttrType::Wild);
        for (size_t slot = 0; slot < 6; ++slot)
            perfectBySlot[slot] += attr[slot] == 31 ? 1 : 0;
    }
    // Two of six slots are perfect at the least, so each slot should count about 1000 of 3000. The
    // bound of 600 leaves room for chance but fails if the fixed 31s stay in the same slots.
    for (int count : perfectBySlot)
        EXPECT_GT(count, 600);
}

// A rule value outside the known ones still returns six entries, so callers can index the result.
TEST_F(CommonRandom, UnknownRuleGivesZeros) {
    EXPECT_EQ(Common::GetRandomAttr(static_cast<MonsterRandomAttrType>(9)), std::vector<int32_t>(6, 0));
}

TEST(CommonRandomCorrection, FiveOrSixPerfectValuesAreCorrected) {
    Common::SeedRandom(7);
    for (int i = 0; i < 500; ++i) {
        // Six perfect values lose exactly one, to something between 0 and 30.
        std::vector<int32_t> six(6, 31);
        Common::CheckRandomAttr(six, MonsterRandomAttrType::Npc);
        ASSERT_EQ(CountPerfect(six), 5);
        ASSERT_LE(*std::min_element(six.begin(), six.end()), 30);

        // With five perfect values only the odd one out is drawn again, below 15, so the 20 in
        // slot 2 cannot remain.
        std::vector<int32_t> five{31, 31, 20, 31, 31, 31};
        Common::CheckRandomAttr(five, MonsterRandomAttrType::Wild);
        ASSERT_LT(five[2], 15);

        std::vector<int32_t> ad(6, 31);
        Common::CheckRandomAttr(ad, MonsterRandomAttrType::AdSwitch);
        ASSERT_EQ(ad, std::vector<int32_t>(6, 31));
    }
    // Four perfect values call for no redraw, so this shows the remaining step alone: negative
    // values are raised to 0.
    std::vector<int32_t> negatives{-1, -5, 31, 31, 31, 31};
    Common::CheckRandomAttr(negatives, MonsterRandomAttrType::AdSwitch);
    EXPECT_EQ(negatives, (std::vector<int32_t>{0, 0, 31, 31, 31, 31}));
    Common::SeedRandom(1);
}

// Records the range of every draw while answering from a fixed script.
class ScriptedDraws {
public:
    // The installed generator captures this object, so it may be used only while the object lives.
    // The destructor seeds the generator again, which replaces the script.
    explicit ScriptedDraws(std::vector<int32_t> answers) : m_Answers(std::move(answers)) {
        Common::SetRandomGenerator([this](int32_t min, int32_t max) {
            m_Ranges.emplace_back(min, max);
            // Once the script is used up, draws return their minimum, so a test has to list only
            // the answers it cares about.
            const int32_t answer = m_Next < m_Answers.size() ? m_Answers[m_Next++] : min;
            EXPECT_TRUE(answer >= min && answer < max) << answer << " outside " << min << ".." << max;
            // An answer outside the requested range is reported but not handed on, since the
            // caller may use it as an index.
            return answer >= min && answer < max ? answer : min;
        });
    }
    ~ScriptedDraws() { Common::SeedRandom(1); }
    const std::vector<std::pair<int32_t, int32_t>>& Ranges() const { return m_Ranges; }

private:
    std::vector<int32_t> m_Answers;
    size_t m_Next = 0;
    std::vector<std::pair<int32_t, int32_t>> m_Ranges;
};

TEST(CommonRandomOrder, PoolDrawsThenDealThenCorrection) {
    // Wild: four values, then six deals from a shrinking pool; the pool is 31,31,3,31,31,31 and the
    // deal always takes the first, so five values of 31 come out and the one below gets redrawn.
    ScriptedDraws draws({3, 31, 31, 31, 0, 0, 0, 0, 0, 0, 9});
    const std::vector<int32_t> attr = Common::GetRandomAttr(MonsterRandomAttrType::Wild);
    // Four value draws, six deals whose range shrinks with the pool, and one redraw below 15. An
    // added, dropped or reordered draw changes this list even if the result stays the same.
    const std::vector<std::pair<int32_t, int32_t>> expected{
        {0, 32}, {0, 32}, {0, 32}, {0, 32}, {0, 6}, {0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 15},
    };
    EXPECT_EQ(draws.Ranges(), expected);
    EXPECT_EQ(attr, (std::vector<int32_t>{31, 31, 9, 31, 31, 31}));
}

TEST(CommonRandomOrder, SixPerfectRedrawsOneSlot) {
    // CreateRole with three drawn 31s: the deal takes the last each time, then slot 4 gets 12.
    ScriptedDraws draws({31, 31, 31, 5, 4, 3, 2, 1, 0, 4, 12});
    const std::vector<int32_t> attr = Common::GetRandomAttr(MonsterRandomAttrType::CreateRole);
    // The last two draws belong to the correction: {0, 6} chooses the slot and {0, 31} its new
    // value, which therefore cannot be 31 again.
    const std::vector<std::pair<int32_t, int32_t>> expected{
        {0, 32}, {0, 32}, {0, 32}, {0, 6}, {0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 6}, {0, 31},
    };
    EXPECT_EQ(draws.Ranges(), expected);
    EXPECT_EQ(attr, (std::vector<int32_t>{31, 31, 31, 31, 12, 31}));
}

TEST(CommonRandomOrder, AdSwitchDrawsFromFifteen) {
    ScriptedDraws draws({15, 20, 31});
    const std::vector<int32_t> attr = Common::GetRandomAttr(MonsterRandomAttrType::AdSwitch);
    ASSERT_GE(draws.Ranges().size(), 3u);
    EXPECT_EQ(draws.Ranges()[0], std::make_pair(15, 32));
    EXPECT_EQ(draws.Ranges()[2], std::make_pair(15, 32));
    // Three values and six deals make nine draws, so no correction followed.
    EXPECT_EQ(draws.Ranges().size(), 9u);
    // The deals here come from the fallback answers, so the values are compared sorted, without
    // tying the test to their slots.
    std::vector<int32_t> sorted = attr;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int32_t>{15, 20, 31, 31, 31, 31}));
}

} // namespace

namespace {

TEST_F(CommonRandom, WeightedPicksFollowTheWalk) {
    struct Case {
        std::vector<int32_t> weights;
        std::vector<double> shares;
    };
    // r in 0..sum-1 picks the first entry whose running weight reaches r, so the first entry wins
    // r = 0 up to its weight inclusive.
    const Case cases[] = {
        {{1, 1}, {1.0, 0.0}}, {{3, 1}, {1.0, 0.0}},
        {{1, 3}, {0.5, 0.5}}, {{2, 2, 4}, {3.0 / 8, 2.0 / 8, 3.0 / 8}},
        {{5}, {1.0}},
    };
    // With 8000 draws the share of an even split varies by roughly 0.006, so the tolerance of 0.03
    // does not fail by chance yet still tells 3/8 from 2/8.
    const int draws = 8000;
    for (const Case& c : cases) {
        std::vector<int> picked(c.weights.size(), 0);
        for (int i = 0; i < draws; ++i) {
            const int32_t index = Common::GetRandomIndexByWeight(c.weights);
            ASSERT_GE(index, 0);
            ASSERT_LT(static_cast<size_t>(index), c.weights.size());
            ++picked[static_cast<size_t>(index)];
        }
        for (size_t i = 0; i < picked.size(); ++i)
            EXPECT_NEAR(static_cast<double>(picked[i]) / draws, c.shares[i], 0.03)
                << "weights case entry " << i;
    }
    // Without weights there is nothing to pick, and -1 says so.
    EXPECT_EQ(Common::GetRandomIndexByWeight({}), -1);
}

TEST(CommonRandomOrder, WeightedPickDrawsOnceOverTheWeightSum) {
    ScriptedDraws draws({4});
    // The running weights are 2, 4 and 8. A draw of 4 is not reached by 2 but is by 4, so entry 1
    // wins; a strict comparison would have given entry 2.
    EXPECT_EQ(Common::GetRandomIndexByWeight({2, 2, 4}), 1);
    EXPECT_EQ(draws.Ranges(), (std::vector<std::pair<int32_t, int32_t>>{{0, 8}}));
}

} // namespace
