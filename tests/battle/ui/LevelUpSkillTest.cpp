/*
 * Checks which skills a rise in level queues and how the queue is worked off. The fixture gives
 * the player one monster and adds the skill controller to the battle stage. The tests then
 * broadcast Monster_LevelUp with the monster's id, the old level and the new one, and look at what
 * is left in listChangeSkillInfo, at the tips and at the replacement screen.
 */
#include "BattleStage.h"

#include "battle/ui/LevelUpSkillController.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "state/MonsterInfo.h"
#include "state/RoleInfo.h"

#include <algorithm>

namespace {

// Species 27 learns 10207 at level 4, 10202 at 11 and 10004 at 18.
constexpr int32_t kMonster = 50;

class LevelUpSkillTest : public BattleStage {
protected:
    // The base constructor has already built the scene, so NodeFight can be found here.
    LevelUpSkillTest() {
        engine::Node* stage = app.Scenes().Find("NodeFight");
        skills = stage->AddComponent<LevelUpSkillController>();
        // The monster part of a fight monster string is the monster's battle string.
        const std::string text = *Monster({kMonster, kRipplet, kLocal, 0, 0, 0}).fightMonsterData;
        auto monster = std::make_unique<MonsterInfo>();
        // Everything before the first '#' is the monster's string; the team and stand fields
        // behind it are cut off.
        monster->InitByFight(game->roleInfo.get(), text.substr(0, text.find('#')));
        game->roleInfo->listMonsterInfo.push_back(std::move(monster));
        app.RunFrames(1, kFrame);
    }
    // The texts of the click tips on show.
    std::vector<std::string> Tips() const {
        std::vector<std::string> texts;
        for (const auto& child : canvas->Children())
            if (child->Name() == "Item_ClickTips" && child->IsActiveSelf())
                if (const auto* text = child->GetComponentInChildren<engine::Text>())
                    texts.push_back(text->GetText());
        return texts;
    }

    LevelUpSkillController* skills = nullptr;
};

TEST_F(LevelUpSkillTest, TheLevelsPassedQueueTheirSkillsWhichAreLearntOneAtATime) {
    // From 10 to 18 the levels 11 and 18 are passed, so 10202 and 10004 are due; 10207 at level 4
    // lies below the rise. The monster starts with 10001 and 10002 and two slots at -1.
    EventCenter::BroadCast(EventListenerType::Monster_LevelUp, std::vector<int>{kMonster, 10, 18});
    // 10202 was sent at once into the first free slot; 10004 waits for the server's answer.
    ASSERT_EQ(skills->listChangeSkillInfo.size(), 1u);
    EXPECT_EQ(skills->listChangeSkillInfo.front().id_skill, 10004);

    // Plays the server's answer for 10202, which both shows the tip and lets the next skill in the
    // queue go out.
    EventCenter::BroadCast(EventListenerType::ChangeSkillFinish_S2C, static_cast<int>(kMonster), 10202);
    app.RunFrames(1, kFrame);
    EXPECT_TRUE(skills->listChangeSkillInfo.empty()) << "the second is sent after the first was accepted";
    const std::string learnt =
        Name(kRipplet) + "学会技能：" + Text(tables->GetSkillInfoJsonItemById(10202)->idL_name);
    const std::vector<std::string> tips = Tips();
    EXPECT_TRUE(std::ranges::find(tips, learnt) != tips.end()) << learnt;
}

TEST_F(LevelUpSkillTest, ALevelOutsideTheRiseQueuesNothing) {
    // The old level does not count: 10202 at 11 was due when 11 was reached, and 10004 at 18 is
    // still one level away.
    EventCenter::BroadCast(EventListenerType::Monster_LevelUp, std::vector<int>{kMonster, 11, 17});
    EXPECT_TRUE(skills->listChangeSkillInfo.empty());
    EXPECT_FALSE(skills->CheckAndShowUI()) << "nothing was pending";
}

TEST_F(LevelUpSkillTest, AMonsterWithFourSkillsIsOfferedTheSkillOnTheReplacementScreen) {
    // All four slots are filled, so the skill learnt at 18 finds no free one.
    game->roleInfo->listMonsterInfo.back()->InitSkill({10001, 10201, 10207, 10202});
    EventCenter::BroadCast(EventListenerType::Monster_LevelUp, std::vector<int>{kMonster, 17, 18});
    app.RunFrames(1, kFrame);
    // The skill has left the queue although nothing was learnt: it is now on offer on the screen.
    EXPECT_TRUE(skills->listChangeSkillInfo.empty());
    const engine::Node* screen = canvas->FindChild("UI_ChangeSkill");
    ASSERT_TRUE(screen && screen->IsActiveSelf()) << "the replacement screen is open";
    const auto* offered = screen->Find("Panel/NewSkill/TextName")->GetComponent<engine::Text>();
    EXPECT_EQ(offered->GetText(), Text(tables->GetSkillInfoJsonItemById(10004)->idL_name));
    // Slots are numbered from zero, so Skill3 is the fourth skill, 10202.
    const auto* kept = screen->Find("Panel/NodeSkill/Skill3/TextName")->GetComponent<engine::Text>();
    EXPECT_EQ(kept->GetText(), Text(tables->GetSkillInfoJsonItemById(10202)->idL_name));
}

} // namespace
