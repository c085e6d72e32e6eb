/*
 * Plays one arena match and, after a win, opens a reward box. The constructor lists the steps in
 * m_Steps and Tick drives them; a step returns true when done and false while it waits, fails or
 * ends the run. Steps hand values on through members: score, grade and box count from before the
 * match, the gold before opening, and m_Match, which the asking step creates and later ones need.
 * A listener stores the opponent's team size when that message comes.
 */
#include "app/startup/ArenaGoal.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "engine/core/Node.h"
#include "engine/ui/TestDriver.h"
#include "features/ArenaInfo.h"
#include "net/proto/ProtoRecords.h"
#include "state/GameMath.h"
#include "state/MonsterInfo.h"
#include "state/RoleInfo.h"
#include "state/tiles/Item_UIFightMonster.h"

#include <charconv>

namespace {

constexpr const char* kArena = "UI_Arena";
// A countdown longer than this is not waited for: the server's boxes take their item's minutes.
constexpr int64_t kLongestWait = 60;

const RoleInfo& Role() {
    return *GameManager::Instance()->roleInfo;
}

// The first monster in the role's list, which must not be empty.
int32_t StarterId() {
    return Role().listMonsterInfo.front()->id;
}

const ArenaInfo* Arena() {
    return GameManager::Instance()->arenaInfo.get();
}

// False also while there is no arena info, so steps can poll it. A member without monsterInfo is
// passed over.
bool StarterInArena() {
    const ArenaInfo* arena = Arena();
    if (!arena)
        return false;
    for (const auto& member : arena->listFMInfo) {
        if (member->monsterInfo && member->monsterInfo->id == StarterId())
            return true;
    }
    return false;
}

// The tile of the team slot or chooser entry that satisfies the test.
engine::Node* TileWhere(AutoplayScreens& screens, const std::string& parent,
                        const std::function<bool(const Item_UIFightMonster&)>& test) {
    // A null parent skips the loop and gives null, so callers can try again on a later tick.
    engine::Node* content = screens.Shown(parent);
    for (size_t k = 0; content && k < content->ChildCount(); ++k) {
        engine::Node* child = content->Child(k);
        const auto* tile = child->GetComponent<Item_UIFightMonster>();
        if (child->IsActiveInHierarchy() && tile && test(*tile))
            return child;
    }
    return nullptr;
}

// The reward box slots that hold a box in the given part ("NodeLock", "NodeUnlocking", "NodeUnlock").
std::vector<engine::Node*> BoxesIn(AutoplayScreens& screens, const std::string& part) {
    // A slot's state is read from which of its parts is active; the slot itself is returned, as
    // that is what gets clicked.
    std::vector<engine::Node*> boxes;
    engine::Node* content = screens.Shown(std::string(kArena) + "/ScrollViewBox/Viewport/Content");
    for (size_t k = 0; content && k < content->ChildCount(); ++k) {
        const engine::Node* shown = content->Child(k)->Find("Node/" + part);
        if (shown && shown->IsActiveInHierarchy())
            boxes.push_back(content->Child(k));
    }
    return boxes;
}

// Adds the three states, so a box going from locked to unlocked does not change the count.
size_t BoxCount(AutoplayScreens& screens) {
    return BoxesIn(screens, "NodeLock").size() + BoxesIn(screens, "NodeUnlocking").size() +
           BoxesIn(screens, "NodeUnlock").size();
}

bool IsWin(int32_t finishType) {
    return finishType == static_cast<int32_t>(FinishType::win_one) ||
           finishType == static_cast<int32_t>(FinishType::win_two) ||
           finishType == static_cast<int32_t>(FinishType::win_three);
}

// from_chars leaves endTime at 0 when the text does not start with a number; the result is then 0
// minus now, a countdown long over. An end of 1060 at time 1000 gives 60.
int64_t UnlockSecondsLeft() {
    if (!Arena())
        return 0;
    const std::string& end = Arena()->unlockBoxInfo;
    int64_t endTime = 0;
    std::from_chars(end.data(), end.data() + end.size(), endTime);
    return endTime - GameMath::GetNowTime();
}

} // namespace

ArenaGoal::ArenaGoal() {
    AddSteps();
    // Registered under this and removed in the destructor, because the callback writes to the
    // object.
    EventCenter::AddListener<BeginFightArena_S2C>(
        EventListenerType::ToFightArena, this,
        [this](const BeginFightArena_S2C& start) { m_OpponentSize = start.listFMata.size(); });
}

ArenaGoal::~ArenaGoal() {
    EventCenter::RemoveListener<BeginFightArena_S2C>(EventListenerType::ToFightArena, this);
}

// While the fight has no result its own description is used; before and after it, the current
// step's.
std::string ArenaGoal::Describe() const {
    if (m_Match && !m_Match->Result())
        return "arena: " + m_Match->Describe();
    return "arena: " + m_Steps.Doing();
}

void ArenaGoal::Tick(Context& context) {
    m_Steps.Tick(context);
}

void ArenaGoal::AddSteps() {
    m_Steps.Add("opening the arena",
                [this](Context& c) { return m_Steps.Open(c, "NodeButtons/BtnArena", kArena); });
    m_Steps.Add("opening the chooser of arena slot 0", [this](Context& c) {
        if (!m_Steps.Await(c, [] { return Arena() != nullptr; }))
            return false;
        // With the starter already in the team, this step and the next two pass without a click.
        if (StarterInArena())
            return true;
        engine::Node* slot = TileWhere(c.screens, std::string(kArena) + "/NodeFightMonster/NodeItem",
                                       [](const Item_UIFightMonster& tile) { return tile.place == 0; });
        if (!slot)
            return m_Steps.Fail(c, "no arena slot 0");
        engine::test::ClickAt(engine::test::CenterOf(*slot));
        return true;
    });
    m_Steps.Add("picking the starter in the chooser", [this](Context& c) {
        if (StarterInArena())
            return true;
        const std::string content = std::string(kArena) + "/NodeChooseMonster/ScrollView/Viewport/Content";
        engine::Node* tile = TileWhere(c.screens, content, [](const Item_UIFightMonster& t) {
            return t.Monster() && t.Monster()->id == StarterId();
        });
        if (!m_Steps.Await(c, [&] { return tile != nullptr; }))
            return false;
        engine::test::ClickAt(engine::test::CenterOf(*tile));
        return true;
    });
    m_Steps.Add("waiting for the arena team", [this](Context& c) {
        // The click only asks; the step ends when the arena info lists the starter.
        if (!m_Steps.Await(c, StarterInArena))
            return false;
        c.print("arena: the starter is in the arena team, as the server keeps it: " + Arena()->listMonster);
        return true;
    });
    m_Steps.Add("asking for a match", [this](Context& c) {
        // Read before the click, as the match can change these values and later steps compare with
        // them or print them.
        m_ScoreBefore = c.screens.Label(std::string(kArena) + "/NodeInfo/TextScore");
        m_GradeBefore = c.screens.Label(std::string(kArena) + "/NodeInfo/NodeArenaGrade/TextGrade");
        m_BoxesBefore = BoxCount(c.screens);
        if (!m_Steps.ClickOrFail(c, std::string(kArena) + "/ButtonFight"))
            return false;
        m_Match = std::make_unique<AutoplayFight>("the arena opponent");
        c.print("arena: asked for a match at score " + m_ScoreBefore + ", " + m_GradeBefore);
        return true;
    });
    m_Steps.Add("fighting the match", [this](Context& c) {
        // The message can arrive on any tick of the fight; the reset keeps the line from printing
        // twice.
        if (m_OpponentSize) {
            c.print("arena: matched; the opponent's team brings " + std::to_string(*m_OpponentSize) +
                    " monster(s)");
            m_OpponentSize.reset();
        }
        m_Match->Tick(c);
        return m_Match->Result().has_value();
    });
    m_Steps.Add("reading the score after the match", [this](Context& c) {
        const std::string score = std::string(kArena) + "/NodeInfo/TextScore";
        // The step before ends only with a result, so the value exists. After a loss only the
        // screen is waited for; after a win the score label must differ too.
        const bool won = IsWin(*m_Match->Result());
        // The world opens the arena again after its battle; a win raises the score.
        if (!m_Steps.Await(c, [&] {
                return c.screens.Shown(kArena) && (!won || c.screens.Label(score) != m_ScoreBefore);
            }))
            return false;
        const std::string grade = c.screens.Label(std::string(kArena) + "/NodeInfo/NodeArenaGrade/TextGrade");
        if (won) {
            c.print("arena: won the match: score " + m_ScoreBefore + " -> " + c.screens.Label(score) + ", " +
                    m_GradeBefore + " -> " + grade);
            return true;
        }
        // A loss brings no box, so the run ends here as a success and the box steps are left out.
        m_Steps.Finish();
        c.succeed("arena: lost the match: score stays " + c.screens.Label(score) + ", " + grade +
                  "; no box was won");
        return false;
    });
    m_Steps.Add("unlocking the box the win brought", [this](Context& c) {
        if (!m_Steps.Await(c, [&] { return BoxCount(c.screens) > m_BoxesBefore; }))
            return false;
        std::vector<engine::Node*> locked = BoxesIn(c.screens, "NodeLock");
        if (locked.empty())
            return m_Steps.Fail(c, "no locked box");
        // The steps below take the first box found unlocking or unlocked, which is the clicked one
        // only if no other is in those states.
        if (!BoxesIn(c.screens, "NodeUnlocking").empty() || !BoxesIn(c.screens, "NodeUnlock").empty())
            return m_Steps.Fail(c, "another box is already unlocking or unlocked");
        const std::string duration =
            AutoplayScreens::LabelOf(locked.front()->Find("Node/NodeLock/TextUnlockTime"));
        c.print("arena: the win brought a box, " + duration + " to unlock by its item");
        engine::test::ClickAt(engine::test::CenterOf(*locked.front()));
        return true;
    });
    m_Steps.Add("confirming the unlock", [this](Context& c) {
        if (!m_Steps.Await(c, [&] { return c.screens.Shown("UI_Confirm") != nullptr; }))
            return false;
        return m_Steps.ClickOrFail(c, "UI_Confirm/BtnSure");
    });
    m_Steps.Add("waiting for the countdown", [this](Context& c) {
        if (!m_Steps.Await(c, [&] { return !BoxesIn(c.screens, "NodeUnlocking").empty(); }))
            return false;
        engine::Node* box = BoxesIn(c.screens, "NodeUnlocking").front();
        const std::string countdown =
            AutoplayScreens::LabelOf(box->Find("Node/NodeUnlocking/TextUnlockingTime"));
        c.print("arena: the box is unlocking; its countdown shows " + countdown);
        // With 60 s left the run goes on; with 61 it ends here as a success, the box still
        // unlocking.
        if (UnlockSecondsLeft() <= kLongestWait)
            return true;
        m_Steps.Finish();
        c.succeed("arena: the box unlocks in " + countdown + ", longer than this run waits");
        return false;
    });
    m_Steps.Add("waiting for the box to unlock", [this](Context& c) {
        // The limit of 60 + 15 = 75 leaves 15 beyond the longest countdown accepted above.
        if (!m_Steps.Await(
                c, [&] { return !BoxesIn(c.screens, "NodeUnlock").empty(); }, kLongestWait + 15))
            return false;
        // Noted before the click, so the next step can see the gold rise.
        m_GoldBefore = Role().gold;
        c.print("arena: the countdown is over; the box is unlocked");
        engine::test::ClickAt(engine::test::CenterOf(*BoxesIn(c.screens, "NodeUnlock").front()));
        return true;
    });
    m_Steps.Add("opening the box", [this](Context& c) {
        // Both must hold: more gold, and one box fewer. With 1 box before the match, the win makes
        // 2 and opening brings it back to 1.
        if (!m_Steps.Await(
                c, [&] { return Role().gold > m_GoldBefore && BoxCount(c.screens) == m_BoxesBefore; }))
            return false;
        c.succeed("arena: opened the box: gold " + std::to_string(m_GoldBefore) + " -> " +
                  std::to_string(Role().gold));
        return true;
    });
}
