/*
 * Exercises the SQLite storage layer directly, without a server: the schema and its migrations,
 * the account and role stores, transactions, reused statements, the size of the write-ahead log
 * and grouped commits. StorageTest gives each test a save file in a folder of its own, and the
 * derived fixtures add a checkpointer or a second reader. Tests act through the stores or plain
 * SQL and read the result back, some after reopening the file or through another connection, to
 * see what really reached it. Database handles must be closed before TearDown removes the folder,
 * which is why they are locals or are reset first.
 */
#include "server/storage/AccountStore.h"
#include "server/storage/Database.h"
#include "server/storage/RoleStore.h"
#include "server/storage/SchemaMigrations.h"
#include "server/storage/StorageError.h"
#include "server/storage/Transaction.h"
#include "server/storage/WalCheckpointer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <random>

namespace {

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test processes that run at the same time out of each other's
        // folders.
        std::random_device random;
        m_Folder = std::filesystem::temp_directory_path() / ("sb_storage_test_" + std::to_string(random()));
        std::filesystem::create_directories(m_Folder);
        m_Path = (m_Folder / "save.db").string();
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }

    std::filesystem::path m_Folder;
    std::string m_Path;
};

TEST_F(StorageTest, AFreshFileGetsTheWholeSchemaOnceInWalMode) {
    {
        server::Database db(m_Path);
        EXPECT_EQ(db.SchemaVersion(), server::SchemaMigrations::Latest());
        server::Statement mode = db.Prepare("PRAGMA journal_mode");
        ASSERT_TRUE(mode.Step());
        EXPECT_EQ(mode.Text(0), "wal");
        // SQLite keeps this setting for each connection and not in the file, so Database has to
        // turn it on at every open.
        server::Statement keys = db.Prepare("PRAGMA foreign_keys");
        ASSERT_TRUE(keys.Step());
        EXPECT_EQ(keys.Int(0), 1);
    }
    // The block above closed the first connection, so this is a true second open. One row is
    // recorded for each schema step, and a count still equal to Latest() shows that no step was
    // recorded twice.
    server::Database reopened(m_Path);
    server::Statement steps = reopened.Prepare("SELECT COUNT(*) FROM schema_version");
    ASSERT_TRUE(steps.Step());
    EXPECT_EQ(steps.Int(0), server::SchemaMigrations::Latest());
}

TEST_F(StorageTest, ASaveFromANewerServerIsRefused) {
    {
        server::Database db(m_Path);
        // A recorded version one above Latest() stands in for a save written by a later server.
        db.Prepare("INSERT INTO schema_version (version) VALUES (?)")
            .Bind(1, server::SchemaMigrations::Latest() + 1)
            .Run();
    }
    EXPECT_THROW(server::Database db(m_Path), server::StorageError);
}

// Roles made before the box slots existed get them when the save is next opened.
TEST_F(StorageTest, ArenaBoxSlotsComeWithNewRolesAndReachOlderSaves) {
    int32_t id = 0;
    {
        server::Database db(m_Path);
        server::AccountStore accounts(db);
        server::RoleStore roles(db);
        id = accounts.Create("boxes", "hash", 0).value_or(0);
        server::NewRole role;
        role.id = id;
        role.name = "Boxes";
        role.position = "1_0,0,0";
        ASSERT_EQ(roles.Create(role), server::CreateRoleResult::Created);
        EXPECT_EQ(roles.LoadArena(id)->boxCount, server::RoleStore::kArenaBoxSlots);
        // Clearing the slots and removing the record of step 7 makes the save look older than that
        // step, so the next open applies it again and fills the slots in.
        db.Prepare("UPDATE arenas SET box_count = 0").Run();
        db.Prepare("DELETE FROM schema_version WHERE version = 7").Run();
    }
    server::Database reopened(m_Path);
    server::RoleStore roles(reopened);
    EXPECT_EQ(roles.LoadArena(id)->boxCount, server::RoleStore::kArenaBoxSlots);
}

TEST_F(StorageTest, ForeignKeysAndUniqueNamesHold) {
    server::Database db(m_Path);
    server::AccountStore accounts(db);
    server::RoleStore roles(db);
    std::optional<int32_t> id = accounts.Create("owner", "hash", 0);
    ASSERT_TRUE(id);
    // A taken account name is an expected outcome and comes back as an empty optional, not as an
    // exception.
    EXPECT_FALSE(accounts.Create("owner", "hash2", 0));

    server::NewRole role;
    role.id = *id;
    role.name = "Owner";
    role.position = "1_0,0,0";
    EXPECT_EQ(roles.Create(role), server::CreateRoleResult::Created);
    EXPECT_EQ(roles.Create(role), server::CreateRoleResult::AlreadyHasRole);

    server::NewRole orphan = role;
    orphan.id = *id + 100; // no such account
    orphan.name = "Orphan";
    // The missing account breaks a foreign key. That surfaces as an exception, unlike an existing
    // role or a taken name, which Create reports as results.
    EXPECT_THROW(roles.Create(orphan), server::ConstraintError);
    EXPECT_FALSE(roles.Exists(orphan.id));

    std::optional<int32_t> other = accounts.Create("other", "hash", 0);
    server::NewRole sameName = role;
    // This account exists and has no role yet, which leaves the name as the only conflict.
    sameName.id = *other;
    EXPECT_EQ(roles.Create(sameName), server::CreateRoleResult::NameTaken);
}

// Saves from before account names were compared without case may hold names that differ only in
// case: both stay and log in by their exact name; no new one joins them.
TEST_F(StorageTest, AccountNamesAreComparedWithoutCaseAndOldTwinsStay) {
    {
        server::Database db(m_Path);
        // Written with plain SQL because AccountStore::Create refuses a name that differs from an
        // existing one only in case.
        db.Execute("INSERT INTO accounts (name, password_hash, created_at) VALUES "
                   "('Twin', 'upper', 0), ('twin', 'lower', 0)");
    }
    server::Database db(m_Path);
    server::AccountStore accounts(db);
    ASSERT_TRUE(accounts.FindByName("Twin"));
    EXPECT_EQ(accounts.FindByName("Twin")->passwordHash, "upper");
    EXPECT_EQ(accounts.FindByName("twin")->passwordHash, "lower");
    // No row is spelled this way, so the lookup falls back to comparing without case, where both
    // rows match. An exact spelling takes precedence, which is how "twin" finds its own row above.
    EXPECT_EQ(accounts.FindByName("TWIN")->passwordHash, "upper") << "the older one";
    EXPECT_FALSE(accounts.Create("tWiN", "third", 0));
    ASSERT_TRUE(accounts.Create("Single", "hash", 0));
    EXPECT_FALSE(accounts.Create("SINGLE", "hash", 0));
    EXPECT_EQ(accounts.FindByName("single")->name, "Single");
}

TEST_F(StorageTest, AFailedRoleCreationLeavesNothingBehind) {
    server::Database db(m_Path);
    server::AccountStore accounts(db);
    server::RoleStore roles(db);
    int32_t id = accounts.Create("half", "hash", 0).value();
    server::NewRole role;
    role.id = id;
    role.name = "Half";
    role.position = "1_0,0,0";
    MonsterData monster;
    monster.id_monster = 21;
    role.monsters = {monster};
    role.items = {{1, 5, ""}};
    // A trigger refuses the item rows, which are written after the role and monster rows.
    db.Execute("CREATE TRIGGER fail_items BEFORE INSERT ON items BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The role and monster rows are already written when the trigger fires, so the checks below
    // pass only if the whole creation is undone.
    EXPECT_THROW(roles.Create(role), server::ConstraintError);
    EXPECT_FALSE(roles.Exists(id));
    EXPECT_TRUE(roles.LoadMonsters(id).empty());
    db.Execute("DROP TRIGGER fail_items");
    // The same role can now be created, which also shows that no leftover row holds its id or
    // name.
    EXPECT_EQ(roles.Create(role), server::CreateRoleResult::Created);
    EXPECT_EQ(roles.LoadMonsters(id).size(), 1u);
    EXPECT_EQ(roles.LoadItems(id), "1_5");
}

TEST_F(StorageTest, MonstersAndItemsComeBackAsStored) {
    server::Database db(m_Path);
    server::AccountStore accounts(db);
    server::RoleStore roles(db);
    int32_t id = accounts.Create("rich", "hash", 0).value();
    MonsterData monster;
    monster.id_monster = 30;
    monster.id_quality = 2;
    monster.level = 7;
    monster.exp = 99;
    monster.curHp = 41;
    monster.state_data = MonsterStateData{};
    monster.state_data->state = 1;
    monster.state_data->num = 3;
    // Two entries with different values, so that a lost, swapped or merged entry shows in the
    // comparison.
    monster.listAbState = {MonsterAbStateData{}, MonsterAbStateData{}};
    monster.listAbState[0].id = 1;
    monster.listAbState[0].num = 2;
    monster.listAbState[1].id = 7;
    monster.listAbState[1].num = 1;
    monster.attribute = MonsterAttribute{};
    monster.attribute->hp = 31;
    // A negative value, like the 0 inside the skill list below, has to come back unchanged.
    monster.attribute->speed = -2;
    monster.effort = MonsterEffort{};
    monster.effort->def = 12;
    monster.listSkillId = {101, 102, 0, 7};
    monster.decReward = "1_5|2_1";
    server::NewRole role;
    role.id = id;
    role.name = "Rich";
    role.position = "1_0,0,0";
    role.monsters = {monster};
    role.items = {{1, 5, ""}, {91, 1, "0,3"}, {100, 20, ""}};
    ASSERT_EQ(roles.Create(role), server::CreateRoleResult::Created);

    std::vector<MonsterData> loaded = roles.LoadMonsters(id);
    ASSERT_EQ(loaded.size(), 1u);
    // The row id is known only after storing, so it is taken from the loaded copy. The owner is
    // set from the role's id instead, so the comparison still checks it.
    monster.id = loaded[0].id;
    monster.id_info = id;
    EXPECT_EQ(loaded[0], monster);
    // Stacks are joined by "|" as id_count, with a third part only where there is content: {91, 1,
    // "0,3"} becomes 91_1_0,3.
    EXPECT_EQ(roles.LoadItems(id), "1_5|91_1_0,3|100_20");
    EXPECT_TRUE(roles.OwnsSpecies(id, 30));
    EXPECT_FALSE(roles.OwnsSpecies(id, 21));
}

// Adds a table to write to and a checkpointer with a one-hour interval, so that during a test
// rounds are run by CheckpointNow and not by the timer. A test can then place each round exactly
// between two commits.
class WalBoundTest : public StorageTest {
protected:
    // In bytes: 512 << 10 is 524288.
    static constexpr int64_t kTruncateAbove = 512 << 10;
    static constexpr int kRows = 16;

    void SetUp() override {
        StorageTest::SetUp();
        m_Db = std::make_unique<server::Database>(m_Path);
        m_Db->Execute("CREATE TABLE load_rows (id INTEGER PRIMARY KEY, body TEXT NOT NULL)");
        m_Checkpointer =
            std::make_unique<server::WalCheckpointer>(m_Path, std::chrono::hours(1), kTruncateAbove);
    }
    void TearDown() override {
        // The checkpointer goes before the database, and both before the base class removes the
        // folder that holds their file.
        m_Checkpointer.reset();
        m_Db.reset();
        StorageTest::TearDown();
    }

    // Rewrites the same 16 rows in one transaction. The table keeps its size while each commit
    // sends at least 16 * 1500 = 24000 bytes of text through the log.
    void CommitRows(int commit) {
        server::Transaction transaction(*m_Db);
        for (int row = 0; row < kRows; ++row) {
            m_Db->Prepare("INSERT OR REPLACE INTO load_rows (id, body) VALUES (?, ?)")
                .Bind(1, row)
                .Bind(2, Body(commit))
                .Run();
        }
        transaction.Commit();
    }
    // The letter tells which commit wrote a row: commit 99 gives 99 % 26 = 21, a body of "v".
    // Letters repeat after 26 commits.
    static std::string Body(int commit) { return std::string(1500, static_cast<char>('a' + commit % 26)); }
    // file_size throws if the log is missing, so this needs m_Db open, which keeps the log file in
    // place.
    int64_t WalSize() const { return static_cast<int64_t>(std::filesystem::file_size(m_Path + "-wal")); }

    std::unique_ptr<server::Database> m_Db;
    std::unique_ptr<server::WalCheckpointer> m_Checkpointer;
};

// Commits that never pause, with a checkpoint round after every few of them as the checkpointer's
// thread runs one each interval: the log never passes its bound plus one round's commits.
TEST_F(WalBoundTest, TheWalStaysUnderItsBoundThroughSustainedCommits) {
    constexpr int kCommitsPerRound = 10;
    int64_t largestRound = 0;
    int64_t largestWal = 0;
    for (int commit = 0; commit < 800; ++commit) {
        int64_t before = WalSize();
        CommitRows(commit);
        // Takes the growth from one commit times ten as the growth of a whole round. The largest
        // such value is the allowance above the bound in the final check.
        largestRound = std::max(largestRound, (WalSize() - before) * kCommitsPerRound);
        largestWal = std::max(largestWal, WalSize());
        // True at commits 9, 19 and so on up to 799, which makes 80 rounds.
        if (commit % kCommitsPerRound == kCommitsPerRound - 1) {
            EXPECT_LE(m_Checkpointer->CheckpointNow(), kTruncateAbove) << commit;
        }
    }
    // Without any measured growth the bound check below would prove nothing.
    EXPECT_GT(largestRound, 0);
    EXPECT_LE(largestWal, kTruncateAbove + largestRound);
}

// A reader that keeps an old snapshot stops every checkpoint short, so the log grows past its
// bound; the first round after it lets go copies everything and empties the file.
TEST_F(WalBoundTest, ALogGrownPastItsBoundIsEmptiedOnceNothingHoldsIt) {
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(m_Path.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // In SQLite a plain BEGIN takes no snapshot yet; the SELECT does, and the open transaction
    // then holds it.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT COUNT(*) FROM load_rows;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // 100 commits carry at least 2400000 bytes of text, well past the bound of 524288, while the
    // reader keeps the log from being reset.
    for (int commit = 0; commit < 100; ++commit) {
        CommitRows(commit);
        m_Checkpointer->CheckpointNow();
    }
    EXPECT_GT(WalSize(), kTruncateAbove);
    ASSERT_EQ(sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_EQ(m_Checkpointer->CheckpointNow(), 0);
    EXPECT_EQ(WalSize(), 0);
    sqlite3_stmt* query = nullptr;
    // Asked through the former reader, which must now see the last commit although the log was
    // emptied. MIN finds a stale row here: one left from commit 98 would hold "u" and sort before
    // "v".
    ASSERT_EQ(sqlite3_prepare_v2(reader, "SELECT COUNT(*), MIN(body) FROM load_rows", -1, &query, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(query, 0), kRows);
    EXPECT_EQ(reinterpret_cast<const char*>(sqlite3_column_text(query, 1)), Body(99));
    // The statement has to be finalized first, since sqlite3_close refuses to close a connection
    // that still has one.
    sqlite3_finalize(query);
    sqlite3_close(reader);
}

TEST_F(StorageTest, ATransactionNotCommittedRollsBack) {
    server::Database db(m_Path);
    server::AccountStore accounts(db);
    {
        // Leaving the block without Commit destroys the transaction, and its destructor rolls the
        // insert back.
        server::Transaction transaction(db);
        accounts.Create("ghost", "hash", 0);
    }
    EXPECT_FALSE(accounts.FindByName("ghost"));
}

} // namespace

namespace {

class StatementReuseTest : public StorageTest {};

// A kept statement comes back without the last user's bindings or position, and one text used
// twice at once gets two statements.
TEST_F(StatementReuseTest, AReusedStatementStartsAfreshAndNestedUsesAreIndependent) {
    server::Database db(m_Path);
    db.Execute("CREATE TABLE numbers (n INTEGER)");
    for (int n : {1, 2, 3})
        db.Prepare("INSERT INTO numbers (n) VALUES (?)").Bind(1, n).Run();
    const char* query = "SELECT n FROM numbers WHERE n >= ? ORDER BY n";
    {
        server::Statement first = db.Prepare(query);
        first.Bind(1, 2);
        ASSERT_TRUE(first.Step()); // left in the middle of its rows
        EXPECT_EQ(first.Int(0), 2);
        // Same text while the first statement is still mid-way, so it needs a statement of its
        // own. If they shared one, the new binding and steps would disturb the first, which must
        // still go on from 2 to 3.
        server::Statement nested = db.Prepare(query);
        nested.Bind(1, 1);
        std::vector<int64_t> all;
        while (nested.Step())
            all.push_back(nested.Int(0));
        EXPECT_EQ(all, (std::vector<int64_t>{1, 2, 3}));
        ASSERT_TRUE(first.Step());
        EXPECT_EQ(first.Int(0), 3);
    }
    // Both earlier statements were given back at the end of the block. Their bindings were 2 and
    // 1, and either one, if kept, would return a row here.
    server::Statement again = db.Prepare(query);
    EXPECT_FALSE(again.Step()) << "a reused statement kept its binding"; // NULL matches nothing
    // SQLite rejects a bind on a statement that has been stepped and not reset, so this has to
    // come before the next Bind.
    again.Reset();
    again.Bind(1, 3);
    ASSERT_TRUE(again.Step());
    EXPECT_EQ(again.Int(0), 3);
}

} // namespace

namespace {

class GroupedCommitTest : public StorageTest {
protected:
    // Counts rows through a read-only connection of its own, which sees only committed rows.
    int64_t CommittedRows(const std::string& table) {
        sqlite3* reader = nullptr;
        // Stays -1 if the open or the query fails, so a failure cannot pass for an empty table.
        int64_t rows = -1;
        if (sqlite3_open_v2(m_Path.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* count = nullptr;
            const std::string sql = "SELECT COUNT(*) FROM " + table;
            if (sqlite3_prepare_v2(reader, sql.c_str(), -1, &count, nullptr) == SQLITE_OK &&
                sqlite3_step(count) == SQLITE_ROW)
                rows = sqlite3_column_int64(count, 0);
            sqlite3_finalize(count);
        }
        // Runs after a failed open as well, because SQLite normally hands out a connection even
        // then and it still has to be closed.
        sqlite3_close(reader);
        return rows;
    }
};

TEST_F(GroupedCommitTest, ChangesWaitForTheGroupCommitAndAFailedChangeUndoesOnlyItself) {
    server::Database db(m_Path);
    db.Execute("CREATE TABLE numbers (n INTEGER)");
    int opened = 0;
    // The callback runs when a change opens a new group, so the counter tells how many groups
    // there were.
    db.GroupChanges([&] { ++opened; });
    // With commit false the transaction is destroyed uncommitted, which undoes this insert but
    // leaves the group open for the others.
    auto insert = [&](int n, bool commit) {
        server::Transaction change(db);
        db.Prepare("INSERT INTO numbers (n) VALUES (?)").Bind(1, n).Run();
        if (commit)
            change.Commit();
    };
    insert(1, true);
    insert(2, false);
    db.Prepare("INSERT INTO numbers (n) VALUES (?)").Bind(1, 3).Run(); // a single write joins too
    insert(4, true);
    EXPECT_EQ(opened, 1) << "one group for all four changes";
    EXPECT_EQ(CommittedRows("numbers"), 0) << "nothing is in the save before the group commits";

    db.CommitGroup();
    // Only 2 is absent: its change was dropped inside the group, while the changes before and
    // after it were kept.
    server::Statement rows = db.Prepare("SELECT n FROM numbers ORDER BY n");
    std::vector<int64_t> kept;
    while (rows.Step())
        kept.push_back(rows.Int(0));
    EXPECT_EQ(kept, (std::vector<int64_t>{1, 3, 4}));
    EXPECT_EQ(CommittedRows("numbers"), 3);

    insert(5, true);
    EXPECT_EQ(opened, 2) << "the next change opens the next group";
    db.CommitGroup();
    // The 3 rows of the first group and the one of the second.
    EXPECT_EQ(CommittedRows("numbers"), 4);
}

// A deferred foreign key is checked only by the commit itself: the way a commit can fail after
// every change in it succeeded.
TEST_F(GroupedCommitTest, AFailedGroupCommitUndoesEveryChangeOfTheGroup) {
    server::Database db(m_Path);
    db.Execute("CREATE TABLE parents (id INTEGER PRIMARY KEY);"
               "CREATE TABLE children (parent INTEGER REFERENCES parents(id) DEFERRABLE INITIALLY DEFERRED);"
               "CREATE TABLE numbers (n INTEGER)");
    // Turned on after the tables are made, so their creation is not part of the group that gets
    // undone.
    db.GroupChanges([] {});
    {
        server::Transaction change(db);
        db.Prepare("INSERT INTO numbers (n) VALUES (1)").Run();
        change.Commit();
    }
    {
        server::Transaction change(db);
        // No parent 7 exists, yet both this insert and the change's own Commit succeed, because
        // the key is not checked until the group commits.
        db.Prepare("INSERT INTO children (parent) VALUES (7)").Run();
        change.Commit();
    }
    EXPECT_THROW(db.CommitGroup(), server::StorageError);
    // The number came from an earlier change with nothing wrong in it, and it is undone with the
    // rest: a group is stored whole or not at all.
    EXPECT_EQ(CommittedRows("numbers"), 0);
    EXPECT_EQ(CommittedRows("children"), 0);
    {
        server::Statement left = db.Prepare("SELECT COUNT(*) FROM numbers");
        ASSERT_TRUE(left.Step());
        EXPECT_EQ(left.Int(0), 0) << "the loop's own connection has undone the group too";
    }

    {
        server::Transaction change(db);
        db.Prepare("INSERT INTO numbers (n) VALUES (2)").Run();
        change.Commit();
    }
    // Passes only if the failed commit left no transaction open and no broken child row behind to
    // fail this one too.
    db.CommitGroup();
    EXPECT_EQ(CommittedRows("numbers"), 1) << "the next group commits as usual";
}

} // namespace
