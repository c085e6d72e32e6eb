/*
 * Drives the arena screen through real clicks, drags and scrolls while a server answers, and
 * checks both what the nodes show and what the client's arena record holds. Tests edit the save
 * first, then enter the game and open the screen through ShowArena. Server answers come some
 * frames later, so results are polled with WaitFor or awaited in the log, while changes made on
 * the client are checked straight away. The ranking tests feed rows directly into the arena module
 * and broadcast the update event. Time for the boxes moves when a test changes the fixture's
 * clock.
 */
#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "engine/core/Node.h"
#include "engine/ui/DragSlot.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTraversal.h"
#include "features/ArenaGrade.h"
#include "features/ArenaInfo.h"
#include "features/ui/Item_ArenaRank.h"
#include "features/ui/SuperScrollView.h"
#include "features/ui/UI_Arena.h"
#include "net/session/ClientArenaModule.h"
#include "state/GameMath.h"
#include "state/MonsterInfo.h"
#include "state/RoleInfo.h"
#include "state/tiles/Item_UIFightMonster.h"
#include "support/ModuleSessionFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

constexpr int32_t kBox = 20061; // 30 minutes to unlock

// A ranking of 30 players, "p_0" first, each row as the server joins its fields.
std::vector<std::string> ThirtyRankRows() {
    // Place 0 gives "1000_3_21_p_0_900". The name has an underscore of its own, so a reader of the
    // row must take the name as what lies between the first three fields and the last one.
    std::vector<std::string> rows;
    for (int place = 0; place < 30; ++place)
        rows.push_back(std::to_string(1000 + place) + "_3_21_p_" + std::to_string(place) + "_" +
                       std::to_string(900 - place));
    return rows;
}

// The arena screen against the real server, the clock stepped by the test (client and server read
// the same one).
class ArenaScreenTest : public ModuleSessionFixture {
protected:
    // The clock is installed before the base fixture sets up the session, so nothing in it starts
    // on the real time and then jumps to the test's.
    void SetUp() override {
        GameMath::SetClock([this] { return m_Now.load(); });
        ModuleSessionFixture::SetUp();
    }
    void TearDown() override {
        ModuleSessionFixture::TearDown(); // the server reads the clock until it stops
        GameMath::SetClock(nullptr);
    }

    // Returns null when the screen is not shown, which callers must assert. The checks in here are
    // EXPECT because a fatal gtest assertion cannot be used in a function that returns a value.
    engine::Node* ShowArena() {
        EnterGame();
        EXPECT_TRUE(Client().WaitFor([] { return GameManager::Instance()->arenaInfo != nullptr; }));
        // The game scene closes every screen as it starts, a few frames after the role arrives;
        // the arena is opened over the main screen, as a player opens it.
        EXPECT_TRUE(Client().WaitFor([this] { return Client().Shown("UI_Game") != nullptr; }));
        PoolManager::Instance()->ShowUI<UI_Arena>("UI_Arena")->Init();
        Client().Frame();
        return Client().Shown("UI_Arena");
    }

    // Hidden children are skipped, so the index is the position among the box slots on show. A
    // slot without a box still counts: its own node is active and just its "Node" child is hidden.
    std::vector<engine::Node*> Boxes() {
        std::vector<engine::Node*> boxes;
        for (const auto& child :
             Client().Shown("UI_Arena")->Find("ScrollViewBox/Viewport/Content")->Children())
            if (child->IsActiveSelf())
                boxes.push_back(child.get());
        return boxes;
    }

    // A missing node or text yields "<no path>" instead of a crash, so a failed comparison names
    // the path that was not found.
    static std::string TextOf(const engine::Node& node, const std::string& path) {
        const engine::Node* found = node.Find(path);
        const auto* text = found ? found->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<no " + path + ">";
    }

    // Activity is asked of the whole hierarchy, so a part that is itself switched on still counts
    // as hidden when its box's "Node" is off.
    static bool Shows(const engine::Node& box, const std::string& part) {
        const engine::Node* node = box.Find("Node/" + part);
        return node && node->IsActiveInHierarchy();
    }

    // Clicks at the node's centre on screen rather than by path, so the node must already be laid
    // out and in view.
    static bool Press(const engine::Node& node) {
        return engine::test::ClickAt(engine::test::CenterOf(node)) != nullptr;
    }

    // The team slots in slot order (the order of their places, not of the nodes).
    std::vector<Item_UIFightMonster*> Slots() {
        // Entries stay null for places that no child claims. Places move between nodes when slots
        // are swapped, so the list is built anew on every call instead of being kept by a test.
        std::vector<Item_UIFightMonster*> slots(UI_Arena::kTeamSlots);
        for (const auto& child : Client().Shown("UI_Arena")->Find("NodeFightMonster/NodeItem")->Children()) {
            auto* slot = child->GetComponent<Item_UIFightMonster>();
            if (slot && slot->place >= 0 && slot->place < UI_Arena::kTeamSlots)
                slots[slot->place] = slot;
        }
        return slots;
    }

    // The owned-monster id shown in the slot, -1 when empty.
    int32_t ShownIn(int slot) {
        // Looks the slot up afresh each time, which lets a WaitFor poll it across a swap or a
        // server answer.
        const MonsterInfo* monster = Slots()[slot]->Monster();
        return monster ? monster->id : -1;
    }

    // The tiles follow the chooser's content as it is now; pointers from one opening should not be
    // carried over to the next.
    std::vector<Item_UIFightMonster*> ChooserTiles() {
        std::vector<Item_UIFightMonster*> tiles;
        for (const auto& child :
             Client().Shown("UI_Arena")->Find("NodeChooseMonster/ScrollView/Viewport/Content")->Children())
            if (child->IsActiveSelf())
                tiles.push_back(child->GetComponent<Item_UIFightMonster>());
        return tiles;
    }

    // The pinned row beside the ranking list.
    static engine::Node* OwnRow(engine::Node& arena) {
        // The rows inside the list have the same component, so just the direct children of
        // NodeInfo are searched; the list's rows lie deeper, under ScrollViewRank.
        for (const auto& child : arena.Find("NodeInfo")->Children())
            if (child->GetComponent<Item_ArenaRank>())
                return child.get();
        return nullptr;
    }

    // Clicks the slot and lays the chooser out.
    void OpenChooser(int slot) {
        ASSERT_TRUE(Press(*Slots()[slot]->GetNode()));
        Client().Frame();
        ASSERT_TRUE(ChooserShown());
    }

    bool ChooserShown() { return Client().Shown("UI_Arena")->Find("NodeChooseMonster")->IsActiveSelf(); }

    static bool InArenaAt(int32_t id, int position) {
        // Entries are "id_position" joined by "|". Bars are put around both the team and the entry
        // so that whole entries are compared: "|1_0|" is not found in "|11_0|", where a bare "1_0"
        // would be. An empty team becomes "||" and matches nothing.
        const std::string entry = std::to_string(id) + "_" + std::to_string(position);
        const std::string& team = GameManager::Instance()->arenaInfo->listMonster;
        return ("|" + team + "|").find("|" + entry + "|") != std::string::npos;
    }

    // Gives the role that many separate stacks of one box. The text "0,2" appears on screen as a
    // locked box whose grade is 2 once it has been unlocked. Used before ShowArena, so the client
    // enters with the boxes in its bag.
    void SetBoxes(int count) {
        EditSave([&](server::Database&, server::RoleStore& roles) {
            roles.ReplaceItems(m_RoleId, std::vector<server::ItemStack>(count, {kBox, 1, "0,2"}));
        });
    }

    // Read on the server's thread.
    std::atomic<int64_t> m_Now = 20005LL * 86400;
};

TEST_F(ArenaScreenTest, ShowsTheGradeAndScores) {
    EditSave([&](server::Database& db, server::RoleStore&) {
        db.Prepare("UPDATE arenas SET score = 830, score_max = 1210 WHERE role_id = ?")
            .Bind(1, m_RoleId)
            .Run();
    });
    engine::Node* arena = ShowArena();
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(TextOf(*arena, "NodeInfo/TextScore"), "830");
    EXPECT_EQ(TextOf(*arena, "NodeInfo/TextScoreMax"), "1210");
    // A score of 830 lies in grade 2; the best score of 1210 is shown but does not decide the
    // grade.
    EXPECT_EQ(TextOf(*arena, "NodeInfo/NodeArenaGrade/TextGrade"), ArenaGrade::GetStrGrade(2));
    ASSERT_TRUE(engine::test::Click(*arena, "ButtonClose"));
    EXPECT_EQ(Client().Shown("UI_Arena"), nullptr);
}

TEST_F(ArenaScreenTest, TheRankingShowsANameWithUnderscoresWholeAndTintsTheOwnRow) {
    // Underscores at both ends and digits between them would break a reader that simply splits the
    // row at each underscore, as the neighbouring fields are numbers too.
    const std::string name = "_旅_1_2_";
    EditSave([&](server::Database& db, server::RoleStore&) {
        db.Prepare("UPDATE roles SET name = ? WHERE id = ?").Bind(1, name).Bind(2, m_RoleId).Run();
        db.Prepare("UPDATE arenas SET score = 75 WHERE role_id = ?").Bind(1, m_RoleId).Run();
    });
    engine::Node* arena = ShowArena();
    ASSERT_NE(arena, nullptr);
    ClientArenaModule::Instance().GetRankInfo_C2S();
    engine::Node* content = arena->Find("NodeInfo/ScrollViewRank/Viewport/Content");
    // The rows exist before the answer does, so the wait is for the first one to be switched on
    // and to carry the name.
    ASSERT_TRUE(Client().WaitFor([&] {
        return !content->Children().empty() && content->Children()[0]->IsActiveSelf() &&
               TextOf(*content->Children()[0], "TextName") == name;
    }));
    const engine::Node& row = *content->Children()[0];
    // Places count from 0 in the data and from 1 on screen.
    EXPECT_EQ(TextOf(row, "TextNum"), "1");
    EXPECT_EQ(TextOf(row, "TextScore"), "75");
    EXPECT_EQ(TextOf(row, "ItemIcon/Text"), "Lv 1");
    EXPECT_TRUE(row.Find("ImageNum")->IsActiveSelf()) << "the first three have a medal";
    EXPECT_EQ(row.GetComponent<engine::Image>()->GetColor(), (engine::Color{1, 0.9019608F, 0.6F, 1}));
    EXPECT_FALSE(content->Children()[1]->IsActiveSelf()) << "rows beyond the ranking stay hidden";
    ASSERT_NE(OwnRow(*arena), nullptr);
    EXPECT_FALSE(OwnRow(*arena)->IsActiveSelf()) << "the list shows the own row itself";
}

// Ten rows serve a ranking of any length: scrolled, they show the data now in view.
TEST_F(ArenaScreenTest, TheRankingReusesItsRowsAsItScrolls) {
    engine::Node* arena = ShowArena();
    ASSERT_NE(arena, nullptr);
    const std::vector<std::string> rows = ThirtyRankRows();
    // A place of -1 means that the role's own place is unknown, which keeps the pinned row out of
    // this test.
    ClientArenaModule::Instance().UpdateRankInfo(rows, -1);
    // The module just stores the rows; the screen takes them up on this event, so the update has
    // to come first.
    EventCenter::BroadCast(EventListenerType::UpdateArenaRank);
    engine::Node* list = arena->Find("NodeInfo/ScrollViewRank");
    const auto& shown = list->Find("Viewport/Content")->Children();
    ASSERT_EQ(shown.size(), static_cast<size_t>(UI_Arena::kRankRows));
    // First and last child give the range of places the ten rows hold at the moment. The
    // references stay good while scrolling, as the rows are refilled and not replaced.
    auto names = [&] {
        return std::pair{TextOf(*shown.front(), "TextName"), TextOf(*shown.back(), "TextName")};
    };
    EXPECT_EQ(names(), (std::pair<std::string, std::string>{"p_0", "p_9"}));

    auto* scroll = list->GetComponent<engine::ScrollRect>();
    const float rowHeight = list->GetComponent<SuperScrollView>()->itemHeight;
    // Five rows and a little more: the sixth place, p_5, is now the topmost in view, and ten rows
    // from there end at p_14.
    scroll->ScrollBy({0, rowHeight * 5 + 10});
    EXPECT_EQ(names(), (std::pair<std::string, std::string>{"p_5", "p_14"}));
    EXPECT_EQ(TextOf(*shown.front(), "TextNum"), "6");
    EXPECT_FALSE(shown.front()->Find("ImageNum")->IsActiveSelf()) << "no medal past the third place";
    // Scrolling far too much stops at the ends: with 30 places and ten rows the last window starts
    // at p_20, and the way back stops at p_0.
    scroll->ScrollBy({0, 100000});
    EXPECT_EQ(names(), (std::pair<std::string, std::string>{"p_20", "p_29"}));
    scroll->ScrollBy({0, -100000});
    EXPECT_EQ(names(), (std::pair<std::string, std::string>{"p_0", "p_9"}));
}

TEST_F(ArenaScreenTest, TheChooserFillsASlotAndTakesItsMonsterOffThroughTheServer) {
    // Two monsters beside the starter make the collection of three that the chooser counts below
    // rely on.
    AddMonsters(21, 2);
    engine::Node* arena = ShowArena();
    ASSERT_NE(arena, nullptr);
    ASSERT_EQ(Slots().size(), static_cast<size_t>(UI_Arena::kTeamSlots));
    for (int slot = 0; slot < UI_Arena::kTeamSlots; ++slot) {
        EXPECT_EQ(ShownIn(slot), -1) << "slot " << slot;
        EXPECT_FALSE(Slots()[slot]->GetComponent<engine::DragSlot>()->draggable) << "empty slots stay put";
    }
    EXPECT_FALSE(ChooserShown());

    // An empty slot opens the chooser with the whole collection.
    OpenChooser(2);
    ASSERT_EQ(ChooserTiles().size(), 3u);
    // The second tile is taken so that the chosen monster is not the starter; a slot filled with
    // the first of the list by mistake would show.
    const int32_t chosen = ChooserTiles()[1]->Monster()->id;
    EXPECT_NE(chosen, StarterId());
    ASSERT_TRUE(Press(*ChooserTiles()[1]->GetNode()));
    EXPECT_FALSE(ChooserShown());
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "客户端收到，更换队伍成员成功"));
    // Waits for the slot itself, as the logged answer alone does not prove that the screen has
    // followed.
    ASSERT_TRUE(Client().WaitFor([&] { return ShownIn(2) == chosen; }));
    EXPECT_TRUE(InArenaAt(chosen, 2));
    EXPECT_TRUE(Slots()[2]->GetComponent<engine::DragSlot>()->draggable);

    // The chooser leaves out the arena team; taking off empties the slot once the server agrees.
    OpenChooser(2);
    // Three owned less the one in the team leaves two.
    ASSERT_EQ(ChooserTiles().size(), 2u);
    for (const Item_UIFightMonster* tile : ChooserTiles())
        EXPECT_NE(tile->Monster()->id, chosen);
    ASSERT_TRUE(engine::test::Click(*arena, "NodeChooseMonster/ButtonDown"));
    EXPECT_FALSE(ChooserShown());
    ASSERT_TRUE(Client().WaitFor([&] { return ShownIn(2) == -1; }));
    EXPECT_TRUE(GameManager::Instance()->arenaInfo->listMonster.empty());

    // Taking off from an empty slot sends nothing; closing sends nothing.
    const int asked = m_Log->Count(LogLevel::Info, "客户端收到，更换队伍成员成功");
    OpenChooser(0);
    ASSERT_TRUE(engine::test::Click(*arena, "NodeChooseMonster/ButtonDown"));
    OpenChooser(0);
    ASSERT_TRUE(engine::test::Click(*arena, "NodeChooseMonster/ButtonClose"));
    EXPECT_FALSE(ChooserShown());
    // A request sent by mistake would need time to be answered; without this second the unchanged
    // count would prove little.
    Client().Advance(1);
    EXPECT_EQ(m_Log->Count(LogLevel::Info, "客户端收到，更换队伍成员成功"), asked);
}

// A monster the client still lists but the server no longer has: the refusal is logged and the
// slot stays as the server keeps it.
TEST_F(ArenaScreenTest, AChoiceTheServerRefusesLeavesTheSlotEmpty) {
    ASSERT_NE(ShowArena(), nullptr);
    // A copy of the starter under an id the server never gave out. It is added to the client's
    // list after entering and before the chooser opens, so the chooser offers it as its second
    // tile.
    auto stale = std::make_unique<MonsterInfo>(*Monster(StarterId()));
    stale->id = 987654;
    Role().listMonsterInfo.push_back(std::move(stale));
    OpenChooser(4);
    ASSERT_EQ(ChooserTiles().size(), 2u);
    ASSERT_EQ(ChooserTiles()[1]->Monster()->id, 987654);
    ASSERT_TRUE(Press(*ChooserTiles()[1]->GetNode()));
    EXPECT_TRUE(WaitForLog(LogLevel::Error, "客户端收到，更换队伍成员失败"));
    // Leaves time for a late change, so that an empty slot here means the refusal left it alone
    // and not that the screen is still behind.
    Client().Advance(1);
    EXPECT_EQ(ShownIn(4), -1);
    EXPECT_TRUE(GameManager::Instance()->arenaInfo->listMonster.empty());
}

TEST_F(ArenaScreenTest, DraggingASlotOntoAnotherSwapsThemAtOnceAndOnTheServer) {
    const int32_t second = AddMonsters(21, 1)[0];
    engine::Node* arena = ShowArena();
    ASSERT_NE(arena, nullptr);
    ClientArenaModule::Instance().UpOrDownArenaFightMonster_C2S(StarterId(), 0);
    ClientArenaModule::Instance().UpOrDownArenaFightMonster_C2S(second, 1);
    // Both requests go out one after the other, and the drags may start only when the two answers
    // have reached the slots.
    ASSERT_TRUE(Client().WaitFor([&] { return ShownIn(0) == StarterId() && ShownIn(1) == second; }));
    // Centres are taken before anything moves. Drag gets an offset, so home4 - home0 carries slot
    // 0 exactly onto slot 4, and the same points later show where the nodes came to rest.
    const engine::Vec2 home0 = engine::test::CenterOf(*Slots()[0]->GetNode());
    const engine::Vec2 home1 = engine::test::CenterOf(*Slots()[1]->GetNode());
    const engine::Vec2 home4 = engine::test::CenterOf(*Slots()[4]->GetNode());

    // Released away from every slot: back home, nothing sent.
    ASSERT_TRUE(engine::test::Drag(*Slots()[0]->GetNode(), {0, 250}));
    EXPECT_EQ(engine::test::CenterOf(*Slots()[0]->GetNode()).x, home0.x);
    EXPECT_TRUE(InArenaAt(StarterId(), 0));
    // An empty slot does not move.
    ASSERT_TRUE(engine::test::Drag(*Slots()[4]->GetNode(), home0 - home4));
    EXPECT_EQ(engine::test::CenterOf(*Slots()[4]->GetNode()).x, home4.x);
    EXPECT_FALSE(ChooserShown()) << "a drag is not a click";

    // Onto an empty slot: the team changes at once, before the server answers.
    ASSERT_TRUE(engine::test::Drag(*Slots()[0]->GetNode(), home4 - home0));
    // There is no wait between the drag and these three checks, which is what proves that the
    // client does not hold the swap back for the server.
    EXPECT_TRUE(InArenaAt(StarterId(), 4));
    EXPECT_EQ(ShownIn(4), StarterId());
    EXPECT_EQ(ShownIn(0), -1);
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "客户端收到，修改队伍位置成功"));
    // One frame beyond the slide's length, so the slide has ended when the positions are compared.
    Client().Advance(UI_Arena::kSlideSeconds + SessionHarness::FrameSeconds);
    EXPECT_NEAR(engine::test::CenterOf(*Slots()[4]->GetNode()).x, home4.x, 1) << "slid to its new place";
    EXPECT_NEAR(engine::test::CenterOf(*Slots()[0]->GetNode()).x, home0.x, 1)
        << "the empty one took its place";

    // Onto a full slot: the two change places, and the server keeps it so.
    ASSERT_TRUE(engine::test::Drag(*Slots()[1]->GetNode(), home4 - home1));
    // The first swap has already logged this same line, hence the extra argument 1 to ask for a
    // further one.
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "客户端收到，修改队伍位置成功", 1));
    Client().Advance(1);
    // The starter went from 0 to 4 and then, as the second monster was dropped on it, to 1, the
    // slot that monster came from.
    EXPECT_TRUE(InArenaAt(second, 4));
    EXPECT_TRUE(InArenaAt(StarterId(), 1));
    EXPECT_EQ(ShownIn(1), StarterId());
    EXPECT_EQ(ShownIn(4), second);
}

// The role's own row stays in sight over the list: pinned at the bottom while its place is below
// the rows in view or beyond the rows sent, at the top once scrolled past, hidden while in view.
TEST_F(ArenaScreenTest, TheOwnRowIsPinnedWhileItsPlaceIsOutOfView) {
    engine::Node* arena = ShowArena();
    ASSERT_NE(arena, nullptr);
    const std::vector<std::string> rows = ThirtyRankRows();
    // Takes the own place counted from 0, with -1 for none, and keeps the same 30 rows, so that
    // only the place differs between the calls.
    auto rank = [&](int mine) {
        ClientArenaModule::Instance().UpdateRankInfo(rows, mine);
        EventCenter::BroadCast(EventListenerType::UpdateArenaRank);
    };
    engine::Node* list = arena->Find("NodeInfo/ScrollViewRank");
    const float rowHeight = list->GetComponent<SuperScrollView>()->itemHeight;
    auto* scroll = list->GetComponent<engine::ScrollRect>();
    auto ownRow = [&] { return OwnRow(*arena); };
    // The list's frame does not move when its content scrolls, so it can be measured once.
    const engine::Rect view = engine::ScreenRectOf(*list);

    rank(-1);
    ASSERT_NE(ownRow(), nullptr);
    EXPECT_FALSE(ownRow()->IsActiveSelf()) << "no place known";

    rank(20);
    ASSERT_TRUE(ownRow()->IsActiveSelf());
    EXPECT_EQ(TextOf(*ownRow(), "TextNum"), "21");
    // Row 20 of the ranking is called "p_20" with a score of 880, so these values show that the
    // pinned row is filled from the role and its arena record, not from the rows sent.
    EXPECT_EQ(TextOf(*ownRow(), "TextName"), Role().userName);
    EXPECT_EQ(TextOf(*ownRow(), "TextScore"), std::to_string(GameManager::Instance()->arenaInfo->score));
    EXPECT_EQ(ownRow()->GetComponent<engine::Image>()->GetColor(), (engine::Color{1, 0.9019608F, 0.6F, 1}));
    engine::Rect pinned = engine::ScreenRectOf(*ownRow());
    // Screen y grows upwards, so Min is the bottom edge; the pinned row sits 10 inside it, and 10
    // inside Max when it is at the top.
    EXPECT_NEAR(pinned.Min().y, view.Min().y + 10, 1) << "at the bottom of the list";

    // Nineteen rows down, place 19 is at the upper edge and place 20 just below it, in view. The
    // next 2.5 rows push it out over the top.
    scroll->ScrollBy({0, rowHeight * 19});
    EXPECT_FALSE(ownRow()->IsActiveSelf()) << "the list shows it";
    scroll->ScrollBy({0, rowHeight * 2.5F});
    ASSERT_TRUE(ownRow()->IsActiveSelf());
    pinned = engine::ScreenRectOf(*ownRow());
    EXPECT_NEAR(pinned.Max().y, view.Max().y - 10, 1) << "at the top of the list";

    // The list is still scrolled down here. Place 70 has no row among the 30 but still counts as
    // below the view, so the row returns to the bottom.
    rank(70);
    EXPECT_TRUE(ownRow()->IsActiveSelf()) << "beyond the rows sent";
    EXPECT_EQ(TextOf(*ownRow(), "TextNum"), "71");
    EXPECT_NEAR(engine::ScreenRectOf(*ownRow()).Min().y, view.Min().y + 10, 1);
}

TEST_F(ArenaScreenTest, MatchingNeedsATeamAndEntersTheArenaBattle) {
    engine::Node* arena = ShowArena();
    ASSERT_NE(arena, nullptr);
    engine::Node* matching = arena->Find("NodeMatching");
    ASSERT_TRUE(engine::test::Click(*arena, "ButtonFight"));
    EXPECT_EQ(Client().ClickTipsText(), "请设置出战队伍");
    // Without a team the click must stop at the tip; the matching panel would otherwise be waiting
    // for a battle that was never asked for.
    EXPECT_FALSE(matching->IsActiveSelf());
    ASSERT_TRUE(Client().Click("Item_ClickTips/BtnClose"));

    ClientArenaModule::Instance().UpOrDownArenaFightMonster_C2S(StarterId(), 0);
    ASSERT_TRUE(Client().WaitFor([] { return !GameManager::Instance()->arenaInfo->listMonster.empty(); }));
    ASSERT_TRUE(engine::test::Click(*arena, "ButtonFight"));
    // Checked right after the click with no frame in between: the panel opens at once and its time
    // starts at 0.
    EXPECT_TRUE(matching->IsActiveSelf());
    EXPECT_EQ(TextOf(*matching, "NodePanel/TextTime"), "0");
    EXPECT_TRUE(WaitForLog(LogLevel::Info, "客户端收到，匹配对战成功"));
    // The server matches at once and starts the battle; the world closes the screen for it.
    EXPECT_TRUE(WaitForLog(LogLevel::Info, "BeginFightArena_S2C 成功"));
    EXPECT_TRUE(Client().WaitFor([this] { return Client().Shown("UI_Arena") == nullptr; }));
}

TEST_F(ArenaScreenTest, ABoxUnlocksByTheClockAndOpensOnce) {
    // Two boxes, so that one can be refused while the other unlocks and can later move up into the
    // first slot.
    SetBoxes(2);
    ASSERT_NE(ShowArena(), nullptr);
    // The nodes are kept for the whole test. Slots are refilled in place when the bag changes, so
    // boxes[0] always means the first slot and not a particular box.
    std::vector<engine::Node*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), static_cast<size_t>(GameManager::Instance()->arenaInfo->boxCount));
    ASSERT_GE(boxes.size(), 3u);
    EXPECT_TRUE(Shows(*boxes[0], "NodeLock"));
    // 30 minutes shown as hours with two decimals.
    EXPECT_EQ(TextOf(*boxes[0], "Node/NodeLock/TextUnlockTime"), "0.50小时");
    EXPECT_FALSE(boxes[2]->Find("Node")->IsActiveSelf()) << "a slot without a box is empty";

    ASSERT_TRUE(Press(*boxes[0]));
    engine::Node* confirm = Client().Shown("UI_Confirm");
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(engine::test::Click(*confirm, "BtnSure"));
    // The clock stands still unless the test moves it, so the countdown can be compared with the
    // full 30 minutes however long the answer takes.
    ASSERT_TRUE(Client().WaitFor([&] {
        return Shows(*boxes[0], "NodeUnlocking") &&
               TextOf(*boxes[0], "Node/NodeUnlocking/TextUnlockingTime") == "30分钟00秒";
    }));

    // Only one box unlocks at a time; the other is refused on the client.
    ASSERT_TRUE(Press(*boxes[1]));
    EXPECT_EQ(Client().ClickTipsText(), "有宝箱正在解锁");
    ASSERT_TRUE(Client().Click("Item_ClickTips/BtnClose"));
    EXPECT_TRUE(Shows(*boxes[1], "NodeLock"));

    // The clock jumps; the countdown follows it at once, without frames in between.
    m_Now += 29 * 60 + 57;
    Client().Frame();
    // 30 minutes are 1800 seconds and the clock has moved 1797, which leaves 3.
    EXPECT_EQ(TextOf(*boxes[0], "Node/NodeUnlocking/TextUnlockingTime"), "00分钟03秒");
    EXPECT_EQ(m_Log->Count(LogLevel::Info, "客户端收到，宝箱完成解锁成功"), 0);
    EXPECT_EQ(m_Log->Count(LogLevel::Error, "客户端收到，宝箱完成解锁失败"), 0) << "no finish is asked early";

    // Brings the clock exactly to the end time, so the box must finish at zero seconds left and
    // not one second later.
    m_Now += 3;
    ASSERT_TRUE(Client().WaitFor([&] { return Shows(*boxes[0], "NodeUnlock"); }));
    EXPECT_EQ(TextOf(*boxes[0], "Node/NodeUnlock/TextGrade"), ArenaGrade::GetStrGrade(2));

    const int32_t goldBefore = Role().gold;
    ASSERT_TRUE(Press(*boxes[0]));
    ASSERT_TRUE(Client().WaitFor([&] { return Role().gold > goldBefore; }));
    // Opening removes the first box, so the second slot falling empty shows that the list has
    // closed up.
    ASSERT_TRUE(Client().WaitFor([&] { return !boxes[1]->Find("Node")->IsActiveSelf(); }));
    EXPECT_TRUE(Shows(*boxes[0], "NodeLock")) << "the other box moves up, still locked";
}

} // namespace
