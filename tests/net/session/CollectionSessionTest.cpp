/*
 * Drives the client's monster module through a session and checks that the server's answers end up
 * in the role's own collection. A test first writes monsters, money or items into the save, then
 * enters the game, sends requests and waits for log lines, tips, dialogs or changed state. The log
 * line and the changed data are awaited separately, as one may be there before the other. Refusals
 * made by the client are told from those of the server by the error line that only an answered
 * request leaves behind. The last part runs under a clock set by the test.
 */
#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "config/JsonModule.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "features/ArenaInfo.h"
#include "net/session/ClientMonsterModule.h"
#include "net/socket/NetMsg.h"
#include "server/game/MonsterFactory.h"
#include "state/GameMath.h"
#include "state/RoleInfo.h"
#include "support/ModuleSessionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace {

// Gives a readable marker instead of following a null pointer, so a dialog that didn't open shows
// up as a plain text mismatch.
std::string ConfirmText(SessionHarness& client) {
    const engine::Node* dialog = client.Shown("UI_Confirm");
    const engine::Node* text = dialog ? dialog->Find("TextContent") : nullptr;
    return text ? text->GetComponent<engine::Text>()->GetText() : "<no dialog>";
}

class CollectionSessionTest : public ModuleSessionFixture {
protected:
    ClientMonsterModule& Module() { return ClientMonsterModule::Instance(); }

    // An unknown id gives false, like a resting monster. The state is tested along with the slot
    // because slot numbers start at 0, so the number alone doesn't prove membership.
    bool InTeamAt(int32_t id, int32_t slot) const {
        const MonsterInfo* monster = Monster(id);
        return monster && monster->state == MonsterState::Fight && monster->num_state == slot;
    }
};

TEST_F(CollectionSessionTest, TeamChangesAndOrderAreMirroredFromTheServer) {
    // Added before EnterGame, so that the monster is already in the save when the role is loaded.
    const int32_t second = AddMonsters(21, 1)[0];
    EnterGame();
    ASSERT_TRUE(InTeamAt(StarterId(), 0));

    ASSERT_TRUE(Module().PutUpFightMonster(*Monster(second)));
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "客户端收到，更换队伍成员成功"));
    // The starter holds slot 0, so the newcomer takes slot 1.
    ASSERT_TRUE(Client().WaitFor([&] { return InTeamAt(second, 1); }));
    EXPECT_EQ(Role().listFightMonsterInfo.size(), 2u);

    Module().SortFightMonsterTeam_C2S(0, 1);
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "客户端收到，修改队伍位置成功"));
    ASSERT_TRUE(Client().WaitFor([&] { return InTeamAt(second, 0) && InTeamAt(StarterId(), 1); }));
    // Compares pointers: the shown monster has to be the collection's own entry, not an equal
    // copy.
    EXPECT_EQ(Role().showMonsterInfo, Monster(second)) << "the first slot follows the role";

    ASSERT_TRUE(Module().TakeDownFightMonster(*Monster(StarterId())));
    // Leaving the team changes the state only; the monster stays in the collection and can still
    // be looked up.
    ASSERT_TRUE(Client().WaitFor([&] { return Monster(StarterId())->state == MonsterState::Nomal; }));
    ASSERT_EQ(Role().listFightMonsterInfo.size(), 1u);

    // The second monster is now the only member, so the client refuses by itself and shows a tip.
    EXPECT_FALSE(Module().TakeDownFightMonster(*Monster(second)));
    EXPECT_TRUE(Client().TipAdded("至少派出1只精灵出战"));
    // Replies come in order: once the healing is answered, a team change sent before it would be too.
    Module().RestoreAllMonster_C2S();
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "客户端收到，恢复所有精灵成功"));
    // Two successes, one for putting up and one for taking down. A third request would have added
    // either a success or the failure line checked below.
    EXPECT_EQ(m_Log->Count(LogLevel::Info, "客户端收到，更换队伍成员成功"), 2);
    EXPECT_FALSE(m_Log->Contains(LogLevel::Error, "客户端收到，更换队伍成员失败"));
}

TEST_F(CollectionSessionTest, RefusedTeamChangeIsLogged) {
    EnterGame();
    // The _C2S call sends directly and bypasses the check in TakeDownFightMonster, so here it is
    // the server that refuses.
    Module().UpOrDownFightMonster_C2S(m_RoleId, StarterId(), false); // the last fighter
    ASSERT_TRUE(WaitForLog(LogLevel::Error, "客户端收到，更换队伍成员失败"));
    Module().SortFightMonsterTeam_C2S(0, 7);
    ASSERT_TRUE(WaitForLog(LogLevel::Error, "客户端收到，修改队伍位置失败"));
    // Neither of the two refusals may leave a trace in the mirrored team.
    EXPECT_TRUE(InTeamAt(StarterId(), 0));
}

TEST_F(CollectionSessionTest, HealingFillsEveryMonstersHitPoints) {
    const int32_t resting = AddMonsters(21, 1)[0];
    EditSave([&](server::Database&, server::RoleStore& roles) {
        // One monster in the team and one outside it, since the healing has to reach both.
        for (int32_t id : {StarterId(), resting}) {
            std::optional<MonsterData> monster = roles.LoadMonster(m_RoleId, id);
            ASSERT_TRUE(monster);
            monster->curHp = 1;
            roles.UpdateMonster(*monster);
        }
    });
    EnterGame();
    // Confirms that the lowered value came through the login; otherwise the wait for more than 1
    // below would prove nothing.
    ASSERT_EQ(Monster(StarterId())->curHp, 1);

    Module().RestoreAllMonster_C2S();
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "客户端收到，恢复所有精灵成功"));
    ASSERT_TRUE(
        Client().WaitFor([&] { return Monster(StarterId())->curHp > 1 && Monster(resting)->curHp > 1; }));
    for (int32_t id : {StarterId(), resting})
        EXPECT_EQ(Monster(id)->curHp, Monster(id)->maxHp) << id;
}

TEST_F(CollectionSessionTest, ReleaseAsksFirstAndDropsTheMonster) {
    const int32_t freed = AddMonsters(21, 1)[0];
    EnterGame();
    int released = 0;
    EventCenter::AddListener<>(EventListenerType::Monster_Release, this, [&released] { ++released; });

    // The click only stores the id and opens the question. The request goes out when the button is
    // pressed.
    Module().ClickRelease(freed);
    EXPECT_EQ(Module().curReleateId, freed);
    EXPECT_EQ(ConfirmText(Client()), JsonModule::Instance()->GetLanguageStrById(80105));
    ASSERT_TRUE(Client().Click("UI_Confirm/BtnSure"));
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "客户端收到，放生成功"));
    EXPECT_TRUE(Client().TipAdded("精灵放生了"));
    EXPECT_EQ(released, 1);
    // The tip and the event come with the answer, while the shorter collection is awaited on its
    // own.
    ASSERT_TRUE(Client().WaitFor([&] { return Monster(freed) == nullptr; }));
    EXPECT_EQ(Role().listMonsterInfo.size(), 1u);
}

TEST_F(CollectionSessionTest, ReleaseOfATeamMemberIsRefusedBeforeSending) {
    EnterGame();
    // The question is asked even for a team member; the refusal comes once it is confirmed.
    Module().ClickRelease(StarterId());
    ASSERT_TRUE(Client().Click("UI_Confirm/BtnSure"));
    EXPECT_EQ(Client().ClickTipsText(), "精灵在出战队伍内\n无法放生");
    // Serves as a marker again: its answer would come after that of a release request, so a
    // missing failure line means that none was sent.
    Module().RestoreAllMonster_C2S();
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "客户端收到，恢复所有精灵成功"));
    EXPECT_FALSE(m_Log->Contains(LogLevel::Error, "客户端收到，放生失败"));
    EXPECT_TRUE(Monster(StarterId()));
}

TEST_F(CollectionSessionTest, ReleaseOfAnArenaTeamMemberIsRefusedBeforeSending) {
    const int32_t guard = AddMonsters(21, 1)[0];
    EditSave([&](server::Database&, server::RoleStore& roles) {
        // The save keeps the arena team as text, with the monster's id in front of the underscore.
        roles.SetArenaTeam(m_RoleId, std::to_string(guard) + "_0");
    });
    EnterGame();
    // The arena team is awaited before the click, because the check under test can only refuse a
    // monster that the client already knows to be in it.
    ASSERT_TRUE(Client().WaitFor([] {
        const GameManager* manager = GameManager::Instance();
        return manager->arenaInfo && manager->arenaInfo->listFMInfo.size() == 1;
    }));
    Module().ClickRelease(guard);
    ASSERT_TRUE(Client().Click("UI_Confirm/BtnSure"));
    EXPECT_EQ(Client().ClickTipsText(), "精灵在竞技场队伍内\n无法放生");
    Module().RestoreAllMonster_C2S();
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "客户端收到，恢复所有精灵成功"));
    EXPECT_FALSE(m_Log->Contains(LogLevel::Error, "客户端收到，放生失败")) << "nothing was sent";
    EXPECT_TRUE(Monster(guard));
}

TEST_F(CollectionSessionTest, StarPromotionConsumesTheChosenMaterial) {
    // Four stars ask for eight Starsand, 4800 gold and one one-star monster of the species.
    const std::vector<int32_t> materials = AddMonsters(kStarterSpecies, 2, 5, 1);
    // Two decoys that must not be offered: a one-star monster of another species and a two-star
    // one of the right species.
    AddMonsters(21, 1, 5, 1);
    AddMonsters(kStarterSpecies, 1, 5, 2);
    EditSave([&](server::Database&, server::RoleStore& roles) {
        // Exactly the price, so the promotion leaves 0 gold and the second attempt at the end
        // can't be paid.
        roles.SetMoney(m_RoleId, 4800, 0, 0, 0);
        roles.ReplaceItems(m_RoleId, {{20111, 8, ""}});
    });
    EnterGame();
    // Used up to the promotion; afterwards the monster is looked up by its id again.
    const MonsterInfo& starter = *Monster(StarterId());
    ASSERT_EQ(starter.id_quality, 4);

    std::vector<StarMaterialSlot> slots = ClientMonsterModule::GetStarMaterialSlots(starter);
    ASSERT_EQ(slots.size(), 1u);
    std::vector<int32_t> candidates;
    for (const MonsterInfo* candidate :
         ClientMonsterModule::GetStarMaterialCandidates(Role(), nullptr, starter, slots[0]))
        candidates.push_back(candidate->id);
    EXPECT_EQ(candidates, materials) << "the one-star monsters of the species, not the other one";

    // The slot is still empty, so the client stops here although items and gold are sufficient.
    EXPECT_FALSE(Module().StarUpMonster(starter, slots));
    EXPECT_TRUE(Client().TipAdded("材料不足"));
    // The second candidate is chosen on purpose: if the first one vanished instead, the checks
    // below would notice.
    slots[0].listUseMonsterId = {materials[1]};
    ASSERT_TRUE(Module().StarUpMonster(starter, slots));
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "客户端收到，进阶精灵成功"));
    ASSERT_TRUE(
        Client().WaitFor([&] { return Monster(StarterId())->id_quality == 5 && !Monster(materials[1]); }));
    EXPECT_TRUE(Monster(materials[0]));
    ASSERT_TRUE(Client().WaitFor([&] { return Role().gold == 0; }));

    // Sent past the check in StarUpMonster, so that the refusal comes from the server.
    Module().MonsterStarUp_C2S(StarterId(), {materials[0]}); // no gold left
    ASSERT_TRUE(WaitForLog(LogLevel::Error, "客户端收到，进阶精灵失败"));
    EXPECT_TRUE(Client().TipAdded("精灵进阶失败"));
}

TEST_F(CollectionSessionTest, DecompositionAsksFirstAndPaysTheReward) {
    const int32_t broken = AddMonsters(21, 1, 5, 2)[0];
    EnterGame();
    const int32_t goldBefore = Role().gold;

    // Unlike the release, decomposition is refused at the click, before any question is shown.
    Module().ClickDecompose(StarterId());
    EXPECT_EQ(Client().ClickTipsText(), "出战中的精灵\n无法分解");
    EXPECT_FALSE(Client().Shown("UI_Confirm"));

    Module().ClickDecompose(broken);
    EXPECT_EQ(ConfirmText(Client()), JsonModule::Instance()->GetLanguageStrById(80104));
    ASSERT_TRUE(Client().Click("UI_Confirm/BtnSure"));
    // Two stars give two Starsand and 200 gold.
    ASSERT_TRUE(Client().WaitFor([&] { return !Monster(broken) && Role().gold == goldBefore + 200; }));

    // The monster is gone by now. The direct call skips the question and the client's check, and
    // the server refuses the unknown id.
    Module().DecomposeMonster_C2S(broken);
    ASSERT_TRUE(WaitForLog(LogLevel::Error, "客户端收到，分解精灵失败"));
    EXPECT_TRUE(Client().TipAdded("精灵分解失败"));
}

// Runs the session under a fixed clock, one hour into day 20000 counted in seconds. The time never
// moves, so the daily limit on videos can't start afresh in the middle of a test.
class ReRollSessionTest : public CollectionSessionTest {
protected:
    void SetUp() override {
        // Installed before the base SetUp, as the mirror image of TearDown: the clock has to be in
        // place for as long as the server may read it.
        GameMath::SetClock([this] { return m_Now.load(); });
        CollectionSessionTest::SetUp();
    }
    void TearDown() override {
        CollectionSessionTest::TearDown(); // the server reads the clock until it stops
        GameMath::SetClock(nullptr);
    }

    // Read on the server's thread.
    std::atomic<int64_t> m_Now = 20000LL * 86400 + 3600;
};

// Lists the six values in a fixed order, so that two snapshots can be compared as a whole.
std::vector<int32_t> Values(const MonsterInfo& monster) {
    const MonsterAttribute& a = monster.attr;
    return {a.hp, a.att, a.def, a.satt, a.sdef, a.speed};
}

TEST_F(ReRollSessionTest, VideosEarnTheDiamondsThatPayForAReRoll) {
    EnterGame();
    ASSERT_EQ(Role().diamond, 0);
    int otherUpdates = 0;
    EventCenter::AddListener<>(EventListenerType::UpdateOtherInfo, this, [&otherUpdates] { ++otherUpdates; });

    for (int video = 1; video <= 5; ++video) {
        // Kind 2 is the video: it pays 10 diamonds and counts towards the day's number, but the
        // loop expects no diamonds to be spent. Kind 1, used further down, is the re-roll paid
        // with diamonds.
        Module().MonsterRefreshAttr_C2S(StarterId(), 2);
        ASSERT_TRUE(Client().WaitFor([&] {
            return Role().diamond == 10 * video &&
                   GameManager::Instance()->otherInfo.GetCurAdNumByAdType(1) == video;
        })) << "video "
            << video;
        EXPECT_TRUE(Client().TipAdded("刷新个体值成功")) << "video " << video;
    }
    EXPECT_EQ(otherUpdates, 5);
    Module().MonsterRefreshAttr_C2S(StarterId(), 2); // the day's sixth
    ASSERT_TRUE(WaitForLog(LogLevel::Error, "客户端收到，刷新个体值失败"));

    const std::vector<int32_t> before = Values(*Monster(StarterId()));
    Module().MonsterRefreshAttr_C2S(StarterId(), 1);
    // Five videos gave 50 diamonds and the re-roll costs 40, which leaves 10. The changed values
    // are part of the same wait.
    ASSERT_TRUE(
        Client().WaitFor([&] { return Role().diamond == 10 && Values(*Monster(StarterId())) != before; }));
    const std::vector<int32_t> after = Values(*Monster(StarterId()));
    EXPECT_GE(std::count(after.begin(), after.end(), 31), 3) << "three perfect values";
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](int32_t v) { return v >= 15; }));
    // The one failure is the sixth video; the paid re-roll added none.
    EXPECT_EQ(m_Log->Count(LogLevel::Error, "客户端收到，刷新个体值失败"), 1);

    Module().MonsterRefreshAttr_C2S(StarterId(), 1); // 10 diamonds do not pay 40
    // The 1 stands for the failure line that is already in the log, so the wait needs a further
    // one.
    ASSERT_TRUE(WaitForLog(LogLevel::Error, "客户端收到，刷新个体值失败", 1));
    EXPECT_EQ(Role().diamond, 10);
}

} // namespace
