/*
 * Tests the module that loads the game's config tables from packages and answers lookups on them.
 * sb-bundle packs the fixture tables once per suite, and each fixture test gets a fresh copy to
 * damage or replace before Init runs on it. Results are checked in two places: the table lists and
 * returned rows, and the captured log, where Error lines name the failing path, field or key and
 * an Info line can carry the reason.
 */
#include "config/JsonModule.h"
#include "BundleTool.h"
#include "TempFolder.h"
#include "base/Log.h"
#include "config/AssetPackageWriter.h"
#include "config/LanguageSetting.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Position matters: the test without packages compares the module's error lines with this list one
// by one, so a change in load order has to be made here too.
const std::vector<std::string> kLoadOrder = {
    "abstateinfojson",     "arenagradeinfojson", "adinfojson",           "arenanpcinfojson",
    "buttoninfojson",      "characterinfojson",  "missioninfojson",      "dialoginfojson",
    "effectinfojson",      "goldshopinfojson",   "plotlevelinfojson",    "monsterinfojson",
    "monsterstarinfojson", "natureinfojson",     "npcinfojson",          "skillinfojson",
    "iteminfojson",        "languageinfojson",   "monstergroupinfojson", "transmitinfojson"};

// The expected log lines contain this very string, so the module has to form the same path from
// folder and name.
std::string PackagePath(const fs::path& dataFolder, const std::string& name) {
    return (dataFolder / "json" / (name + ".bundle3d")).string();
}

// Replaces or adds a package in the test's own folder, so a table has to be packed before Init.
// The ASSERT macros need a function returning void, and a failure leaves this helper but not the
// calling test.
void PackText(const fs::path& dataFolder, const std::string& name, const std::string& text) {
    AssetPackageWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Add(name, text, error));
    ASSERT_TRUE(writer.WriteFile(PackagePath(dataFolder, name), error)) << error;
}

// Every test gets its own data folder: the fixture tables packed by sb-bundle, copied afresh.
class JsonModuleTest : public testing::Test {
protected:
    // Runs once for JsonModuleTest and again for JsonModuleLookup, which inherits it, as
    // GoogleTest treats them as separate suites. The tool is started once per table here, so the
    // single tests need just a copy.
    static void SetUpTestSuite() {
        s_Packed = std::make_unique<TempFolder>();
        fs::create_directories(s_Packed->Path() / "json");
        for (const std::string& name : kLoadOrder) {
            std::string source = std::string(SB_CONFIG_FIXTURES) + "/json/" + name + ".json";
            BundleToolRun run = RunBundleTool({PackagePath(s_Packed->Path(), name), name + "=" + source});
            ASSERT_EQ(run.exitCode, 0) << run.output;
        }
    }
    static void TearDownTestSuite() { s_Packed.reset(); }

    void SetUp() override {
        // Copies the contents of the packed folder, json included, so a test may delete or
        // truncate packages without touching the shared set.
        fs::copy(s_Packed->Path(), m_Data.Path(), fs::copy_options::recursive);
        m_Module.SetDataDirectory(m_Data.Path().string());
    }
    // The language is shared by the whole process; without the reset a choice made in one test
    // could carry over to the next.
    void TearDown() override { LanguageSetting::Reset(); }

    // Fails the test if loading logs an Error line, then clears the log so that later checks see
    // lookup messages alone. Init's own result is left for the caller to assert.
    bool InitCleanly() {
        bool complete = m_Module.Init();
        EXPECT_EQ(m_Log.Texts(LogLevel::Error), std::vector<std::string>{});
        m_Log.Clear();
        return complete;
    }

    static std::unique_ptr<TempFolder> s_Packed;
    TempFolder m_Data;
    JsonModule m_Module;
    CapturedLog m_Log;
};

std::unique_ptr<TempFolder> JsonModuleTest::s_Packed;

TEST_F(JsonModuleTest, InitLoadsEveryTableInFileOrderThenBuildsTheEffectIndex) {
    std::vector<int32_t> indexedEffects;
    // Collects the ids it is handed; {1, 2} can come out only if the effect table was already
    // loaded when the module called it.
    m_Module.SetEffectIndexBuilder([&](const std::vector<EffectInfoJsonItem>& effects) {
        for (const EffectInfoJsonItem& effect : effects) {
            indexedEffects.push_back(effect.id);
        }
    });
    ASSERT_TRUE(InitCleanly());
    EXPECT_EQ(indexedEffects, (std::vector<int32_t>{1, 2}));

    std::vector<size_t> sizes;
#define SB_TABLE_SIZE(Document, list) sizes.push_back(m_Module.list.size());
    SB_CONFIG_TABLES(SB_TABLE_SIZE)
#undef SB_TABLE_SIZE
    EXPECT_EQ(sizes, (std::vector<size_t>{2, 2, 2, 1, 3, 2, 2, 2, 2, 2, 1, 3, 2, 2, 2, 2, 3, 3, 1, 1}));

    ASSERT_EQ(m_Module.listItemInfoJson.size(), 3u);
    EXPECT_EQ(m_Module.listItemInfoJson[0].id, 1);
    EXPECT_EQ(m_Module.listItemInfoJson[1].id, 201);
    EXPECT_EQ(m_Module.listItemInfoJson[2].id, 202);
    EXPECT_EQ(m_Module.listPlotLevelInfoJson[0].listNpcId, (std::vector<int32_t>{3001, 3002}));
    EXPECT_FLOAT_EQ(m_Module.listEffectInfoJson[0].doingTime, 0.5f);
    EXPECT_EQ(m_Module.listTransmitInfoJson[0].pos, "61,10,65");
}

TEST_F(JsonModuleTest, WithNoPackagesEveryTableLogsItsPathInLoadOrder) {
    fs::remove_all(m_Data.Path() / "json");
    bool indexBuilt = false;
    // The flag becomes true only if the builder was called and got an empty list, so it shows that
    // Init reaches this step even when the loads fail.
    m_Module.SetEffectIndexBuilder(
        [&](const std::vector<EffectInfoJsonItem>& effects) { indexBuilt = effects.empty(); });
    EXPECT_FALSE(m_Module.Init());
    std::vector<std::string> expected;
    for (const std::string& name : kLoadOrder) {
        expected.push_back("读表报错，资源路径有问题: " + PackagePath(m_Data.Path(), name));
    }
    EXPECT_EQ(m_Log.Texts(LogLevel::Error), expected);
    EXPECT_TRUE(indexBuilt);
}

// One table's lookup. keyOfFound hides the row type by returning the key of the row found, or
// nothing, which lets a single test serve different tables; missingText is the start of the error
// line, to which the key is appended.
struct LookupCase {
    const char* name;
    std::function<std::optional<int32_t>(const JsonModule&, int32_t)> keyOfFound;
    int32_t presentKey;
    std::string missingText;
};

// Reads the key through a member pointer, since it is not always id: the MonsterStar case passes
// star.
template <class Row> std::optional<int32_t> KeyOf(const Row* row, int32_t Row::*key) {
    return row ? std::optional<int32_t>(row->*key) : std::nullopt;
}

#define SB_LOOKUP(Method, Row, key)                                                                          \
    [](const JsonModule& m, int32_t k) { return KeyOf(m.Method(k), &Row::key); }

// WithParamInterface is used because JsonModuleTest already brings in testing::Test; TestWithParam
// would add it a second time.
class JsonModuleLookup : public JsonModuleTest, public testing::WithParamInterface<LookupCase> {};

TEST_P(JsonModuleLookup, FindsTheRowOrLogsTheTablesErrorAndGivesNothing) {
    ASSERT_TRUE(InitCleanly());
    EXPECT_EQ(GetParam().keyOfFound(m_Module, GetParam().presentKey), GetParam().presentKey);
    EXPECT_EQ(m_Log.Lines().size(), 0u);

    EXPECT_EQ(GetParam().keyOfFound(m_Module, -7), std::nullopt);
    EXPECT_EQ(GetParam().keyOfFound(m_Module, 424242), std::nullopt);
    EXPECT_EQ(m_Log.Texts(LogLevel::Error),
              (std::vector<std::string>{GetParam().missingText + "-7", GetParam().missingText + "424242"}));
    EXPECT_EQ(m_Log.Texts(LogLevel::Info), std::vector<std::string>{});
}

// Zero is an ordinary key: the ArenaGrade and Nature rows are looked up by it. The messages are
// not uniform, as PlotLevel logs "Plot" and MonsterStar ends in level_star instead of id.
INSTANTIATE_TEST_SUITE_P(
    EveryTable, JsonModuleLookup,
    testing::Values(
        LookupCase{"AbState", SB_LOOKUP(GetAbStateInfoJsonItemById, AbStateInfoJsonItem, id), 2,
                   "AbState表里没有该数据，id = "},
        LookupCase{"ArenaGrade", SB_LOOKUP(GetArenaGradeInfoJsonItemById, ArenaGradeInfoJsonItem, id), 0,
                   "ArenaGrade表里没有该数据，id = "},
        LookupCase{"Ad", SB_LOOKUP(GetAdInfoJsonItemById, AdInfoJsonItem, id), 2, "Ad表里没有该数据，id = "},
        LookupCase{"Button", SB_LOOKUP(GetButtonInfoJsonItemById, ButtonInfoJsonItem, id), 3,
                   "Button表里没有该数据，id = "},
        LookupCase{"Character", SB_LOOKUP(GetCharacterInfoJsonItemById, CharacterInfoJsonItem, id), 1,
                   "Character表里没有该数据，id = "},
        LookupCase{"Mission", SB_LOOKUP(GetMissionInfoJsonItemById, MissionInfoJsonItem, id), 102,
                   "Mission表里没有该数据，id = "},
        LookupCase{"Dialog", SB_LOOKUP(GetDialogInfoJsonItemById, DialogInfoJsonItem, id), 2,
                   "Dialog表里没有该数据，id = "},
        LookupCase{"Effect", SB_LOOKUP(GetEffectInfoJsonItemById, EffectInfoJsonItem, id), 1,
                   "Effect表里没有该数据，id = "},
        LookupCase{"Monster", SB_LOOKUP(GetMonsterInfoJsonItemById, MonsterInfoJsonItem, id), 1002,
                   "Monster表里没有该数据，id = "},
        LookupCase{"MonsterStar", SB_LOOKUP(GetMonsterStarInfoJsonItemByStar, MonsterStarInfoJsonItem, star),
                   2, "MonsterStar表里没有该数据，level_star = "},
        LookupCase{"PlotLevel", SB_LOOKUP(GetPlotLevelInfoJsonItemById, PlotLevelInfoJsonItem, id), 1,
                   "Plot表里没有该数据，id = "},
        LookupCase{"Nature", SB_LOOKUP(GetNatureInfoJsonItemById, NatureInfoJsonItem, id), 0,
                   "Nature表里没有该数据，id = "},
        LookupCase{"Npc", SB_LOOKUP(GetNpcInfoJsonItemById, NpcInfoJsonItem, id), 3002,
                   "Npc表里没有该数据，id = "},
        LookupCase{"Skill", SB_LOOKUP(GetSkillInfoJsonItemById, SkillInfoJsonItem, id), 10002,
                   "Skill表里没有该数据，id = "},
        LookupCase{"Item", SB_LOOKUP(GetItemInfoJsonItemById, ItemInfoJsonItem, id), 202,
                   "Item表里没有该数据，id = "},
        LookupCase{"Language", SB_LOOKUP(GetLanguageInfoJsonItemById, LanguageInfoJsonItem, id), 60002,
                   "Language表里没有该数据，id = "},
        LookupCase{"MonsterGroup", SB_LOOKUP(GetMonsterGroupInfoJsonItemById, MonsterGroupInfoJsonItem, id),
                   1, "MonsterGroup表里没有该数据，id = "}),
    [](const testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

#undef SB_LOOKUP

TEST_F(JsonModuleTest, ARepeatedIdFindsTheEarlierRow) {
    ASSERT_TRUE(InitCleanly());
    const MonsterInfoJsonItem* monster = m_Module.GetMonsterInfoJsonItemById(1001);
    ASSERT_NE(monster, nullptr);
    // Lookups return a pointer into the module's list, so comparing addresses tells the row at
    // index 0 from a later one with the same id.
    EXPECT_EQ(monster, &m_Module.listMonsterInfoJson[0]);
    EXPECT_EQ(monster->modelName, "Model_1001");
    EXPECT_EQ(monster->raceInfo, "45_49_49_65_65_45");
}

TEST_F(JsonModuleTest, ItemsByTypeAreListedInFileOrderAndAnUnusedTypeIsSilentlyEmpty) {
    ASSERT_TRUE(InitCleanly());
    std::vector<const ItemInfoJsonItem*> experience = m_Module.GetItemInfoJsonItemByItemType(3);
    ASSERT_EQ(experience.size(), 2u);
    EXPECT_EQ(experience[0], &m_Module.listItemInfoJson[1]);
    EXPECT_EQ(experience[1], &m_Module.listItemInfoJson[2]);
    // Unlike a lookup by id, a type without items is a normal answer: an empty vector and no log
    // line.
    EXPECT_TRUE(m_Module.GetItemInfoJsonItemByItemType(9).empty());
    EXPECT_EQ(m_Log.Lines().size(), 0u);
}

TEST_F(JsonModuleTest, LanguageTextsFollowTheLanguageAndComeAsStored) {
    ASSERT_TRUE(InitCleanly());
    LanguageSetting::SetLanguage(SystemLanguage::Chinese);
    EXPECT_EQ(m_Module.GetLanguageStrById(60001), "焰尾兽");
    // The double backslash puts a backslash and an n into the expected text, not a line break: the
    // module hands out the stored escape and the {0} unchanged.
    EXPECT_EQ(m_Module.GetLanguageStrById(91004), "使用后获得{0}经验\\n可叠加");
    LanguageSetting::SetLanguage(SystemLanguage::English);
    EXPECT_EQ(m_Module.GetLanguageStrById(60001), "Emberling");
    EXPECT_EQ(m_Module.GetLanguageStrById(91004), "Gives {0} experience\\nStacks");
    LanguageSetting::SetLanguage(SystemLanguage::Other);
    EXPECT_EQ(m_Module.GetLanguageStrById(60002), "Rillsprite");
    EXPECT_EQ(m_Log.Lines().size(), 0u);

    EXPECT_EQ(m_Module.GetLanguageStrById(5), "");
    EXPECT_EQ(m_Log.Texts(LogLevel::Error), std::vector<std::string>{"Language表里没有该数据，id = 5"});
}

TEST_F(JsonModuleTest, AMissingPackageLeavesOnlyItsTableEmpty) {
    fs::remove(PackagePath(m_Data.Path(), "skillinfojson"));
    EXPECT_FALSE(m_Module.Init());
    EXPECT_EQ(
        m_Log.Texts(LogLevel::Error),
        std::vector<std::string>{"读表报错，资源路径有问题: " + PackagePath(m_Data.Path(), "skillinfojson")});
    EXPECT_TRUE(m_Module.listSkillInfoJson.empty());
    // Item and monster group come after skill in the load order, so their rows show that Init went
    // on past the failure even though it returns false.
    EXPECT_EQ(m_Module.listItemInfoJson.size(), 3u);
    EXPECT_EQ(m_Module.listMonsterGroupInfoJson.size(), 1u);
}

TEST_F(JsonModuleTest, ACorruptPackageIsRefusedWithThePathAndTheReason) {
    std::string path = PackagePath(m_Data.Path(), "npcinfojson");
    // With three bytes cut off, the last four bytes no longer match the content as its checksum.
    // The Error line equals that of a missing file; the reason is in the Info line.
    fs::resize_file(path, fs::file_size(path) - 3);
    EXPECT_FALSE(m_Module.Init());
    EXPECT_EQ(m_Log.Texts(LogLevel::Error), std::vector<std::string>{"读表报错，资源路径有问题: " + path});
    EXPECT_EQ(m_Log.Texts(LogLevel::Info),
              std::vector<std::string>{path + ": checksum mismatch (truncated or corrupt)"});
    EXPECT_TRUE(m_Module.listNpcInfoJson.empty());
}

TEST_F(JsonModuleTest, ADocumentOfTheWrongShapeIsRefusedNamingTableRowAndField) {
    // The row index in the message counts from 0, so [1] is the second row. The first row is
    // valid, yet the whole table stays empty.
    PackText(m_Data.Path(), "monsterinfojson",
             R"({"listMonsterInfoJson": [{"id": 1}, {"moveSpeed": "fast"}]})");
    EXPECT_FALSE(m_Module.Init());
    EXPECT_EQ(
        m_Log.Texts(LogLevel::Error),
        std::vector<std::string>{"读表报错，表内容有问题: monsterinfojson: listMonsterInfoJson[1].moveSpeed: "
                                 "expected a number, found string \"fast\""});
    EXPECT_TRUE(m_Module.listMonsterInfoJson.empty());
}

TEST_F(JsonModuleTest, AnEmptyTableLoadsAndEveryLookupInItLogs) {
    PackText(m_Data.Path(), "natureinfojson", R"({"listNatureInfoJson": []})");
    ASSERT_TRUE(InitCleanly());
    EXPECT_EQ(m_Module.GetNatureInfoJsonItemById(0), nullptr);
    EXPECT_EQ(m_Log.Texts(LogLevel::Error), std::vector<std::string>{"Nature表里没有该数据，id = 0"});
}

// LoadJson works here without Init. It goes by position, as "two" holds no entry of its own name,
// and tells an empty package (empty text, no error) from an absent one (no value, one error).
TEST_F(JsonModuleTest, LoadJsonGivesTheFirstEntryAndEmptyTextForAPackageWithoutEntries) {
    AssetPackageWriter two;
    std::string error;
    ASSERT_TRUE(two.Add("doc", "first text", error));
    ASSERT_TRUE(two.Add("more", "second text", error));
    ASSERT_TRUE(two.WriteFile(PackagePath(m_Data.Path(), "two"), error));
    ASSERT_TRUE(AssetPackageWriter().WriteFile(PackagePath(m_Data.Path(), "none"), error));

    EXPECT_EQ(m_Module.LoadJson("two"), "first text");
    EXPECT_EQ(m_Module.LoadJson("none"), "");
    EXPECT_EQ(m_Module.LoadJson("absent"), std::nullopt);
    EXPECT_EQ(m_Log.Texts(LogLevel::Error),
              std::vector<std::string>{"读表报错，资源路径有问题: " + PackagePath(m_Data.Path(), "absent")});
}

TEST_F(JsonModuleTest, ResetEmptiesEveryTable) {
    ASSERT_TRUE(InitCleanly());
    m_Module.Reset();
    size_t rows = 0;
#define SB_TABLE_ROWS(Document, list) rows += m_Module.list.size();
    SB_CONFIG_TABLES(SB_TABLE_ROWS)
#undef SB_TABLE_ROWS
    EXPECT_EQ(rows, 0u);
    // 10002 is a skill id the fixture contains, so a null here shows that lookups keep nothing
    // from before the Reset.
    EXPECT_EQ(m_Module.GetSkillInfoJsonItemById(10002), nullptr);
}

// A plain TEST, because the fixture's m_Module would already exist and be the instance. The first
// check also relies on earlier tests having destroyed theirs.
TEST(JsonModuleInstance, TheFirstModuleCreatedIsTheInstanceUntilDestroyed) {
    ASSERT_EQ(JsonModule::Instance(), nullptr);
    {
        auto first = std::make_unique<JsonModule>();
        JsonModule second;
        EXPECT_EQ(JsonModule::Instance(), first.get());
        first.reset();
        // second is still alive but does not move up; third, created once the slot is free, takes
        // it.
        EXPECT_EQ(JsonModule::Instance(), nullptr);
    }
    JsonModule third;
    EXPECT_EQ(JsonModule::Instance(), &third);
}

} // namespace
