/*
 * Drives the client's collection screens the way a player would and checks what ends up on the
 * screen. A test registers a role, opens a screen through its buttons, runs frames until the
 * screen settles, then captures a picture and measures pixels inside the rectangles of named
 * nodes. Expected names, colours and counts come from the same tables and role data the client
 * holds, so the checks compare the drawing with the state behind it. EnterWorld has to run first,
 * because the role data and the main screen's buttons are used right after it. Screens are closed
 * in the reverse of the order they opened, so that the next click finds its button.
 */
#include "ClientHarness.h"
#include "ClientWindowTest.h"

#include "app/Camera3DObjectController.h"
#include "app/ChangeSkillScreen.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "config/JsonModule.h"
#include "engine/core/Node.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTraversal.h"
#include "net/session/ClientOtherModule.h"
#include "server/ServerOptions.h"
#include "state/ItemModule.h"
#include "state/MonsterInfo.h"
#include "state/RoleInfo.h"
#include "state/ui/Item_NatureTips.h"
#include "world/GameController.h"
#include "world/MonsterGroupController.h"
#include "world/MonsterGroupModule.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <thread>

namespace {

// The step for frames that should move the game on by a sixtieth of a second. The account steps in
// EnterWorld run with 0 instead, so they repeat frames without advancing time.
constexpr float kFrame = 1.0f / 60;
// The gold shop's berry, the cheapest way to have the server push the bag again.
constexpr size_t kBerryOffer = 7;
constexpr int32_t kBerry = 20001;
// The two stock counts differ on purpose for the checks: the patch screen shows both, so labels
// that swapped 70 and 20 would fail.
constexpr int kFragments = 70;
constexpr int kCommonFragments = 20;

// A fresh role in the world; each screen is opened by the buttons a player clicks.
class CollectionWindowTest : public ClientWindowTest {
protected:
    // The condition is tested before each frame, so one that already holds runs no frame at all.
    // Otherwise frames run until it holds or 30 seconds of real time pass. The limit uses the
    // steady clock, so it works even when the frame step is 0.
    bool PumpUntil(const std::function<bool()>& condition, float frame = 0) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            m_App->RunFrame(frame);
            // Gives other threads a turn between frames, since what the condition waits for may
            // depend on their work.
            std::this_thread::yield();
        }
        return true;
    }

    void EnterWorld(const std::string& account) {
        AccountSteps steps{*m_Screens, [this] { m_App->RunFrame(0); },
                           [this](const auto& condition) { return PumpUntil(condition); }};
        ASSERT_TRUE(steps.RegisterAndLogin(account, "secret12"));
        ASSERT_TRUE(steps.CreateRole("C" + account));
        // Instance() is tested before its state is read, because the controller may not exist yet
        // while the world is still loading.
        ASSERT_TRUE(PumpUntil(
            [] {
                return GameController::Instance() &&
                       GameController::Instance()->curGameState == GameState::Game;
            },
            kFrame));
        // Groups are switched off first and only then are the monsters of the listed controllers
        // hidden. The extra frame afterwards lets both changes take effect before a test clicks or
        // captures anything.
        MonsterGroupModule::Instance()->SetEnabled(false);
        for (MonsterGroupController* group : MonsterGroupModule::Instance()->listMGCtrl)
            group->HideListGameMonster();
        m_App->RunFrame(kFrame);
    }

    // Clicks the main screen's button and waits for its screen.
    void Open(const std::string& button, const std::string& screen) {
        // The name is relative to the main screen: "NodeButtons/BtnBag" is clicked as
        // "UI_Game/NodeButtons/BtnBag". The assert macros return from this helper alone, so the
        // calling test continues after a failure here.
        ASSERT_TRUE(m_Screens->Click("UI_Game/" + button)) << button;
        ASSERT_TRUE(PumpUntil([&] { return m_Screens->Shown(screen) != nullptr; }, kFrame)) << screen;
        // One frame lays the screen out before anything presses its tiles.
        m_App->RunFrame(kFrame);
    }

    // Presses the node's centre as a pointer would; true when the press reached it.
    static bool Press(const engine::Node& node) {
        // The topmost node at the centre may be a picture or label inside the tile, so a hit on a
        // descendant counts as well. A null hit, or a hit on some other node covering the tile,
        // gives false.
        const engine::Node* hit = engine::test::ClickAt(engine::test::CenterOf(node));
        return hit && (hit == &node || hit->IsDescendantOf(&node));
    }

    engine::Screenshot Shoot(const std::string& name) {
        // Three frames let layout and drawing catch up with the last click before the capture.
        for (int frame = 0; frame < 3; ++frame)
            m_App->RunFrame(kFrame);
        engine::Screenshot shot = m_App->Capture();
        // Pictures go to the folder named by the environment variable, or to the working directory
        // when it is unset. A failed write is recorded as a test failure, but the picture is still
        // returned so the later checks run.
        const char* folder = std::getenv("SB_GUI_SCREENSHOT_DIR");
        EXPECT_TRUE(shot.WritePng(std::filesystem::path(folder ? folder : ".") / name));
        return shot;
    }

    // Counts the pixels of the rectangle that pass the test. Screen rectangles measure y upwards
    // from the bottom while picture rows run downwards, so the top row is the window height less
    // the rectangle's upper edge: with a height of 720, y 100 and height 50 start at row 570. The
    // loops are clipped to the window, so a rectangle partly outside counts just its visible
    // pixels.
    template <class Test>
    static int CountPixels(const engine::Screenshot& shot, engine::Rect rect, Test test) {
        int count = 0;
        const int top = kHeight - static_cast<int>(rect.y + rect.height);
        for (int y = std::max(0, top); y < std::min(kHeight, top + static_cast<int>(rect.height)); ++y)
            for (int x = std::max(0, static_cast<int>(rect.x));
                 x < std::min(kWidth, static_cast<int>(rect.x + rect.width)); ++x)
                count += test(shot.At(x, y)) ? 1 : 0;
        return count;
    }

    static int PixelsOfColour(const engine::Screenshot& shot, engine::Rect rect, engine::Color colour,
                              int tolerance = 60) {
        // Compares the summed difference of the three channels with the tolerance, strictly. At
        // 60, a pixel off by 19 in each channel sums to 57 and counts; one off by 20 in each sums
        // to 60 and does not.
        return CountPixels(shot, rect, [&](engine::Rgba p) {
            return std::abs(p.r - static_cast<int>(colour.r * 255)) +
                       std::abs(p.g - static_cast<int>(colour.g * 255)) +
                       std::abs(p.b - static_cast<int>(colour.b * 255)) <
                   tolerance;
        });
    }

    // Distinct colours in the rectangle: a picture, not a flat panel.
    static size_t ColoursIn(const engine::Screenshot& shot, engine::Rect rect) {
        std::set<uint32_t> colours;
        // CountPixels serves here only to walk the rectangle; its count is ignored. Dropping the
        // low three bits of each channel leaves 32 steps per channel, so 200 and 207 are one tone
        // and 208 is the next. Slight noise thus adds few colours.
        CountPixels(shot, rect, [&](engine::Rgba p) {
            colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
            return false;
        });
        return colours.size();
    }

    // Returns a value, so it can't use the fatal asserts, which need a void function. A missing
    // node is recorded as a failure and yields an empty rectangle, in which no pixels are counted.
    engine::Rect RectOf(const std::string& path) const {
        engine::Node* node = m_Screens->Shown(path);
        EXPECT_NE(node, nullptr) << path;
        return node ? engine::ScreenRectOf(*node) : engine::Rect{};
    }

    // The label shows its text: its rectangle holds pixels of its colour.
    static void ExpectTextIn(const engine::Screenshot& shot, const engine::Node& root,
                             const std::string& path, const std::string& text = {}) {
        SCOPED_TRACE(path);
        const engine::Node* node = root.Find(path);
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->IsActiveInHierarchy());
        const auto& label = *node->GetComponent<engine::Text>();
        ASSERT_FALSE(label.GetText().empty());
        // An empty expected text means any non-empty label will do, which suits values the test
        // doesn't fix in advance.
        if (!text.empty()) {
            EXPECT_EQ(label.GetText(), text);
        }
        // At least seven pixels near the label's own colour must be found, which catches text that
        // is set but not drawn or is covered by something else.
        EXPECT_GT(PixelsOfColour(shot, engine::ScreenRectOf(*node), label.GetColor()), 6);
    }

    void ExpectText(const engine::Screenshot& shot, const std::string& path, const std::string& text = {}) {
        // Splits at the first slash: "UI_Monster/Item_PanelMonster/TextName" looks up the screen
        // UI_Monster, then finds Item_PanelMonster/TextName beneath it. The path must therefore
        // contain a slash.
        const size_t slash = path.find('/');
        engine::Node* screen = m_Screens->Shown(path.substr(0, slash));
        ASSERT_NE(screen, nullptr) << path;
        ExpectTextIn(shot, *screen, path.substr(slash + 1), text);
    }

    // Dereferences the role without a check, so it may be called only once EnterWorld has
    // succeeded.
    static RoleInfo& Role() { return *GameManager::Instance()->roleInfo; }
};

TEST_F(CollectionWindowTest, TheMonsterPanelDrawsTheSpeciesModel) {
    EnterWorld("guimodel");
    Open("NodeButtons/BtnMonster", "UI_Monster");
    const MonsterInfo& starter = *Role().listMonsterInfo.front();
    // Ties the picture to the data: the model on show must belong to the first monster in the
    // role's list before its pixels are worth judging.
    ASSERT_EQ(Camera3DObjectController::Instance()->curId_monster, starter.id_monster);
    engine::Screenshot shot = Shoot("collection_model.png");
    const engine::Rect model = RectOf("UI_Monster/Item_PanelMonster/ImgModel");
    // Kindlepup's red fur fills a good part of the blue backdrop, shaded into many tones.
    const int fur = CountPixels(shot, model, [](engine::Rgba p) { return p.r > p.g + 40 && p.r > p.b + 40; });
    // The threshold follows the image's size: at 200 by 300 pixels, more than 9000 have to be red.
    // The tone count then rules out a flat red shape.
    EXPECT_GT(fur, static_cast<int>(model.width * model.height * 0.15f));
    EXPECT_GT(ColoursIn(shot, model), 40u);
    ExpectText(shot, "UI_Monster/Item_PanelMonster/TextName");

    // The details screen over the list shows the same model; closing it leaves the list's.
    ASSERT_TRUE(m_Screens->Click("UI_Monster/BtnInfo"));
    engine::Screenshot details = Shoot("collection_model_details.png");
    const engine::Rect detailsModel = RectOf("UI_MonsterInfo/Item_PanelMonster/ImgModel");
    EXPECT_GT(
        CountPixels(details, detailsModel, [](engine::Rgba p) { return p.r > p.g + 40 && p.r > p.b + 40; }),
        static_cast<int>(detailsModel.width * detailsModel.height * 0.15f));
    ASSERT_TRUE(m_Screens->Click("UI_MonsterInfo/BtnClose"));
    // The model must still exist after the details close, and carry the same id, since both
    // screens draw through the one controller.
    ASSERT_NE(Camera3DObjectController::Instance()->modelGO(), nullptr);
    EXPECT_EQ(Camera3DObjectController::Instance()->curId_monster, starter.id_monster);

    // Closing the screen lets the model go and stops the camera.
    ASSERT_TRUE(m_Screens->Click("UI_Monster/BtnClose"));
    EXPECT_EQ(Camera3DObjectController::Instance()->modelGO(), nullptr);
}

TEST_F(CollectionWindowTest, TheSkillAndNatureScreensShowTheStartersSkillsAndMultipliers) {
    EnterWorld("guiskill");
    Open("NodeButtons/BtnMonster", "UI_Monster");
    const MonsterInfo& starter = *Role().listMonsterInfo.front();
    const JsonModule& tables = *JsonModule::Instance();

    ASSERT_TRUE(m_Screens->Click("UI_Monster/Item_PanelMonster/Page0/BtnSkill"));
    engine::Screenshot skills = Shoot("collection_skills.png");
    ExpectText(skills, "UI_MonsterSkill/Panel/TextLevel", "Lv 5");
    for (size_t slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        const std::string tile = "UI_MonsterSkill/Panel/NodeSkill/Skill" + std::to_string(slot);
        const engine::Rect rect = RectOf(tile);
        // A slot is empty in two ways: the list is shorter than four, or it holds an entry that
        // reports itself empty. The size test comes first so that the index stays in range.
        const bool filled = slot < starter.listSkillInfo.size() && !starter.listSkillInfo[slot].IsEmpty();
        if (!filled) {
            // An empty slot is blank and white.
            EXPECT_GT(PixelsOfColour(skills, rect, engine::Color::White(), 20),
                      rect.width * rect.height * 0.9f);
            continue;
        }
        const SkillInfo& skill = starter.listSkillInfo[slot];
        const NatureInfoJsonItem* nature = tables.GetNatureInfoJsonItemById(skill.infoJson->nature);
        ASSERT_NE(nature, nullptr);
        // The tile takes its nature's colour and names the skill.
        EXPECT_GT(PixelsOfColour(skills, rect, *engine::Color::FromHex(nature->color), 30),
                  rect.width * rect.height * 0.3f);
        ExpectText(skills, tile + "/TextName", tables.GetLanguageStrById(skill.infoJson->idL_name));
        ExpectText(skills, tile + "/TextPP", skill.PPToString());
    }
    ExpectText(skills, "UI_MonsterSkill/Panel/NodeStat/Stat0/TextNum", std::to_string(starter.maxHp));
    ASSERT_TRUE(m_Screens->Click("UI_MonsterSkill/Panel/BtnClose"));

    // The battle's skill learning offers a skill the starter does not know through the change screen.
    int32_t unknown = -1;
    // Takes the first table row whose id is not among the starter's skills: knowing 1 and 2 from
    // rows 1, 2, 3 gives 3. The value -1 survives only if every row is known, and the assert below
    // stops the test then.
    for (const auto& row : tables.listSkillInfoJson) {
        bool known = false;
        for (const SkillInfo& skill : starter.listSkillInfo)
            known = known || skill.id == row.id;
        if (!known) {
            unknown = row.id;
            break;
        }
    }
    ASSERT_NE(unknown, -1);
    ChangeSkillInfo offer;
    offer.id_skill = unknown;
    // A plain pointer to the role's own monster, which the role's list goes on owning; the monster
    // has to outlive the screen's use of the offer.
    offer.monsterInfo = Role().listMonsterInfo.front().get();
    PoolManager::Instance()->ShowUI<ChangeSkillScreen>("UI_ChangeSkill")->Init(offer);
    engine::Screenshot change = Shoot("collection_change_skill.png");
    const SkillInfoJsonItem& learnt = *tables.GetSkillInfoJsonItemById(unknown);
    ExpectText(change, "UI_ChangeSkill/Panel/NewSkill/TextName", tables.GetLanguageStrById(learnt.idL_name));
    const engine::Rect newTile = RectOf("UI_ChangeSkill/Panel/NewSkill");
    EXPECT_GT(PixelsOfColour(change, newTile,
                             *engine::Color::FromHex(tables.GetNatureInfoJsonItemById(learnt.nature)->color),
                             30),
              newTile.width * newTile.height * 0.3f);
    ExpectText(change, "UI_ChangeSkill/Panel/NodeSkill/Skill0/TextName",
               tables.GetLanguageStrById(starter.listSkillInfo.front().infoJson->idL_name));
    ASSERT_TRUE(m_Screens->Click("UI_ChangeSkill/Panel/BtnClose"));

    ASSERT_TRUE(m_Screens->Click("UI_Monster/Item_PanelMonster/Page0/BtnNature"));
    engine::Screenshot chart = Shoot("collection_nature_chart.png");
    // Rows are matched to natures by position: child 0 is nature id 0, and so on. The counts must
    // agree first, or the loop below would index past the last row.
    ASSERT_EQ(m_Screens->Shown("UI_NatureTips/Panel/NodeRow")->ChildCount(), starter.listDefNature.size());
    int marked = 0;
    engine::Node& rows = *m_Screens->Shown("UI_NatureTips/Panel/NodeRow");
    for (size_t id = 0; id < starter.listDefNature.size(); ++id) {
        SCOPED_TRACE(id);
        const engine::Node& row = *rows.Child(id);
        const NatureInfoJsonItem* nature = tables.GetNatureInfoJsonItemById(static_cast<int32_t>(id));
        ASSERT_NE(nature, nullptr);
        EXPECT_GT(PixelsOfColour(chart, engine::ScreenRectOf(*row.Find("ImgColor")),
                                 *engine::Color::FromHex(nature->color), 30),
                  100);
        ExpectTextIn(chart, row, "ImgColor/TextName", tables.GetLanguageStrById(nature->idL_name));
        // The expected text and colour come from the same function the game offers for them, so
        // this checks that the chart shows its result, not where its limits lie. An empty text
        // marks a multiplier with nothing to show, and its row is skipped.
        const Item_NatureTips::Multiplier shown = Item_NatureTips::MultiplierText(starter.listDefNature[id]);
        if (shown.text.empty())
            continue;
        // Red above one, blue below, grey for none, in the row's multiplier text.
        ExpectTextIn(chart, row, "TextNum", shown.text);
        EXPECT_EQ(row.Find("TextNum")->GetComponent<engine::Text>()->GetColor(),
                  *engine::Color::FromHex(shown.color));
        ++marked;
    }
    // Guards the loop above: if each row were skipped, the multiplier checks would never have run
    // and the test would pass without them.
    EXPECT_GT(marked, 0) << "every nature met the starter evenly";
}

// The operator's starting stock gives the role the fragments an exchange costs. (The save cannot be
// edited beside the running server: a logged-in role's records are the server's own.)
class ExchangeWindowTest : public CollectionWindowTest {
protected:
    void AdjustServer(server::ServerOptions& options) const override {
        // Loads a separate copy of the tables to learn the id of the first species' exchange item,
        // which the test later reads from the client's tables as well.
        JsonModule tables(SB_DATA_DIR);
        ASSERT_TRUE(tables.Init());
        const std::filesystem::path stock = m_Folder.Path() / "stock.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path goes into the options.
        std::ofstream(stock) << "{\"items\": [{\"id\": " << tables.listMonsterInfoJson.front().id_exchange
                             << ", \"count\": " << kFragments
                             << "}, {\"id\": " << ClientOtherModule::id_common
                             << ", \"count\": " << kCommonFragments << "}]}";
        options.startingStockFile = stock.string();
    }
};

TEST_F(ExchangeWindowTest, FragmentsLeadFromTheBagToTheExchangeOffers) {
    EnterWorld("guiexchange");
    const MonsterInfoJsonItem& species = JsonModule::Instance()->listMonsterInfoJson.front();
    Open("NodeButtons/BtnGoldShop", "UI_GoldShop");
    // Offers are picked by child index counted from zero, so 7 is the eighth tile. Reordering the
    // shop's offers would make this buy something else, and the wait for the berry would time out.
    ASSERT_TRUE(Press(*m_Screens->Shown("UI_GoldShop/ScrollView/Content")->Child(kBerryOffer)));
    ASSERT_TRUE(m_Screens->Click("UI_GoldShop/NodeInfo/BtnBuy"));
    // The purchase is answered by the server, so the test waits for the berry to reach the role's
    // bag before reading the other counts.
    ASSERT_TRUE(
        PumpUntil([&] { return ItemModule::GetItemInfoById(Role().listItemInfo, kBerry).num > 0; }, kFrame));
    ASSERT_EQ(ItemModule::GetItemInfoById(Role().listItemInfo, species.id_exchange).num, kFragments)
        << "the bag the purchase brings carries the fragments";
    ASSERT_TRUE(m_Screens->Click("UI_GoldShop/BtnClose"));

    Open("NodeButtons/BtnBag", "UI_Bag");
    const auto& bag = Role().listItemInfo;
    // The item's place in the role's list is used as the index of its tile, so the bag screen must
    // lay tiles out in list order. The earlier check of the fragment count makes sure the item is
    // present and the search does not end past the list.
    const size_t patch =
        std::find_if(bag.begin(), bag.end(), [&](const ItemInfo& i) { return i.id == species.id_exchange; }) -
        bag.begin();
    ASSERT_TRUE(Press(*m_Screens->Shown("UI_Bag/ScrollView/Content")->Child(patch)->Find("Item_Item")));
    ASSERT_TRUE(m_Screens->Click("UI_Bag/NodeInfo/BtnUse"));
    // No frames are pumped after the click, so using the item has to open the exchange screen at
    // once.
    ASSERT_NE(m_Screens->Shown("UI_ExchangeMonster"), nullptr);
    engine::Screenshot offers = Shoot("collection_exchange.png");
    engine::Node& list = *m_Screens->Shown("UI_ExchangeMonster/Panel/NodeOffer");
    ASSERT_EQ(list.ChildCount(), 3u);
    for (size_t i = 0; i < list.ChildCount(); ++i) {
        SCOPED_TRACE(i);
        const engine::Node& offer = *list.Child(i);
        // Each offer is the species' icon, drawn from its model, with its sample's level.
        EXPECT_GT(ColoursIn(offers, engine::ScreenRectOf(*offer.Find("Item_Monster/ImgIcon"))), 20u);
        ExpectTextIn(offers, offer, "Item_Monster/TextLevel", "Lv 1");
    }

    // Choosing an offer leads to the patch screen, where the two counts must equal the stock
    // written before login.
    ASSERT_TRUE(Press(*list.Child(0)));
    ASSERT_NE(m_Screens->Shown("UI_EMChoosePatch"), nullptr);
    engine::Screenshot patches = Shoot("collection_exchange_patch.png");
    ExpectText(patches, "UI_EMChoosePatch/Panel/TextPatchNum", std::to_string(kFragments));
    ExpectText(patches, "UI_EMChoosePatch/Panel/TextCommonNum", std::to_string(kCommonFragments));
    ExpectText(patches, "UI_EMChoosePatch/Panel/NodeOffer/Offer0/Text");
}

TEST_F(CollectionWindowTest, TheProfileShowsThePortraitTheNameAndTheTeam) {
    EnterWorld("guiprofile");
    Open("NodeRole/NodeIcon", "UI_User");
    engine::Screenshot shot = Shoot("collection_profile.png");
    // An icon has to show more than 20 tones, which a flat placeholder panel would not reach.
    EXPECT_GT(ColoursIn(shot, RectOf("UI_User/Panel/BtnIcon/ImgIcon")), 20u);
    ExpectText(shot, "UI_User/Panel/TextName", Role().userName);
    ExpectText(shot, "UI_User/Panel/TextLevel");
    ExpectText(shot, "UI_User/Panel/TextExp");
    // The team page: the starter in place 0 with its icon, the other places empty tiles.
    EXPECT_GT(ColoursIn(shot, RectOf("UI_User/Panel/Page0/Item_Monster0/ImgIcon")), 20u);
    ExpectText(shot, "UI_User/Panel/Page0/Item_Monster0/TextLevel", "Lv 5");
    // An empty place is the bare frame: far fewer tones than the starter's tile.
    EXPECT_LT(ColoursIn(shot, RectOf("UI_User/Panel/Page0/Item_Monster1")) * 2,
              ColoursIn(shot, RectOf("UI_User/Panel/Page0/Item_Monster0")));
}

} // namespace
