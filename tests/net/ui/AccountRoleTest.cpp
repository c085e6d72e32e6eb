/*
 * Drives the role creation and role icon screens of a running client with clicks, typing and mouse
 * moves, and compares what they show with the JSON tables and the shared singletons. Tests reach a
 * screen through StartClient followed by a login helper, then read nodes by path or components
 * directly. What the server answers arrives over later frames, so such results are polled with
 * WaitFor before they are read.
 */
#include "app/Camera3DObjectController.h"
#include "app/GameManager.h"
#include "app/startup/UI_LoadingScene.h"
#include "base/Log.h"
#include "config/JsonModule.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "net/ui/Item_RoleIcon.h"
#include "net/ui/UI_CreateRole.h"
#include "net/ui/UI_SwitchRoleIcon.h"
#include "state/MonsterInfo.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

// The order is that of the buttons: BtnMonster0 offers 21, BtnMonster1 offers 27 and BtnMonster2
// offers 30. The same index is compared with curChooseIndex.
constexpr std::array<int32_t, 3> Starters = {21, 27, 30};

// A missing node or a node without a Text component gives a marked string holding the path, so a
// failed comparison prints what was not found and no null is dereferenced.
std::string TextAt(const engine::Node& root, const std::string& path) {
    const engine::Node* node = root.Find(path);
    const auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "<missing " + path + ">";
}

// Expected names come from the language table, so the checks hold whatever the texts say. The id
// must have a row, as the result is dereferenced directly.
std::string SpeciesName(int32_t id) {
    return JsonModule::Instance()->GetLanguageStrById(
        JsonModule::Instance()->GetMonsterInfoJsonItemById(id)->idL_name);
}

class AccountRoleTest : public SessionFixture {
protected:
    // Looked up afresh on each call and dereferenced at once, so the screen must be showing.
    UI_CreateRole& Screen() { return *Client().Shown("UI_CreateRole")->GetComponent<UI_CreateRole>(); }

    // Compares one choice in each place that reflects it: the index, the marks on all three
    // buttons, the texts, the monster data and the 3D model. A failed ASSERT leaves only this
    // helper; the calling test carries on.
    void ExpectChosen(int index) {
        const engine::Node& screen = *Client().Shown("UI_CreateRole");
        EXPECT_EQ(Screen().curChooseIndex, index);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(screen.Find("BtnMonster" + std::to_string(i) + "/ImgChoose")->IsActiveSelf(),
                      i == index);
        EXPECT_EQ(TextAt(screen, "TextMonsterName"), SpeciesName(Starters[index]));
        ASSERT_TRUE(Screen().PreviewMonster());
        EXPECT_EQ(Screen().PreviewMonster()->id_monster, Starters[index]);
        EXPECT_EQ(Screen().PreviewMonster()->level, 5);
        EXPECT_EQ(TextAt(screen, "TextNature"), Screen().PreviewMonster()->NatureToShowString());
        const Camera3DObjectController* preview = Camera3DObjectController::Instance();
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->curId_monster, Starters[index]);
        ASSERT_TRUE(preview->modelGO());
        // Comparing the node's name with the row's modelName ties the loaded model itself to the
        // species, not just the id the controller remembers.
        EXPECT_EQ(preview->modelGO()->Name(),
                  JsonModule::Instance()->GetMonsterInfoJsonItemById(Starters[index])->modelName);
    }

    // Takes a name from the input field through the confirm dialog to the final button. The name
    // must pass the checks made on the creation screen, because otherwise the dialog does not open
    // and the helper stops at its third ASSERT.
    void ConfirmName(const std::string& name) {
        ASSERT_TRUE(Client().Type("UI_CreateRole/InputName", name));
        ASSERT_TRUE(Client().Click("UI_CreateRole/BtnConfirm"));
        ASSERT_TRUE(Client().Shown("UI_Confirm"));
        EXPECT_EQ(TextAt(*Client().Shown("UI_Confirm"), "TextContent"),
                  JsonModule::Instance()->GetLanguageStrById(80103));
        ASSERT_TRUE(Client().Click("UI_Confirm/BtnSure"));
    }

    // Every value the progress screen shows from now on, each change once.
    void RecordProgress() {
        // Zero stands for a hidden screen or one that has not begun, and is not recorded. Frames
        // showing 0, 1, 1, 2 therefore leave 1, 2 in m_Progress.
        Client().SetFrameObserver([this] {
            engine::Node* screen = Client().Shown("UI_LoadingScene");
            int value = screen ? screen->GetComponent<UI_LoadingScene>()->Num() : 0;
            if (value > 0 && (m_Progress.empty() || m_Progress.back() != value))
                m_Progress.push_back(value);
        });
    }

    // Only neighbouring repeats are dropped, so a value that went backwards would stay visible as
    // an extra entry.
    std::vector<int> m_Progress;
};

} // namespace

TEST_F(AccountRoleTest, NewAccountChoosesAStarterPreviewedInThreeDimensions) {
    StartClient();
    EnterAsNewUser("chooser", "chooser1");
    const engine::Node& screen = *Client().Shown("UI_CreateRole");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(TextAt(screen, "BtnMonster" + std::to_string(i) + "/Text"), SpeciesName(Starters[i]));
    // The first starter is chosen before anything has been clicked.
    ExpectChosen(0);

    // Going to 2 and then back to 1 also shows that the earlier mark is cleared, since
    // ExpectChosen looks at all three buttons each time.
    ASSERT_TRUE(Client().Click("UI_CreateRole/BtnMonster2"));
    ExpectChosen(2);
    ASSERT_TRUE(Client().Click("UI_CreateRole/BtnMonster1"));
    ExpectChosen(1);
}

TEST_F(AccountRoleTest, ThePreviewKeepsItsModelForTheSameStarterAndOrbitsWithTheRightButton) {
    StartClient();
    EnterAsNewUser("orbiter", "orbiter1");
    Camera3DObjectController& preview = *Camera3DObjectController::Instance();
    // Kept only for its address: the same pointer after the click means the model was neither
    // replaced nor reloaded.
    const engine::Node* model = preview.modelGO();
    ASSERT_TRUE(model);
    // Button 0 is already chosen when the screen opens, so this click asks for species 21 a second
    // time.
    ASSERT_TRUE(Client().Click("UI_CreateRole/BtnMonster0"));
    EXPECT_EQ(preview.modelGO(), model) << "the same species is not loaded again";

    engine::Node& camera = *preview.camera()->GetNode();
    const Vec3 centre = Camera3DObjectController::lookAtPos;
    const Vec3 start = camera.WorldPosition();
    const float distance = Vec3::Distance(start, centre);
    EXPECT_NEAR(distance, Camera3DObjectController::dis, 1e-4f);
    // The pointer is put at 600 and a frame is run before the button goes down, so the way there
    // is not counted as part of the drag.
    engine::Input::MoveMouse({600, 300});
    Client().Frame();
    engine::Input::PressMouse(1, {600, 300});
    Client().Frame();
    engine::Input::MoveMouse({690, 300});
    Client().Frame();
    engine::Input::ReleaseMouse(1, {690, 300});
    // The drag runs from 600 to 690, and its 90 pixels appear as 90 in curMouse_x, which the
    // checks below expect to be a turn of 90 degrees.
    EXPECT_FLOAT_EQ(preview.curMouse_x, 90);
    // A quarter turn about the vertical through the centre, at the same height and distance.
    const Vec3 turned = camera.WorldPosition();
    EXPECT_NEAR(Vec3::Distance(turned, centre), distance, 1e-3f);
    EXPECT_NEAR(turned.y, start.y, 1e-4f);
    // Taking the height difference out leaves the two horizontal offsets from the centre. Their
    // dot product is zero when they are perpendicular, so a quarter turn in either direction
    // passes.
    EXPECT_NEAR(Vec3::Dot(turned - centre - Vec3{0, turned.y - centre.y, 0},
                          start - centre - Vec3{0, start.y - centre.y, 0}),
                0, 1e-3f);
    // Moving without the button does not orbit.
    engine::Input::MoveMouse({790, 300});
    Client().Frame();
    EXPECT_FLOAT_EQ(preview.curMouse_x, 90);

    // A new species puts the camera back in front of it.
    ASSERT_TRUE(Client().Click("UI_CreateRole/BtnMonster1"));
    EXPECT_NEAR(Vec3::Distance(camera.WorldPosition(), start), 0, 1e-4f);
}

TEST_F(AccountRoleTest, NameIsRequiredAndCutToFourteenWeights) {
    StartClient();
    EnterAsNewUser("namer", "namer1");
    // The field is still empty, so the tip must appear and the confirm dialog must stay closed.
    ASSERT_TRUE(Client().Click("UI_CreateRole/BtnConfirm"));
    EXPECT_TRUE(Client().TipAdded("请输入玩家名称"));
    EXPECT_FALSE(Client().Shown("UI_Confirm"));

    auto& input = *Client().Shown("UI_CreateRole")->Find("InputName")->GetComponent<engine::InputField>();
    // Twenty letters at one weight each are cut to the first fourteen.
    ASSERT_TRUE(Client().Type("UI_CreateRole/InputName", "abcdefghijklmnopqrst"));
    EXPECT_EQ(input.GetText(), "abcdefghijklmn");
    // Emptied so that the second text is measured on its own.
    input.SetText("");
    // A Chinese character weighs two, so seven of the ten fit: 7 * 2 = 14.
    ASSERT_TRUE(Client().Type("UI_CreateRole/InputName", "一二三四五六七八九十"));
    EXPECT_EQ(input.GetText(), "一二三四五六七");
}

TEST_F(AccountRoleTest, TakenNameIsRefusedAndTheScreenStays) {
    // The name is occupied by another account before the client starts, so the clash lies in the
    // save and not in anything this client did.
    EnterWithRole("first", "Taken", 21);
    StartClient();
    EnterAsNewUser("second", "second1");
    ConfirmName("Taken");
    // The name passes the dialog and is refused only afterwards, so the tip has to be waited for.
    ASSERT_TRUE(Client().WaitFor([this] { return Client().TipAdded("玩家名已存在"); }));
    EXPECT_TRUE(Client().Shown("UI_CreateRole"));
    EXPECT_EQ(Client().ActiveSceneName(), "StartScene");
}

TEST_F(AccountRoleTest, CreatedRoleEntersTheGameSceneWithItsStateMirrored) {
    StartClient();
    EnterAsNewUser("creator", "creator1");
    ASSERT_TRUE(Client().Click("UI_CreateRole/BtnMonster2"));
    // Must come before ConfirmName, or the first values of the progress screen could pass
    // unrecorded.
    RecordProgress();
    ConfirmName("Wanderer");
    ASSERT_TRUE(Client().WaitFor([this] { return Client().ActiveSceneName() == "GameScene"; }));
    EXPECT_FALSE(Client().Shown("UI_CreateRole"));

    // The list is 1, 2, ... 100, so each step has to be shown exactly once and in order; a skipped
    // number fails the test.
    std::vector<int> expected(100);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(m_Progress, expected);
    EXPECT_FALSE(Client().Shown("UI_LoadingScene"));

    const RoleInfo& role = *GameManager::Instance()->roleInfo;
    // The scene can be active before the monsters and items are there. The reference stays bound
    // through the wait, so the lambda sees the lists as they fill.
    ASSERT_TRUE(
        Client().WaitFor([&role] { return !role.listMonsterInfo.empty() && !role.listItemInfo.empty(); }));
    ASSERT_EQ(role.listMonsterInfo.size(), 1u);
    // Species 30 is Starters[2], the one chosen with BtnMonster2; the role's icon below is the
    // same id.
    EXPECT_EQ(role.listMonsterInfo[0]->id_monster, 30);
    EXPECT_EQ(role.listMonsterInfo[0]->level, 5);
    ASSERT_EQ(role.listFightMonsterInfo.size(), 1u) << "the starter is in the team";
    std::vector<int32_t> counts;
    for (const ItemInfo& item : role.listItemInfo)
        counts.push_back(item.num);
    // Sorted so that the check does not depend on the order in which the bag lists its items.
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<int32_t>{5, 10})) << "the seal cards and the healing items";
    EXPECT_EQ(role.id_icon, 30);
    EXPECT_EQ(role.level, 1);
    EXPECT_EQ(role.gold, 1000);
    EXPECT_EQ(role.id_map, 1);
    EXPECT_FLOAT_EQ(role.pos.x, 61);
    EXPECT_FLOAT_EQ(role.pos.z, 65);
    EXPECT_GT(GameManager::Instance()->id_info, 0);
}

TEST_F(AccountRoleTest, IconScreenOffersOwnedSpeciesOnly) {
    EnterWithRole("iconic", "Iconic", 27);
    StartClient();
    // EnterWithRole was given no password; the login uses "pw" followed by the account name.
    SubmitLogin("iconic", "pwiconic");
    const RoleInfo& role = *GameManager::Instance()->roleInfo;
    // Both the icon and the owned monster must be in before the screen opens, because the unlock
    // marks and the preselected row are compared with them.
    ASSERT_TRUE(Client().WaitFor([&role] { return role.id_icon == 27 && role.listMonsterInfo.size() == 1; }));

    engine::Node* shown = Client().ShowScreen("UI_SwitchRoleIcon");
    ASSERT_TRUE(shown);
    auto* screen = shown->GetComponent<UI_SwitchRoleIcon>();
    const auto& rows = JsonModule::Instance()->listMonsterInfoJson;
    // One item for each table row in the same order, which lets a single index serve both lists
    // below.
    ASSERT_EQ(screen->listItemSc.size(), rows.size());
    int own = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(screen->listItemSc[i]->unlock, rows[i].id == 27) << "row " << i;
        if (rows[i].id == 27)
            own = static_cast<int>(i);
    }
    ASSERT_GE(own, 0);
    EXPECT_EQ(screen->curChooseIndex, own) << "the current icon is selected";
    // The next click lands on row 0 and expects a refusal, so the owned species must not be the
    // first row.
    ASSERT_NE(own, 0);

    ASSERT_TRUE(Client().Click("UI_SwitchRoleIcon/ScrollView/Content/Item_RoleIcon"));
    EXPECT_EQ(screen->curChooseIndex, 0);
    ASSERT_TRUE(Client().Click("UI_SwitchRoleIcon/BtnSwitch"));
    EXPECT_TRUE(Client().TipAdded("无法使用,未拥有该精灵"));
    EXPECT_TRUE(Client().Shown("UI_SwitchRoleIcon"));

    // Capturing begins before the switch is requested, so the success line cannot slip by.
    CapturedLog log;
    // The path used above reaches row 0, so the owned row is clicked through its item object.
    screen->listItemSc[own]->Click();
    EXPECT_EQ(screen->curChooseIndex, own);
    ASSERT_TRUE(Client().Click("UI_SwitchRoleIcon/BtnSwitch"));
    EXPECT_FALSE(Client().Shown("UI_SwitchRoleIcon"));
    ASSERT_TRUE(Client().WaitFor([&log] { return log.Contains(LogLevel::Info, "SwitchRoleIcon_S2C 成功"); }));
}

TEST_F(AccountRoleTest, MissingCandidateIsLoggedAndLeftOut) {
    StartClient();
    EnterAsNewUser("partial", "partial1");
    CapturedLog log;
    // Fills the open screen again with an id that has no table row in the middle. The entries
    // close up: 30 moves from position 2 to index 1, and the third button has nothing to show and
    // is hidden.
    Screen().Init(21, 999999, 30);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "创建角色json为空， 请检查"));
    ASSERT_EQ(Screen().listJson.size(), 2u);
    EXPECT_EQ(Screen().listJson[1]->id, 30);
    EXPECT_FALSE(Client().Shown("UI_CreateRole")->Find("BtnMonster2")->IsActiveSelf());
    EXPECT_EQ(Screen().curChooseIndex, 0);
}

TEST_F(AccountRoleTest, NamesTheServerWouldRefuseAreRefusedWithTheirTextBeforeSending) {
    StartClient();
    EnterAsNewUser("blank", "blank1");
    struct Case {
        const char* name;
        const char* tip;
    };
    for (const Case& c :
         {Case{"   ", "玩家名称不能只有空格"}, Case{"\t", "玩家名称不能只有空格"},
          Case{"\u3000\u3000", "玩家名称不能只有空格"}, Case{"Ann ", "玩家名称首尾不能有空格"},
          Case{"\u3000Ann", "玩家名称首尾不能有空格"}, Case{"A\u200bB", "玩家名称含有不能使用的字符"},
          Case{"\ufeffAnn", "玩家名称含有不能使用的字符"}, Case{"A\u202eB", "玩家名称含有不能使用的字符"},
          Case{"\u0301\u0301", "玩家名称含有不能使用的字符"}}) {
        ASSERT_TRUE(Client().Type("UI_CreateRole/InputName", c.name));
        ASSERT_TRUE(Client().Click("UI_CreateRole/BtnConfirm"));
        EXPECT_TRUE(Client().TipAdded(c.tip)) << c.name;
        EXPECT_FALSE(Client().Shown("UI_Confirm")) << "nothing is sent for " << c.name;
        // The same screen serves every case, so the field is emptied to keep one name from running
        // into the next.
        Client().Shown("UI_CreateRole")->Find("InputName")->GetComponent<engine::InputField>()->SetText("");
    }
}

TEST_F(AccountRoleTest, NameInCharactersTheGameNeverUsesRoundTripsAndEnterConfirms) {
    // Six characters at two weights each make 12, under the limit of 14, so nothing is cut.
    const std::string name = "王龙猫明龘靐";
    StartClient();
    EnterAsNewUser("rarename", "rarename1");
    auto& input = *Client().Shown("UI_CreateRole")->Find("InputName")->GetComponent<engine::InputField>();
    // The click puts the focus in the field, which is where the typed text and the Enter key then
    // go.
    ASSERT_TRUE(Client().Click("UI_CreateRole/InputName"));
    engine::EventSystem::Current().TypeText(name);
    engine::EventSystem::Current().PressKey(engine::Key::Enter);
    EXPECT_EQ(input.GetText(), name);
    ASSERT_TRUE(Client().Shown("UI_Confirm")) << "Enter in the name field is the confirm button";
    ASSERT_TRUE(Client().Click("UI_Confirm/BtnSure"));
    ASSERT_TRUE(Client().WaitFor([this] { return Client().ActiveSceneName() == "GameScene"; }));
    const RoleInfo& role = *GameManager::Instance()->roleInfo;
    // The name is read from the role information, which may arrive after the scene has changed.
    ASSERT_TRUE(Client().WaitFor([&role] { return !role.userName.empty(); }));
    EXPECT_EQ(role.userName, name) << "the server's role information brings the name back as typed";
}
