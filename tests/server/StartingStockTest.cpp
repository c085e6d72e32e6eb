/*
 * Checks the optional JSON file that adds gold, diamonds, items and monsters to what a new role
 * starts with. The tests write such files into the fixture's folder, start the server with one and
 * compare the state sent to the roles created under it. A file that cannot be used has to stop the
 * start with an error that names the file and the faulty entry. The last test runs the server
 * program itself, because the exit status and the printed message can only be seen from outside.
 */
#include "ServerFixture.h"

#include <fstream>
#include <stdexcept>

namespace {

class StartingStockTest : public ServerFixture {
protected:
    std::string WriteStock(const std::string& text) {
        // The counter gives each call a new file name, so one test can write many files without
        // overwriting any.
        const std::filesystem::path path = m_Folder / ("stock" + std::to_string(m_Files++) + ".json");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the server opens it.
        std::ofstream(path) << text;
        return path.string();
    }

    void StartWithStock(const std::string& path) {
        server::ServerOptions options = Options();
        options.startingStockFile = path;
        StartServer(options);
    }

    RoleSnapshot Create(const std::string& account, int32_t species) {
        RoleSnapshot state;
        // The returned client is dropped at once, so no connection is left open when the test
        // stops the server.
        EnterWithRole(account, account, species, &state);
        return state;
    }

    RoleSnapshot LogIn(const std::string& account) {
        auto client = Connect();
        client->Handshake();
        client->Login(account, "pw" + account);
        std::optional<RoleSnapshot> state = RoleSnapshot::Read(*client);
        EXPECT_TRUE(state);
        // A failed read is recorded above and replaced by an empty snapshot, so the caller's
        // comparison fails instead of reading an empty optional.
        return state.value_or(RoleSnapshot{});
    }

    // Reduces each monster to the four values the tests compare, in the order received. A monster
    // without state data counts as outside the team.
    static std::vector<std::tuple<int32_t, int32_t, int32_t, bool>> Monsters(const RoleSnapshot& state) {
        std::vector<std::tuple<int32_t, int32_t, int32_t, bool>> monsters;
        for (const MonsterData& monster : state.monsters.list)
            monsters.emplace_back(monster.id_monster, monster.id_quality, monster.level,
                                  monster.state_data && monster.state_data->state == 1);
        return monsters;
    }

    int m_Files = 0;
};

// A role made before the stock, one made with it (kept across a restart of the server without the
// setting), and one made after it is gone: only the second holds the stock.
TEST_F(StartingStockTest, OnlyRolesCreatedWhileItIsSetGetTheStock) {
    using Monster = std::tuple<int32_t, int32_t, int32_t, bool>; // species, stars, level, in the team
    StartServer();
    RoleSnapshot before = Create("before", 21);
    StopServer();

    StartWithStock(WriteStock(R"({"gold": 4800, "diamond": 40,
        "items": [{"id": 20111, "count": 8}, {"id": 20041, "count": 5}, {"id": 21001, "count": 80}],
        "monsters": [{"species": "starter"}, {"species": 1, "stars": 2, "level": 3, "count": 2}]})"));
    RoleSnapshot stocked = Create("stocked", 27);
    ASSERT_TRUE(stocked.info.info);
    EXPECT_EQ(stocked.info.info->gold, 5800) << "the kit's 1000 and the stock's";
    EXPECT_EQ(stocked.info.info->diamond, 40);
    // The kit's 10 seal cards and the stock's 5 give 15 in the kit's place; the new kinds follow
    // in file order.
    EXPECT_EQ(stocked.items.itemString, "20041_15|20011_5|20111_8|21001_80")
        << "seal cards stack onto the kit's";
    // The kit's monster comes first and is the only one in the team. "starter" becomes the role's
    // own species, 27, with 1 star and level 1 as the entry gives neither, and a count of 2
    // becomes two separate monsters.
    EXPECT_EQ(
        Monsters(stocked),
        (std::vector<Monster>{{27, 4, 5, true}, {27, 1, 1, false}, {1, 2, 3, false}, {1, 2, 3, false}}));
    EXPECT_EQ(LogIn("before"), before) << "a role made before keeps what it had";
    StopServer();

    StartServer();
    EXPECT_EQ(LogIn("stocked"), stocked) << "the save keeps the stock";
    RoleSnapshot after = Create("after", 30);
    ASSERT_TRUE(after.info.info);
    EXPECT_EQ(after.info.info->gold, 1000);
    EXPECT_EQ(after.info.info->diamond, 0);
    EXPECT_EQ(after.items.itemString, "20041_10|20011_5");
    EXPECT_EQ(Monsters(after), (std::vector<Monster>{{30, 4, 5, true}}));
}

TEST_F(StartingStockTest, AFileThatCannotBeUsedStopsTheServerFromStartingAndSaysWhy) {
    struct Case {
        const char* text; // null: no file at all
        const char* fault;
    };
    // Each fault is looked for inside the message, so a row may give only part of it. Two rows
    // fail on the sum with the kit and not on the entry alone: 999999 seal cards plus the kit's 10
    // pass the stack limit, and 30 monsters plus the kit's one make 31.
    const Case cases[] = {
        {nullptr, "cannot be read"},
        {"{\"gold\": 1", "is not JSON"},
        {"[]", "the file wants a JSON object"},
        {R"({"gems": 5})", "the file has the unknown key \"gems\""},
        {R"({"gold": -1})", "gold wants a whole number from 0 to 1000000000, got -1"},
        {R"({"diamond": 2.5})", "diamond wants a whole number"},
        {R"({"items": {"id": 20111}})", "items wants a list"},
        {R"({"items": [{"id": 20111}]})", "items[0].count is missing"},
        {R"({"items": [{"id": 20111, "count": 0}]})", "items[0].count wants a whole number from 1 to 999999"},
        {R"({"items": [{"id": 20111, "count": 1, "content": ""}]})",
         "items[0] has the unknown key \"content\""},
        {R"({"items": [{"id": 20111, "count": 1}, {"id": 99999, "count": 1}]})",
         "items[1].id 99999 is not in the item table"},
        {R"({"items": [{"id": 1, "count": 100}]})", "items[0].id 1 is money"},
        {R"({"items": [{"id": 20041, "count": 999999}]})", "more than 999999 of item 20041"},
        {R"({"monsters": [{"stars": 2}]})", "monsters[0].species wants a species id or \"starter\""},
        {R"({"monsters": [{"species": "Starter"}]})",
         "monsters[0].species wants a species id or \"starter\""},
        {R"({"monsters": [{"species": 99999}]})", "monsters[0].species 99999 is not in the monster table"},
        {R"({"monsters": [{"species": 1, "stars": 16}]})",
         "monsters[0].stars wants a whole number from 1 to 15"},
        {R"({"monsters": [{"species": 1, "level": 16}]})",
         "monsters[0].level wants a whole number from 1 to 15"},
        {R"({"monsters": [{"species": 1, "count": 30}]})", "that is 31 monsters; a new role holds 30"},
    };
    for (const Case& c : cases) {
        const std::string path = c.text ? WriteStock(c.text) : (m_Folder / "missing.json").string();
        SCOPED_TRACE(path + ": " + (c.text ? c.text : "(no file)"));
        try {
            StartWithStock(path);
            ADD_FAILURE() << "the server started";
            // ADD_FAILURE does not leave the test, so the server that should not have started is
            // stopped before the next row starts another.
            StopServer();
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            // With position 0, rfind can match only at the start, which makes this a prefix check.
            EXPECT_EQ(message.rfind("starting stock " + path + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        }
    }
    // After all the refusals the same fixture still starts a server, and the new role has just the
    // kit's monster.
    StartWithStock(WriteStock("{}"));
    EXPECT_EQ(Monsters(Create("empty", 21)).size(), 1u) << "an empty stock is no stock";
}

TEST_F(StartingStockTest, TheProgramRefusesABadFileWithItsNameAndExitsNonZero) {
    const std::string path = WriteStock(R"({"monsters": [{"species": 99999}]})");
    // Port 0 lets the system pick a free port. The error stream is joined to standard output
    // because the pipe carries only the latter.
    const std::string command = std::string(SB_SERVER_BINARY) + " --listen 127.0.0.1:0 --db " +
                                m_DbPath.string() + " --data " + SB_DATA_DIR + " --starting-stock " + path +
                                " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    // fread returns 0 once the program has closed its output, so the loop collects everything it
    // printed.
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    // pclose waits for the program and returns a wait status, not the exit code; WEXITSTATUS has a
    // meaning only after WIFEXITED holds.
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << "\n" << output;
    EXPECT_NE(output.find("sealbound-server: starting stock " + path +
                          ": monsters[0].species 99999 is not in the monster table"),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("listening on"), std::string::npos) << output;
}

} // namespace
