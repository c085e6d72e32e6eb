#include "ScreenWindowTest.h"
#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTraversal.h"
#include "features/ui/FeatureUiComponents.h"
#include "features/ui/Item_ArenaRank.h"
#include "features/ui/TextCountDown.h"
#include "features/ui/UI_Arena.h"
#include "net/session/ClientArenaModule.h"
#include "state/GameMath.h"
#include "state/ItemModule.h"
#include "state/RoleInfo.h"
#include "state/tiles/Item_UIFightMonster.h"
#include "state/tiles/StateTileComponents.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr int32_t kOwnId = 77;
constexpr int kOwnPlace = 25;
constexpr engine::Color kOwnTint{1, 0.9019608F, 0.6F, 1};

// The arena screen in a real window with the client's font, over a role, an arena record, a bag
// of boxes and a ranking filled here as the server would send them.
class ArenaScreenGuiTest : public ScreenWindowTest {
protected:
    void RegisterComponents() override {
        RegisterStateTileComponents();
        RegisterFeatureUiComponents();
    }
    // The slots' and boxes' pictures are drawn from the built pictures.
    void AddServices(engine::Node&) override {
        engine::TextureLibrary::Instance().SetResourceFolder(std::string(DataDir()) + "/resources");
    }

    void FillState() override {
        game->id_info = kOwnId;
        RoleInfo& role = *game->roleInfo;
        role.userName = "Painter";
        role.level = 7;
        role.id_icon = 21;
        const auto& species = tables.listMonsterInfoJson;
        for (int i = 0; i < 4; ++i) {
            auto monster = std::make_unique<MonsterInfo>();
            monster->Init(&role, i + 1, species[i].id, 5 + i, 1, MonsterRandomAttrType::Wild, 0);
            monster->id = i + 1; // as the server numbers owned monsters
            role.listMonsterInfo.push_back(std::move(monster));
        }
        // Unlocking, locked and unlocked boxes.
        ItemModule::SetListItemInfo(role.listItemInfo, "20061_1_1,2|20062_1_0,1|20063_1_2,3");
        ArenaData arena;
        arena.id = 1;
        arena.id_info = kOwnId;
        arena.score = 830;
        arena.score_max = 1210;
        arena.listMonster = "1_0|3_2";
        arena.boxCount = 4;
        unlockEnd = GameMath::GetNowTime() + 25 * 60;
        arena.unlockBoxInfo = std::to_string(unlockEnd);
        game->UpdateArenaInfo(arena);
        std::vector<std::string> rows;
        for (int place = 0; place < 40; ++place)
            rows.push_back(std::to_string(1000 + place) + "_9_27_Rival" + std::to_string(place) + "_" +
                           std::to_string(2000 - place * 10));
        ClientArenaModule::Instance().UpdateRankInfo(rows, kOwnPlace);
    }

    // Distinct colours in the rectangle: a drawn picture has many, a flat slot few.
    static size_t Colours(const engine::Screenshot& shot, engine::Rect rect) {
        std::set<uint32_t> seen;
        const int top = shot.Height() - static_cast<int>(rect.y + rect.height);
        for (int y = std::max(0, top); y < std::min(shot.Height(), top + static_cast<int>(rect.height)); ++y)
            for (int x = std::max(0, static_cast<int>(rect.x));
                 x < std::min(shot.Width(), static_cast<int>(rect.x + rect.width)); ++x) {
                engine::Rgba p = shot.At(x, y);
                seen.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
            }
        return seen.size();
    }

    int64_t unlockEnd = 0;
};

TEST_F(ArenaScreenGuiTest, ShowsTheTeamSlotsGradeRankingWithTheOwnRowAndTheBoxes) {
    ASSERT_NE(pool->ShowUI<UI_Arena>("UI_Arena"), nullptr);
    EventCenter::BroadCast(EventListenerType::UpdateArenaRank);
    engine::Node& screen = *canvas->FindChild("UI_Arena");
    engine::Screenshot shot = Shoot("arena.png");

    // The team: members at slots 0 and 2 with their pictures and hit points, the others empty.
    std::vector<const engine::Node*> slots(UI_Arena::kTeamSlots);
    for (const auto& child : screen.Find("NodeFightMonster/NodeItem")->Children())
        slots.at(child->GetComponent<Item_UIFightMonster>()->place) = child.get();
    for (int slot : {0, 2}) {
        SCOPED_TRACE(slot);
        ExpectRendered(shot, *slots[slot]->Find("TextHp"));
        EXPECT_GT(Colours(shot, engine::ScreenRectOf(*slots[slot]->Find("Item_Monster/ImgIcon"))), 40u);
    }
    EXPECT_LT(Colours(shot, engine::ScreenRectOf(*slots[1]->Find("Item_Monster/ImgIcon"))) * 2,
              Colours(shot, engine::ScreenRectOf(*slots[0]->Find("Item_Monster/ImgIcon"))))
        << "an empty slot shows its frame only";

    // Grade 2 of the score 830, with its picture, and both scores.
    engine::Node& info = *screen.Find("NodeInfo");
    ExpectRendered(shot, *info.Find("NodeArenaGrade/TextGrade"));
    EXPECT_GT(Colours(shot, engine::ScreenRectOf(*info.Find("NodeArenaGrade/ImageGrade"))), 20u);
    EXPECT_EQ(info.Find("TextScore")->GetComponent<engine::Text>()->GetText(), "830");
    ExpectRendered(shot, *info.Find("TextScore"));
    ExpectRendered(shot, *info.Find("TextScoreMax"));

    // The ranking's first rows, and the own row (place 26, out of view) pinned at the bottom in its tint.
    const engine::Node& first = *info.Find("ScrollViewRank/Viewport/Content")->Children().front();
    ExpectRendered(shot, *first.Find("TextName"));
    ExpectRendered(shot, *first.Find("TextScore"));
    const engine::Node* own = nullptr;
    for (const auto& child : info.Children())
        if (child->GetComponent<Item_ArenaRank>())
            own = child.get();
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(own->IsActiveInHierarchy());
    EXPECT_EQ(own->Find("TextNum")->GetComponent<engine::Text>()->GetText(), "26");
    ExpectRendered(shot, *own->Find("TextName"));
    const engine::Rect ownRect = engine::ScreenRectOf(*own);
    const engine::Rect list = engine::ScreenRectOf(*info.Find("ScrollViewRank"));
    EXPECT_LT(ownRect.Center().y, list.Center().y) << "pinned at the bottom";
    EXPECT_GT(PixelsOfColour(shot, ownRect, kOwnTint),
              static_cast<int>(ownRect.width * ownRect.height * 0.3F));

    // The boxes: unlocking with its countdown, locked with its time, unlocked with its grade.
    const auto& boxes = screen.Find("ScrollViewBox/Viewport/Content")->Children();
    ASSERT_GE(boxes.size(), 3u);
    const engine::Node& countdown = *boxes[0]->Find("Node/NodeUnlocking/TextUnlockingTime");
    ASSERT_TRUE(countdown.IsActiveInHierarchy());
    const std::string left = countdown.GetComponent<engine::Text>()->GetText();
    EXPECT_TRUE(left == "25分钟00秒" || left == "24分钟59秒") << left;
    ExpectRendered(shot, countdown);
    ExpectRendered(shot, *boxes[1]->Find("Node/NodeLock/TextUnlockTime"));
    ExpectRendered(shot, *boxes[2]->Find("Node/NodeUnlock/TextGrade"));
    for (int box = 0; box < 3; ++box)
        EXPECT_GT(Colours(shot, engine::ScreenRectOf(*boxes[box]->Find("Node/ImageIcon"))), 20u) << box;
}

} // namespace
