/*
 * Drives the bag, fragment exchange, monster, nature chart, skill and skill-change screens through
 * a headless client and compares what they show with the mirrored role and the config tables. The
 * session tests set up the save where they need to, enter the game, open a first screen through
 * the pool and then press nodes by path, as a player would. Changes to the save have to come
 * before EnterGame. Results that depend on the server are waited for, while what a press does on
 * the client alone is checked at once. The multiplier test needs no session at all.
 */
#include "ScreenFixture.h"
#include "app/ChangeSkillScreen.h"
#include "app/NewMonsterScreen.h"
#include "app/PoolManager.h"
#include "config/JsonModule.h"
#include "engine/ui/Text.h"
#include "net/session/ClientOtherModule.h"
#include "state/ItemModule.h"
#include "state/MonsterInfo.h"
#include "state/RoleInfo.h"
#include "state/ui/Item_NatureTips.h"
#include "state/ui/UI_Bag.h"
#include "state/ui/UI_ChangeSkill.h"
#include "state/ui/UI_Monster.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class SkillNatureScreenTest : public ScreenFixture {
protected:
    // Looks the node up afresh on each call. The screen has to be open and the path has to exist,
    // because both results are dereferenced directly.
    std::vector<engine::Node*> ListOf(const std::string& screen, const std::string& path) {
        return ShownChildren(*Client().Shown(screen)->Find(path));
    }
    // The fatal assertion leaves only this helper, not the test that called it. The frame runs
    // before the test reads any node of the screen.
    void OpenMonsterScreen() {
        ASSERT_NE(PoolManager::Instance()->ShowUI<UI_Monster>("UI_Monster"), nullptr);
        Client().Frame();
    }
};

TEST(NatureTipsTest, MultipliersShowAsTheChartWritesThem) {
    struct Case {
        float multiplier;
        const char* text;
        const char* color;
    };
    // Above 1 the number is written out, exactly 1 leaves the text empty, fractions become 1/n and
    // 0 becomes X. The 0.3 case matters because its reciprocal is about 3.33, yet the text has to
    // be 1/3.
    for (const Case& c :
         {Case{2, "2", "#FF3232FF"}, Case{1.5f, "1.5", "#FF3232FF"}, Case{1, "", "#FFFFFFFF"},
          Case{0.5f, "1/2", "#3232FFFF"}, Case{0.3f, "1/3", "#3232FFFF"}, Case{0, "X", "#969696FF"}}) {
        const Item_NatureTips::Multiplier shown = Item_NatureTips::MultiplierText(c.multiplier);
        EXPECT_EQ(shown.text, c.text) << c.multiplier;
        EXPECT_EQ(shown.color, c.color) << c.multiplier;
    }
}

TEST_F(SkillNatureScreenTest, FragmentsInTheBagLeadThroughTheExchangeToTheNewMonster) {
    const MonsterInfoJsonItem& species = JsonModule::Instance()->listMonsterInfoJson.front();
    // The first offer costs 80, so 70 fragments fall ten short and the 20 common ones can fill the
    // gap. Together they make 90, which is still too little for the third offer pressed below.
    SetItems({{species.id_exchange, 70}, {ClientOtherModule::id_common, 20}});
    EnterGame();
    PoolManager::Instance()->ShowUI<UI_Bag>("UI_Bag");
    Client().Frame();
    const auto& bag = Role().listItemInfo;
    // The position in the role's item list is used as the position among the shown entries, so
    // this relies on the bag screen keeping the list's order.
    const size_t patch =
        std::find_if(bag.begin(), bag.end(), [&](const ItemInfo& i) { return i.id == species.id_exchange; }) -
        bag.begin();
    ASSERT_TRUE(Press(*ListOf("UI_Bag", "ScrollView/Content")[patch]->Find("Item_Item")));
    ASSERT_TRUE(Client().Click("UI_Bag/NodeInfo/BtnUse"));
    ASSERT_NE(Client().Shown("UI_ExchangeMonster"), nullptr);
    const std::vector<engine::Node*> offers = ListOf("UI_ExchangeMonster", "Panel/NodeOffer");
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_EQ(offers[0]->Find("Item_Monster/TextLevel")->GetComponent<engine::Text>()->GetText(), "Lv 1");

    ASSERT_TRUE(Press(*offers[0]));
    ASSERT_NE(Client().Shown("UI_EMChoosePatch"), nullptr);
    EXPECT_EQ(TextAt("UI_EMChoosePatch", "Panel/TextPatchNum"), "70");
    EXPECT_EQ(TextAt("UI_EMChoosePatch", "Panel/TextCommonNum"), "20");
    EXPECT_EQ(TextAt("UI_EMChoosePatch", "Panel/NodeOffer/Offer0/Text"), "80个");
    // Even with the common fragments added this offer is out of reach, so the press has to end in
    // the tip and must not open the confirmation.
    ASSERT_TRUE(Client().Click("UI_EMChoosePatch/Panel/NodeOffer/Offer2"));
    EXPECT_TRUE(Client().TipAdded("碎片不足"));
    EXPECT_EQ(Client().Shown("UI_Confirm"), nullptr);

    ASSERT_TRUE(Client().Click("UI_EMChoosePatch/Panel/NodeOffer/Offer0"));
    const std::string patchName = JsonModule::Instance()->GetLanguageStrById(
        JsonModule::Instance()->GetItemInfoJsonItemById(species.id_exchange)->idL_name);
    // Comparing the find result with 0 pins only the start of the sentence. The species' own
    // fragments are spent first and common ones cover the rest: 70 + 10 = 80.
    EXPECT_EQ(TextAt("UI_Confirm", "TextContent").find("是否使用70个" + patchName + "和10个"), 0u)
        << TextAt("UI_Confirm", "TextContent");
    // Taken before the confirmation, so the check below holds however many monsters the role
    // starts with.
    const size_t before = Role().listMonsterInfo.size();
    ASSERT_TRUE(Client().Click("UI_Confirm/BtnSure"));
    // The monster comes from the server, so the screen is waited for instead of being expected
    // right after the click.
    ASSERT_TRUE(Client().WaitFor([&] { return Client().Shown("UI_MonsterNewInfo") != nullptr; }));
    ASSERT_EQ(Role().listMonsterInfo.size(), before + 1);
    EXPECT_EQ(Role().listMonsterInfo.back()->id_monster, species.id);
    EXPECT_EQ(TextAt("UI_MonsterNewInfo", "Item_PanelMonster/TextLevel"),
              Role().listMonsterInfo.back()->LevelToShowString());
    // All 70 fragments were spent, so the count has to fall to 0 without the screen being
    // reopened. It is waited for because the test does not assume that the bag is up to date when
    // the new monster appears.
    ASSERT_TRUE(Client().WaitFor([&] { return TextAt("UI_EMChoosePatch", "Panel/TextPatchNum") == "0"; }))
        << "the fragment screen follows the bag";

    // A catch greets its monster through the same screen, opened by its interface.
    ASSERT_TRUE(Client().Click("UI_MonsterNewInfo/BtnClose"));
    // The starter is level 5 while the exchanged monster was offered at level 1, so the text shows
    // that Init replaced the earlier content.
    PoolManager::Instance()->ShowUI<NewMonsterScreen>("UI_MonsterNewInfo")->Init(*Monster(StarterId()));
    EXPECT_EQ(TextAt("UI_MonsterNewInfo", "Item_PanelMonster/TextLevel"), "Lv 5");
}

TEST_F(SkillNatureScreenTest, ThePanelOpensTheNatureChartAndTheSkills) {
    EnterGame();
    OpenMonsterScreen();
    const MonsterInfo& starter = *Monster(StarterId());
    EXPECT_TRUE(Client().Shown("UI_Monster")->Find("Item_PanelMonster/NodeNature/Nature0")->IsActiveSelf());
    // The second nature badge may be shown only if the monster has a second nature, so the
    // expectation is taken from the role and not fixed.
    EXPECT_EQ(Client().Shown("UI_Monster")->Find("Item_PanelMonster/NodeNature/Nature1")->IsActiveSelf(),
              starter.listNature.size() > 1);

    ASSERT_TRUE(Client().Click("UI_Monster/Item_PanelMonster/Page0/BtnNature"));
    ASSERT_NE(Client().Shown("UI_NatureTips"), nullptr);
    const std::vector<engine::Node*> rows = ListOf("UI_NatureTips", "Panel/NodeRow");
    ASSERT_EQ(rows.size(), starter.listDefNature.size());
    // The row index doubles as the index into listDefNature, so this checks the order of the rows.
    // The wording itself is pinned by the multiplier test, which lets the same function supply the
    // expected text here.
    for (size_t id = 0; id < rows.size(); ++id)
        EXPECT_EQ(rows[id]->Find("TextNum")->GetComponent<engine::Text>()->GetText(),
                  Item_NatureTips::MultiplierText(starter.listDefNature[id]).text)
            << id;
    ASSERT_TRUE(Client().Click("UI_NatureTips/BtnClose"));

    ASSERT_TRUE(Client().Click("UI_Monster/Item_PanelMonster/Page0/BtnSkill"));
    ASSERT_NE(Client().Shown("UI_MonsterSkill"), nullptr);
    EXPECT_EQ(TextAt("UI_MonsterSkill", "Panel/TextLevel"), "Lv 5");
    for (int slot = 0; slot < 4; ++slot) {
        const std::string path = "Panel/NodeSkill/Skill" + std::to_string(slot);
        // A slot may be empty in two ways: the list ends before it, or its entry says IsEmpty. The
        // size test has to come first, since it keeps the index in range.
        const bool filled = static_cast<size_t>(slot) < starter.listSkillInfo.size() &&
                            !starter.listSkillInfo[slot].IsEmpty();
        EXPECT_EQ(Client().Shown("UI_MonsterSkill")->Find(path + "/TextName")->IsActiveSelf(), filled)
            << slot;
    }
    ASSERT_TRUE(Client().Click("UI_MonsterSkill/Panel/NodeSkill/Skill0/BtnTips"));
    ASSERT_NE(Client().Shown("UI_SkillTips"), nullptr);
    EXPECT_EQ(TextAt("UI_SkillTips", "Panel/TextName"),
              TextAt("UI_MonsterSkill", "Panel/NodeSkill/Skill0/TextName"));
    // The expected number comes from the skill's table entry, so a change of the data does not
    // break the test.
    EXPECT_EQ(TextAt("UI_SkillTips", "Panel/TextAttPer"),
              std::to_string(starter.listSkillInfo[0].infoJson->attPer));
}

TEST_F(SkillNatureScreenTest, TheSkillChangeReplacesThePickedSlotOrNothingWhenClosed) {
    // Added before EnterGame because AddMonsters stops and restarts the server. At level 60 the
    // monster has reached many entries of its level list, which makes one it does not know likely
    // to exist.
    const int32_t grown = AddMonsters(kStarterSpecies, 1, 60)[0];
    EnterGame();
    const MonsterInfo& monster = *Monster(grown);
    // Stays -1 if no skill fits. The loop runs to the end, so the last skill that is within the
    // monster's level and not in a slot is the one used.
    int32_t unknown = -1;
    for (const LevelSkill& skill : monster.listLevelSkill) {
        const bool known = std::any_of(monster.listSkillInfo.begin(), monster.listSkillInfo.end(),
                                       [&](const SkillInfo& s) { return s.id == skill.id; });
        if (skill.level <= monster.level && !known)
            unknown = skill.id;
    }
    ASSERT_NE(unknown, -1) << "a level-60 monster has forgotten an early skill";

    // The first opening is closed without a choice. Its effect is checked only at the end, by
    // counting the success lines in the log.
    UI_ChangeSkill::Show(grown, unknown);
    Client().Frame();
    ASSERT_TRUE(Client().Click("UI_ChangeSkill/Panel/BtnClose"));
    // The skill-learning flow opens it through the pool by its interface.
    ChangeSkillInfo offer;
    offer.id_skill = unknown;
    offer.monsterInfo = Monster(grown);
    PoolManager::Instance()->ShowUI<ChangeSkillScreen>("UI_ChangeSkill")->Init(offer);
    Client().Frame();
    EXPECT_NE(TextAt("UI_ChangeSkill", "Panel/NewSkill/TextName"), "");
    // Picking a slot closes the screen at once, before the server's answer has been waited for.
    ASSERT_TRUE(Client().Click("UI_ChangeSkill/Panel/NodeSkill/Skill2"));
    EXPECT_EQ(Client().Shown("UI_ChangeSkill"), nullptr);
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "ChangeSkill_S2C 成功"));
    // Exactly one success line may exist, the one for the picked slot. A change sent by the
    // earlier close could add a second.
    EXPECT_EQ(m_Log->Count(LogLevel::Info, "ChangeSkill_S2C 成功"), 1) << "closing sent nothing";
    // Slot index 2 matches the pressed Skill2. The monster is looked up again on each try, so the
    // check also holds if the mirrored entry is replaced by a new object.
    ASSERT_TRUE(Client().WaitFor([&] { return Monster(grown)->listSkillInfo[2].id == unknown; }));
}

} // namespace
