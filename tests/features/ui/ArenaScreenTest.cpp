#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTraversal.h"
#include "features/ArenaGrade.h"
#include "features/ArenaInfo.h"
#include "features/ui/SuperScrollView.h"
#include "features/ui/UI_Arena.h"
#include "net/session/ClientArenaModule.h"
#include "state/GameMath.h"
#include "state/RoleInfo.h"
#include "support/ModuleSessionFixture.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

constexpr int32_t kBox = 20061; // 30 minutes to unlock

// The arena screen against the real server, the clock stepped by the test (client and server read
// the same one).
class ArenaScreenTest : public ModuleSessionFixture {
protected:
    void SetUp() override {
        GameMath::SetClock([this] { return m_Now.load(); });
        ModuleSessionFixture::SetUp();
    }
    void TearDown() override {
        ModuleSessionFixture::TearDown(); // the server reads the clock until it stops
        GameMath::SetClock(nullptr);
    }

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

    std::vector<engine::Node*> Boxes() {
        std::vector<engine::Node*> boxes;
        for (const auto& child :
             Client().Shown("UI_Arena")->Find("ScrollViewBox/Viewport/Content")->Children())
            if (child->IsActiveSelf())
                boxes.push_back(child.get());
        return boxes;
    }

    static std::string TextOf(const engine::Node& node, const std::string& path) {
        const engine::Node* found = node.Find(path);
        const auto* text = found ? found->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<no " + path + ">";
    }

    static bool Shows(const engine::Node& box, const std::string& part) {
        const engine::Node* node = box.Find("Node/" + part);
        return node && node->IsActiveInHierarchy();
    }

    static bool Press(const engine::Node& node) {
        return engine::test::ClickAt(engine::test::CenterOf(node)) != nullptr;
    }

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
    EXPECT_EQ(TextOf(*arena, "NodeInfo/NodeArenaGrade/TextGrade"), ArenaGrade::GetStrGrade(2));
    ASSERT_TRUE(engine::test::Click(*arena, "ButtonClose"));
    EXPECT_EQ(Client().Shown("UI_Arena"), nullptr);
}

TEST_F(ArenaScreenTest, TheRankingShowsANameWithUnderscoresWholeAndTintsTheOwnRow) {
    const std::string name = "_旅_1_2_";
    EditSave([&](server::Database& db, server::RoleStore&) {
        db.Prepare("UPDATE roles SET name = ? WHERE id = ?").Bind(1, name).Bind(2, m_RoleId).Run();
        db.Prepare("UPDATE arenas SET score = 75 WHERE role_id = ?").Bind(1, m_RoleId).Run();
    });
    engine::Node* arena = ShowArena();
    ASSERT_NE(arena, nullptr);
    ClientArenaModule::Instance().GetRankInfo_C2S();
    engine::Node* content = arena->Find("NodeInfo/ScrollViewRank/Viewport/Content");
    ASSERT_TRUE(Client().WaitFor([&] {
        return !content->Children().empty() && content->Children()[0]->IsActiveSelf() &&
               TextOf(*content->Children()[0], "TextName") == name;
    }));
    const engine::Node& row = *content->Children()[0];
    EXPECT_EQ(TextOf(row, "TextNum"), "1");
    EXPECT_EQ(TextOf(row, "TextScore"), "75");
    EXPECT_EQ(TextOf(row, "ItemIcon/Text"), "Lv 1");
    EXPECT_TRUE(row.Find("ImageNum")->IsActiveSelf()) << "the first three have a medal";
    EXPECT_EQ(row.GetComponent<engine::Image>()->GetColor(), (engine::Color{1, 0.9019608F, 0.6F, 1}));
    EXPECT_FALSE(content->Children()[1]->IsActiveSelf()) << "rows beyond the ranking stay hidden";
}

// Ten rows serve a ranking of any length: scrolled, they show the data now in view.
TEST_F(ArenaScreenTest, TheRankingReusesItsRowsAsItScrolls) {
    engine::Node* arena = ShowArena();
    ASSERT_NE(arena, nullptr);
    std::vector<std::string> rows;
    for (int place = 0; place < 30; ++place)
        rows.push_back(std::to_string(1000 + place) + "_3_21_p_" + std::to_string(place) + "_" +
                       std::to_string(900 - place));
    ClientArenaModule::Instance().UpdateRankInfo(rows, -1);
    EventCenter::BroadCast(EventListenerType::UpdateArenaRank);
    engine::Node* list = arena->Find("NodeInfo/ScrollViewRank");
    const auto& shown = list->Find("Viewport/Content")->Children();
    ASSERT_EQ(shown.size(), static_cast<size_t>(UI_Arena::kRankRows));
    auto names = [&] {
        return std::pair{TextOf(*shown.front(), "TextName"), TextOf(*shown.back(), "TextName")};
    };
    EXPECT_EQ(names(), (std::pair<std::string, std::string>{"p_0", "p_9"}));

    auto* scroll = list->GetComponent<engine::ScrollRect>();
    const float rowHeight = list->GetComponent<SuperScrollView>()->itemHeight;
    scroll->ScrollBy({0, rowHeight * 5 + 10});
    EXPECT_EQ(names(), (std::pair<std::string, std::string>{"p_5", "p_14"}));
    EXPECT_EQ(TextOf(*shown.front(), "TextNum"), "6");
    EXPECT_FALSE(shown.front()->Find("ImageNum")->IsActiveSelf()) << "no medal past the third place";
    scroll->ScrollBy({0, 100000});
    EXPECT_EQ(names(), (std::pair<std::string, std::string>{"p_20", "p_29"}));
    scroll->ScrollBy({0, -100000});
    EXPECT_EQ(names(), (std::pair<std::string, std::string>{"p_0", "p_9"}));
}

TEST_F(ArenaScreenTest, MatchingNeedsATeamAndEntersTheArenaBattle) {
    engine::Node* arena = ShowArena();
    ASSERT_NE(arena, nullptr);
    engine::Node* matching = arena->Find("NodeMatching");
    ASSERT_TRUE(engine::test::Click(*arena, "ButtonFight"));
    EXPECT_EQ(Client().ClickTipsText(), "请设置出战队伍");
    EXPECT_FALSE(matching->IsActiveSelf());
    ASSERT_TRUE(Client().Click("Item_ClickTips/BtnClose"));

    ClientArenaModule::Instance().UpOrDownArenaFightMonster_C2S(StarterId(), 0);
    ASSERT_TRUE(Client().WaitFor([] { return !GameManager::Instance()->arenaInfo->listMonster.empty(); }));
    ASSERT_TRUE(engine::test::Click(*arena, "ButtonFight"));
    EXPECT_TRUE(matching->IsActiveSelf());
    EXPECT_EQ(TextOf(*matching, "NodePanel/TextTime"), "0");
    EXPECT_TRUE(WaitForLog(LogLevel::Info, "客户端收到，匹配对战成功"));
    // The server matches at once and starts the battle; the world closes the screen for it.
    EXPECT_TRUE(WaitForLog(LogLevel::Info, "BeginFightArena_S2C 成功"));
    EXPECT_TRUE(Client().WaitFor([this] { return Client().Shown("UI_Arena") == nullptr; }));
}

TEST_F(ArenaScreenTest, ABoxUnlocksByTheClockAndOpensOnce) {
    SetBoxes(2);
    ASSERT_NE(ShowArena(), nullptr);
    std::vector<engine::Node*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), static_cast<size_t>(GameManager::Instance()->arenaInfo->boxCount));
    ASSERT_GE(boxes.size(), 3u);
    EXPECT_TRUE(Shows(*boxes[0], "NodeLock"));
    EXPECT_EQ(TextOf(*boxes[0], "Node/NodeLock/TextUnlockTime"), "0.50小时");
    EXPECT_FALSE(boxes[2]->Find("Node")->IsActiveSelf()) << "a slot without a box is empty";

    ASSERT_TRUE(Press(*boxes[0]));
    engine::Node* confirm = Client().Shown("UI_Confirm");
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(engine::test::Click(*confirm, "BtnSure"));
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
    EXPECT_EQ(TextOf(*boxes[0], "Node/NodeUnlocking/TextUnlockingTime"), "00分钟03秒");
    EXPECT_EQ(m_Log->Count(LogLevel::Info, "客户端收到，宝箱完成解锁成功"), 0);
    EXPECT_EQ(m_Log->Count(LogLevel::Error, "客户端收到，宝箱完成解锁失败"), 0) << "no finish is asked early";

    m_Now += 3;
    ASSERT_TRUE(Client().WaitFor([&] { return Shows(*boxes[0], "NodeUnlock"); }));
    EXPECT_EQ(TextOf(*boxes[0], "Node/NodeUnlock/TextGrade"), ArenaGrade::GetStrGrade(2));

    const int32_t goldBefore = Role().gold;
    ASSERT_TRUE(Press(*boxes[0]));
    ASSERT_TRUE(Client().WaitFor([&] { return Role().gold > goldBefore; }));
    ASSERT_TRUE(Client().WaitFor([&] { return !boxes[1]->Find("Node")->IsActiveSelf(); }));
    EXPECT_TRUE(Shows(*boxes[0], "NodeLock")) << "the other box moves up, still locked";
}

} // namespace
