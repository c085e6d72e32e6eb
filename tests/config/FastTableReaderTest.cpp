/*
 * Compares two ways of reading a JSON table document: the fast reader, which gives a document or
 * declines, and the careful reader, which decides and words the errors. Each case runs through
 * both and through JsonTableReader::Read, whose result and error must equal the careful reader's.
 * Documents are compared through the text TableText makes of them. fastReads pins which inputs the
 * fast reader takes itself, so a change that merely makes it decline more is noticed.
 */
#include "config/FastTableReader.h"
#include "TableText.h"
#include "config/JsonTableReader.h"
#include "config/MonsterInfoJson.h"
#include "config/PlotLevelInfoJson.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct DocumentCase {
    const char* name;
    const char* text;
    bool fastReads;
};

// Lets GoogleTest print a failing case by name instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& out, const DocumentCase& c) {
    return out << c.name;
}

// Whatever the fast reader gives is what the careful reader gives; what it declines, the careful
// reader decides, error included.
template <class Document> void ExpectTheCarefulReading(const DocumentCase& c) {
    std::optional<Document> fast = FastTableReader::TryRead<Document>(c.text);
    std::string checkedError;
    std::optional<Document> checked = JsonTableReader::ReadChecked<Document>(c.text, checkedError);
    EXPECT_EQ(fast.has_value(), c.fastReads);
    if (fast) {
        ASSERT_TRUE(checked) << checkedError;
        EXPECT_EQ(TableText::Of(*fast), TableText::Of(*checked));
    }
    std::string error;
    std::optional<Document> read = JsonTableReader::Read<Document>(c.text, error);
    EXPECT_EQ(read.has_value(), checked.has_value());
    EXPECT_EQ(error, checkedError);
    if (read && checked) {
        EXPECT_EQ(TableText::Of(*read), TableText::Of(*checked));
    }
}

class FastTableReaderTest : public testing::TestWithParam<DocumentCase> {};

TEST_P(FastTableReaderTest, GivesTheCarefulReadersDocumentOrNothing) {
    // Documents with neither list name, such as [1] or {"other": []}, take the PlotLevelInfoJson
    // branch.
    if (std::string_view(GetParam().text).find("listMonsterInfoJson") != std::string_view::npos)
        ExpectTheCarefulReading<MonsterInfoJson>(GetParam());
    else
        ExpectTheCarefulReading<PlotLevelInfoJson>(GetParam());
}

// A false flag means that the fast reader declines, not that the document is wrong. The number
// cases sit near the limits: 2147483647 and -2147483648 still fit a signed 32-bit int while
// 2147483648 is one too many, and 1e39 exceeds the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Documents, FastTableReaderTest,
    testing::Values(
        DocumentCase{"texts, floats and ints",
                     R"({"listMonsterInfoJson": [{"id": 7, "modelName": "森林\"\u00e9", "modelHeight": 2,
                         "moveSpeed": -1.5e3, "unknown": {"x": null}}, {"id": 2147483647, "id_exchange": -2147483648}]})",
                     true},
        DocumentCase{
            "int and text lists",
            R"({"listPlotLevelInfoJson": [{"id": 1, "listNpcId": [1, -2], "listReward": ["1_5", ""]}]})",
            true},
        DocumentCase{"members out of field order",
                     R"({"listMonsterInfoJson": [{"moveSpeed": 0.25, "id": 3}]})", true},
        DocumentCase{"no list", R"({"other": []})", true},
        DocumentCase{"an empty list", R"({"listPlotLevelInfoJson": []})", true},
        DocumentCase{"a member twice, the last one counting",
                     R"({"listPlotLevelInfoJson": [{"id": 1, "id": 2}]})", false},
        DocumentCase{"the list twice",
                     R"({"listPlotLevelInfoJson": [], "listPlotLevelInfoJson": [{"id": 1}]})", false},
        DocumentCase{"a float in an int field", R"({"listPlotLevelInfoJson": [{"id": 1.0}]})", false},
        DocumentCase{"an int beyond 32 bits", R"({"listPlotLevelInfoJson": [{"id": 2147483648}]})", false},
        DocumentCase{"a huge unsigned int", R"({"listPlotLevelInfoJson": [{"id": 18446744073709551615}]})",
                     false},
        DocumentCase{"null for a text", R"({"listMonsterInfoJson": [{"modelName": null}]})", false},
        DocumentCase{"a text in an int list", R"({"listPlotLevelInfoJson": [{"listNpcId": [1, "2"]}]})",
                     false},
        DocumentCase{"a row that is no object", R"({"listPlotLevelInfoJson": [3]})", false},
        DocumentCase{"a list that is no array", R"({"listPlotLevelInfoJson": {}})", false},
        DocumentCase{"a float beyond float range", R"({"listMonsterInfoJson": [{"moveSpeed": 1e39}]})",
                     false},
        DocumentCase{"not JSON", R"({"listPlotLevelInfoJson": [)", false},
        DocumentCase{"a root that is no object", R"([1])", false},
        DocumentCase{"text after the document", R"({} x)", false}),
    [](const testing::TestParamInfo<DocumentCase>& info) {
        std::string name;
        // GoogleTest takes letters, digits and underscores in test names, so "no list" becomes
        // "no_list"; two case names must not become equal this way. The cast matters because
        // isalnum is undefined for negative char values.
        for (const char* p = info.param.name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

} // namespace
