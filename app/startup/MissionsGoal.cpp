#include "app/startup/MissionsGoal.h"

#include "app/GameManager.h"
#include "app/ScreenTexts.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Text.h"
#include "features/MissionInfo.h"
#include "state/CommonClient.h"
#include "world/GameController.h"
#include "world/RoleController.h"
#include "world/ui/GameUI.h"
#include "world/ui/Item_UIGame_Mission.h"

#include <algorithm>

namespace {

constexpr int32_t kHealTask = 4;
constexpr int32_t kFirstStoryMission = 10001;
constexpr int32_t kDayGift = 50;
constexpr const char* kDailyList = "UI_Mission/NodeInfoPanel/NodeDaily/ScrollView";
constexpr const char* kDailyRows = "UI_Mission/NodeInfoPanel/NodeDaily/ScrollView/Viewport/Content";
constexpr const char* kStoryRows = "UI_Mission/NodeInfoPanel/NodeStory/ScrollView/Viewport/Content";
constexpr const char* kDayGiftSlot = "UI_Mission/NodeInfoPanel/NodeDaily/Item_50";
constexpr const char* kNotEnoughPoints = "活跃度不足，无法领取";
// A daily row and the gap below it.
constexpr float kDailyRowPitch = 200;

const MissionItemData* Mission(int32_t id) {
    const MissionInfo* missions = GameManager::Instance()->missionInfo.get();
    return missions ? missions->GetItemDataById(id) : nullptr;
}

int32_t StateOf(int32_t id) {
    const MissionItemData* mission = Mission(id);
    return mission ? mission->state : 0;
}

GameUI* MainScreen() {
    GameController* world = GameController::Instance();
    return world ? dynamic_cast<GameUI*>(world->sc_UIGame()) : nullptr;
}

int32_t GuideStep() {
    return GameManager::Instance()->otherInfo.id_guide;
}

int32_t DayPoints() {
    const MissionInfo* missions = GameManager::Instance()->missionInfo.get();
    return missions ? missions->dailyData.num_day : 0;
}

// Tips show in the player's language.
bool HasTip(const std::vector<std::string>& tips, const char* tip) {
    return std::ranges::find(tips, ScreenTexts::Translate(tip)) != tips.end();
}

// The row of the list showing the mission, by its name.
engine::Node* MissionRow(AutoplayScreens& screens, const char* list, int32_t id) {
    engine::Node* rows = screens.Shown(list);
    const MissionItemData* mission = Mission(id);
    if (!rows || !mission)
        return nullptr;
    const std::string name = CommonClient::GetMissionStrName(*mission);
    for (const auto& row : rows->Children()) {
        const engine::Node* label = row->Find("TextName");
        if (label && label->GetComponent<engine::Text>()->GetText() == name)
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

std::string MissionsGoal::Describe() const {
    if (m_Fight && !m_Fight->Result())
        return m_Steps.Doing() + " (" + m_Fight->Describe() + ")";
    return m_Steps.Doing();
}

void MissionsGoal::Tick(Context& context) {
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

void MissionsGoal::AddSteps() {
    m_Steps.Add("waiting for the guide's hint", [this](Context& c) {
        if (!m_Steps.Await(c, [&c] { return c.screens.Shown("UI_Guide/Text") != nullptr; }))
            return false;
        c.print("missions: the guide's hint shows: " +
                c.screens.Shown("UI_Guide/Text")->GetComponent<engine::Text>()->GetText());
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
        if (!c.screens.Shown("UI_Mission")) {
            return m_Steps.Fail(c, "the mission screen did not open");
        }
        c.print("missions: opened the mission screen");
        return ScrollToHealTask(c);
    });
    m_Steps.Add("going to heal by the daily task's go button", [this](Context& c) {
        if (!ClickChild(DailyRow(c.screens, kHealTask), "ButtonGO")) {
            return m_Steps.Fail(c, "the heal task has no go button");
        }
        c.print("missions: the heal task's go button sends the avatar to the healer");
        return m_Steps.ClickOrFail(c, "UI_Mission/ButtonClose");
    });
    m_Steps.Add("talking to the healer", [this](Context& c) {
        if (!m_Steps.Await(c, [&c] { return c.screens.Shown("UI_Dialog/NodeButton") != nullptr; }))
            return false;
        engine::Node* buttons = c.screens.Shown("UI_Dialog/NodeButton");
        if (!buttons->ChildCount() || !ClickNode(*buttons->Child(0))) {
            return m_Steps.Fail(c, "the healer offers no healing");
        }
        return true;
    });
    m_Steps.Add("waiting for the heal task to complete", [this](Context& c) {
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
        if (!ClickChild(DailyRow(c.screens, kHealTask), "ButtonReward")) {
            return m_Steps.Fail(c, "the heal task has no claim button");
        }
        return true;
    });
    m_Steps.Add("waiting for the reward", [this](Context& c) {
        if (!m_Steps.Await(c, [&c] {
                return StateOf(kHealTask) == MissionInfo::kStateRewarded && c.screens.Shown("UI_Reward");
            }))
            return false;
        c.print("missions: claimed the heal task; the reward notice shows");
        return m_Steps.ClickOrFail(c, "UI_Reward/BtnClose") &&
               m_Steps.ClickOrFail(c, "UI_Mission/ButtonClose");
    });
    m_Steps.Add("following the main mission's go button", [this](Context& c) {
        GameUI* main = MainScreen();
        Item_UIGame_Mission* row = main ? main->GetMainMissionItem() : nullptr;
        if (!row) {
            return m_Steps.Fail(c, "the main screen lists no story mission");
        }
        if (!ClickNode(*row->GetNode())) {
            return m_Steps.Fail(c, "cannot click the main mission's row");
        }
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
        m_GuideBefore = GuideStep();
        return true;
    });
    AddStorySteps();
}

void MissionsGoal::AddStorySteps() {
    m_Steps.Add("beating wild monsters for the story mission", [this](Context& c) {
        // Standing between battles brings the guide's hint back; a key sends it away again.
        if (c.screens.Shown("UI_Guide")) {
            engine::Input::PressKey(engine::Key::Escape);
            return false;
        }
        engine::Input::ReleaseKey(engine::Key::Escape);
        if (StateOf(kFirstStoryMission) == MissionInfo::kStateClaimable && !m_Fight) {
            c.print("missions: " + std::to_string(m_Wins) + " wild win(s); the story mission can be claimed");
            return true;
        }
        if (!m_Fight) {
            m_Walk.Reset();
            m_Fight = std::make_unique<AutoplayFight>("a wild monster",
                                                      [this](Context& fight) { m_Walk.Walk(fight); });
        }
        m_Fight->Tick(c);
        if (!m_Fight->Result())
            return false;
        const bool won = *m_Fight->Result() == static_cast<int32_t>(FinishType::win_three);
        m_Wins += won ? 1 : 0;
        const MissionItemData* mission = Mission(kFirstStoryMission);
        c.print(std::string("missions: ") + (won ? "beat" : "lost to") +
                " a wild monster in the automatic mode; story mission at " +
                std::to_string(mission ? mission->num : 0));
        m_Fight.reset();
        return false;
    });
    m_Steps.Add("opening the story page", [this](Context& c) {
        if (!m_Steps.ClickOrFail(c, "UI_Game/NodeButtons/BtnMission") ||
            !m_Steps.ClickOrFail(c, "UI_Mission/NodeInfoPanel/PageMenu/1"))
            return false;
        c.print("missions: opened the mission screen's story page");
        return true;
    });
    m_Steps.Add("claiming the story mission", [this](Context& c) {
        if (!ClickChild(MissionRow(c.screens, kStoryRows, kFirstStoryMission), "ButtonReward")) {
            return m_Steps.Fail(c, "the story mission has no claim button");
        }
        return true;
    });
    m_Steps.Add("waiting for the story mission's reward", [this](Context& c) {
        if (!m_Steps.Await(c, [&c] { return !Mission(kFirstStoryMission) && c.screens.Shown("UI_Reward"); }))
            return false;
        c.print("missions: claimed the story mission; the reward notice shows");
        return m_Steps.ClickOrFail(c, "UI_Reward/BtnClose") &&
               m_Steps.ClickOrFail(c, "UI_Mission/NodeInfoPanel/PageMenu/0");
    });
    m_Steps.Add("trying the day's first gift", [this](Context& c) {
        const MissionItemData* gift = Mission(kDayGift);
        if (!gift) {
            return m_Steps.Fail(c, "the daily system has no first gift");
        }
        if (gift->state == MissionInfo::kStateClaimable)
            c.print("missions: " + std::to_string(DayPoints()) + " activity points open the first gift");
        else
            c.print("missions: the run's daily tasks bring " + std::to_string(DayPoints()) +
                    " activity points, short of the first gift's " + std::to_string(kDayGift));
        return m_Steps.ClickOrFail(c, kDayGiftSlot);
    });
    m_Steps.Add("waiting for the gift's answer", [this](Context& c) {
        const MissionItemData* gift = Mission(kDayGift);
        if (DayPoints() < kDayGift) {
            if (!m_Steps.Await(
                    c, [&c] { return HasTip(c.newTips, kNotEnoughPoints); }, 5))
                return false;
            c.print(std::string("missions: the gift refuses: ") + kNotEnoughPoints);
            return m_Steps.ClickOrFail(c, "UI_Mission/ButtonClose");
        }
        if (!m_Steps.Await(c, [&] {
                return gift && gift->state == MissionInfo::kStateRewarded && c.screens.Shown("UI_Reward");
            }))
            return false;
        c.print("missions: claimed the day's first gift; the reward notice shows");
        return m_Steps.ClickOrFail(c, "UI_Reward/BtnClose") &&
               m_Steps.ClickOrFail(c, "UI_Mission/ButtonClose");
    });
    m_Steps.Add("waiting for the guide to advance", [this](Context& c) {
        if (!m_Steps.Await(c, [this] { return GuideStep() > m_GuideBefore; }))
            return false;
        c.print("missions: the guide advances to step " + std::to_string(GuideStep()));
        return true;
    });
}
