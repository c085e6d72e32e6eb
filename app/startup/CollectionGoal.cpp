/*
 * Plays a fixed script through the client's screens: shopping, catching, team changes, promotion,
 * decomposition, re-rolls, a fragment exchange and a new portrait. The constructor queues the
 * steps and Tick runs them, a step returning false until it is done. Many come in pairs: one notes
 * the state in a member and clicks, the next waits until the role's data has changed and prints
 * the difference. Later steps use what earlier ones bought, caught, selected or opened, so they
 * cannot be reordered freely.
 */
#include "app/startup/CollectionGoal.h"

#include "app/GameManager.h"
#include "app/ScreenTexts.h"
#include "config/JsonModule.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/Node.h"
#include "engine/ui/TestDriver.h"
#include "features/ui/RewardAdModule.h"
#include "state/Common.h"
#include "state/ItemModule.h"
#include "state/MonsterModule.h"
#include "state/RoleInfo.h"
#include "state/ui/Item_PanelMonster.h"
#include "state/ui/UI_ChooseMonster.h"
#include "world/GameController.h"

#include <algorithm>

namespace {

constexpr int32_t kBerry = 20001;
constexpr int32_t kStarSand = 20111;
// Zero-based place in the shop's list. AddPurchase clicks the child at this index, so the number
// has to follow the order in which the shop lists its offers.
constexpr int kBerryOffer = 7;
constexpr int32_t kSuperiorSealCard = 20043;
// A video brings ten diamonds and a re-roll costs forty.
constexpr int32_t kDiamondsPerVideo = 10;
// 4 videos of 10 diamonds make 40, so the fourth one just reaches the price.
constexpr int kVideosForAReroll = 4;
constexpr int kSuperiorSealCardOffer = 2;
// The desktop video plays for eight seconds; the reply follows.
constexpr double kVideoBound = 30;
// Swapped team tiles slide for 0.2 s.
constexpr double kSlideSeconds = 0.5;

// Fetched anew on a call, so a step sees the data as it stands in that tick. The pointers are not
// checked: a role must be loaded before the goal ticks.
const RoleInfo& Role() {
    return *GameManager::Instance()->roleInfo;
}

// Takes the first monster in the role's list for the starter. That holds as long as the list is
// not empty, new monsters join at the back and the starter is not given away; the steps below rely
// on all three.
const MonsterInfo& Starter() {
    return *Role().listMonsterInfo.front();
}

// Null once the role no longer has the monster. The promotion and the decomposition wait for
// exactly that to know that a monster was used up.
const MonsterInfo* Owner(int32_t id_monsterSql) {
    return MonsterModule::GetMonsterInfoById(Role().listMonsterInfo, id_monsterSql);
}

int32_t Owned(int32_t id_item) {
    return ItemModule::GetItemInfoById(Role().listItemInfo, id_item).num;
}

// A missing ad object counts as not ready, so a step that waits for a video simply goes on
// waiting.
bool VideoReady() {
    const engine::RewardedAd* video = RewardAdModule::Instance()->rewardedAd();
    return video && video->IsLoaded();
}

const std::string kPanel = "UI_Monster/Item_PanelMonster/";

// The six stats of the promotion page: the current values ("TextNum") or the previewed ones
// ("TextNext").
std::vector<std::string> PageStats(const AutoplayScreens& screens, const std::string& column) {
    // The fixed order of the six labels lets two results be compared as whole vectors. The texts
    // are compared, not numbers, so both columns must format a value alike.
    std::vector<std::string> stats;
    for (int i = 0; i < 6; ++i)
        stats.push_back(screens.Label(kPanel + "Page1/NodeStat/Stat" + std::to_string(i) + "/" + column));
    return stats;
}

std::string Joined(const std::vector<std::string>& values) {
    std::string text;
    for (const std::string& value : values)
        text += (text.empty() ? "" : "/") + value;
    return text;
}

// The team tiles in their order under the team bar.
std::vector<engine::Node*> TeamTiles(AutoplayScreens& screens) {
    // Stays empty while the team bar is not shown, so callers must check the size before they
    // index it.
    std::vector<engine::Node*> tiles;
    if (engine::Node* team = screens.Shown("UI_Monster/NodeTeam")) {
        for (const auto& child : team->Children())
            tiles.push_back(child.get());
    }
    return tiles;
}

} // namespace

CollectionGoal::CollectionGoal() {
    // The queued steps hold this, so the goal must stay at its address for as long as they can
    // run.
    AddSteps();
}

std::string CollectionGoal::Describe() const {
    return m_Steps.Done() ? "reading back the final state" : m_Steps.Doing();
}

void CollectionGoal::Tick(Context& context) {
    // The closing line is read from the role as it is now and not from the noted members, so it
    // shows what the steps added up to.
    if (m_Steps.Done()) {
        const MonsterInfo& starter = Starter();
        context.succeed(
            "collection: the server's state: gold " + std::to_string(Role().gold) + ", diamonds " +
            std::to_string(Role().diamond) + ", berries " + std::to_string(Owned(kBerry)) + ", star sand " +
            std::to_string(Owned(kStarSand)) + ", " + std::to_string(Role().listMonsterInfo.size()) +
            " monster(s), starter " + std::to_string(starter.id_quality) + " stars " +
            starter.LevelToShowString() + " exp " + std::to_string(starter.exp) + " individual values " +
            Common::MonsterAttributeToString(starter.attr) + ", portrait " + std::to_string(Role().id_icon));
        return;
    }
    m_Steps.Tick(context);
}

// Runs the nested catch goal, one tick per call. Its success sets m_Caught instead of ending this
// goal, while its failure fails the current step. Returns true in the tick in which the catch
// succeeds.
bool CollectionGoal::Catch(Context& context) {
    Context inner = context.Inner(
        "collection: catch: ",
        [this, &context](const std::string& line) {
            context.print("collection: " + line);
            m_Caught = true;
        },
        [this, &context](const std::string& reason) { m_Steps.Fail(context, reason); });
    // m_Catch must still exist here. It is released below in the tick that returns true, and the
    // calling step ends with that tick, so the pointer is not used again.
    m_Catch->Tick(inner);
    if (!m_Caught)
        return false;
    // Its listeners go with it, once its last tick is over.
    m_Catch.reset();
    return true;
}

// Turns the monster panel with one arrow click per tick until it shows the wanted monster, and
// returns true without a click if it already does. Monsters are compared by address, so wanted has
// to point into the role's current list.
bool CollectionGoal::Select(Context& context, const MonsterInfo* wanted, const std::string& button) {
    engine::Node* panel = context.screens.Shown("UI_Monster/Item_PanelMonster");
    const MonsterInfo* shown = panel ? panel->GetComponent<Item_PanelMonster>()->Monster() : nullptr;
    if (wanted && shown == wanted)
        return true;
    // The order of the tests matters: a null monster fails before a click is made. A click that
    // finds no button, or more than five seconds of turning, fails the step too.
    if (!wanted || !context.screens.Click("UI_Monster/" + button) || m_Steps.Seconds(context) > 5)
        m_Steps.Fail(context, "cannot select the monster");
    return false;
}

// Queues two steps, one that picks the offer and buys, and one that waits for the item to arrive.
// Both copy the arguments, because they run after this call has returned.
void CollectionGoal::AddPurchase(const std::string& what, int offer, int32_t id_item) {
    m_Steps.Add("buying " + what + " in the gold shop", [this, offer, id_item](Context& c) {
        engine::Node* offers = c.screens.Shown("UI_GoldShop/ScrollView/Content");
        // The index starts at 0, so offer 7 needs at least eight children.
        if (!offers || offers->ChildCount() <= static_cast<size_t>(offer))
            return m_Steps.Fail(c, "the gold shop shows no offer " + std::to_string(offer));
        // Gold and item count are noted before the click, so that the reply cannot slip in ahead
        // of them.
        m_GoldBefore = Role().gold;
        m_OwnedBefore = Owned(id_item);
        engine::test::ClickAt(engine::test::CenterOf(*offers->Child(offer)));
        return m_Steps.ClickOrFail(c, "UI_GoldShop/NodeInfo/BtnBuy");
    });
    m_Steps.Add("waiting for " + what, [this, what, id_item](Context& c) {
        // Waits for growth and not for an exact count, so an offer that brings several pieces
        // passes as well. The price printed below is the gold before less the gold now: 900 and
        // then 700 prints 200.
        if (!m_Steps.Await(c, [this, id_item] { return Owned(id_item) > m_OwnedBefore; }))
            return false;
        c.print("collection: bought " + what + " in the gold shop for " +
                std::to_string(m_GoldBefore - Role().gold) + " gold");
        return true;
    });
}

// Queues the promotion of the starter, which the monster panel must be showing. It is first tried
// with an empty material slot to see the refusal, then with a material monster. The stats
// previewed at the start must be the ones shown at the end.
void CollectionGoal::AddPromotion() {
    m_Steps.Add("opening the promotion page", [this](Context& c) {
        if (!m_Steps.ClickOrFail(c, kPanel + "NodeTab/Tab1"))
            return false;
        m_StarsBefore = Starter().id_quality;
        // Read before the promotion and kept across the following steps, since the column shows
        // the next star's preview once the starter is promoted.
        m_PreviewStats = PageStats(c.screens, "TextNext");
        // The row serves the printed line alone; when there is none for this star count, a
        // question mark is printed and the step goes on.
        const MonsterStarInfoJsonItem* row =
            JsonModule::Instance()->GetMonsterStarInfoJsonItemByStar(Starter().id_quality);
        c.print("collection: the promotion page shows " + c.screens.Label(kPanel + "Page1/TextStar") +
                " -> " + c.screens.Label(kPanel + "Page1/TextStarNext") + " stars, level cap " +
                c.screens.Label(kPanel + "Page1/TextLevelMax") + " -> " +
                c.screens.Label(kPanel + "Page1/TextLevelMaxNext") + ", stats " +
                Joined(PageStats(c.screens, "TextNum")) + " -> " + Joined(m_PreviewStats) + "; it takes " +
                (row ? row->useItem : "?") + ", material monsters " + (row ? row->useMonster : "?") +
                " and " + c.screens.Label(kPanel + "Page1/TextGold") + " gold");
        // The material slot is still empty here, so this click is meant to be refused; the next
        // step waits for that notice.
        return m_Steps.ClickOrFail(c, kPanel + "Page1/BtnStarUp");
    });
    m_Steps.Add("waiting for the refusal of a promotion without its material monster", [this](Context& c) {
        if (!m_Steps.Await(c, [&c] { return AutoplaySteps::TipShown(c, "材料不足"); }))
            return false;
        c.print("collection: promotion refused while the material slot is empty: 材料不足 (the role holds " +
                std::to_string(Owned(kStarSand)) + " star sand and " + std::to_string(Role().gold) +
                " gold)");
        return true;
    });
    m_Steps.Add("choosing the material monster", [this](Context& c) {
        if (!m_Steps.ClickOrFail(c, kPanel + "Page1/NodeUseMonster/Item_StarUseMonster"))
            return false;
        engine::Node* screen = c.screens.Shown("UI_ChooseMonster");
        engine::Node* tiles = c.screens.Shown("UI_ChooseMonster/Panel/ScrollView/Content");
        auto* chooser = screen ? screen->GetComponent<UI_ChooseMonster>() : nullptr;
        if (!chooser || !tiles || chooser->listMonsterId.empty())
            return m_Steps.Fail(c, "the material slot opened no chooser with a candidate (a new role has no "
                                   "material monster without the server's --starting-stock)");
        // The list may hold inactive tiles, so the first active one is clicked instead of the
        // first child.
        auto first =
            std::ranges::find_if(tiles->Children(), [](const auto& tile) { return tile->IsActiveSelf(); });
        if (first != tiles->Children().end())
            engine::test::ClickAt(engine::test::CenterOf(**first));
        // The choice is read in the same tick as the click and must be complete: as many monsters
        // chosen as num_finish asks for, and at least one.
        if (chooser->listCurChooseId.empty() ||
            chooser->listCurChooseId.size() != static_cast<size_t>(chooser->num_finish))
            return m_Steps.Fail(c, "the chooser took " + std::to_string(chooser->listCurChooseId.size()) +
                                       " of " + std::to_string(chooser->num_finish) + " monsters");
        // Kept as an id and not as a pointer, because the promotion uses the monster up and the
        // later check looks for its absence.
        m_MaterialId = chooser->listCurChooseId.front();
        const MonsterInfo* material = Owner(m_MaterialId);
        c.print("collection: chose the material on UI_ChooseMonster (" +
                std::to_string(chooser->listMonsterId.size()) + " candidate(s)): a " +
                std::to_string(material ? material->id_quality : 0) + "-star " +
                (material ? material->LevelToShowString() : "?") + ", " +
                c.screens.Label("UI_ChooseMonster/Panel/TextNum"));
        return m_Steps.ClickOrFail(c, "UI_ChooseMonster/Panel/BtnOk");
    });
    m_Steps.Add("promoting the starter", [this](Context& c) {
        c.print("collection: the material slot shows " +
                c.screens.Label(kPanel + "Page1/NodeUseMonster/Item_StarUseMonster/TextNum"));
        // Noted right before the click that pays, so the differences printed later are the cost of
        // the promotion and nothing else.
        m_SandBefore = Owned(kStarSand);
        m_GoldBefore = Role().gold;
        return m_Steps.ClickOrFail(c, kPanel + "Page1/BtnStarUp");
    });
    m_Steps.Add("waiting for the promotion", [this](Context& c) {
        const std::string promoted = std::to_string(m_StarsBefore + 1);
        // Waits for the data and for the page. The star, the lost material, the sand and the gold
        // show that the promotion went through; the label shows that the page was redrawn, without
        // which the stats read below could be the old ones. From 3 stars, the label has to read
        // "4".
        if (!m_Steps.Await(c, [this, &c, &promoted] {
                return Starter().id_quality == m_StarsBefore + 1 && !Owner(m_MaterialId) &&
                       Owned(kStarSand) < m_SandBefore && Role().gold < m_GoldBefore &&
                       c.screens.Label(kPanel + "Page1/TextStar") == promoted;
            }))
            return false;
        const std::vector<std::string> stats = PageStats(c.screens, "TextNum");
        if (stats != m_PreviewStats)
            return m_Steps.Fail(c, "the promoted starter's stats " + Joined(stats) +
                                       " are not the preview's " + Joined(m_PreviewStats));
        c.print("collection: promoted the starter from " + std::to_string(m_StarsBefore) + " to " +
                std::to_string(Starter().id_quality) + " stars for the material monster, " +
                std::to_string(m_SandBefore - Owned(kStarSand)) + " star sand and " +
                std::to_string(m_GoldBefore - Role().gold) + " gold; its stats are the preview's " +
                Joined(stats));
        return true;
    });
}

// Queues the exchange of fragments for a monster, starting from the bag button of the main screen,
// so the monster screen must be closed before. Using the fragments in the bag leads to the offers,
// and a confirmed offer leads to the new monster.
void CollectionGoal::AddExchange() {
    m_Steps.Add("opening the bag",
                [this](Context& c) { return m_Steps.Open(c, "NodeButtons/BtnBag", "UI_Bag"); });
    m_Steps.Add("choosing the fragments in the bag", [this](Context& c) {
        // The script uses the first species of the table, and the item named by its id_exchange is
        // what it looks for in the bag.
        const MonsterInfoJsonItem& offered = JsonModule::Instance()->listMonsterInfoJson.front();
        const auto& bag = Role().listItemInfo;
        const auto fragments = std::ranges::find(bag, offered.id_exchange, &ItemInfo::id);
        engine::Node* slots = c.screens.Shown("UI_Bag/ScrollView/Content");
        // The tile is found by position: the item at index 5 of the role's list is taken to sit in
        // child 5. Without fragments the index is one past the last item, which the test for the
        // end of the bag catches below even if a tile exists there.
        const auto slot = static_cast<size_t>(fragments - bag.begin());
        engine::Node* tile =
            slots && slots->ChildCount() > slot ? slots->Child(slot)->Find("Item_Item") : nullptr;
        if (fragments == bag.end() || !tile)
            return m_Steps.Fail(c, "the bag holds no fragments of species " + std::to_string(offered.id) +
                                       " (a new role has none without the server's --starting-stock)");
        engine::test::ClickAt(engine::test::CenterOf(*tile));
        c.print("collection: chose " + c.screens.Label("UI_Bag/NodeInfo/TextName") +
                " in the bag: " + c.screens.Label("UI_Bag/NodeInfo/TextNum"));
        return m_Steps.ClickOrFail(c, "UI_Bag/NodeInfo/BtnUse");
    });
    m_Steps.Add("choosing the first exchange offer", [this](Context& c) {
        engine::Node* offers = c.screens.Shown("UI_ExchangeMonster/Panel/NodeOffer");
        if (!offers || offers->ChildCount() == 0)
            return m_Steps.Fail(c, "UI_ExchangeMonster shows no offer");
        engine::test::ClickAt(engine::test::CenterOf(*offers->Child(0)));
        if (!c.screens.Shown("UI_EMChoosePatch"))
            return m_Steps.Fail(c, "the offer opened no UI_EMChoosePatch");
        const std::string patch = "UI_EMChoosePatch/Panel/";
        c.print("collection: UI_EMChoosePatch: " + c.screens.Label(patch + "TextPatchNum") + " " +
                c.screens.Label(patch + "TextPatchName") + " and " +
                c.screens.Label(patch + "TextCommonNum") + " " + c.screens.Label(patch + "TextCommonName") +
                "; the offers take " + c.screens.Label(patch + "NodeOffer/Offer0/Text") + ", " +
                c.screens.Label(patch + "NodeOffer/Offer1/Text") + ", " +
                c.screens.Label(patch + "NodeOffer/Offer2/Text"));
        // Here the member holds the number of monsters, not an item count as in AddPurchase.
        m_OwnedBefore = static_cast<int32_t>(Role().listMonsterInfo.size());
        if (!m_Steps.ClickOrFail(c, patch + "NodeOffer/Offer0"))
            return false;
        c.print("collection: the exchange asks: " + c.screens.Label("UI_Confirm/TextContent"));
        return m_Steps.ClickOrFail(c, "UI_Confirm/BtnSure");
    });
    m_Steps.Add("waiting for the new monster", [this](Context& c) {
        // Both signs are needed: the longer list makes back() the new monster, and the open screen
        // provides the labels printed below.
        if (!m_Steps.Await(c, [this, &c] {
                return c.screens.Shown("UI_MonsterNewInfo") &&
                       static_cast<int32_t>(Role().listMonsterInfo.size()) > m_OwnedBefore;
            }))
            return false;
        const MonsterInfo& made = *Role().listMonsterInfo.back();
        c.print("collection: exchanged the fragments: UI_MonsterNewInfo shows " +
                c.screens.Label("UI_MonsterNewInfo/Item_PanelMonster/TextName") + " " +
                c.screens.Label("UI_MonsterNewInfo/Item_PanelMonster/TextLevel") + ", species " +
                std::to_string(made.id_monster) + " with " + std::to_string(made.id_quality) +
                " stars; fragments left " + c.screens.Label("UI_EMChoosePatch/Panel/TextPatchNum") + " and " +
                c.screens.Label("UI_EMChoosePatch/Panel/TextCommonNum"));
        // Closed from the top screen down, the reverse of the order in which they opened. The
        // chain stops at the first click that fails.
        return m_Steps.ClickOrFail(c, "UI_MonsterNewInfo/BtnClose") &&
               m_Steps.ClickOrFail(c, "UI_EMChoosePatch/Panel/BtnClose") &&
               m_Steps.ClickOrFail(c, "UI_ExchangeMonster/Panel/BtnClose");
    });
}

// Queues the whole script. The shop comes first because the catch throws the card and the starter
// eats the berry. The caught monster is needed for the team steps and is decomposed after them.
// The videos come before the re-roll that their diamonds pay for, and the exchange follows once
// the monster screen is closed.
void CollectionGoal::AddSteps() {
    m_Steps.Add("opening the gold shop",
                [this](Context& c) { return m_Steps.Open(c, "NodeButtons/BtnGoldShop", "UI_GoldShop"); });
    AddPurchase("a superior seal card", kSuperiorSealCardOffer, kSuperiorSealCard);
    AddPurchase("a berry", kBerryOffer, kBerry);
    m_Steps.Add("closing the gold shop",
                [this](Context& c) { return m_Steps.ClickOrFail(c, "UI_GoldShop/BtnClose"); });
    m_Steps.Add("catching a second monster in a wild battle", [this](Context& c) {
        // Taken before the catch, so the starter can be found again by id when the panel has moved
        // on to another monster.
        m_StarterId = Starter().id;
        // Noted once, in the first tick that finds a role in the world. Later ticks must not
        // replace it, because the catch may move the role and the next step walks back to this
        // spot.
        if (!m_CatchStart && GameController::Instance() && GameController::Instance()->role())
            m_CatchStart = GameController::Instance()->role()->WorldPosition();
        if (!Catch(c))
            return false;
        // A caught monster joins at the back of the list, so the last entry is the new one. The id
        // outlives changes to the list.
        m_CaughtId = Role().listMonsterInfo.back()->id;
        c.print("collection: the first card thrown was the strongest: superior seal cards left " +
                std::to_string(Owned(kSuperiorSealCard)));
        return true;
    });
    m_Steps.Add("walking back to where the catch began", [this](Context& c) {
        // Without a noted start there is nowhere to walk. A condition that cannot hold keeps the
        // step from passing and leaves it to Await's time bound.
        if (!m_CatchStart)
            return m_Steps.Await(c, [] { return false; });
        if (!m_WalkBack.Walk(c, *m_CatchStart))
            return false;
        c.print("collection: walked back out of the wild monsters' reach");
        return true;
    });
    m_Steps.Add("opening the monster screen", [this](Context& c) {
        // Noted before the berry is used; the step after that one compares against both values.
        m_ExpBefore = Starter().exp;
        m_LevelBefore = Starter().level;
        return m_Steps.Open(c, "NodeButtons/BtnMonster", "UI_Monster");
    });
    m_Steps.Add("using a berry on the starter", [this](Context& c) {
        // Two clicks in one tick: the second button is on the screen that the first click opens.
        return m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/Page0/BtnUseItem") &&
               m_Steps.ClickOrFail(c, "UI_MonsterUseItem/Panel/ScrollView/Content/Item_UseItem/BtnUseOne");
    });
    m_Steps.Add("waiting for the starter's experience", [this](Context& c) {
        // Either change counts, so a level gained is noticed even if the experience happens to end
        // on the same number.
        if (!m_Steps.Await(
                c, [this] { return Starter().exp != m_ExpBefore || Starter().level != m_LevelBefore; }))
            return false;
        c.print("collection: used a berry: the starter went from " + std::to_string(m_ExpBefore) + " to " +
                std::to_string(Starter().exp) + " experience at " + Starter().LevelToShowString());
        return m_Steps.ClickOrFail(c, "UI_MonsterUseItem/Panel/BtnClose");
    });
    m_Steps.Add("taking the only team member out", [this](Context& c) {
        // Relies on the starter being alone in the team. The caught monster joins a few steps
        // later; were it in already, the starter would leave and the awaited refusal would not
        // come.
        return m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/BtnDown");
    });
    m_Steps.Add("waiting for the team's refusal", [this](Context& c) {
        if (!m_Steps.Await(c, [&c] { return AutoplaySteps::TipShown(c, "至少派出1只精灵出战"); }))
            return false;
        c.print("collection: team out refused as it must be: 至少派出1只精灵出战 (the starter is the only "
                "team member)");
        return true;
    });
    // The monster is looked up by id again in each tick, because Select compares addresses and a
    // pointer kept from before might be out of date.
    m_Steps.Add("selecting the caught monster",
                [this](Context& c) { return Select(c, Owner(m_CaughtId), "BtnRight"); });
    m_Steps.Add("putting the caught monster in the team",
                [this](Context& c) { return m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/BtnUp"); });
    m_Steps.Add("waiting for the second team member", [this](Context& c) {
        // Owner is not checked for null here: the caught monster has to be in the role's list
        // still, and the step before last has just selected it.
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
        // Drag takes a distance and not a target, hence the difference of the two centres. Two
        // tiles are required before either is indexed.
        if (tiles.size() < 2 || !engine::test::Drag(*tiles[0], engine::test::CenterOf(*tiles[1]) -
                                                                   engine::test::CenterOf(*tiles[0])))
            return m_Steps.Fail(c, "cannot drag the first team tile");
        return true;
    });
    m_Steps.Add("waiting for the team order", [this](Context& c) {
        // num_state is the place within the team, counted from 0. It is read from the role's data
        // and not from the tile on the screen, so a tile that merely moved does not pass.
        if (!m_Steps.Await(c, [] { return Starter().num_state == 1; }))
            return false;
        c.print("collection: dragged the starter from team place 0 to 1; the server moved it");
        return true;
    });
    m_Steps.Add("letting the swapped tiles slide home", [this](Context& c) {
        // The drag below is measured between the tiles' present centres, so it has to wait until
        // they have stopped sliding; taken halfway, the distance would be too short.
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
    // The panel shows the starter since it was selected before the drags, and it is back in place
    // 0.
    AddPromotion();
    m_Steps.Add("decomposing the starter", [this](Context& c) {
        if (!m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/NodeTab/Tab4") ||
            !m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/Page4/BtnDecompose"))
            return false;
        // Without a box the text is empty, which fails the comparison below and shows up in the
        // message as empty quotes.
        const std::string box = c.screens.TipBox().value_or("");
        // The expected words go through the same translation as the screens, so the check does not
        // depend on the client's language.
        if (box != ScreenTexts::Translate("出战中的精灵\n无法分解"))
            return m_Steps.Fail(c, "decomposing the team member showed \"" + box + "\"");
        c.print("collection: decomposition refused: 出战中的精灵 无法分解 (the starter stands in the team)");
        return m_Steps.ClickOrFail(c, "Item_ClickTips/BtnClose");
    });
    // The refusal just seen holds for team members, so the caught monster must leave the team
    // before it can be decomposed.
    m_Steps.Add("selecting the caught monster to take it out",
                [this](Context& c) { return Select(c, Owner(m_CaughtId), "BtnRight"); });
    m_Steps.Add("taking the caught monster out of the team", [this](Context& c) {
        return m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/BtnDown");
    });
    m_Steps.Add("waiting for the caught monster to leave the team", [this](Context& c) {
        // Waits for the state to change while the monster still exists; Owner must not be null
        // until the decomposition.
        if (!m_Steps.Await(c, [this] { return Owner(m_CaughtId)->state != MonsterState::Fight; }))
            return false;
        c.print("collection: took the caught monster out of the team again: " +
                std::to_string(Role().listFightMonsterInfo.size()) + " member");
        return true;
    });
    m_Steps.Add("decomposing the caught monster", [this](Context& c) {
        // The promotion has spent sand and gold since these members were last set, so both are
        // noted anew to measure the gain.
        m_SandBefore = Owned(kStarSand);
        m_GoldBefore = Role().gold;
        return m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/NodeTab/Tab4") &&
               m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/Page4/BtnDecompose") &&
               m_Steps.ClickOrFail(c, "UI_Confirm/BtnSure");
    });
    m_Steps.Add("waiting for the decomposition", [this](Context& c) {
        // The notice is awaited along with the data because the printed line reads its entries,
        // and the step then closes it.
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
    // The monster the panel was showing is gone, and the re-roll that follows must reach the
    // starter.
    m_Steps.Add("showing the starter after the decomposition",
                [this](Context& c) { return Select(c, Owner(m_StarterId), "BtnLeft"); });
    m_Steps.Add("re-rolling the starter's individual values with a video", [this](Context& c) {
        // Noted before the refused try with diamonds and still valid after it, so the wait for the
        // video's re-roll compares against it too.
        m_AttrBefore = Common::MonsterAttributeToString(Starter().attr);
        return m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/NodeTab/Tab3") &&
               m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/Page3/BtnRefresh") &&
               m_Steps.ClickOrFail(c, "UI_AdConfirm/Panel/ButtonDiamond");
    });
    m_Steps.Add("waiting for the diamond re-roll's refusal", [this](Context& c) {
        if (!m_Steps.Await(c, [&c] { return AutoplaySteps::TipShown(c, "钻石不足"); }))
            return false;
        c.print("collection: re-roll with diamonds refused: 钻石不足 (" + std::to_string(Role().diamond) +
                " diamonds; a re-roll costs " + c.screens.Label("UI_AdConfirm/Panel/ButtonDiamond/Text") +
                ")");
        // The confirm box is still open after the refusal, so the video button is pressed in it
        // directly.
        return m_Steps.ClickOrFail(c, "UI_AdConfirm/Panel/ButtonAd");
    });
    m_Steps.Add("waiting for the video's re-roll", [this](Context& c) {
        // Uses the longer bound, because the video has to play to its end before the reply can
        // change the values.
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
            // Counted from a role that began with no diamonds and includes the first video: video
            // 2 waits for 20, video 3 for 30 and video 4 for 40.
            if (!m_Steps.Await(
                    c, [video] { return Role().diamond >= video * kDiamondsPerVideo; }, kVideoBound))
                return false;
            c.print("collection: watched video " + std::to_string(video) + ": " +
                    std::to_string(Role().diamond) + " diamonds");
            return true;
        });
    }
    m_Steps.Add("re-rolling the starter's individual values with diamonds", [this](Context& c) {
        // The box of the last video must be gone first, so that the clicks below open a new one
        // and do not act on the old.
        if (c.screens.Shown("UI_AdConfirm"))
            return false;
        // Noted anew, because the videos watched since may have changed the values; the difference
        // must come from the diamonds.
        m_AttrBefore = Common::MonsterAttributeToString(Starter().attr);
        m_DiamondsBefore = Role().diamond;
        return m_Steps.ClickOrFail(c, "UI_Monster/Item_PanelMonster/Page3/BtnRefresh") &&
               m_Steps.ClickOrFail(c, "UI_AdConfirm/Panel/ButtonDiamond");
    });
    m_Steps.Add("waiting for the diamond re-roll", [this](Context& c) {
        // Waits for the payment and for the new values together, since the printed line reports
        // both.
        if (!m_Steps.Await(c, [this] {
                return Role().diamond < m_DiamondsBefore &&
                       Common::MonsterAttributeToString(Starter().attr) != m_AttrBefore;
            }))
            return false;
        c.print("collection: re-rolled with " + std::to_string(m_DiamondsBefore - Role().diamond) +
                " diamonds: " + m_AttrBefore + " became " + Common::MonsterAttributeToString(Starter().attr));
        // Leaves the main screen free for the bag button that the exchange starts with.
        return m_Steps.ClickOrFail(c, "UI_Monster/BtnClose");
    });
    AddExchange();
    m_Steps.Add("opening the profile",
                [this](Context& c) { return m_Steps.Open(c, "NodeRole/NodeIcon", "UI_User"); });
    m_Steps.Add("switching the portrait", [this](Context& c) {
        return m_Steps.ClickOrFail(c, "UI_User/Panel/BtnIcon") &&
               m_Steps.ClickOrFail(c, "UI_SwitchRoleIcon/BtnSwitch");
    });
    m_Steps.Add("waiting for the portrait", [this](Context& c) {
        // The switch screen closing by itself is taken as the sign that the change went through;
        // the portrait is then read from the role.
        if (!m_Steps.Await(c, [&c] { return !c.screens.Shown("UI_SwitchRoleIcon"); }))
            return false;
        c.print("collection: switched the portrait to species " + std::to_string(Role().id_icon));
        return m_Steps.ClickOrFail(c, "UI_User/BtnClose");
    });
}
