/*
 * Plays through the missions as a queue of steps that the constructor fills and Tick runs through
 * m_Steps. A step's lambda returns false to be called again on a later tick and true to let the
 * next one start. AddSteps covers the guide's hint, the heal task and the gift's refusal, then
 * splices in AddDailySteps for shopping and feeding and AddStorySteps for the hunt and the last
 * claims. Steps pass values on through members such as m_BerriesBefore, m_GuideBefore and
 * m_HuntStart, so each value has to be recorded before the step that compares against it.
 */
#include "app/startup/MissionsGoal.h"

#include "app/GameManager.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TestDriver.h"
#include "features/MissionInfo.h"
#include "state/CommonClient.h"
#include "state/ItemModule.h"
#include "state/MonsterInfo.h"
#include "state/RoleInfo.h"
#include "world/GameController.h"
#include "world/RoleController.h"
#include "world/ui/GameUI.h"
#include "world/ui/Item_UIGame_Mission.h"

#include <algorithm>
#include <utility>

namespace {

// The daily tasks the run finishes: their points (10 + 10 + 15 + 15) open the first gift.
constexpr int32_t kHealTask = 4;
constexpr int32_t kHuntTask = 1;
constexpr int32_t kShopTask = 5;
constexpr int32_t kFeedTask = 6;
constexpr int32_t kFirstStoryMission = 10001;
// Used in two ways: as the number of points the messages name, and as the id under which StateOf
// looks up the gift's own state.
constexpr int32_t kDayGift = 50;
constexpr int32_t kBerry = 20001;
// A zero-based position among the shop's offers, so the list needs at least eight children for it
// to exist.
constexpr int kBerryOffer = 7;
// The feeding task asks for three uses of an experience item; six take the starter from level 5
// to 7, strong enough for the five wild wins of the hunt with no healer between them.
constexpr int kBerries = 6;
constexpr const char* kDailyList = "UI_Mission/NodeInfoPanel/NodeDaily/ScrollView";
constexpr const char* kDailyRows = "UI_Mission/NodeInfoPanel/NodeDaily/ScrollView/Viewport/Content";
constexpr const char* kStoryRows = "UI_Mission/NodeInfoPanel/NodeStory/ScrollView/Viewport/Content";
constexpr const char* kDayGiftSlot = "UI_Mission/NodeInfoPanel/NodeDaily/Item_50";
constexpr const char* kNotEnoughPoints = "活跃度不足，无法领取";
// A daily row and the gap below it.
constexpr float kDailyRowPitch = 200;

// Null when the mission data is not there or has no entry for the id. The story mission's claim is
// recognised by this null, so it is an ordinary answer and not only an error.
const MissionItemData* Mission(int32_t id) {
    const MissionInfo* missions = GameManager::Instance()->missionInfo.get();
    return missions ? missions->GetItemDataById(id) : nullptr;
}

// A mission that is not found reads as state 0, the same as one that really has that state.
int32_t StateOf(int32_t id) {
    const MissionItemData* mission = Mission(id);
    return mission ? mission->state : 0;
}

// Null without a world, and also when the world's screen is not a GameUI, since the cast is a
// checked one.
GameUI* MainScreen() {
    GameController* world = GameController::Instance();
    return world ? dynamic_cast<GameUI*>(world->sc_UIGame()) : nullptr;
}

// Complete or claimed: the task's points are counted.
bool Finished(int32_t id) {
    return StateOf(id) >= MissionInfo::kStateClaimable;
}

int32_t Owned(int32_t id_item) {
    return ItemModule::GetItemInfoById(GameManager::Instance()->roleInfo->listItemInfo, id_item).num;
}

int32_t GuideStep() {
    return GameManager::Instance()->otherInfo.id_guide;
}

int32_t DayPoints() {
    const MissionInfo* missions = GameManager::Instance()->missionInfo.get();
    return missions ? missions->dailyData.num_day : 0;
}

// The row of the list showing the mission, by its name.
engine::Node* MissionRow(AutoplayScreens& screens, const char* list, int32_t id) {
    engine::Node* rows = screens.Shown(list);
    const MissionItemData* mission = Mission(id);
    if (!rows || !mission)
        return nullptr;
    // Rows are matched by the text they show, so the name has to be built by the same function the
    // label's text agrees with. If two missions shared a name, the first row would win.
    const std::string name = CommonClient::GetMissionStrName(*mission);
    for (const auto& row : rows->Children()) {
        if (AutoplayScreens::LabelOf(row->Find("TextName")) == name)
            return row.get();
    }
    return nullptr;
}

engine::Node* DailyRow(AutoplayScreens& screens, int32_t id) {
    return MissionRow(screens, kDailyRows, id);
}

bool ClickNode(engine::Node& node) {
    return engine::test::ClickAt(engine::test::CenterOf(node)) != nullptr;
}

// Accepts a null row, so callers can pass the result of a row search directly. A missing row, a
// missing child, a hidden child and a failed click all come back as false.
bool ClickChild(engine::Node* row, const char* child) {
    engine::Node* button = row ? row->Find(child) : nullptr;
    return button && button->IsActiveInHierarchy() && ClickNode(*button);
}

// Scrolls the daily list so the row's top is at the list's top; the click follows a frame later.
bool ScrollToRow(AutoplayScreens& screens, const engine::Node* row) {
    auto* scroll =
        screens.Shown(kDailyList) ? screens.Shown(kDailyList)->GetComponent<engine::ScrollRect>() : nullptr;
    if (!scroll || !row)
        return false;
    const auto& rows = row->Parent()->Children();
    for (size_t index = 0; index < rows.size(); ++index)
        if (rows[index].get() == row) {
            // Going to the top first makes the distance below count from a known place, whatever
            // the list was scrolled to before. With a pitch of 200, the row at index 3 is then
            // reached by scrolling 600. The index counts all children of the list, hidden ones
            // included.
            scroll->SetVerticalNormalizedPosition(1);
            scroll->ScrollBy({0, kDailyRowPitch * static_cast<float>(index)});
            return true;
        }
    return false;
}

} // namespace

MissionsGoal::MissionsGoal() {
    AddSteps();
}

// While a fight is undecided, its own description is added in brackets, so a stalled run shows
// which part of the battle it is in.
std::string MissionsGoal::Describe() const {
    if (m_Fight && !m_Fight->Result())
        return m_Steps.Doing() + " (" + m_Fight->Describe() + ")";
    return m_Steps.Doing();
}

void MissionsGoal::Tick(Context& context) {
    // Checked before the steps are ticked, so success is reported on the tick after the last step
    // finished.
    if (m_Steps.Done()) {
        context.succeed("missions: the first story mission is done and claimed; guide step " +
                        std::to_string(m_GuideBefore) + " -> " + std::to_string(GuideStep()));
        return;
    }
    m_Steps.Tick(context);
}

bool MissionsGoal::ScrollToHealTask(Context& context) {
    if (ScrollToRow(context.screens, DailyRow(context.screens, kHealTask)))
        return true;
    return m_Steps.Fail(context, "the mission screen shows no heal task");
}

// The order of the Add calls is the order of play. The lambdas keep this, so the goal has to stay
// at the same address for as long as its steps can run.
void MissionsGoal::AddSteps() {
    m_Steps.Add("waiting for the guide's hint", [this](Context& c) {
        if (!m_Steps.Await(c, [&c] { return c.screens.Shown("UI_Guide/Text") != nullptr; }))
            return false;
        c.print("missions: the guide's hint shows: " + c.screens.Label("UI_Guide/Text"));
        // The key goes down here and comes up in the next step, so the press lasts beyond this
        // tick.
        engine::Input::PressKey(engine::Key::Escape);
        return true;
    });
    m_Steps.Add("dismissing the guide's hint", [this](Context& c) {
        engine::Input::ReleaseKey(engine::Key::Escape);
        if (!m_Steps.Await(c, [&c] { return c.screens.Shown("UI_Guide") == nullptr; }))
            return false;
        c.print("missions: a key sent the guide's hint away");
        return true;
    });
    m_Steps.Add("opening the mission screen", [this](Context& c) {
        if (!m_Steps.ClickOrFail(c, "UI_Game/NodeButtons/BtnMission"))
            return false;
        if (!c.screens.Shown("UI_Mission"))
            return m_Steps.Fail(c, "the mission screen did not open");
        c.print("missions: opened the mission screen");
        // The row is only brought into view here; the next step does the clicking, once the
        // scrolled layout has taken effect.
        return ScrollToHealTask(c);
    });
    m_Steps.Add("going to heal by the daily task's go button", [this](Context& c) {
        if (!ClickChild(DailyRow(c.screens, kHealTask), "ButtonGO"))
            return m_Steps.Fail(c, "the heal task has no go button");
        c.print("missions: the heal task's go button sends the avatar to the healer");
        return m_Steps.ClickOrFail(c, "UI_Mission/ButtonClose");
    });
    m_Steps.Add("talking to the healer", [this](Context& c) {
        if (!m_Steps.Await(c, [&c] { return c.screens.Shown("UI_Dialog/NodeButton") != nullptr; }))
            return false;
        engine::Node* buttons = c.screens.Shown("UI_Dialog/NodeButton");
        // Healing is taken to be the first button of the dialog. The count is tested first, so an
        // empty button list ends in a failure message and not in an access to a missing child.
        if (!buttons->ChildCount() || !ClickNode(*buttons->Child(0)))
            return m_Steps.Fail(c, "the healer offers no healing");
        return true;
    });
    m_Steps.Add("waiting for the heal task to complete", [this](Context& c) {
        // Waits for the claimable state itself, because the steps that follow need a reward that
        // has not been taken yet. The dialog is closed only after that.
        if (!m_Steps.Await(c, [] { return StateOf(kHealTask) == MissionInfo::kStateClaimable; }))
            return false;
        c.print("missions: healed; the heal task can be claimed");
        return m_Steps.ClickOrFail(c, "UI_Dialog/BtnNext");
    });
    m_Steps.Add("opening the mission screen again", [this](Context& c) {
        if (!m_Steps.ClickOrFail(c, "UI_Game/NodeButtons/BtnMission"))
            return false;
        return ScrollToHealTask(c);
    });
    m_Steps.Add("claiming the heal task", [this](Context& c) {
        if (!ClickChild(DailyRow(c.screens, kHealTask), "ButtonReward"))
            return m_Steps.Fail(c, "the heal task has no claim button");
        return true;
    });
    m_Steps.Add("waiting for the reward", [this](Context& c) {
        // Waits for both the mission's new state and the notice: the state proves the claim, and
        // the notice has to be on screen before its close button can be clicked.
        if (!m_Steps.Await(c, [&c] {
                return StateOf(kHealTask) == MissionInfo::kStateRewarded && c.screens.Shown("UI_Reward");
            }))
            return false;
        c.print("missions: claimed the heal task; the reward notice shows");
        return m_Steps.ClickOrFail(c, "UI_Reward/BtnClose");
    });
    // Of the four daily tasks only the heal task has been played so far, so the gift is expected
    // to refuse. That refusal is what the next step waits for.
    m_Steps.Add("trying the day's first gift early", [this](Context& c) {
        c.print("missions: " + std::to_string(DayPoints()) + " activity points, short of the first gift's " +
                std::to_string(kDayGift));
        return m_Steps.ClickOrFail(c, kDayGiftSlot);
    });
    m_Steps.Add("waiting for the gift's refusal", [this](Context& c) {
        if (!m_Steps.Await(
                c, [&c] { return AutoplaySteps::TipShown(c, kNotEnoughPoints); }, 5))
            return false;
        c.print(std::string("missions: the gift refuses: ") + kNotEnoughPoints);
        return m_Steps.ClickOrFail(c, "UI_Mission/ButtonClose");
    });
    // Comes before the hunt because the berries raise the starter's level for it. Shopping and
    // feeding also bring in their share of the 50 points, leaving only the daily hunt open.
    AddDailySteps();
    m_Steps.Add("following the main mission's go button", [this](Context& c) {
        GameUI* main = MainScreen();
        Item_UIGame_Mission* row = main ? main->GetMainMissionItem() : nullptr;
        if (!row)
            return m_Steps.Fail(c, "the main screen lists no story mission");
        if (!ClickNode(*row->GetNode()))
            return m_Steps.Fail(c, "cannot click the main mission's row");
        c.print("missions: clicked the main mission \"" + row->ShownName() + "\"");
        return true;
    });
    m_Steps.Add("waiting for the avatar to walk", [this](Context& c) {
        if (!m_Steps.Await(c, [] {
                GameController* world = GameController::Instance();
                return world && world->roleCtrl() && world->roleCtrl()->isAutoMove;
            }))
            return false;
        c.print("missions: the avatar walks to the main mission's target");
        // Both values are taken before the first battle. The guide step is the baseline for the
        // final wait, and the position is where the avatar returns after the hunt.
        m_GuideBefore = GuideStep();
        m_HuntStart = GameController::Instance()->role()->WorldPosition();
        return true;
    });
    AddStorySteps();
}

void MissionsGoal::AddStorySteps() {
    // The day's hunting task asks for more wins than the story mission.
    m_Steps.Add("beating wild monsters for the story mission and the daily hunt", [this](Context& c) {
        // Standing between battles brings the guide's hint back; a key sends it away again.
        if (c.screens.Shown("UI_Guide")) {
            engine::Input::PressKey(engine::Key::Escape);
            return false;
        }
        // Reached only on ticks without the guide, so the key pressed above is let go before a
        // fight is started or continued.
        engine::Input::ReleaseKey(engine::Key::Escape);
        // Both tasks are needed to leave the loop: the story mission alone would end the hunt
        // before its points are earned. Requiring no fight keeps the step from ending in the
        // middle of a battle.
        if (StateOf(kFirstStoryMission) == MissionInfo::kStateClaimable && Finished(kHuntTask) && !m_Fight) {
            c.print("missions: " + std::to_string(m_Wins) +
                    " wild win(s); the story mission can be claimed, and the daily hunt is done: " +
                    std::to_string(DayPoints()) + " activity points");
            return true;
        }
        // Each round gets a new fight object and a reset walk. The fight is handed the walk as a
        // callback, through which the avatar is moved.
        if (!m_Fight) {
            m_Walk.Reset();
            m_Fight = std::make_unique<AutoplayFight>("a wild monster",
                                                      [this](Context& fight) { m_Walk.Walk(fight); });
        }
        m_Fight->Tick(c);
        // The result stays empty until the battle is over, so it must not be read before this
        // check.
        if (!m_Fight->Result())
            return false;
        // Any result other than win_three counts as a loss here. A loss does not fail the goal; it
        // only leaves m_Wins unchanged, and another fight follows.
        const bool won = *m_Fight->Result() == static_cast<int32_t>(FinishType::win_three);
        m_Wins += won ? 1 : 0;
        const MissionItemData* mission = Mission(kFirstStoryMission);
        const MissionItemData* hunt = Mission(kHuntTask);
        c.print(std::string("missions: ") + (won ? "beat" : "lost to") +
                " a wild monster in the automatic mode; story mission at " +
                std::to_string(mission ? mission->num : 0) + ", daily hunt at " +
                std::to_string(hunt ? hunt->num : 0));
        // Clearing the fight and returning false sends the next tick back to the top, where the
        // two tasks are tested again before a new battle begins.
        m_Fight.reset();
        return false;
    });
    m_Steps.Add("walking back out of the wild monsters' reach", [this](Context& c) {
        if (!m_WalkBack.Walk(c, m_HuntStart))
            return false;
        c.print("missions: walked back to where the hunt began, out of the wild monsters' reach");
        return true;
    });
    m_Steps.Add("opening the story page", [this](Context& c) {
        // The step holds until the walk back reports the avatar on the map and the main screen is
        // shown, since the mission button is part of that screen.
        if (!m_Steps.Await(c,
                           [this, &c] { return m_WalkBack.BackOnTheMap(c) && c.screens.Shown("UI_Game"); }))
            return false;
        // The clicks run from left to right, and the second is skipped if the first fails, because
        // the page tab belongs to the screen the first one opens.
        if (!m_Steps.ClickOrFail(c, "UI_Game/NodeButtons/BtnMission") ||
            !m_Steps.ClickOrFail(c, "UI_Mission/NodeInfoPanel/PageMenu/1"))
            return false;
        c.print("missions: opened the mission screen's story page");
        return true;
    });
    m_Steps.Add("claiming the story mission", [this](Context& c) {
        if (!ClickChild(MissionRow(c.screens, kStoryRows, kFirstStoryMission), "ButtonReward"))
            return m_Steps.Fail(c, "the story mission has no claim button");
        return true;
    });
    m_Steps.Add("waiting for the story mission's reward", [this](Context& c) {
        // A claimed story mission disappears from the mission data, unlike a daily task, which
        // stays and changes to kStateRewarded. So the test here is for a missing entry.
        if (!m_Steps.Await(c, [&c] { return !Mission(kFirstStoryMission) && c.screens.Shown("UI_Reward"); }))
            return false;
        c.print("missions: claimed the story mission; the reward notice shows");
        // Goes back to the daily page, because the gift slot clicked in the next step lies under
        // it.
        return m_Steps.ClickOrFail(c, "UI_Reward/BtnClose") &&
               m_Steps.ClickOrFail(c, "UI_Mission/NodeInfoPanel/PageMenu/0");
    });
    m_Steps.Add("claiming the day's first gift", [this](Context& c) {
        // By now the four daily tasks have added 10 + 10 + 15 + 15 = 50 points, just what the gift
        // asks for. If one of them had not counted, the run would fail here with the points it
        // has.
        if (StateOf(kDayGift) != MissionInfo::kStateClaimable)
            return m_Steps.Fail(c,
                                std::to_string(DayPoints()) + " activity points do not open the first gift");
        c.print("missions: " + std::to_string(DayPoints()) + " activity points open the first gift");
        return m_Steps.ClickOrFail(c, kDayGiftSlot);
    });
    m_Steps.Add("waiting for the gift's reward", [this](Context& c) {
        if (!m_Steps.Await(c, [&c] {
                return StateOf(kDayGift) == MissionInfo::kStateRewarded && c.screens.Shown("UI_Reward");
            }))
            return false;
        c.print("missions: claimed the day's first gift; the reward notice shows");
        return m_Steps.ClickOrFail(c, "UI_Reward/BtnClose") &&
               m_Steps.ClickOrFail(c, "UI_Mission/ButtonClose");
    });
    m_Steps.Add("waiting for the guide to advance", [this](Context& c) {
        // Compared with the step recorded before the hunt, so any advance since then counts, even
        // one that came before this wait began.
        if (!m_Steps.Await(c, [this] { return GuideStep() > m_GuideBefore; }))
            return false;
        c.print("missions: the guide advances to step " + std::to_string(GuideStep()));
        return true;
    });
}

void MissionsGoal::AddDailySteps() {
    m_Steps.Add("opening the gold shop",
                [this](Context& c) { return m_Steps.ClickOrFail(c, "UI_Game/NodeButtons/BtnGoldShop"); });
    // The offers are placed by the screen's first layout, a frame after it opened.
    m_Steps.Add("choosing the berry offer", [this](Context& c) {
        engine::Node* offers = c.screens.Shown("UI_GoldShop/ScrollView/Content");
        if (!offers || offers->ChildCount() <= static_cast<size_t>(kBerryOffer))
            return m_Steps.Fail(c, "the gold shop shows no berry offer");
        // Stock and gold are noted before the purchase, so the later steps can measure the change
        // and need not know the starting amounts or the price.
        m_BerriesBefore = Owned(kBerry);
        m_GoldBefore = GameManager::Instance()->roleInfo->gold;
        return ClickNode(*offers->Child(kBerryOffer));
    });
    m_Steps.Add("buying berries", [this](Context& c) {
        // Starts at 1 because the quantity is taken to begin at one: five clicks on the plus
        // button make six berries.
        for (int more = 1; more < kBerries; ++more)
            if (!m_Steps.ClickOrFail(c, "UI_GoldShop/NodeInfo/BtnPlus"))
                return false;
        return m_Steps.ClickOrFail(c, "UI_GoldShop/NodeInfo/BtnBuy");
    });
    m_Steps.Add("waiting for the berries", [this](Context& c) {
        // With 2 berries at the start, the wait ends at 8 or more, and only when the shop task is
        // finished too. Both are needed, as the next lines report the purchase and the task
        // together.
        if (!m_Steps.Await(
                c, [this] { return Owned(kBerry) >= m_BerriesBefore + kBerries && Finished(kShopTask); }))
            return false;
        c.print("missions: bought " + std::to_string(kBerries) + " berries for " +
                std::to_string(m_GoldBefore - GameManager::Instance()->roleInfo->gold) +
                " gold; the daily shop task is done: " + std::to_string(DayPoints()) + " activity points");
        // Leads from the shop to the feeding screen in one chain; a failed click stops the clicks
        // after it.
        return m_Steps.ClickOrFail(c, "UI_GoldShop/BtnClose") &&
               m_Steps.ClickOrFail(c, "UI_Game/NodeButtons/BtnMonster") &&
               m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/Page0/BtnUseItem");
    });
    // One berry at a time: each use is one of the feeding task's three.
    for (int berry = 1; berry <= kBerries; ++berry) {
        m_Steps.Add("feeding berry " + std::to_string(berry), [this](Context& c) {
            // Noted afresh for each berry, before the click. With 6 in the bag, the wait below
            // ends at 5, so the next berry is not clicked until this one has left the bag.
            m_BerriesBefore = Owned(kBerry);
            return m_Steps.ClickOrFail(c,
                                       "UI_MonsterUseItem/Panel/ScrollView/Content/Item_UseItem/BtnUseOne");
        });
        m_Steps.Add("waiting for berry " + std::to_string(berry) + " to be eaten", [this](Context& c) {
            return m_Steps.Await(c, [this] { return Owned(kBerry) < m_BerriesBefore; });
        });
    }
    m_Steps.Add("waiting for the daily feeding task", [this](Context& c) {
        if (!m_Steps.Await(c, [] { return Finished(kFeedTask); }))
            return false;
        // Reads the first monster in the role's list as the starter, so the list must not be
        // empty.
        c.print("missions: fed the starter " + std::to_string(kBerries) + " berries one by one, to " +
                GameManager::Instance()->roleInfo->listMonsterInfo.front()->LevelToShowString() +
                "; the daily feeding task is done: " + std::to_string(DayPoints()) + " activity points");
        return m_Steps.ClickOrFail(c, "UI_MonsterUseItem/Panel/BtnClose") &&
               m_Steps.ClickOrFail(c, "UI_Monster/BtnClose");
    });
    // Claimable rows head the main screen's list; claimed, they leave it to the story mission.
    for (const auto& [task, name] : {std::pair{kShopTask, "shop"}, std::pair{kFeedTask, "feeding"}}) {
        m_Steps.Add(
            std::string("claiming the daily ") + name + " task on the main screen", [this, task](Context& c) {
                GameUI* main = MainScreen();
                if (!main)
                    return m_Steps.Fail(c, "no main screen");
                // Rows without data and hidden rows are skipped, so the click goes to a row the
                // player could see. Fail is called only when the click itself did not land.
                for (Item_UIGame_Mission* row : main->listItemMission)
                    if (row->Data() && row->Data()->id == task && row->GetNode()->IsActiveInHierarchy())
                        return ClickNode(*row->GetNode()) || m_Steps.Fail(c, "cannot click the task's row");
                return m_Steps.Fail(c, "the main screen does not list the task");
            });
        m_Steps.Add(
            std::string("waiting for the daily ") + name + " task's reward", [this, task, name](Context& c) {
                // The notice has to be closed before the next task is claimed, so this wait comes
                // between the two claims.
                if (!m_Steps.Await(c, [&c, task] {
                        return StateOf(task) == MissionInfo::kStateRewarded && c.screens.Shown("UI_Reward");
                    }))
                    return false;
                c.print(std::string("missions: claimed the daily ") + name +
                        " task on the main screen's list; the reward notice shows");
                return m_Steps.ClickOrFail(c, "UI_Reward/BtnClose");
            });
    }
}
