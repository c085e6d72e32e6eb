/*
 * Checks the rules that the client applies before it sends a request, without any server or
 * session. The tests build a role from records made by hand and mostly run a table of cases
 * through one static check. An empty Refusal means that the request may go out; otherwise it holds
 * the way and the words in which the player is told, or nothing to show at all. Prices, level caps
 * and material needs come from the game's tables, so a change there can alter the expected
 * numbers.
 */
#include "config/JsonModule.h"
#include "net/session/ClientItemModule.h"
#include "net/session/ClientMonsterModule.h"
#include "net/session/ClientOtherModule.h"
#include "state/CommonClient.h"
#include "state/FightMonsterInfo.h"
#include "state/ItemModule.h"
#include "state/MonsterModule.h"
#include "state/RoleInfo.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Refusal = std::optional<LocalRefusal>;

// Names the empty refusal, so that a row in the case tables reads as its outcome.
const Refusal Sent = std::nullopt;

LocalRefusal Tip(const char* text) {
    return LocalRefusal::Tip(text);
}

LocalRefusal ClickTip(const char* text) {
    return LocalRefusal::ClickTip(text);
}

std::string Describe(const Refusal& refusal) {
    if (!refusal)
        return "sent";
    // Indexed by the numeric value of the kind, so the order has to match that enum and a new kind
    // needs an entry here.
    const char* kinds[] = {"silent", "tip", "click tip"};
    return std::string(kinds[static_cast<int>(refusal->kind)]) + " '" + refusal->text + "'";
}

// One owned monster as the server would send it.
struct Owned {
    // The cases fill these fields by position: {2, -1, true} is monster 2, outside the team and
    // fallen, with one star at level 5.
    int32_t id;
    int32_t teamSlot = -1; // -1: not in the team
    bool fallen = false;
    int32_t stars = 1;
    int32_t level = 5;
};

// A role built from server records over the game's own tables.
class ModuleChecksTest : public ::testing::Test {
protected:
    ModuleChecksTest() : tables(SB_DATA_DIR) {}
    // The tables are loaded here and not in the constructor, because gtest's ASSERT macros can't
    // be used in a constructor.
    void SetUp() override { ASSERT_TRUE(tables.Init()); }

    // Replaces the role's collection. Each monster is first built by the game's own Init so that
    // its values fit its level and stars, then turned into a record whose id, hit points and team
    // state are set by the case.
    void Own(const std::vector<Owned>& monsters) {
        std::vector<MonsterData> list;
        for (const Owned& owned : monsters) {
            MonsterInfo made;
            // All of them are of species 27, which lets them serve as promotion material for one
            // another.
            made.Init(nullptr, owned.id, 27, owned.level, owned.stars, MonsterRandomAttrType::Wild, 0);
            MonsterData data = made.GetMonsterData();
            data.id = owned.id;
            data.curHp = owned.fallen ? 0 : data.curHp;
            data.state_data = MonsterStateData{};
            data.state_data->state =
                static_cast<int32_t>(owned.teamSlot >= 0 ? MonsterState::Fight : MonsterState::Nomal);
            // A resting monster gets number 0 as well, so it is the state that separates it from
            // the member in slot 0.
            data.state_data->num = owned.teamSlot >= 0 ? owned.teamSlot : 0;
            list.push_back(data);
        }
        role.UpdateAllMonsterInfo(&list);
    }
    // The id must be one that was passed to Own, since the result of the lookup is dereferenced
    // directly.
    MonsterInfo& Monster(int32_t id) { return *MonsterModule::GetMonsterInfoById(role.listMonsterInfo, id); }

    JsonModule tables;
    RoleInfo role;
};

TEST_F(ModuleChecksTest, TeamChangesKeepAFighterAndSixPlacesAtMost) {
    struct Case {
        const char* why;
        std::vector<Owned> monsters;
        int32_t chosen;
        bool isUp;
        Refusal expected;
    };
    // A full team in slots 0 to 5, and a seventh monster that rests.
    const std::vector<Owned> six = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7}};
    // Membership and the ability to fight are separate rules. Taking down monster 1 beside a
    // fallen monster 2 would leave one member but no fighter, so it is refused with another text
    // than taking down the only member. Putting up a fallen monster is fine as long as a fighter
    // is already there.
    const Case cases[] = {
        {"a seventh member", six, 7, true, Tip("出战队列已满")},
        {"a fifth member", {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5}}, 5, true, Sent},
        {"a fallen one beside the fallen",
         {{1, 0, true}, {2, -1, true}},
         2,
         true,
         ClickTip("上阵失败\n队伍中无可战斗精灵")},
        {"a living one beside the fallen", {{1, 0, true}, {2}}, 2, true, Sent},
        {"a fallen one beside a fighter", {{1, 0}, {2, -1, true}}, 2, true, Sent},
        {"the last member", {{1, 0}, {2}}, 1, false, Tip("至少派出1只精灵出战")},
        {"the last fighter", {{1, 0}, {2, 1, true}}, 1, false, ClickTip("下阵失败\n队伍中无可战斗精灵")},
        {"a fallen member", {{1, 0}, {2, 1, true}}, 2, false, Sent},
        {"one of two fighters", {{1, 0}, {2, 3}}, 2, false, Sent},
    };
    for (const Case& c : cases) {
        Own(c.monsters);
        // The role is rebuilt for each case, so no change of one case reaches the next.
        const Refusal got = c.isUp ? ClientMonsterModule::CheckPutUp(role, Monster(c.chosen))
                                   : ClientMonsterModule::CheckTakeDown(role, Monster(c.chosen));
        EXPECT_EQ(got, c.expected) << c.why << ": " << Describe(got);
    }
}

TEST_F(ModuleChecksTest, PromotionChecksItemsThenMaterialsThenGold) {
    // One star: two Starsand and 300 gold. Three stars: six Starsand, one one-star monster, 2700 gold.
    struct Case {
        const char* why;
        int32_t stars;
        int32_t starsand;
        int32_t gold;
        std::vector<StarMaterialSlot> slots;
        Refusal expected;
    };
    // The amounts sit on the edge, such as 299 and 300 gold. Rows that lack two things fix the
    // order: with 1 Starsand and 0 gold the material tip wins. At fifteen stars the refusal is
    // silent, however much is there.
    const Case cases[] = {
        {"at fifteen stars", 15, 999, 999999, {}, LocalRefusal{}},
        {"one Starsand short", 1, 1, 0, {}, Tip("材料不足")},
        {"no material monsters asked, gold short", 1, 2, 299, {}, Tip("金币不足")},
        {"no material monsters asked", 1, 2, 300, {}, Sent},
        {"an empty material slot", 3, 6, 2700, {{.num = 1, .listUseMonsterId = {}}}, Tip("材料不足")},
        {"materials before gold", 3, 6, 0, {{.num = 1, .listUseMonsterId = {}}}, Tip("材料不足")},
        {"a full slot, gold short", 3, 6, 2699, {{.num = 1, .listUseMonsterId = {9}}}, Tip("金币不足")},
        {"everything there", 3, 6, 2700, {{.num = 1, .listUseMonsterId = {9}}}, Sent},
    };
    for (const Case& c : cases) {
        // Only monster 1 is owned. The 9 in the filled slots belongs to nobody, so this check goes
        // by the number of chosen ids, not by whether they exist.
        Own({{1, 0, false, c.stars}});
        role.gold = c.gold;
        // The text is an item id and its count, joined by an underscore.
        ItemModule::SetListItemInfo(role.listItemInfo, "20111_" + std::to_string(c.starsand));
        const Refusal got = ClientMonsterModule::CheckStarUp(role, Monster(1), c.slots);
        EXPECT_EQ(got, c.expected) << c.why << ": " << Describe(got);
    }
}

TEST_F(ModuleChecksTest, MaterialSlotsAndTheirCandidatesFollowTheStarRow) {
    // Eleven stars ask for one six-star and two one-star monsters of the species.
    Own({{1, 0, false, 1},
         {2, -1, false, 1},
         {3, -1, false, 1},
         {4, -1, false, 2},
         {5, -1, false, 11},
         {6, -1, false, 6}});
    // Monster 3 guards the arena but rests as far as the role's own team is concerned.
    ClientMonsterModule::ArenaTeam arena;
    arena.push_back(std::make_unique<FightMonsterInfo>());
    arena.back()->Init(&Monster(3), 0);

    std::vector<StarMaterialSlot> slots = ClientMonsterModule::GetStarMaterialSlots(Monster(5));
    ASSERT_EQ(slots.size(), 2u);
    // Index, species, stars and count are compared as one vector, so a failure prints the four of
    // them together.
    EXPECT_EQ((std::vector<int32_t>{slots[0].index, slots[0].id_monster, slots[0].star_level, slots[0].num}),
              (std::vector<int32_t>{0, 27, 6, 1}));
    EXPECT_EQ((std::vector<int32_t>{slots[1].index, slots[1].id_monster, slots[1].star_level, slots[1].num}),
              (std::vector<int32_t>{1, 27, 1, 2}));
    EXPECT_TRUE(ClientMonsterModule::GetStarMaterialSlots(Monster(1)).empty()) << "one star asks for none";

    // Collects the ids of the candidates; a null team means that no arena team is known.
    auto ids = [&](const StarMaterialSlot& slot, const ClientMonsterModule::ArenaTeam* team,
                   int32_t promoted) {
        std::vector<int32_t> found;
        for (const MonsterInfo* monster :
             ClientMonsterModule::GetStarMaterialCandidates(role, team, Monster(promoted), slot))
            found.push_back(monster->id);
        return found;
    };
    // Three monsters have one star: 1 is in the role's team and 3 in the arena team, which leaves
    // 2. Monster 4 has two stars and fits neither slot.
    EXPECT_EQ(ids(slots[1], &arena, 5), std::vector<int32_t>{2}) << "not the team's, not the arena team's";
    // Without an arena team nothing holds monster 3 back.
    EXPECT_EQ(ids(slots[1], nullptr, 5), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(ids(slots[0], &arena, 5), std::vector<int32_t>{6});
    // Monster 6 is the only one with six stars, so leaving it out as the promoted one empties the
    // list.
    EXPECT_TRUE(ids(slots[0], &arena, 6).empty()) << "never the promoted monster itself";
}

TEST_F(ModuleChecksTest, ReleaseAndDecompositionSpareBothTeams) {
    Own({{1, 0}, {2}, {3}});
    ClientMonsterModule::ArenaTeam arena;
    arena.push_back(std::make_unique<FightMonsterInfo>());
    arena.back()->Init(&Monster(2), 0);
    struct Case {
        int32_t id;
        const ClientMonsterModule::ArenaTeam* arena;
        Refusal release;
        Refusal decompose;
        bool canDelete;
    };
    // Decomposition uses this one text for both teams, while the release names the team that holds
    // the monster.
    const LocalRefusal fighting = ClickTip("出战中的精灵\n无法分解");
    // Monster 1 is in the role's team and 2 in the arena team. The last row takes 2 again without
    // an arena team, and then nothing stops it.
    const Case cases[] = {
        {1, &arena, ClickTip("精灵在出战队伍内\n无法放生"), fighting, false},
        {2, &arena, ClickTip("精灵在竞技场队伍内\n无法放生"), fighting, false},
        {3, &arena, Sent, Sent, true},
        {2, nullptr, Sent, Sent, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("monster " + std::to_string(c.id) + (c.arena ? " with an arena team" : ""));
        EXPECT_EQ(ClientMonsterModule::CheckRelease(role, c.arena, c.id), c.release);
        EXPECT_EQ(ClientMonsterModule::CheckDecompose(role, c.arena, c.id), c.decompose);
        // The shared check has to agree with the two above: true just where both of them let the
        // request pass.
        EXPECT_EQ(CommonClient::CheckMonsterCanDelete(role, c.arena, c.id), c.canDelete);
    }
}

TEST_F(ModuleChecksTest, ExperienceItemsStopAtTheStarsLevelCap) {
    // One star caps at 15, four at 30.
    struct Case {
        int32_t stars, level;
        Refusal expected;
    };
    for (const Case& c : {Case{1, 14, Sent}, Case{1, 15, Tip("精灵等级已达上限")}, Case{4, 29, Sent},
                          Case{4, 30, Tip("精灵等级已达上限")}}) {
        // The level is compared with the cap of the monster's own stars: at one star, level 14 may
        // still use an item and level 15 may not.
        Own({{1, 0, false, c.stars, c.level}});
        EXPECT_EQ(ClientItemModule::CheckUseMonsterExp(Monster(1)), c.expected) << c.stars << " " << c.level;
    }
}

TEST_F(ModuleChecksTest, GoldShopAsksForTheWholePrice) {
    // Offer 8 costs 150 a unit, offer 12 costs 5000.
    role.gold = 1000;
    struct Case {
        int32_t offer, units;
        Refusal expected;
    };
    // Six units of offer 8 cost 900 and fit into 1000 gold, seven cost 1050 and don't. The row
    // with 2147483647 units guards the width of the product: cut to 32 bits, 5000 times that
    // number would be -5000 and look affordable. Zero units and an unknown offer are refused
    // silently.
    for (const Case& c :
         {Case{8, 6, Sent}, Case{8, 7, Tip("金币不足")}, Case{12, 1, Tip("金币不足")},
          Case{12, 2147483647, Tip("金币不足")}, Case{8, 0, LocalRefusal{}}, Case{999, 1, LocalRefusal{}}}) {
        const Refusal got = ClientOtherModule::CheckBuyGoldShop(role, c.offer, c.units);
        EXPECT_EQ(got, c.expected) << c.offer << " x " << c.units << ": " << Describe(got);
    }
}

TEST_F(ModuleChecksTest, ExchangeQuestionNamesTheCommonFragmentsOnlyWhenNeeded) {
    // Species 1 trades 80, 120 or 160 of fragment 21001; fragment 20090 stands in.
    const std::string own = tables.GetLanguageStrById(tables.GetItemInfoJsonItemById(21001)->idL_name);
    // Both names are read from the tables, so the expected questions follow the language data.
    const std::string common = tables.GetLanguageStrById(tables.GetItemInfoJsonItemById(20090)->idL_name);
    struct Case {
        std::string bag;
        int32_t index;
        Refusal refusal;
        std::string question;
    };
    // The index picks the price: 0 is 80, 1 is 120 and 2 is 160. The species' own fragments are
    // used up first, so 79 of them and 1 common one make 80. Index 3 doesn't exist and is refused
    // silently. A refusal leaves the question empty.
    const Case cases[] = {
        {"21001_80", 0, Sent, "是否使用80个" + own + "进行兑换?"},
        {"21001_79|20090_1", 0, Sent, "是否使用79个" + own + "和1个" + common + "进行兑换?"},
        {"21001_79", 0, Tip("碎片不足"), ""},
        {"20090_160", 2, Sent, "是否使用0个" + own + "和160个" + common + "进行兑换?"},
        {"21001_200", 1, Sent, "是否使用120个" + own + "进行兑换?"},
        {"21001_200", 3, LocalRefusal{}, ""},
    };
    for (const Case& c : cases) {
        // A bar separates the items of a bag, and each is an id with its count.
        std::vector<ItemInfo> bag = ItemModule::StringToListItemInfo(c.bag);
        ClientOtherModule::ExchangeChoice choice = ClientOtherModule::CheckExchange(bag, 1, c.index);
        EXPECT_EQ(choice.refusal, c.refusal) << c.bag << " #" << c.index << ": " << Describe(choice.refusal);
        EXPECT_EQ(choice.question, c.question) << c.bag << " #" << c.index;
    }
}

TEST_F(ModuleChecksTest, LevelUpIsJudgedByTheFirstKnownMonsterOnly) {
    Own({{1, 0}, {2}});
    // Makes the record the server would send after a change of level. The role doesn't own monster
    // 50, so its record is copied from monster 1 and given the other id.
    auto record = [this](int32_t id, int32_t level) {
        MonsterData data = id <= 2 ? Monster(id).GetMonsterData() : Monster(1).GetMonsterData();
        data.id = id;
        data.level = level;
        return data;
    };
    struct Case {
        const char* why;
        std::vector<MonsterData> list;
        std::vector<int32_t> expected;
    };
    // Both owned monsters start at level 5, and a result lists id, old level and new level. In the
    // first row 50 is skipped and 2 rises from 5 to 7, hence {2, 5, 7}. In the second the search
    // ends at monster 1, which stayed at 5, so the rise of monster 2 isn't reported.
    const Case cases[] = {
        {"an unknown monster first", {record(50, 9), record(2, 7)}, {2, 5, 7}},
        {"the first known did not level up", {record(1, 5), record(2, 9)}, {}},
        {"the first known levelled up", {record(1, 6), record(2, 9)}, {1, 5, 6}},
        {"a lower level", {record(2, 4)}, {}},
        {"nothing known", {record(50, 9)}, {}},
    };
    // LevelUpOf only compares the records with the role, so the same role serves all the cases.
    for (const Case& c : cases)
        EXPECT_EQ(ClientMonsterModule::LevelUpOf(role, c.list), c.expected) << c.why;
}

} // namespace
