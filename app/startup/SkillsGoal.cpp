/*
 * Plays through the monster screens as a queue of steps, comparing what the labels show with the
 * role's own monster data. The constructor queues the steps and Tick hands each call to m_Steps; a
 * step returns true once its work is done and false while it still waits. A step usually ends by
 * clicking open the screen the next one reads, so their order can't change. The first step finds
 * the monster's id, and later ones look the monster up by it; the skill ids noted on the
 * skill-change screen let the following step recognise the server's answer.
 */
#include "app/startup/SkillsGoal.h"

#include "app/GameManager.h"
#include "config/JsonModule.h"
#include "config/SkillInfoJson.h"
#include "engine/core/Node.h"
#include "state/MonsterModule.h"
#include "state/RoleInfo.h"
#include "state/SkillInfo.h"
#include "state/ui/Item_NatureTips.h"
#include "state/ui/Item_PanelMonster.h"
#include "state/ui/UI_ChangeSkill.h"

namespace {

// The starting stock's monster: at level 17 the starter's species knows four skills and learns a
// fifth at 18, which one berry 20004 (8000 experience) reaches.
constexpr int32_t kGrownLevel = 17;
// The slot the new skill replaces.
constexpr int kReplacedSlot = 2;
// Ends in a slash because the steps append the child's path to it.
constexpr const char* kPanel = "UI_Monster/Item_PanelMonster/";

// Neither pointer is checked, so the steps may run only once the role's data is there.
const RoleInfo& Role() {
    return *GameManager::Instance()->roleInfo;
}

// Steps keep the id and search the list again, so each reads the monster's current data. Most
// callers dereference the result at once, so the id must still be in the list.
const MonsterInfo* Owner(int32_t id_monsterSql) {
    return MonsterModule::GetMonsterInfoById(Role().listMonsterInfo, id_monsterSql);
}

// An id without a row gives "?", the same text ReadSkillPage expects in an empty slot.
std::string SkillName(int32_t id) {
    const SkillInfoJsonItem* row = JsonModule::Instance()->GetSkillInfoJsonItemById(id);
    return row ? JsonModule::Instance()->GetLanguageStrById(row->idL_name) : "?";
}

// Slots count from 0, so slot 2 is the node "Skill2", the third on the page.
std::string SkillPath(int slot) {
    return "UI_MonsterSkill/Panel/NodeSkill/Skill" + std::to_string(slot);
}

} // namespace

SkillsGoal::SkillsGoal() {
    AddSteps();
}

std::string SkillsGoal::Describe() const {
    return m_Steps.Doing();
}

void SkillsGoal::Tick(Context& context) {
    m_Steps.Tick(context);
}

// Stops at the first slot that differs; names is complete only when the result is true.
bool SkillsGoal::ReadSkillPage(Context& context, std::string& names) {
    const MonsterInfo& monster = *Owner(m_MonsterId);
    names.clear();
    for (int slot = 0; slot < UI_ChangeSkill::kSlots; ++slot) {
        // The size is tested first because the list may be shorter than the page: with three
        // skills, slot 3 counts as empty and is not indexed.
        const bool filled = static_cast<size_t>(slot) < monster.listSkillInfo.size() &&
                            !monster.listSkillInfo[static_cast<size_t>(slot)].IsEmpty();
        const std::string expected =
            filled ? SkillName(monster.listSkillInfo[static_cast<size_t>(slot)].id) : "?";
        const std::string shown = context.screens.Label(SkillPath(slot) + "/TextName");
        if (shown != expected)
            return m_Steps.Fail(context, "skill slot " + std::to_string(slot) + " shows \"" + shown +
                                             "\", the server's monster holds \"" + expected + "\"");
        // The slash goes only between names, and an empty slot adds its "?".
        names += (names.empty() ? "" : "/") + shown;
    }
    return true;
}

void SkillsGoal::AddSteps() {
    m_Steps.Add("opening the monster screen", [this](Context& c) {
        // The loop doesn't stop at a match, so of several monsters at this level the last in the
        // list is taken.
        for (const auto& monster : Role().listMonsterInfo)
            if (monster->level == kGrownLevel)
                m_MonsterId = monster->id;
        // The id starts at -1 and is still negative when no monster matched.
        if (m_MonsterId < 0)
            return m_Steps.Fail(c, "the role holds no level-" + std::to_string(kGrownLevel) +
                                       " monster (the server's --starting-stock gives it)");
        return m_Steps.Open(c, "NodeButtons/BtnMonster", "UI_Monster");
    });
    m_Steps.Add("selecting the grown monster", [this](Context& c) {
        engine::Node* panel = c.screens.Shown("UI_Monster/Item_PanelMonster");
        // A panel that isn't shown leaves this null, and the step goes on to the click below.
        const MonsterInfo* shown = panel ? panel->GetComponent<Item_PanelMonster>()->Monster() : nullptr;
        if (shown && shown->id == m_MonsterId)
            return true;
        // Each pass on another monster clicks once to the right, until the id matches. The step
        // fails when the click does, or after five seconds, so a monster that never appears can't
        // keep it paging for ever.
        if (!c.screens.Click("UI_Monster/BtnRight") || m_Steps.Seconds(c) > 5)
            m_Steps.Fail(c, "cannot select the monster");
        return false;
    });
    m_Steps.Add("reading the nature on the panel", [this](Context& c) {
        const MonsterInfo& monster = *Owner(m_MonsterId);
        const std::string shown = c.screens.Label(std::string(kPanel) + "Page0/TextNature");
        if (shown != monster.NatureToShowString())
            return m_Steps.Fail(c, "the panel shows the nature \"" + shown + "\", the server's monster \"" +
                                       monster.NatureToShowString() + "\"");
        c.print("skills: the panel shows the monster's nature " + shown);
        return m_Steps.ClickOrFail(c, std::string(kPanel) + "Page0/BtnNature");
    });
    m_Steps.Add("reading the nature chart", [this](Context& c) {
        const engine::Node* rows = c.screens.Shown("UI_NatureTips/Panel/NodeRow");
        if (!rows)
            return m_Steps.Fail(c, "UI_NatureTips did not open");
        const std::vector<float>& multipliers = Owner(m_MonsterId)->listDefNature;
        size_t shown = 0;
        // Inactive rows are passed over without being counted, so shown is also the index of the
        // multiplier the next active row must display.
        for (const auto& row : rows->Children()) {
            if (!row->IsActiveSelf())
                continue;
            const std::string text = AutoplayScreens::LabelOf(row->Find("TextNum"));
            // The bound is tested first, so a surplus row fails here instead of reading past the
            // multipliers.
            if (shown >= multipliers.size() ||
                text != Item_NatureTips::MultiplierText(multipliers[shown]).text)
                return m_Steps.Fail(c, "nature chart row " + std::to_string(shown) + " shows " + text);
            ++shown;
        }
        // Catches the opposite case: three active rows for four multipliers pass the loop but fail
        // here.
        if (shown != multipliers.size())
            return m_Steps.Fail(c, "the nature chart lists " + std::to_string(shown) + " of " +
                                       std::to_string(multipliers.size()) + " natures");
        c.print("skills: the nature chart lists the multipliers of " + std::to_string(shown) +
                " natures, as the monster's natures give them");
        // The chart is closed before the skill page is opened; if the first click fails, the
        // second isn't tried.
        return m_Steps.ClickOrFail(c, "UI_NatureTips/BtnClose") &&
               m_Steps.ClickOrFail(c, std::string(kPanel) + "Page0/BtnSkill");
    });
    m_Steps.Add("reading the skill page", [this](Context& c) {
        std::string names;
        if (!ReadSkillPage(c, names))
            return false;
        c.print("skills: the skill page shows " + names + " at " + Owner(m_MonsterId)->LevelToShowString());
        return m_Steps.ClickOrFail(c, SkillPath(0) + "/BtnTips");
    });
    m_Steps.Add("reading the first skill's tips", [this](Context& c) {
        const std::string name = c.screens.Label("UI_SkillTips/Panel/TextName");
        // Slot 0 was checked against the monster in the step before, so matching its label is
        // enough here.
        if (name != c.screens.Label(SkillPath(0) + "/TextName"))
            return m_Steps.Fail(c, "the tips name the skill \"" + name + "\"");
        c.print("skills: the tips of " + name + " show its power " +
                c.screens.Label("UI_SkillTips/Panel/TextAttPer"));
        return m_Steps.ClickOrFail(c, "UI_SkillTips/BtnClose") &&
               m_Steps.ClickOrFail(c, "UI_MonsterSkill/Panel/BtnClose");
    });
    m_Steps.Add("feeding the experience item", [this](Context& c) {
        // Noted before the click, since feeding the item changes the level and the later message
        // needs both values.
        m_LevelBefore = Owner(m_MonsterId)->level;
        return m_Steps.ClickOrFail(c, std::string(kPanel) + "Page0/BtnUseItem") &&
               m_Steps.ClickOrFail(c, "UI_MonsterUseItem/Panel/ScrollView/Content/Item_UseItem/BtnUseOne");
    });
    m_Steps.Add("waiting for the skill-change screen", [this](Context& c) {
        engine::Node* screen = nullptr;
        // The condition stores the node it finds, so screen is not null once Await returns true.
        if (!m_Steps.Await(c, [&] { return (screen = c.screens.Shown("UI_ChangeSkill")) != nullptr; }))
            return false;
        const MonsterInfo& monster = *Owner(m_MonsterId);
        // Both ids are noted before the click: afterwards the slot holds the new skill, and the
        // old one could no longer be named.
        m_Offered = screen->GetComponent<UI_ChangeSkill>()->id_newSkill;
        m_Replaced = monster.listSkillInfo[kReplacedSlot].id;
        c.print("skills: the item took the monster from Lv " + std::to_string(m_LevelBefore) + " to " +
                monster.LevelToShowString() + "; UI_ChangeSkill offers " +
                c.screens.Label("UI_ChangeSkill/Panel/NewSkill/TextName") + " beside its four skills");
        return m_Steps.ClickOrFail(c, "UI_ChangeSkill/Panel/NodeSkill/Skill" + std::to_string(kReplacedSlot));
    });
    m_Steps.Add("waiting for the server's skill", [this](Context& c) {
        // Waits for the new id and the notice together, because the lines below print the notice
        // and click its close button.
        if (!m_Steps.Await(c, [this, &c] {
                return Owner(m_MonsterId)->listSkillInfo[kReplacedSlot].id == m_Offered && c.screens.TipBox();
            }))
            return false;
        c.print("skills: the server replaced " + SkillName(m_Replaced) + " in slot " +
                std::to_string(kReplacedSlot) + ": " + c.screens.TipBox().value_or(""));
        // Closes the notice, then the item screen, and reopens the skill page for the last step to
        // read.
        return m_Steps.ClickOrFail(c, "Item_ClickTips/BtnClose") &&
               m_Steps.ClickOrFail(c, "UI_MonsterUseItem/Panel/BtnClose") &&
               m_Steps.ClickOrFail(c, std::string(kPanel) + "Page0/BtnSkill");
    });
    m_Steps.Add("reading the changed skill page", [this](Context& c) {
        std::string names;
        // The monster now holds the offered skill, so the same comparison proves that the page
        // shows it.
        if (!ReadSkillPage(c, names))
            return false;
        m_Steps.Finish();
        c.succeed("skills: the skill page shows the server's skills " + names);
        return true;
    });
}
