/*
 * Exercises how a role keeps its own record, its monsters and the side it sends into battle. Saved
 * records built by Owned go in through UpdateAllMonsterInfo or UpdateAnyMonsterInfo, which
 * maintain the collection and derive from it the team and the shown monster; CollectionIds and
 * Team reduce the outcome to ids and slots for comparison. The battle side is a separate list,
 * filled from an NPC row, from the team or from stored text, and GetHeadFMInfo picks from it. The
 * last test covers a small text record that stands apart from roles.
 */
#include "StateTables.h"

#include "base/Log.h"
#include "state/FlatStringError.h"
#include "state/OtherInfo.h"
#include "state/RoleInfo.h"

namespace {

MonsterData Owned(int32_t id, MonsterState state, int32_t num, int32_t level = 1) {
    MonsterData data;
    data.id = id;
    data.id_monster = 1001;
    data.id_info = 7;
    data.id_quality = 1;
    data.id_character = 1;
    MonsterStateData stateData;
    stateData.state = static_cast<int32_t>(state);
    stateData.num = num;
    data.state_data = stateData;
    data.level = level;
    data.curHp = -1;
    data.listSkillId = {10001};
    return data;
}

std::vector<int32_t> CollectionIds(const RoleInfo& role) {
    std::vector<int32_t> ids;
    for (const auto& monster : role.listMonsterInfo)
        ids.push_back(monster->id);
    return ids;
}

// Entries come in collection order, not by slot. Team::Team_2 further down still finds the type of
// the same name, because a name before :: is looked up among types and namespaces, not functions.
std::vector<std::pair<int32_t, int32_t>> Team(const RoleInfo& role) {
    std::vector<std::pair<int32_t, int32_t>> team;
    for (const auto& entry : role.listFightMonsterInfo)
        team.emplace_back(entry->monsterInfo->id, entry->id_pos);
    return team;
}

class Roles : public StateTables {};

TEST_F(Roles, ANewRoleStartsAtItsDefaults) {
    RoleInfo role;
    EXPECT_EQ(role.userState, UserState::Nomal);
    EXPECT_EQ(role.id_map, 1);
    EXPECT_EQ(role.id_transmit, 1);
    EXPECT_EQ(role.count_monster, 30);
    EXPECT_EQ(role.count_item, 20);
    EXPECT_EQ(role.showMonsterInfo, nullptr);
}

TEST_F(Roles, PositionTextsFallBackToTheBirthPlace) {
    struct Case {
        const char* text;
        int32_t map;
        Vec3 pos;
    };
    // Text without an underscore falls back as a whole, so the 4 is not taken as a map. With the
    // underscore the map counts, and empty coordinates give 0,0,0. Two coordinates, as tried below
    // the loop, throw.
    const Case cases[] = {
        {"3_1.5,-2,40", 3, {1.5f, -2, 40}},
        {"4", 1, {61, 10, 65}},
        {"", 1, {61, 10, 65}},
        {"2_", 2, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        RoleInfo role;
        role.StrPosToPosInfo(c.text);
        EXPECT_EQ(role.id_map, c.map) << c.text;
        EXPECT_EQ(role.pos, c.pos) << c.text;
    }
    RoleInfo role;
    EXPECT_THROW(role.StrPosToPosInfo("2_1,2"), FlatStringError);
    role.StrPosToPosInfo("5_61.25,10,-3");
    EXPECT_EQ(role.PosInfoToString(), "5_61.25,10,-3");
}

TEST_F(Roles, UpdateInfoCopiesTheRoleRecord) {
    InfoData info;
    info.id = 99;
    info.userName = "阿土";
    info.userState = 0;
    info.id_transmit = 4;
    info.pos = "2_10,0,20";
    info.level = 8;
    info.gold = 500;
    info.count_monster = 40;
    info.listNpcBlockId = "5001_5002";
    RoleInfo role;
    role.UpdateInfo(info);
    EXPECT_EQ(role.userName, "阿土");
    EXPECT_EQ(role.userState, UserState::CreateRole);
    EXPECT_EQ(role.id_transmit, 4);
    EXPECT_EQ(role.id_map, 2);
    EXPECT_EQ(role.pos, (Vec3{10, 0, 20}));
    EXPECT_EQ(role.level, 8);
    EXPECT_EQ(role.gold, 500);
    EXPECT_EQ(role.count_monster, 40);
    EXPECT_EQ(role.listStrNpcBlockId, "5001_5002");
}

TEST_F(Roles, AllMonstersReplaceTheCollectionAndRebuildTheTeam) {
    RoleInfo role;
    const std::vector<MonsterData> list{Owned(10, MonsterState::Nomal, 0), Owned(11, MonsterState::Fight, 1),
                                        Owned(12, MonsterState::Fight, 0)};
    role.UpdateAllMonsterInfo(&list);
    EXPECT_EQ(CollectionIds(role), (std::vector<int32_t>{10, 11, 12}));
    EXPECT_EQ(Team(role), (std::vector<std::pair<int32_t, int32_t>>{{11, 1}, {12, 0}}));
    ASSERT_NE(role.showMonsterInfo, nullptr);
    EXPECT_EQ(role.showMonsterInfo->id, 12);
    EXPECT_EQ(role.listMonsterInfo[0]->roleInfo, &role);

    // Null means no data and changes nothing, whereas an empty list means the role owns no
    // monsters, which clears collection and team and drops the shown monster.
    role.UpdateAllMonsterInfo(nullptr);
    EXPECT_EQ(CollectionIds(role), (std::vector<int32_t>{10, 11, 12}));
    const std::vector<MonsterData> none;
    role.UpdateAllMonsterInfo(&none);
    EXPECT_TRUE(role.listMonsterInfo.empty());
    EXPECT_TRUE(role.listFightMonsterInfo.empty());
    EXPECT_EQ(role.showMonsterInfo, nullptr);
}

TEST_F(Roles, AnyMonsterMergesRecordByRecord) {
    struct Case {
        const char* what;
        std::vector<MonsterData> change;
        std::vector<int32_t> collection;
        std::vector<std::pair<int32_t, int32_t>> team;
    };
    // The team follows collection order, so 10 in slot 3 is listed before 12 in slot 0. In the
    // last case the first record appends 14 and the second removes it, which works only if they
    // are applied one after the other.
    const Case cases[] = {
        {"hidden and unknown: nothing", {Owned(99, MonsterState::Hide, 0)}, {10, 11, 12}, {{11, 1}, {12, 0}}},
        {"hidden and known: removed", {Owned(12, MonsterState::Hide, 0)}, {10, 11}, {{11, 1}}},
        {"unknown: appended",
         {Owned(13, MonsterState::Fight, 2)},
         {10, 11, 12, 13},
         {{11, 1}, {12, 0}, {13, 2}}},
        {"known: updated in place",
         {Owned(10, MonsterState::Fight, 3)},
         {10, 11, 12},
         {{10, 3}, {11, 1}, {12, 0}}},
        {"in record order",
         {Owned(14, MonsterState::Nomal, 0), Owned(14, MonsterState::Hide, 0)},
         {10, 11, 12},
         {{11, 1}, {12, 0}}},
    };
    for (const Case& c : cases) {
        RoleInfo role;
        const std::vector<MonsterData> list{Owned(10, MonsterState::Nomal, 0),
                                            Owned(11, MonsterState::Fight, 1),
                                            Owned(12, MonsterState::Fight, 0)};
        role.UpdateAllMonsterInfo(&list);
        // The address of monster 10, which no case removes. An update has to write into the
        // existing object, since replacing it would leave pointers taken earlier, such as this
        // one, dangling.
        const MonsterInfo* first = role.listMonsterInfo[0].get();
        role.UpdateAnyMonsterInfo(c.change);
        EXPECT_EQ(CollectionIds(role), c.collection) << c.what;
        EXPECT_EQ(Team(role), c.team) << c.what;
        EXPECT_EQ(role.listMonsterInfo[0].get(), first) << c.what << ": monsters stay where they are";
    }
}

TEST_F(Roles, ShownMonsterIsTheLowestSlotBelowOneHundred) {
    RoleInfo role;
    // 11 and 12 share slot 1; the one earlier in the collection is shown.
    const std::vector<MonsterData> list{Owned(10, MonsterState::Fight, 3), Owned(11, MonsterState::Fight, 1),
                                        Owned(12, MonsterState::Fight, 1)};
    role.UpdateAllMonsterInfo(&list);
    EXPECT_EQ(role.showMonsterInfo->id, 11);

    role.UpdateAnyMonsterInfo({Owned(10, MonsterState::Fight, 100), Owned(11, MonsterState::Fight, 150),
                               Owned(12, MonsterState::Fight, 101)});
    ASSERT_NE(role.showMonsterInfo, nullptr);
    EXPECT_EQ(role.showMonsterInfo->id, 11) << "no slot below 100 keeps the old one";

    // The two that remain sit at 100 and 101, so with 11 gone there is none to show.
    role.UpdateAnyMonsterInfo({Owned(11, MonsterState::Hide, 0)});
    EXPECT_EQ(role.showMonsterInfo, nullptr) << "a removed monster is never shown";
}

TEST_F(Roles, NpcBlocksAreAddedOnce) {
    RoleInfo role;
    role.SetNpcBlockId(5001);
    EXPECT_EQ(role.listStrNpcBlockId, "5001");
    role.SetNpcBlockId(5002);
    role.SetNpcBlockId(5001);
    EXPECT_EQ(role.listStrNpcBlockId, "5001_5002");
}

TEST_F(Roles, NpcSideIsGeneratedFromTheRow) {
    RoleInfo npc;
    // The lookup result is dereferenced at once, so row 5001 must stay in the tables. Its two
    // entries, 1001_5_1 and 1002_60_2, get slots 0 and 1 and ids -1 and -2.
    npc.SetNpcInfo(*tables.GetNpcInfoJsonItemById(5001), false);
    ASSERT_EQ(npc.listFightingFMInfo.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const FightMonsterInfo& entry = *npc.listFightingFMInfo[i];
        EXPECT_EQ(entry.id_pos, static_cast<int32_t>(i));
        EXPECT_EQ(entry.team, Team::Team_2);
        EXPECT_FALSE(entry.isPositive);
        EXPECT_EQ(entry.id_fightPos, 0);
        EXPECT_EQ(entry.monsterInfo->id, -static_cast<int32_t>(i + 1));
        EXPECT_EQ(entry.monsterInfo->roleInfo, &npc);
    }
    EXPECT_EQ(npc.listFightingFMInfo[1]->monsterInfo->level, 60);
    EXPECT_EQ(npc.listFightingFMInfo[1]->monsterInfo->id_quality, 2);
}

TEST_F(Roles, PlayerSideIsClonedFromTheTeam) {
    RoleInfo role;
    const std::vector<MonsterData> list{Owned(10, MonsterState::Fight, 0), Owned(11, MonsterState::Fight, 1)};
    role.UpdateAllMonsterInfo(&list);
    // A choice is made on the team entry first, so the checks below can show that the battle copy
    // starts without one. The copy's monster is a separate object, so lowering its hit points
    // leaves the collection alone.
    role.listFightMonsterInfo[0]->SetChoose(3, "x");
    role.SetListFighting(role.listFightMonsterInfo, Team::Team_1, false);
    ASSERT_EQ(role.listFightingFMInfo.size(), 2u);
    FightMonsterInfo& copy = *role.listFightingFMInfo[0];
    EXPECT_NE(copy.monsterInfo, role.listMonsterInfo[0].get());
    EXPECT_EQ(copy.monsterInfo->id, 10);
    EXPECT_EQ(copy.curChooseId, -1);
    EXPECT_EQ(copy.curChooseInfo, "");
    EXPECT_EQ(copy.id_fightPos, 0);
    EXPECT_FALSE(copy.isPositive);

    role.SetTeam(Team::Team_2);
    EXPECT_EQ(role.listFightingFMInfo[1]->team, Team::Team_2);
}

TEST_F(Roles, ArenaSideIsReadFromRecordsWithTheGivenSide) {
    MonsterInfo monster;
    monster.Init(nullptr, Owned(10, MonsterState::Fight, 0));
    FightMonsterInfo entry;
    entry.Init(&monster, 0);
    // Side and direction are set to the opposite of what is passed on loading, so the checks show
    // that the arguments decide, whatever the entry had when its text was written.
    entry.SetTeam(Team::Team_1);
    entry.SetIsPositive(true);
    FightMonsterData record;
    record.id_monsterSql = 10;
    record.fightMonsterData = entry.GetStringFightMonsterData();

    RoleInfo enemy;
    enemy.SetArenaFightingInfo({record, record}, Team::Team_2, false);
    ASSERT_EQ(enemy.listFightingFMInfo.size(), 2u);
    EXPECT_EQ(enemy.listFightingFMInfo[0]->team, Team::Team_2);
    EXPECT_FALSE(enemy.listFightingFMInfo[0]->isPositive);
    EXPECT_EQ(enemy.listFightingFMInfo[1]->monsterInfo->roleInfo, &enemy);
}

TEST_F(Roles, HeadIsTheLivingEntryWithTheLowestSlot) {
    struct Case {
        std::vector<std::pair<int32_t, int32_t>> slotsAndHp;
        int index;
    };
    // In the first row slot 0 is at 0 hit points, so the lowest living slot is 1, at index 2. On
    // equal slots the earlier entry wins, and without a living entry the answer is null.
    const Case cases[] = {
        {{{2, 5}, {0, 0}, {1, 3}}, 2},
        {{{1, 5}, {1, 3}}, 0},
        {{{0, 0}, {1, 0}}, -1},
        {{}, -1},
    };
    for (const Case& c : cases) {
        RoleInfo role;
        // The entries are given raw pointers, so the monsters are owned here. Growing the vector
        // moves the unique_ptrs but not the monsters, which keeps those pointers valid.
        std::vector<std::unique_ptr<MonsterInfo>> monsters;
        for (const auto& [slot, hp] : c.slotsAndHp) {
            monsters.push_back(std::make_unique<MonsterInfo>());
            monsters.back()->curHp = hp;
            auto entry = std::make_unique<FightMonsterInfo>();
            entry->Init(monsters.back().get(), slot);
            role.listFightingFMInfo.push_back(std::move(entry));
        }
        const FightMonsterInfo* head = role.GetHeadFMInfo();
        if (c.index < 0) {
            EXPECT_EQ(head, nullptr);
        } else {
            EXPECT_EQ(head, role.listFightingFMInfo[static_cast<size_t>(c.index)].get());
        }
    }
}

TEST(OtherInfoText, FourFieldsOrNothing) {
    OtherInfo other;
    EXPECT_EQ(other.GetCurAdNumByAdType(1), 0);
    // The last field holds counts by type, starting at type 1: 2_5 gives 2 for type 1 and 5 for
    // type 2. Type 0 and types past the list give 0.
    other.Init("3|99|7|2_5");
    EXPECT_EQ(other.id, 3);
    EXPECT_EQ(other.id_info, 99);
    EXPECT_EQ(other.id_guide, 7);
    EXPECT_EQ(other.GetCurAdNumByAdType(1), 2);
    EXPECT_EQ(other.GetCurAdNumByAdType(2), 5);
    EXPECT_EQ(other.GetCurAdNumByAdType(3), 0);
    EXPECT_EQ(other.GetCurAdNumByAdType(0), 0);

    CapturedLog log;
    other.Init("4|100|8");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error,获取其他信息不对，otherData = 4|100|8"));
    EXPECT_EQ(other.id_guide, 7);

    // The closing bar makes an empty fourth field, which is enough to be accepted; the three-field
    // text above was refused and left the old values standing.
    other.Init("4|100|8|");
    EXPECT_EQ(other.id_guide, 8);
    EXPECT_TRUE(other.listCurAdNum.empty());
}

} // namespace
