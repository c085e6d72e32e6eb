#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "engine/core/Node.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Text.h"
#include "features/MissionInfo.h"
#include "features/ui/Item_UIGame_Mission.h"
#include "net/session/ClientMonsterModule.h"
#include "state/CommonClient.h"
#include "support/ModuleSessionFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kHealTask = 4; // daily: heal once, 2 of item 20011

class MissionRowTest : public ModuleSessionFixture {
protected:
    void TearDown() override {
        Item_UIGame_Mission::SetGoAction(nullptr);
        ModuleSessionFixture::TearDown();
    }

    static const MissionItemData* Mission(int32_t id) {
        const MissionInfo* missions = GameManager::Instance()->missionInfo.get();
        return missions ? missions->GetItemDataById(id) : nullptr;
    }

    bool WaitForState(int32_t id, int32_t state) {
        return Client().WaitFor([&] { return Mission(id) && Mission(id)->state == state; });
    }

    static engine::Color ColorOf(const engine::Node& row, const char* path) {
        return row.Find(path)->GetComponent<engine::Text>()->GetColor();
    }
};

TEST_F(MissionRowTest, AMissionInProgressGoesToItsTargetAndAClaimableOneIsClaimedOnce) {
    EnterGame();
    ASSERT_TRUE(WaitForState(kHealTask, 1));
    std::vector<std::pair<MissionType, int32_t>> goes;
    Item_UIGame_Mission::SetGoAction(
        [&](MissionType type, int32_t id_go) { goes.emplace_back(type, id_go); });
    auto* row = PoolManager::Instance()->ShowUI<Item_UIGame_Mission>("Item_UIGame_Mission");
    ASSERT_NE(row, nullptr);
    row->Init(0, *Mission(kHealTask));
    const engine::Node& node = *row->GetNode();
    EXPECT_EQ(node.Find("TextName")->GetComponent<engine::Text>()->GetText(),
              CommonClient::GetMissionStrName(*Mission(kHealTask)));
    EXPECT_EQ(node.Find("TextNum")->GetComponent<engine::Text>()->GetText(),
              CommonClient::GetMissionStrNum(*Mission(kHealTask)));
    EXPECT_EQ(ColorOf(node, "TextName"), *engine::Color::FromHex("#FFD35D"));
    EXPECT_EQ(ColorOf(node, "TextDes"), *engine::Color::FromHex("#ffffff"));
    row->Click();
    EXPECT_EQ(goes, (std::vector<std::pair<MissionType, int32_t>>{{MissionType::Monster_Resume, 1}}));

    ClientMonsterModule::Instance().RestoreAllMonster_C2S();
    ASSERT_TRUE(WaitForState(kHealTask, 2));
    const MissionItemData claimable = *Mission(kHealTask);
    row->Init(0, claimable);
    EXPECT_EQ(ColorOf(node, "TextName"), *engine::Color::FromHex("#26E733"));
    EXPECT_EQ(ColorOf(node, "TextDes"), *engine::Color::FromHex("#26E733"));
    row->Click();
    ASSERT_TRUE(WaitForState(kHealTask, 3));
    EXPECT_EQ(goes.size(), 1u) << "a claim goes nowhere";
    ASSERT_TRUE(Client().WaitFor([&] { return Client().Shown("UI_Reward") != nullptr; }));

    // A row still showing the claim is refused by the server.
    row->Init(0, claimable);
    row->Click();
    EXPECT_TRUE(WaitForLog(LogLevel::Error, "客户端收到，领取任务奖励 失败"));
    EXPECT_EQ(Mission(kHealTask)->state, 3);
}

} // namespace
