/*
 * Checks what a client sees when the save refuses to commit the changes behind its request: no
 * answer, a closed connection, and after a new login the state from before. Each test enters with
 * a role, arms a trigger that spoils the commit, sends one request, disarms the trigger and logs
 * in again to compare. The trigger has to be gone before that login, so that the server can write
 * again.
 */
#include "ServerFixture.h"

#include "base/Log.h"
#include "net/proto/ProtoDefine.h"

#include <sqlite3.h>

#include <string>

namespace {

constexpr int32_t kStarter = 21;
constexpr int32_t kHealingDew = 20011;
constexpr int32_t kWildSpecies = 4;
constexpr int32_t kWildLevel = 2;
constexpr const char* kRefusedText = "the save refused a group of changes";

// Makes the commits of the server fail through the save itself: a trigger on the table adds a row
// that breaks a deferred foreign key, which SQLite checks only when the transaction commits.
class GroupCommitTest : public ServerFixture {
protected:
    // The fixed seed makes the server's random draws repeat from run to run.
    void SetUp() override {
        ServerFixture::SetUp();
        server::ServerOptions options = Options();
        options.randomSeed = 1;
        StartServer(options);
    }

    // Works on the save through a second connection while the server has it open. A failed ASSERT
    // here leaves only this helper, not the calling test.
    void EditSave(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(m_DbPath.c_str(), &db), SQLITE_OK);
        // Waits up to ten seconds for a lock the server holds, where SQLite would otherwise report
        // busy at once.
        sqlite3_busy_timeout(db, 10000);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
    // trip_parents stays empty, so the child row pointing at 1 has no parent. The triggering
    // statement itself succeeds and only the commit fails, provided the writing connection
    // enforces foreign keys.
    void FailCommitsWriting(const std::string& table, const std::string& event) {
        EditSave("CREATE TABLE trip_parents (id INTEGER PRIMARY KEY);"
                 "CREATE TABLE trip_children (parent INTEGER REFERENCES trip_parents(id) DEFERRABLE "
                 "INITIALLY DEFERRED);"
                 "CREATE TRIGGER trip AFTER " +
                 event + " ON " + table + " BEGIN INSERT INTO trip_children VALUES (1); END;");
    }
    // The two tables stay behind, so FailCommitsWriting can run only once on a save.
    void LetCommitsSucceed() { EditSave("DROP TRIGGER trip; DELETE FROM trip_children;"); }

    // Reads until the server closes the connection; true when a frame of the id came before that.
    static bool AnsweredBeforeClosing(TestClient& client, ProtoDefine id) {
        bool answered = false;
        // Does not stop at a match: the caller also needs the connection to be finished before it
        // goes on.
        while (std::unique_ptr<NetMsgData> message = client.Receive())
            answered = answered || message->ProtoId == static_cast<uint16_t>(id);
        return answered;
    }

    // Uses EXPECT because gtest's ASSERT cannot be used in a function that returns a value. When
    // no state can be read, pushed keeps what it held and the failure is already recorded.
    std::unique_ptr<TestClient> LogInAgain(const std::string& account, RoleSnapshot& pushed) {
        auto client = Connect();
        client->Handshake();
        EXPECT_EQ(client->Login(account, "pw" + account).code, 1);
        std::optional<RoleSnapshot> state = RoleSnapshot::Read(*client);
        EXPECT_TRUE(state);
        if (state)
            pushed = *state;
        return client;
    }
};

TEST_F(GroupCommitTest, AFailedCommitSendsNoneOfTheAnswersItCoveredAndKeepsNoneOfItsChanges) {
    RoleSnapshot before;
    auto buyer = EnterWithRole("buyer", "Buyer", kStarter, &before);
    const int32_t id = before.info.info->id;
    // Paying updates the role's gold, so the purchase trips the trigger.
    FailCommitsWriting("roles", "UPDATE");
    CapturedLog log;

    BuyItemByGoldShop_C2S buy;
    buy.id_info = id;
    buy.id_goldShop = 1;
    buy.num = 1;
    buyer->Send(buy);
    EXPECT_FALSE(AnsweredBeforeClosing(*buyer, ProtoDefine::BuyItemByGoldShop_S2C));
    EXPECT_TRUE(log.Contains(LogLevel::Error, kRefusedText));

    LetCommitsSucceed();
    RoleSnapshot after;
    auto again = LogInAgain("buyer", after);
    EXPECT_EQ(after.info.info->gold, before.info.info->gold);
    EXPECT_EQ(after.items.itemString, before.items.itemString);
    EXPECT_EQ(after.missions, before.missions);

    // The same purchase on the new session shows that the request was sound and only the commit
    // had failed.
    again->Send(buy);
    std::optional<BuyItemByGoldShop_S2C> bought = again->Expect<BuyItemByGoldShop_S2C>();
    ASSERT_TRUE(bought);
    EXPECT_EQ(bought->code, 1) << "the server goes on once the save takes its commits";
}

TEST_F(GroupCommitTest, ABattleGoesBackToWhatTheSaveHoldsWhenItsCommitFails) {
    RoleSnapshot entered;
    auto fighter = EnterWithRole("fighter", "Fighter", kStarter, &entered);
    const int32_t id = entered.info.info->id;
    const int32_t starter = entered.monsters.list.at(0).id;
    BeginFightMonster_C2S start;
    start.id_info = id;
    start.id_monster = kWildSpecies;
    start.id_level = kWildLevel;
    fighter->Send(start);
    std::optional<BeginFightMonster_S2C> begun = fighter->Expect<BeginFightMonster_S2C>();
    ASSERT_TRUE(begun && begun->code == 1);
    const int32_t id_fight = begun->fightData->id_fight;

    // Armed only after the battle has begun, so the beginning is saved and the choice is the first
    // thing to be lost.
    FailCommitsWriting("fight_messages", "INSERT");
    MonsterChooseData heal;
    heal.id_monsterSql = starter;
    heal.id_choose = kHealingDew;
    // The item is used on the fighter itself.
    heal.info_choose = std::to_string(starter);
    ChooseFinish_C2S choose;
    choose.id_fight = id_fight;
    choose.id_info = id;
    choose.listMCData = {heal};
    fighter->Send(choose);
    EXPECT_FALSE(AnsweredBeforeClosing(*fighter, ProtoDefine::ChooseFinish_S2C));

    LetCommitsSucceed();
    RoleSnapshot pushed;
    auto again = LogInAgain("fighter", pushed);
    ConnectAgain_C2S picture;
    picture.id_fight = id_fight;
    picture.id_info = id;
    picture.type = 1;
    // Asks for the battle by its old id, which still works because its beginning was committed.
    again->Send(picture);
    std::optional<ConnectAgain_S2C> resumed = again->Expect<ConnectAgain_S2C>();
    ASSERT_TRUE(resumed);
    ASSERT_EQ(resumed->code, 1);
    EXPECT_EQ(resumed->fightData->curRound, 1) << "the round whose choice was not saved is not played";
}

} // namespace
