/*
 * Checks the texts shown to the player and the flat strings that records are turned into. The
 * fixture adds mission and language rows to the shared tables, and the mission tests expect the
 * two to be joined through computed text ids. The remaining tests cover colours, nature labels,
 * parsing and formatting, including what comes back for ids without a row and for malformed
 * strings.
 */
#include "StateTables.h"

#include "base/Log.h"
#include "state/CommonClient.h"
#include "state/DefineClient.h"

namespace {

class DisplayTexts : public StateTables {
protected:
    DisplayTexts() {
        tables.listMissionInfoJson = {
            {.id = 1, .mission_type = 1, .type = 1, .num_finish = 5001},
            {.id = 2, .mission_type = 3, .type = 2, .num_finish = 10},
            {.id = 3, .mission_type = 4, .type = 6, .num_finish = 20},
        };
        // Text ids are a base plus a mission field: 90100 + mission_type for the prefix, 10000 +
        // type for the name, 11000 + type for the description. Mission 2 (mission_type 3, type 2)
        // thus uses 90103, 10002 and 11002.
        tables.listLanguageInfoJson.insert(tables.listLanguageInfoJson.end(),
                                           {
                                               {.id = 90101, .str_EN = "[Main]"},
                                               {.id = 90103, .str_EN = "[Daily]"},
                                               {.id = 10001, .str_EN = "Pass the block"},
                                               {.id = 10002, .str_EN = "Hunt"},
                                               {.id = 10006, .str_EN = "Grow"},
                                               {.id = 11001, .str_EN = "Defeat {0}"},
                                               {.id = 11002, .str_EN = "Defeat {0} wild monsters"},
                                           });
    }

    static MissionItemData Entry(int32_t id, int32_t num) {
        MissionItemData entry;
        entry.id = id;
        entry.num = num;
        return entry;
    }
};

TEST_F(DisplayTexts, ColoursByName) {
    // Diamond shares its colour with Red, and the cast value 7 expects black as the fallback.
    const std::pair<ColorType, const char*> cases[] = {
        {ColorType::While, "#ffffff"},   {ColorType::Green, "#26E733"},          {ColorType::Blue, "#235CFF"},
        {ColorType::Pink, "#FF23CE"},    {ColorType::Orange, "#FFD35D"},         {ColorType::Red, "#FF2923"},
        {ColorType::Diamond, "#FF2923"}, {static_cast<ColorType>(7), "#000000"},
    };
    for (const auto& [type, colour] : cases)
        EXPECT_EQ(CommonClient::GetColor(type), colour) << static_cast<int>(type);
    EXPECT_EQ(CommonClient::GetNearNpcNameColor(100), "#FFD35D");
    EXPECT_EQ(CommonClient::GetNearNpcNameColor(3), "#ffffff");
    EXPECT_EQ(DefineClient::dicFightPos.at(1), (Vec3{-2, 0, -2}));
    EXPECT_EQ(DefineClient::dicFightPos.at(-1), (Vec3{2, 0, 2}));
}

TEST_F(DisplayTexts, NatureLabelInEitherLanguage) {
    // The two trailing spaces belong to the label.
    EXPECT_EQ(CommonClient::GetStrNature(1), "<color=#ff0000>Fire</color>  ");
    LanguageSetting::SetLanguage(SystemLanguage::Chinese);
    EXPECT_EQ(CommonClient::GetStrNature(1), "<color=#ff0000>火</color>  ");
    CapturedLog log;
    // An id without a row gives an empty label and a logged error, not an exception.
    EXPECT_EQ(CommonClient::GetStrNature(8), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nature表里没有该数据，id = 8"));
}

TEST_F(DisplayTexts, MissionTexts) {
    struct Case {
        int32_t id;
        int32_t num;
        const char* name;
        const char* des;
        const char* progress;
    };
    // For mission 1, num_finish 5001 is an id and not a count: the description names Warden and
    // the goal shown is 1. Mission 3 gets no row here for 90104 or 11006, so its name has no
    // prefix and its description is empty. Mission 9 has no row at all and gives three empty
    // texts.
    const Case cases[] = {
        {1, 0, "[Main] Pass the block", "Defeat Warden", "(0/1)"},
        {2, 4, "[Daily] Hunt", "Defeat 10 wild monsters", "(4/10)"},
        {3, 7, "Grow", "", "(7/20)"},
        {9, 7, "", "", ""},
    };
    for (const Case& c : cases) {
        const MissionItemData entry = Entry(c.id, c.num);
        EXPECT_EQ(CommonClient::GetMissionStrName(entry), c.name) << c.id;
        EXPECT_EQ(CommonClient::GetMissionStrDes(entry), c.des) << c.id;
        EXPECT_EQ(CommonClient::GetMissionStrNum(entry), c.progress) << c.id;
    }
}

TEST_F(DisplayTexts, RecordsAsFlatStrings) {
    MonsterAttribute a;
    a.hp = 1;
    a.att = 2;
    a.def = 3;
    a.satt = 4;
    a.sdef = 5;
    a.speed = 31;
    EXPECT_EQ(Common::MonsterAttributeToString(a), "1_2_3_4_5_31");
    EXPECT_EQ(Common::MonsterEffortToString(std::nullopt), "0_0_0_0_0_0");
    EXPECT_EQ(Common::StringToMonsterAttribute("1_2_3_4_5_31"), a);
    // Three parts instead of six are not filled in partly; the result is a default effort.
    EXPECT_EQ(Common::StringToMonsterEffort("1_2_3"), MonsterEffort{});

    CapturedLog log;
    // Splitting at "_" gives "1,2", "7" and "3,4". The middle piece has no comma, so it is dropped
    // and logged once with the whole string, and 3,4 moves up to index 1.
    const std::vector<MonsterAbStateData> states = Common::GetListAbStateByString("1,2_7_3,4");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[1].id, 3);
    EXPECT_EQ(states[1].num, 4);
    EXPECT_EQ(log.Count(LogLevel::Error, "Error, 异常状态有问题，str = 1,2_7_3,4"), 1);
    EXPECT_TRUE(Common::GetListAbStateByString("").empty());
}

TEST_F(DisplayTexts, EscapesAndPlaceholders) {
    // The C++ literal is escaped as well: the input really holds a backslash followed by n, which
    // becomes one newline.
    EXPECT_EQ(Common::Unescape("a\\nb\\tc\\\\d\\\"e"), "a\nb\tc\\d\"e");
    EXPECT_EQ(Common::Format("{1}/{0} {0}", {"a", "b"}), "b/a a");
    // Inserted text is not searched for placeholders again, so an argument that looks like one
    // survives.
    EXPECT_EQ(Common::Format("{0}", {"{0}"}), "{0}");
}

} // namespace
