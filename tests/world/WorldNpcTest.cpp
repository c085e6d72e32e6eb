/*
 * Meets the NPCs of the world the way a player does: through the near list, the talk key, a
 * mission's go and the dialog's buttons. TalkTo sends the avatar walking and returns once the
 * dialog is up, after which DialogText and DialogButtons read the page shown. Effects the server
 * decides are awaited through counted replies or the role's info. Several tests place the avatar
 * first, so that distances, fences and the nearest NPC are known.
 */
#include "WorldFixture.h"

#include "app/EventCenter.h"
#include "app/FightHandOff.h"
#include "app/GameManager.h"
#include "config/JsonModule.h"
#include "engine/core/Node.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/Text.h"
#include "world/GameController.h"
#include "world/NpcController.h"
#include "world/NpcModule.h"
#include "world/NpcObjController.h"
#include "world/RoleController.h"
#include "world/WorldMath.h"
#include "world/ui/Item_UIGame_Near.h"

namespace {

class WorldNpcTest : public WorldFixture {
protected:
    // The row holds only the id of the name, which the language table turns into text. An unknown
    // NPC gives an empty string.
    static std::string NameOf(int32_t id_npc) {
        const NpcInfoJsonItem* row = JsonModule::Instance()->GetNpcInfoJsonItemById(id_npc);
        return row ? JsonModule::Instance()->GetLanguageStrById(row->idL_name) : "";
    }
    std::string DialogText(const char* child) {
        engine::Node* node = Dialog() ? Dialog()->FindChild(child) : nullptr;
        return node ? node->GetComponent<engine::Text>()->GetText() : "";
    }
    // Only active children count, as the row may keep unused buttons hidden. An empty result means
    // either a page without buttons or no dialog at all. The pointers belong to the dialog, so
    // they are fetched again for each page.
    std::vector<engine::Node*> DialogButtons() {
        std::vector<engine::Node*> buttons;
        if (engine::Node* row = Dialog() ? Dialog()->FindChild("NodeButton") : nullptr)
            for (const auto& child : row->Children())
                if (child->IsActiveSelf())
                    buttons.push_back(child.get());
        return buttons;
    }
    // Walks to the NPC as a mission or the near list sends the avatar, and waits for its dialog.
    void TalkTo(int32_t id_npc) {
        World().GoToNpcAndTalk(id_npc);
        // The avatar has to walk there first, so the wait is in game time; a blocked way ends it
        // after 20 seconds.
        ASSERT_TRUE(WalkUntil([this] { return Dialog() != nullptr; }, 20)) << "no dialog with NPC " << id_npc;
        EXPECT_EQ(DialogText("TextName"), NameOf(id_npc));
    }
    // Null once the NPC has been removed, which the fence test relies on.
    static NpcController* Npc(int32_t id) { return NpcModule::Instance()->GetNpcCtrlById(id); }
};

TEST_F(WorldNpcTest, TheNearPageListsTheShownNpcsNearestFirstAndFollowsTheAvatar) {
    EnterWorld("npcs1");
    ASSERT_EQ(NpcModule::Instance()->listNpcCtrl.size(), 17u);
    // The far NPCs hide at the first visibility check.
    Walk(1);
    ASSERT_TRUE(Client().Click("UI_Game/NodeMission/PageMenu/1"));
    engine::Node* screen = Client().Shown("UI_Game");
    engine::Node* content = screen->Find("NodeMission/ScrollViewNear/Viewport/Content");
    ASSERT_TRUE(content && content->IsActiveInHierarchy());
    EXPECT_FALSE(screen->Find("NodeMission/ScrollViewMission")->IsActiveInHierarchy());
    // Builds the list from the active rows at each call, so it shows the order of the moment and
    // not that of the first look.
    auto rows = [content] {
        std::vector<NpcController*> npcs;
        for (const auto& child : content->Children())
            if (child->IsActiveSelf())
                npcs.push_back(child->GetComponent<Item_UIGame_Near>()->ctrl);
        return npcs;
    };
    ASSERT_GE(rows().size(), 2u);
    EXPECT_EQ(rows().front()->id_json, 2);
    float last = 0;
    for (NpcController* npc : rows()) {
        float distance = Vec3::Distance(npc->GetNode()->WorldPosition(), AvatarPos());
        // Nearest first, with a tolerance of 1: after a row at 10 one at 9.2 still passes, one at
        // 8.9 does not.
        EXPECT_GE(distance + 1, last);
        EXPECT_LE(distance, 50);
        last = distance;
    }
    // Walking east changes which NPC is nearest, so the first row must pass from 2 to 1.
    HoldKey(engine::Key::D, 2.5f);
    EXPECT_EQ(rows().front()->id_json, 1);
}

TEST_F(WorldNpcTest, NpcsShowWithinFiftyAndTheTalkKeyReachesOnlyUnderTwo) {
    EnterWorld("npcs6");
    // The knell warden stands alone at the east end of the ruins.
    NpcController* warden = Npc(17);
    ASSERT_NE(warden, nullptr);
    PlaceAvatar({86, 10, 62});
    Walk(0.5f);
    EXPECT_TRUE(warden->isShow);
    // A hundredth farther along z crosses the limit of 50: shown at 62, hidden at 62.01. Half a
    // second leaves time for the visibility check.
    PlaceAvatar({86, 10, 62.01f});
    Walk(0.5f);
    EXPECT_FALSE(warden->isShow);

    // The two placements differ by a hundredth and lie on either side of the talk limit: at x 64
    // the key does nothing, at 64.01 the dialog opens.
    PlaceAvatar({64, 10, 68});
    HoldKey(engine::Key::Enter, 0.2f);
    EXPECT_EQ(Dialog(), nullptr);
    PlaceAvatar({64.01f, 10, 68});
    HoldKey(engine::Key::Enter, 0.2f);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(DialogText("TextName"), NameOf(1));
}

TEST_F(WorldNpcTest, AMissionsGoLeadsToTheNearestHealerOrGroup) {
    EnterWorld("npcs7");
    World().GoByMissionType(MissionType::KillWildMonster, 0);
    EXPECT_TRUE(Avatar().isAutoMove);
    // The group chosen is about 18.4 from the birth point at (61, 65): 17 along x and 7 along z.
    EXPECT_LT(WorldMath::FlatDistance(Avatar().autoMovePos, {78, 10, 58}), 0.01f);
    // Given while the first walk is still under way, so the new target has to replace the old one.
    World().GoByMissionType(MissionType::Monster_Resume, 0);
    ASSERT_TRUE(WalkUntil([this] { return Dialog() != nullptr; }, 20));
    EXPECT_EQ(DialogText("TextName"), NameOf(1));
}

TEST_F(WorldNpcTest, TheHealerHealsByItsButtonAndItsCloseButtonClosesWithoutTheEndAction) {
    EnterWorld("npcs2");
    CountReplies(ProtoDefine::RestoreAllMonster_S2C);
    TalkTo(1);
    std::vector<engine::Node*> buttons = DialogButtons();
    ASSERT_EQ(buttons.size(), 2u);
    ASSERT_TRUE(ClickNode(buttons[0]));
    ASSERT_TRUE(Client().WaitFor([this] { return Received(ProtoDefine::RestoreAllMonster_S2C) == 1; }));
    // The finish page has no buttons; passing it closes the dialog without healing again.
    EXPECT_TRUE(DialogButtons().empty());
    ASSERT_TRUE(Client().Click("UI_Dialog/BtnNext"));
    EXPECT_EQ(Dialog(), nullptr);

    // The talk key speaks to the NPC nearer than 2.
    PlaceAvatar({66, 10, 67});
    HoldKey(engine::Key::Enter, 0.2f);
    ASSERT_NE(Dialog(), nullptr);
    buttons = DialogButtons();
    ASSERT_EQ(buttons.size(), 2u);
    ASSERT_TRUE(ClickNode(buttons[1]));
    EXPECT_EQ(Dialog(), nullptr);
    // A second of frames gives an unwanted second healing time to be answered before the count is
    // read.
    Walk(1);
    EXPECT_EQ(Received(ProtoDefine::RestoreAllMonster_S2C), 1);
}

TEST_F(WorldNpcTest, ATransmitPointIsBoundByItsButtonAndTheReturnThenLeadsThere) {
    EnterWorld("npcs3");
    PlaceAvatar({96, 10, 89});
    TalkTo(5);
    std::vector<engine::Node*> buttons = DialogButtons();
    ASSERT_FALSE(buttons.empty());
    ASSERT_TRUE(ClickNode(buttons[0]));
    // The binding counts once the role's info carries it, not when the button is clicked. NPC 5
    // binds point 2: the two ids are not the same.
    ASSERT_TRUE(Client().WaitFor([] { return Role().id_transmit == 2; }));
    EXPECT_TRUE(DialogButtons().empty());
    ASSERT_TRUE(Client().Click("UI_Dialog/BtnNext"));
    EXPECT_EQ(Dialog(), nullptr);

    // Bound already: the stonekeeper has only its finish page to say.
    PlaceAvatar({96, 10, 87});
    HoldKey(engine::Key::Space, 0.2f);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(DialogButtons().empty());
    ASSERT_TRUE(Client().Click("UI_Dialog/BtnNext"));

    // About 33 away from the bound point, so the arrival below can only come from the return.
    PlaceAvatar({70, 10, 66});
    ASSERT_TRUE(Client().Click("UI_Game/NodeButtons/BtnBackBorn"));
    ASSERT_TRUE(Client().Click("UI_Confirm/BtnSure"));
    ASSERT_TRUE(Client().WaitFor([] { return WorldMath::FlatDistance(AvatarPos(), {98, 10, 84}) < 0.6f; }));
}

TEST_F(WorldNpcTest, ABlockStandsBehindItsFenceUntilItIsCleared) {
    EnterWorld("npcs4");
    // The fence closes the east gate: a walk through it cannot get past.
    PlaceAvatar({86, 10, 65});
    int passed = 0;
    Avatar().MoveToPos({96, 10, 65}, [&passed] { ++passed; });
    ASSERT_TRUE(WalkUntil([] { return !Avatar().isAutoMove; }, 8));
    EXPECT_EQ(passed, 0);
    // The target lies at x 96 and the fence must stop the avatar before 92, so it is not merely
    // short of the goal.
    EXPECT_LT(AvatarPos().x, 92);

    CountReplies(ProtoDefine::BeginFightNpc_S2C);
    ASSERT_NE(Npc(3), nullptr);
    ASSERT_NE(Npc(3)->npcCtrl, nullptr);
    ASSERT_NE(Npc(3)->npcCtrl->goFence(), nullptr);
    EXPECT_EQ(Npc(3)->npcCtrl->textName()->GetText(), NameOf(3));
    // The failed walk has moved the avatar, so it is put back at a known place before the talk.
    PlaceAvatar({86, 10, 65});
    TalkTo(3);
    // The dialog has two pages: the first click turns to the second, the next one closes it and
    // starts the battle.
    ASSERT_TRUE(Client().Click("UI_Dialog/BtnNext"));
    ASSERT_NE(Dialog(), nullptr);
    ASSERT_TRUE(Client().Click("UI_Dialog/BtnNext"));
    EXPECT_EQ(Dialog(), nullptr);
    // The last page sends the battle start, which the server accepts; the block stays meanwhile.
    ASSERT_TRUE(Client().WaitFor([this] { return Received(ProtoDefine::BeginFightNpc_S2C) == 1; }));
    EXPECT_NE(Npc(3), nullptr);
    // The battle is left as its result screen leaves it.
    FightHandOff::SwitchFightBack();

    // The role's info names the block as beaten: the NPC and its fence go.
    engine::NodeRef body = Npc(3)->npcCtrl->GetNode()->Ref();
    // Changing the role's info is not enough; the broadcast makes the world act on it.
    Role().SetNpcBlockId(3);
    EventCenter::BroadCast(EventListenerType::UpdateNpcBlock);
    EXPECT_EQ(Npc(3), nullptr);
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->IsActiveInHierarchy());
    // The gate is open now.
    Avatar().MoveToPos({96, 10, 65}, [&passed] { ++passed; });
    ASSERT_TRUE(WalkUntil([] { return !Avatar().isAutoMove; }, 8));
    // The counter is still 0 from the blocked walk, so 1 means that this walk got through.
    EXPECT_EQ(passed, 1);
}

TEST_F(WorldNpcTest, AnArenaBlockBelowItsScoreTellsTheScoreAndClearsNothing) {
    EnterWorld("npcs5");
    CountReplies(ProtoDefine::ChangeNpcBlockInfo_S2C);
    // In the pass, past the frost hermit's fence.
    PlaceAvatar({49, 10, 114.5f});
    // Makes sure the avatar stands where it was put; elsewhere the fence could keep it from the
    // NPC and the talk would fail for another reason.
    ASSERT_LT(WorldMath::FlatDistance(AvatarPos(), {49, 10, 114.5f}), 0.5f)
        << AvatarPos().x << "," << AvatarPos().z;
    TalkTo(10);
    // The page has to name the score the block asks for, 400, which the new role does not have.
    EXPECT_NE(DialogText("TextContent").find("400"), std::string::npos) << DialogText("TextContent");
    ASSERT_TRUE(Client().Click("UI_Dialog/BtnNext"));
    EXPECT_EQ(Dialog(), nullptr);
    Walk(1);
    // With the score too low, closing the dialog must ask the server for nothing, so after a
    // second there is still no reply and the NPC is still there.
    EXPECT_EQ(Received(ProtoDefine::ChangeNpcBlockInfo_S2C), 0);
    EXPECT_NE(Npc(10), nullptr);
}

} // namespace
