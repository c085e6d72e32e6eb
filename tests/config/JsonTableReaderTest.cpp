/*
 * Feeds small JSON texts to JsonTableReader::Read and checks the rows or the error text that come
 * back. Accepted texts go through ReadOk, which demands a document and an empty error, so those
 * tests look only at field values. Refused texts run through a parameterized suite that compares
 * the whole error message, so a change in its wording or in the row index breaks a test. Together
 * the cases fix the reader's tolerance: missing and unknown members pass, while a present member
 * of the wrong type refuses the document.
 */
#include "config/JsonTableReader.h"
#include "config/ConfigTables.h"

#include <gtest/gtest.h>

namespace {

// Reads a text that must be accepted. The checks are EXPECT because gtest's ASSERT macros return
// without a value and so compile only in functions returning void.
template <class Document> Document ReadOk(std::string_view text) {
    std::string error;
    std::optional<Document> document = JsonTableReader::Read<Document>(text, error);
    EXPECT_TRUE(document.has_value()) << error;
    EXPECT_EQ(error, "");
    // On a failed read the caller goes on with an empty document instead of an exception from an
    // empty optional; a row count asserted afterwards then stops the test.
    return document.value_or(Document{});
}

TEST(JsonTableReader, MapsEveryMemberToTheFieldOfTheSameName) {
    // Each member gets a value of its own, so two swapped fields show up. modelScale is written as
    // the integer 2 to show that a float field takes a whole number too.
    auto document = ReadOk<MonsterInfoJson>(R"({"listMonsterInfoJson": [
        {"id": 7, "idL_name": 1007, "modelName": "m_7", "modelHeight": 1.5, "modelScale": 2,
         "iconName": "i_7", "moveSpeed": 0.25, "wildRunSpeed": 3.5, "camera3dPos": "0,1,2",
         "y_lookat3d": -1.25, "nature": "1_2", "characteristic": "c", "character": "d",
         "raceInfo": "1_2_3_4_5_6", "listLevelSkill": "10001_1|10003_5", "id_exchange": 501,
         "exchangeNum": "10_20_30"}]})");
    // Must stop the test when it fails, since the next line takes a reference to row 0.
    ASSERT_EQ(document.listMonsterInfoJson.size(), 1u);
    const MonsterInfoJsonItem& row = document.listMonsterInfoJson[0];
    EXPECT_EQ(row.id, 7);
    EXPECT_EQ(row.idL_name, 1007);
    EXPECT_EQ(row.modelName, "m_7");
    EXPECT_FLOAT_EQ(row.modelHeight, 1.5f);
    EXPECT_FLOAT_EQ(row.modelScale, 2.0f);
    EXPECT_EQ(row.iconName, "i_7");
    EXPECT_FLOAT_EQ(row.moveSpeed, 0.25f);
    EXPECT_FLOAT_EQ(row.wildRunSpeed, 3.5f);
    EXPECT_EQ(row.camera3dPos, "0,1,2");
    EXPECT_FLOAT_EQ(row.y_lookat3d, -1.25f);
    EXPECT_EQ(row.nature, "1_2");
    EXPECT_EQ(row.characteristic, "c");
    EXPECT_EQ(row.character, "d");
    EXPECT_EQ(row.raceInfo, "1_2_3_4_5_6");
    EXPECT_EQ(row.listLevelSkill, "10001_1|10003_5");
    EXPECT_EQ(row.id_exchange, 501);
    EXPECT_EQ(row.exchangeNum, "10_20_30");
}

TEST(JsonTableReader, ReadsArrayFieldsAndKeepsRowOrder) {
    // The ids and the NPC ids are deliberately unsorted: a reader that sorted rows or array
    // elements would fail here. The second row leaves listNpcId out, which must give an empty
    // vector.
    auto document = ReadOk<PlotLevelInfoJson>(R"({"listPlotLevelInfoJson": [
        {"id": 2, "listNpcId": [30, 10, 20], "listReward": ["1_100", "2_5"]},
        {"id": 1, "fight_type": 3}]})");
    ASSERT_EQ(document.listPlotLevelInfoJson.size(), 2u);
    EXPECT_EQ(document.listPlotLevelInfoJson[0].id, 2);
    EXPECT_EQ(document.listPlotLevelInfoJson[0].listNpcId, (std::vector<int32_t>{30, 10, 20}));
    EXPECT_EQ(document.listPlotLevelInfoJson[0].listReward, (std::vector<std::string>{"1_100", "2_5"}));
    EXPECT_EQ(document.listPlotLevelInfoJson[1].id, 1);
    EXPECT_EQ(document.listPlotLevelInfoJson[1].fight_type, 3);
    EXPECT_TRUE(document.listPlotLevelInfoJson[1].listNpcId.empty());
}

TEST(JsonTableReader, MissingMembersKeepDefaultsAndUnknownMembersAreIgnored) {
    // Three kinds of stranger are passed over: a nested object in a row, a member differing from
    // iconName only in case, and a second member beside the list. Names match case-sensitively, so
    // iconName stays empty.
    auto document = ReadOk<ItemInfoJson>(R"({"listItemInfoJson": [
        {"id": 3, "unknownField": {"nested": [1, 2]}, "IconName": "wrong case"}], "otherList": 5})");
    ASSERT_EQ(document.listItemInfoJson.size(), 1u);
    const ItemInfoJsonItem& row = document.listItemInfoJson[0];
    EXPECT_EQ(row.id, 3);
    EXPECT_EQ(row.idL_name, 0);
    EXPECT_FLOAT_EQ(row.value, 0.0f);
    EXPECT_EQ(row.iconName, "");
    EXPECT_EQ(row.isBagUse, 0);
}

// A list that is absent counts as empty, unlike a list of the wrong type, which the ListNotArray
// case below expects to be refused.
TEST(JsonTableReader, EmptyListAndMissingListGiveAnEmptyTable) {
    EXPECT_TRUE(ReadOk<NpcInfoJson>(R"({"listNpcInfoJson": []})").listNpcInfoJson.empty());
    EXPECT_TRUE(ReadOk<NpcInfoJson>(R"({})").listNpcInfoJson.empty());
}

TEST(JsonTableReader, ReadsIntegerLimitsAndUnicodeText) {
    // Both ends of the int32_t range must pass; one more than the upper end is refused in the
    // IntOutOfRange case. In the raw string the \n is two characters, a JSON escape, which the
    // reader has to turn into the single newline expected below.
    auto document = ReadOk<LanguageInfoJson>(
        R"({"listLanguageInfoJson": [{"id": -2147483648, "str_CN": "请输入账号", "str_EN": "a\nb"},
                                      {"id": 2147483647}]})");
    ASSERT_EQ(document.listLanguageInfoJson.size(), 2u);
    EXPECT_EQ(document.listLanguageInfoJson[0].id, INT32_MIN);
    EXPECT_EQ(document.listLanguageInfoJson[0].str_CN, "请输入账号");
    EXPECT_EQ(document.listLanguageInfoJson[0].str_EN, "a\nb");
    EXPECT_EQ(document.listLanguageInfoJson[1].id, INT32_MAX);
}

// One text to refuse: name becomes the suffix of the test's name, so it has to be unique and
// alphanumeric, and error is compared in full.
struct RefusedCase {
    const char* name;
    const char* text;
    const char* error;
};

class JsonTableReaderRefuses : public testing::TestWithParam<RefusedCase> {};

TEST_P(JsonTableReaderRefuses, WithAnErrorNamingTableRowAndField) {
    std::string error;
    EXPECT_FALSE(JsonTableReader::Read<PlotLevelInfoJson>(GetParam().text, error).has_value());
    EXPECT_EQ(error, GetParam().error);
}

// Messages run table, list[row].field, what was expected, what was found, and leave out the parts
// that do not apply. Rows count from 0: in TextInIntField the first row is good and the second
// holds "2", so the message says [1]. For a bad array element the whole array is quoted, not the
// element's position.
INSTANTIATE_TEST_SUITE_P(
    WrongTypes, JsonTableReaderRefuses,
    testing::Values(
        RefusedCase{
            "TextInIntField", R"({"listPlotLevelInfoJson": [{"id": 1}, {"id": "2"}]})",
            R"(plotlevelinfojson: listPlotLevelInfoJson[1].id: expected a 32-bit integer, found string "2")"},
        RefusedCase{
            "FloatInIntField", R"({"listPlotLevelInfoJson": [{"id": 1.5}]})",
            "plotlevelinfojson: listPlotLevelInfoJson[0].id: expected a 32-bit integer, found number 1.5"},
        RefusedCase{
            "IntOutOfRange", R"({"listPlotLevelInfoJson": [{"fight_type": 2147483648}]})",
            "plotlevelinfojson: listPlotLevelInfoJson[0].fight_type: expected a 32-bit integer, found "
            "number 2147483648"},
        RefusedCase{"NullInIntField", R"({"listPlotLevelInfoJson": [{"id": null}]})",
                    "plotlevelinfojson: listPlotLevelInfoJson[0].id: expected a 32-bit integer, found null"},
        RefusedCase{
            "TextInIntArray", R"({"listPlotLevelInfoJson": [{"listNpcId": [1, "x"]}]})",
            R"(plotlevelinfojson: listPlotLevelInfoJson[0].listNpcId: expected an array of 32-bit integers, found array [1,"x"])"},
        RefusedCase{
            "TextForTextArray", R"({"listPlotLevelInfoJson": [{"listReward": "1_100"}]})",
            R"(plotlevelinfojson: listPlotLevelInfoJson[0].listReward: expected an array of strings, found string "1_100")"},
        RefusedCase{"RowNotObject", R"({"listPlotLevelInfoJson": [7]})",
                    "plotlevelinfojson: listPlotLevelInfoJson[0]: expected a row object, found number 7"},
        RefusedCase{
            "ListNotArray", R"({"listPlotLevelInfoJson": {"id": 1}})",
            R"(plotlevelinfojson: listPlotLevelInfoJson: expected an array of rows, found object {"id":1})"},
        RefusedCase{"DocumentNotObject", R"([{"id": 1}])",
                    R"(plotlevelinfojson: expected a document object, found array [{"id":1}])"},
        RefusedCase{"TruncatedJson", R"({"listPlotLevelInfoJson": [)",
                    "plotlevelinfojson: not a valid JSON document"},
        RefusedCase{"EmptyText", "", "plotlevelinfojson: not a valid JSON document"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// 1e300 is a valid JSON number but lies far beyond the largest float, about 3.4e38, so it is
// refused rather than becoming infinity. The same error string serves both reads, so the second
// message has to replace the first and not be appended to it.
TEST(JsonTableReader, RefusesTextInAFloatFieldAndHugeFloats) {
    std::string error;
    EXPECT_FALSE(
        JsonTableReader::Read<EffectInfoJson>(R"({"listEffectInfoJson": [{"delayTime": "0.5"}]})", error));
    EXPECT_EQ(error,
              R"(effectinfojson: listEffectInfoJson[0].delayTime: expected a number, found string "0.5")");
    EXPECT_FALSE(
        JsonTableReader::Read<EffectInfoJson>(R"({"listEffectInfoJson": [{"doingTime": 1e300}]})", error));
    EXPECT_EQ(error,
              "effectinfojson: listEffectInfoJson[0].doingTime: expected a number, found number 1e+300");
}

} // namespace
