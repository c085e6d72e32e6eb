#include "app/startup/CollectionGoal.h"

#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "app/ScreenTexts.h"
#include "config/JsonModule.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/Node.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Text.h"
#include "features/ui/RewardAdModule.h"
#include "state/Common.h"
#include "state/ItemModule.h"
#include "state/MonsterModule.h"
#include "state/RoleInfo.h"
#include "state/ui/Item_PanelMonster.h"
#include "world/GameController.h"
#include "world/RoleController.h"
#include "world/WorldMath.h"

#include <algorithm>

namespace {

constexpr int32_t kBerry = 20001;
constexpr int32_t kStarSand = 20111;
constexpr int kBerryOffer = 7;
constexpr int32_t kSuperiorSealCard = 20043;
// A video brings ten diamonds and a re-roll costs forty.
constexpr int32_t kDiamondsPerVideo = 10;
constexpr int kVideosForAReroll = 4;
constexpr int kSuperiorSealCardOffer = 2;
// The desktop video plays for eight seconds; the reply follows.
constexpr double kVideoBound = 30;
// Swapped team tiles slide for 0.2 s.
constexpr double kSlideSeconds = 0.5;

const RoleInfo& Role() {
    return *GameManager::Instance()->roleInfo;
}

const MonsterInfo& Starter() {
    return *Role().listMonsterInfo.front();
}

const MonsterInfo* Owner(int32_t id_monsterSql) {
    return MonsterModule::GetMonsterInfoById(Role().listMonsterInfo, id_monsterSql);
}

int32_t Owned(int32_t id_item) {
    return ItemModule::GetItemInfoById(Role().listItemInfo, id_item).num;
}

bool TipSeen(const AutoplayGoal::Context& context, const std::string& text) {
    const std::string shown = ScreenTexts::Translate(text);
    return std::find(context.newTips.begin(), context.newTips.end(), shown) != context.newTips.end();
}

bool VideoReady() {
    const engine::RewardedAd* video = RewardAdModule::Instance()->rewardedAd();
    return video && video->IsLoaded();
}

std::string LabelAt(const AutoplayScreens& screens, const std::string& path) {
    const engine::Node* node = screens.Shown(path);
    const auto* label = node ? node->GetComponent<engine::Text>() : nullptr;
    return label ? label->GetText() : "?";
}

// The team tiles in their order under the team bar.
std::vector<engine::Node*> TeamTiles(AutoplayScreens& screens) {
    std::vector<engine::Node*> tiles;
    if (engine::Node* team = screens.Shown("UI_Monster/NodeTeam")) {
        for (const auto& child : team->Children())
            tiles.push_back(child.get());
    }
    return tiles;
}

} // namespace

CollectionGoal::CollectionGoal() {
    AddSteps();
}

std::string CollectionGoal::Describe() const {
    return m_Steps.Done() ? "reading back the final state" : m_Steps.Doing();
}

void CollectionGoal::Tick(Context& context) {
    if (m_Steps.Done()) {
        const MonsterInfo& starter = Starter();
        context.succeed("collection: the server's state: gold " + std::to_string(Role().gold) +
                        ", diamonds " + std::to_string(Role().diamond) + ", berries " +
                        std::to_string(Owned(kBerry)) + ", star sand " + std::to_string(Owned(kStarSand)) +
                        ", " + std::to_string(Role().listMonsterInfo.size()) + " monster(s), starter " +
                        starter.LevelToShowString() + " exp " + std::to_string(starter.exp) +
                        " individual values " + Common::MonsterAttributeToString(starter.attr) +
                        ", portrait " + std::to_string(Role().id_icon));
        return;
    }
    m_Steps.Tick(context);
}

bool CollectionGoal::Open(Context& context, const std::string& button, const std::string& key) {
    if (context.screens.Shown("UI_Game")) {
        if (!m_Steps.ClickOrFail(context, "UI_Game/" + button))
            return false;
        context.print("collection: clicked UI_Game/" + button);
    } else {
        PoolManager::Instance()->GetPoolUI(key);
        context.print("collection: opened " + key + " directly, as UI_Game/" + button +
                      " would (no main screen)");
    }
    return context.screens.Shown(key) || m_Steps.Fail(context, key + " did not open");
}

bool CollectionGoal::Catch(Context& context) {
    Context inner{context.screens,
                  context.newTips,
                  context.elapsed,
                  [&context](const std::string& line) { context.print("collection: catch: " + line); },
                  [this, &context](const std::string& line) {
                      context.print("collection: " + line);
                      m_Caught = true;
                  },
                  [this, &context](const std::string& reason) { m_Steps.Fail(context, reason); }};
    m_Catch->Tick(inner);
    if (!m_Caught)
        return false;
    // Its listeners go with it, once its last tick is over.
    m_Catch.reset();
    return true;
}

bool CollectionGoal::WalkBack(Context& context) {
    GameController* world = GameController::Instance();
    if (world && (m_StrayFight || world->curGameState == GameState::Fighting)) {
        if (!m_StrayFight)
            m_StrayFight = std::make_unique<AutoplayFight>("a wild monster met on the way back");
        Context inner{context.screens,
                      context.newTips,
                      context.elapsed,
                      [&context](const std::string& line) { context.print("collection: way back: " + line); },
                      [](const std::string&) {},
                      context.fail};
        m_StrayFight->Tick(inner);
        if (m_StrayFight->Result()) {
            m_StrayFight.reset();
            m_WalkingBack = false;
            m_Steps.Restart(context);
        }
        return false;
    }
    if (!world || !world->roleCtrl() || world->curGameState != GameState::Game || !m_CatchStart)
        return m_Steps.Await(context, [] { return false; });
    constexpr float kNear = 3;
    if (WorldMath::FlatDistance(world->role()->WorldPosition(), *m_CatchStart) <= kNear) {
        context.print("collection: walked back out of the wild monsters' reach");
        return true;
    }
    if (!m_WalkingBack) {
        m_WalkingBack = true;
        world->roleCtrl()->MoveToPos(*m_CatchStart, {});
    }
    return m_Steps.Await(
        context, [] { return false; }, 60);
}

bool CollectionGoal::Select(Context& context, const MonsterInfo* wanted, const std::string& button) {
    engine::Node* panel = context.screens.Shown("UI_Monster/Item_PanelMonster");
    const MonsterInfo* shown = panel ? panel->GetComponent<Item_PanelMonster>()->Monster() : nullptr;
    if (wanted && shown == wanted)
        return true;
    if (!wanted || !context.screens.Click("UI_Monster/" + button) || m_Steps.Seconds(context) > 5)
        m_Steps.Fail(context, "cannot select the monster");
    return false;
}

void CollectionGoal::AddPurchase(const std::string& what, int offer, int32_t id_item) {
    m_Steps.Add("buying " + what + " in the gold shop", [this, offer, id_item](Context& c) {
        engine::Node* offers = c.screens.Shown("UI_GoldShop/ScrollView/Content");
        if (!offers || offers->ChildCount() <= static_cast<size_t>(offer))
            return m_Steps.Fail(c, "the gold shop shows no offer " + std::to_string(offer));
        m_GoldBefore = Role().gold;
        m_OwnedBefore = Owned(id_item);
        engine::test::ClickAt(engine::test::CenterOf(*offers->Child(offer)));
        return m_Steps.ClickOrFail(c, "UI_GoldShop/NodeInfo/BtnBuy");
    });
    m_Steps.Add("waiting for " + what, [this, what, id_item](Context& c) {
        if (!m_Steps.Await(c, [this, id_item] { return Owned(id_item) > m_OwnedBefore; }))
            return false;
        c.print("collection: bought " + what + " in the gold shop for " +
                std::to_string(m_GoldBefore - Role().gold) + " gold");
        return true;
    });
}

void CollectionGoal::AddSteps() {
    m_Steps.Add("opening the gold shop",
                [this](Context& c) { return Open(c, "NodeButtons/BtnGoldShop", "UI_GoldShop"); });
    AddPurchase("a superior seal card", kSuperiorSealCardOffer, kSuperiorSealCard);
    AddPurchase("a berry", kBerryOffer, kBerry);
    m_Steps.Add("closing the gold shop",
                [this](Context& c) { return m_Steps.ClickOrFail(c, "UI_GoldShop/BtnClose"); });
    m_Steps.Add("catching a second monster in a wild battle", [this](Context& c) {
        m_StarterId = Starter().id;
        if (!m_CatchStart && GameController::Instance() && GameController::Instance()->role())
            m_CatchStart = GameController::Instance()->role()->WorldPosition();
        if (!Catch(c))
            return false;
        m_CaughtId = Role().listMonsterInfo.back()->id;
        c.print("collection: the first card thrown was the strongest: superior seal cards left " +
                std::to_string(Owned(kSuperiorSealCard)));
        return true;
    });
    m_Steps.Add("walking back to where the catch began", [this](Context& c) { return WalkBack(c); });
    m_Steps.Add("opening the monster screen", [this](Context& c) {
        m_ExpBefore = Starter().exp;
        m_LevelBefore = Starter().level;
        return Open(c, "NodeButtons/BtnMonster", "UI_Monster");
    });
    m_Steps.Add("using a berry on the starter", [this](Context& c) {
        return m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/Page0/BtnUseItem") &&
               m_Steps.ClickOrFail(c, "UI_MonsterUseItem/Panel/ScrollView/Content/Item_UseItem/BtnUseOne");
    });
    m_Steps.Add("waiting for the starter's experience", [this](Context& c) {
        if (!m_Steps.Await(
                c, [this] { return Starter().exp != m_ExpBefore || Starter().level != m_LevelBefore; }))
            return false;
        c.print("collection: used a berry: the starter went from " + std::to_string(m_ExpBefore) + " to " +
                std::to_string(Starter().exp) + " experience at " + Starter().LevelToShowString());
        return m_Steps.ClickOrFail(c, "UI_MonsterUseItem/Panel/BtnClose");
    });
    m_Steps.Add("taking the only team member out", [this](Context& c) {
        return m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/BtnDown");
    });
    m_Steps.Add("waiting for the team's refusal", [this](Context& c) {
        if (!m_Steps.Await(c, [&c] { return TipSeen(c, "至少派出1只精灵出战"); }))
            return false;
        c.print("collection: team out refused as it must be: 至少派出1只精灵出战 (the starter is the only "
                "team member)");
        return true;
    });
    m_Steps.Add("selecting the caught monster",
                [this](Context& c) { return Select(c, Owner(m_CaughtId), "BtnRight"); });
    m_Steps.Add("putting the caught monster in the team",
                [this](Context& c) { return m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/BtnUp"); });
    m_Steps.Add("waiting for the second team member", [this](Context& c) {
        if (!m_Steps.Await(c, [this] { return Owner(m_CaughtId)->state == MonsterState::Fight; }))
            return false;
        c.print("collection: put the caught monster in the team: " +
                std::to_string(Role().listFightMonsterInfo.size()) + " members, it stands in place " +
                std::to_string(Owner(m_CaughtId)->num_state));
        return true;
    });
    m_Steps.Add("selecting the starter again",
                [this](Context& c) { return Select(c, Owner(m_StarterId), "BtnLeft"); });
    m_Steps.Add("dragging the starter to the next team place", [this](Context& c) {
        std::vector<engine::Node*> tiles = TeamTiles(c.screens);
        if (tiles.size() < 2 || !engine::test::Drag(*tiles[0], engine::test::CenterOf(*tiles[1]) -
                                                                   engine::test::CenterOf(*tiles[0])))
            return m_Steps.Fail(c, "cannot drag the first team tile");
        return true;
    });
    m_Steps.Add("waiting for the team order", [this](Context& c) {
        if (!m_Steps.Await(c, [] { return Starter().num_state == 1; }))
            return false;
        c.print("collection: dragged the starter from team place 0 to 1; the server moved it");
        return true;
    });
    m_Steps.Add("letting the swapped tiles slide home", [this](Context& c) {
        if (m_Steps.Seconds(c) < kSlideSeconds)
            return false;
        std::vector<engine::Node*> tiles = TeamTiles(c.screens);
        // The dragged tile now stands in place 1 and the empty one in place 0.
        return engine::test::Drag(*tiles[0],
                                  engine::test::CenterOf(*tiles[1]) - engine::test::CenterOf(*tiles[0]));
    });
    m_Steps.Add("waiting for the starter back in place 0", [this](Context& c) {
        if (!m_Steps.Await(c, [] { return Starter().num_state == 0; }))
            return false;
        c.print("collection: dragged it back to team place 0");
        return true;
    });
    m_Steps.Add("promoting the starter", [this](Context& c) {
        return m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/NodeTab/Tab1") &&
               m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/Page1/BtnStarUp");
    });
    m_Steps.Add("waiting for the promotion's refusal", [this](Context& c) {
        if (!m_Steps.Await(c, [&c] { return TipSeen(c, "材料不足"); }))
            return false;
        const MonsterStarInfoJsonItem* row =
            JsonModule::Instance()->GetMonsterStarInfoJsonItemByStar(Starter().id_quality);
        c.print("collection: promotion refused: 材料不足 (a " + std::to_string(Starter().id_quality) +
                "-star monster's next star takes the items " + (row ? row->useItem : "?") +
                ", material monsters " + (row ? row->useMonster : "?") + " of its species and " +
                std::to_string(row ? row->useGold : 0) + " gold; the role holds " +
                std::to_string(Owned(kStarSand)) + " star sand and " + std::to_string(Role().gold) +
                " gold)");
        return true;
    });
    m_Steps.Add("decomposing the starter", [this](Context& c) {
        if (!m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/NodeTab/Tab4") ||
            !m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/Page4/BtnDecompose"))
            return false;
        const std::string box = c.screens.TipBox().value_or("");
        if (box != ScreenTexts::Translate("出战中的精灵\n无法分解"))
            return m_Steps.Fail(c, "decomposing the team member showed \"" + box + "\"");
        c.print("collection: decomposition refused: 出战中的精灵 无法分解 (the starter stands in the team)");
        return m_Steps.ClickOrFail(c, "Item_ClickTips/BtnClose");
    });
    m_Steps.Add("selecting the caught monster to take it out",
                [this](Context& c) { return Select(c, Owner(m_CaughtId), "BtnRight"); });
    m_Steps.Add("taking the caught monster out of the team", [this](Context& c) {
        return m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/BtnDown");
    });
    m_Steps.Add("waiting for the caught monster to leave the team", [this](Context& c) {
        if (!m_Steps.Await(c, [this] { return Owner(m_CaughtId)->state != MonsterState::Fight; }))
            return false;
        c.print("collection: took the caught monster out of the team again: " +
                std::to_string(Role().listFightMonsterInfo.size()) + " member");
        return true;
    });
    m_Steps.Add("decomposing the caught monster", [this](Context& c) {
        m_SandBefore = Owned(kStarSand);
        m_GoldBefore = Role().gold;
        return m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/NodeTab/Tab4") &&
               m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/Page4/BtnDecompose") &&
               m_Steps.ClickOrFail(c, "UI_Confirm/BtnSure");
    });
    m_Steps.Add("waiting for the decomposition", [this](Context& c) {
        if (!m_Steps.Await(c, [this, &c] {
                return !Owner(m_CaughtId) && Owned(kStarSand) > m_SandBefore && c.screens.Shown("UI_Reward");
            }))
            return false;
        c.print("collection: decomposed the caught monster for " +
                std::to_string(Owned(kStarSand) - m_SandBefore) + " star sand and " +
                std::to_string(Role().gold - m_GoldBefore) + " gold; the reward notice lists " +
                std::to_string(c.screens.Shown("UI_Reward/Panel/NodeReward")->ChildCount()) + " entries");
        return m_Steps.ClickOrFail(c, "UI_Reward/BtnClose");
    });
    m_Steps.Add("showing the starter after the decomposition",
                [this](Context& c) { return Select(c, Owner(m_StarterId), "BtnLeft"); });
    m_Steps.Add("re-rolling the starter's individual values with a video", [this](Context& c) {
        m_AttrBefore = Common::MonsterAttributeToString(Starter().attr);
        return m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/NodeTab/Tab3") &&
               m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/Page3/BtnRefresh") &&
               m_Steps.ClickOrFail(c, "UI_AdConfirm/Panel/ButtonDiamond");
    });
    m_Steps.Add("waiting for the diamond re-roll's refusal", [this](Context& c) {
        if (!m_Steps.Await(c, [&c] { return TipSeen(c, "钻石不足"); }))
            return false;
        c.print("collection: re-roll with diamonds refused: 钻石不足 (" + std::to_string(Role().diamond) +
                " diamonds; a re-roll costs " + LabelAt(c.screens, "UI_AdConfirm/Panel/ButtonDiamond/Text") +
                ")");
        return m_Steps.ClickOrFail(c, "UI_AdConfirm/Panel/ButtonAd");
    });
    m_Steps.Add("waiting for the video's re-roll", [this](Context& c) {
        if (!m_Steps.Await(
                c, [this] { return Common::MonsterAttributeToString(Starter().attr) != m_AttrBefore; },
                kVideoBound))
            return false;
        c.print("collection: re-rolled after the video: " + m_AttrBefore + " became " +
                Common::MonsterAttributeToString(Starter().attr));
        return true;
    });
    // Each video brings diamonds too; enough of them pay for a re-roll.
    for (int video = 2; video <= kVideosForAReroll; ++video) {
        // The next video loads once the last one closed; a player waits for it.
        m_Steps.Add("watching video " + std::to_string(video) + " for its diamonds", [this](Context& c) {
            if (!m_Steps.Await(
                    c, [] { return VideoReady(); }, kVideoBound))
                return false;
            return m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/Page3/BtnRefresh") &&
                   m_Steps.ClickOrFail(c, "UI_AdConfirm/Panel/ButtonAd");
        });
        m_Steps.Add("waiting for video " + std::to_string(video) + "'s diamonds", [this, video](Context& c) {
            if (!m_Steps.Await(
                    c, [video] { return Role().diamond >= video * kDiamondsPerVideo; }, kVideoBound))
                return false;
            c.print("collection: watched video " + std::to_string(video) + ": " +
                    std::to_string(Role().diamond) + " diamonds");
            return true;
        });
    }
    m_Steps.Add("re-rolling the starter's individual values with diamonds", [this](Context& c) {
        if (c.screens.Shown("UI_AdConfirm"))
            return false;
        m_AttrBefore = Common::MonsterAttributeToString(Starter().attr);
        m_DiamondsBefore = Role().diamond;
        return m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/Page3/BtnRefresh") &&
               m_Steps.ClickOrFail(c, "UI_AdConfirm/Panel/ButtonDiamond");
    });
    m_Steps.Add("waiting for the diamond re-roll", [this](Context& c) {
        if (!m_Steps.Await(c, [this] {
                return Role().diamond < m_DiamondsBefore &&
                       Common::MonsterAttributeToString(Starter().attr) != m_AttrBefore;
            }))
            return false;
        c.print("collection: re-rolled with " + std::to_string(m_DiamondsBefore - Role().diamond) +
                " diamonds: " + m_AttrBefore + " became " + Common::MonsterAttributeToString(Starter().attr));
        return m_Steps.ClickOrFail(c, "UI_Monster/BtnClose");
    });
    m_Steps.Add("opening the profile",
                [this](Context& c) { return Open(c, "NodeRole/NodeIcon", "UI_User"); });
    m_Steps.Add("switching the portrait", [this](Context& c) {
        return m_Steps.ClickOrFail(c, "UI_User/Panel/BtnIcon") &&
               m_Steps.ClickOrFail(c, "UI_SwitchRoleIcon/BtnSwitch");
    });
    m_Steps.Add("waiting for the portrait", [this](Context& c) {
        if (!m_Steps.Await(c, [&c] { return !c.screens.Shown("UI_SwitchRoleIcon"); }))
            return false;
        c.print("collection: switched the portrait to species " + std::to_string(Role().id_icon));
        return m_Steps.ClickOrFail(c, "UI_User/BtnClose");
    });
}
