#include "ServerFixture.h"
#include "battle/FightPlayer.h"
#include "server/storage/Database.h"
#include "server/storage/RoleStore.h"
#include "server/storage/StorageError.h"
#include "server/storage/Transaction.h"

#include <sqlite3.h>
#include <unistd.h>

#include <string>

namespace {

constexpr int32_t kStarter = 21;
constexpr int32_t kWildSpecies = 4;
constexpr int32_t kWildLevel = 2;
// Gold shop offers: the kit's seal cards (100 gold), a kind the starter kit lacks (150), the kit's
// healing dew (80).
constexpr int32_t kSealCardOffer = 1;
constexpr int32_t kNewKindOffer = 8;
constexpr int32_t kHealingOffer = 4;
constexpr int32_t kSealCard = 20041;
constexpr int32_t kNewKind = 20001;
constexpr int32_t kHealing = 20011;

int32_t Count(const RoleSnapshot& state, int32_t itemId) {
    return CountOf(state.items.itemString.value_or(""), itemId);
}

// Runs SQL on the save through a connection of its own, beside the server's.
void EditSave(const std::filesystem::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 10000);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The server keeps a logged-in role's records in memory. What the role is answered after its
// changes must be what the file holds: read back by a server started again on it.
class HeldRolesTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        server::ServerOptions options = Options();
        options.randomSeed = 3;
        StartServer(options);
    }

    // Skips what the server pushes after the changes sent so far.
    static void Drain(TestClient& client) {
        client.Send(HeartBeat_C2S{});
        while (std::unique_ptr<NetMsgData> message = client.Receive())
            if (message->ProtoId == static_cast<uint16_t>(HeartBeat_S2C::Id))
                return;
        ADD_FAILURE() << "no answer to the heartbeat";
    }

    static int32_t Buy(TestClient& client, int32_t id, int32_t offer, int32_t units) {
        BuyItemByGoldShop_C2S buy;
        buy.id_info = id;
        buy.id_goldShop = offer;
        buy.num = units;
        client.Send(buy);
        std::optional<BuyItemByGoldShop_S2C> reply = client.Expect<BuyItemByGoldShop_S2C>();
        Drain(client);
        return reply ? reply->code : -1;
    }

    // The role's six records as the server answers for them now.
    static RoleSnapshot Ask(TestClient& client, int32_t id) {
        GetInfo_C2S info;
        info.id_info = id;
        client.Send(info);
        GetListUserMonster_C2S monsters;
        monsters.id_info = id;
        client.Send(monsters);
        GetAllItem_C2S items;
        items.id_info = id;
        client.Send(items);
        GetOtherInfo_C2S other;
        other.id_info = id;
        client.Send(other);
        GetArenaData_C2S arena;
        arena.id_info = id;
        client.Send(arena);
        GetAllMissionInfo_C2S missions;
        missions.id_info = id;
        client.Send(missions);
        std::optional<RoleSnapshot> state = RoleSnapshot::Read(client);
        EXPECT_TRUE(state);
        return state.value_or(RoleSnapshot{});
    }

    // The role's records as a server started again on the file pushes them at the login.
    RoleSnapshot Restarted(const std::string& account) {
        StopServer();
        StartServer();
        auto client = Connect();
        client->Handshake();
        EXPECT_EQ(client->Login(account, "pw" + account).code, 1);
        std::optional<RoleSnapshot> state = RoleSnapshot::Read(*client);
        EXPECT_TRUE(state);
        return state.value_or(RoleSnapshot{});
    }
};

TEST_F(HeldRolesTest, WhatARoleIsAnsweredAfterItsChangesIsWhatTheFileHoldsAfterARestart) {
    RoleSnapshot entered;
    auto client = EnterWithRole("keeper", "Keeper", kStarter, &entered);
    const int32_t id = entered.info.info->id;
    const int32_t starter = entered.monsters.list.at(0).id;
    ASSERT_EQ(Buy(*client, id, kNewKindOffer, 1), 1);
    ASSERT_EQ(Buy(*client, id, kSealCardOffer, 2), 1);
    ASSERT_EQ(Buy(*client, id, kHealingOffer, 1), 1);
    UpdateRolePos_C2S move;
    move.id_info = id;
    move.strPos = "1_5,6,7";
    client->Send(move);
    Drain(*client);

    BeginFightMonster_C2S start;
    start.id_info = id;
    start.id_monster = kWildSpecies;
    start.id_level = kWildLevel;
    client->Send(start);
    std::optional<BeginFightMonster_S2C> begun = client->Expect<BeginFightMonster_S2C>();
    ASSERT_TRUE(begun && begun->code == 1);
    std::optional<FightEnd> end = FightPlayer(*client, id, begun->fightData->id_fight).AttackToEnd(starter);
    ASSERT_TRUE(end);
    Drain(*client);
    ASSERT_EQ(Buy(*client, id, kSealCardOffer, 1), 1) << "a purchase after the battle's end";
    RestoreAllMonster_C2S heal;
    heal.id_info = id;
    client->Send(heal);
    Drain(*client);

    const RoleSnapshot held = Ask(*client, id);
    EXPECT_EQ(Count(held, kNewKind), 1) << "a stack of its own";
    EXPECT_EQ(Count(held, kSealCard), Count(entered, kSealCard) + 3);
    EXPECT_EQ(Count(held, kHealing), Count(entered, kHealing) + 1);
    EXPECT_NE(held, entered);
    client.reset();
    EXPECT_EQ(Restarted("keeper"), held);
}

// The second login sends the first session off; the role's records stay right through both.
TEST_F(HeldRolesTest, ASecondLoginOfTheRoleSeesEveryChangeOfTheFirstAndKeepsItsOwn) {
    RoleSnapshot entered;
    auto first = EnterWithRole("twice", "Twice", kStarter, &entered);
    const int32_t id = entered.info.info->id;
    ASSERT_EQ(Buy(*first, id, kNewKindOffer, 1), 1);

    auto second = Connect();
    second->Handshake();
    ASSERT_EQ(second->Login("twice", "pwtwice").code, 1);
    std::optional<RoleSnapshot> pushed = RoleSnapshot::Read(*second);
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->info.info->gold, entered.info.info->gold - 150);
    EXPECT_TRUE(first->WaitForClose());
    first.reset();
    ASSERT_EQ(Buy(*second, id, kSealCardOffer, 1), 1);

    const RoleSnapshot held = Ask(*second, id);
    EXPECT_EQ(held.info.info->gold, entered.info.info->gold - 150 - 100);
    EXPECT_EQ(Count(held, kNewKind), 1);
    EXPECT_EQ(Count(held, kSealCard), Count(entered, kSealCard) + 1);
    second.reset();
    EXPECT_EQ(Restarted("twice"), held);
}

// A purchase the save refuses halfway is undone in the file, and the records in memory follow the
// file, not the half-made change: once when the bag is refused after the gold was written, once
// when the mission points are refused after the gold and the bag were.
TEST_F(HeldRolesTest, AChangeTheSaveRefusesHalfwayLeavesMemoryAndFileAgreeing) {
    for (const char* table : {"items", "dailies"}) {
        SCOPED_TRACE(table);
        const std::string account = std::string("refused") + table[0];
        RoleSnapshot entered;
        auto client = EnterWithRole(account, "Refused" + std::string(1, table[0]), kStarter, &entered);
        const int32_t id = entered.info.info->id;
        EditSave(m_DbPath, std::string("CREATE TRIGGER no_update BEFORE UPDATE ON ") + table +
                               " BEGIN SELECT RAISE(ABORT, 'no'); END;"
                               "CREATE TRIGGER no_insert BEFORE INSERT ON " +
                               table + " BEGIN SELECT RAISE(ABORT, 'no'); END;");
        EXPECT_EQ(Buy(*client, id, kSealCardOffer, 1), 0);
        const RoleSnapshot refused = Ask(*client, id);
        EXPECT_EQ(refused.info.info->gold, entered.info.info->gold) << "the gold written before is back";
        EXPECT_EQ(refused.items.itemString, entered.items.itemString);
        EXPECT_EQ(refused.missions, entered.missions);

        EditSave(m_DbPath, "DROP TRIGGER no_update; DROP TRIGGER no_insert;");
        ASSERT_EQ(Buy(*client, id, kSealCardOffer, 1), 1);
        const RoleSnapshot held = Ask(*client, id);
        EXPECT_EQ(held.info.info->gold, entered.info.info->gold - 100);
        EXPECT_EQ(Count(held, kSealCard), Count(entered, kSealCard) + 1);
        client.reset();
        EXPECT_EQ(Restarted(account), held);
    }
}

} // namespace

namespace {

// The store on its own, grouping its changes as the game loop does: a group whose commit fails
// leaves the held role's records as the file has them.
TEST(HeldRoleStoreTest, AFailedGroupCommitLeavesTheHeldRecordsAsTheFileHasThem) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sb_held_roles_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "save.db").string();
    {
        server::Database db(path);
        db.Execute("CREATE TABLE trip_parents (id INTEGER PRIMARY KEY);"
                   "CREATE TABLE trip_children (parent INTEGER REFERENCES trip_parents(id) DEFERRABLE "
                   "INITIALLY DEFERRED);"
                   "INSERT INTO accounts (id, name, password_hash, created_at) VALUES (7, 'held', 'x', 0)");
        server::RoleStore roles(db);
        server::NewRole role;
        role.id = 7;
        role.name = "Held";
        role.position = "1_61,10,65";
        role.gold = 1000;
        role.items = {{20001, 10, ""}};
        ASSERT_EQ(roles.Create(role), server::CreateRoleResult::Created);
        roles.Hold(7);
        ASSERT_EQ(roles.LoadInfo(7)->gold, 1000);
        ASSERT_EQ(roles.LoadItemStacks(7).size(), 1U);

        db.GroupChanges([] {});
        {
            server::Transaction change(db);
            roles.SetMoney(7, 400, 0, 0, 0);
            roles.ReplaceItems(7, {{20001, 12, ""}, {20041, 1, ""}});
            roles.SetPosition(7, "1_1,2,3");
            change.Commit();
        }
        EXPECT_EQ(roles.LoadInfo(7)->gold, 400) << "inside the group the change is seen";
        db.Prepare("INSERT INTO trip_children (parent) VALUES (1)").Run();
        EXPECT_THROW(db.CommitGroup(), server::StorageError);

        EXPECT_EQ(roles.LoadInfo(7)->gold, 1000);
        EXPECT_EQ(roles.LoadInfo(7)->pos, "1_61,10,65");
        EXPECT_EQ(roles.LoadItemStacks(7), (std::vector<server::ItemStack>{{20001, 10, ""}}));
    }
    server::Database reopened(path);
    server::RoleStore fresh(reopened);
    EXPECT_EQ(fresh.LoadInfo(7)->gold, 1000);
    EXPECT_EQ(fresh.LoadItemStacks(7), (std::vector<server::ItemStack>{{20001, 10, ""}}));
    std::filesystem::remove_all(folder);
}

} // namespace
