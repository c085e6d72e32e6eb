/*
 * Runs a server inside the test process and checks what outlives it and what a start may disturb.
 * Players are created and moved over real connections, their snapshots are kept in memory, and a
 * second start on the same save must give them back unchanged. Further tests start servers that
 * must throw while one is already running, and compare the rules' random draws with and without a
 * server start between seeding and drawing.
 */
#include "ServerFixture.h"

#include "state/Common.h"

#include <vector>

namespace {

class PersistenceTest : public ServerFixture {};

TEST_F(PersistenceTest, ARestartKeepsEveryAccountRoleMonsterAndItem) {
    StartServer();
    // The state starts empty, is filled by EnterWithRole and then serves as the expected value
    // after the restart.
    struct Player {
        std::string account;
        std::string role;
        int32_t species;
        std::string pos;
        RoleSnapshot state;
    };
    std::vector<Player> players = {{"keep1", "Keeper", 21, "1_1,2,3", {}},
                                   {"keep2", "Holder", 27, "1_-4.5,0,9", {}},
                                   {"keep3", "Saver", 30, "1_61,10,65", {}}};
    for (Player& player : players) {
        auto client = EnterWithRole(player.account, player.role, player.species, &player.state);
        UpdateRolePos_C2S move;
        move.id_info = player.state.info.info->id;
        move.strPos = player.pos;
        client->Send(move);
        auto reply = client->Expect<UpdateRolePos_S2C>();
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->code, 1);
        auto pushed = client->Expect<GetInfo_S2C>();
        ASSERT_TRUE(pushed);
        // The snapshot from entering still holds the position before the move, so the pushed
        // record replaces it; otherwise the comparison after the restart would fail.
        player.state.info = *pushed;
    }
    // An account that stops short of making a role must come back too, with its id and with
    // userState 0 where the others have 1.
    auto roleless = Connect();
    int32_t rolelessId = roleless->Enter("norole", "pwnorole");
    roleless.reset();
    StopServer();

    StartServer();
    for (const Player& player : players) {
        SCOPED_TRACE(player.account);
        auto client = Connect();
        client->Handshake();
        Login_S2C login = client->Login(player.account, "pw" + player.account);
        ASSERT_EQ(login.code, 1);
        EXPECT_EQ(login.userState, 1);
        auto state = RoleSnapshot::Read(*client);
        ASSERT_TRUE(state);
        EXPECT_EQ(*state, player.state);
        // The snapshot came from the server's own push, so the position is also checked against
        // the text the test sent.
        EXPECT_EQ(state->info.info->pos, player.pos);
    }
    auto client = Connect();
    client->Handshake();
    Login_S2C login = client->Login("norole", "pwnorole");
    EXPECT_EQ(login.code, 1);
    EXPECT_EQ(login.id_info, rolelessId);
    EXPECT_EQ(login.userState, 0);
    auto other = Connect();
    other->Handshake();
    // The name was taken before the restart, so registering it again must be refused with code 2,
    // whatever the password.
    EXPECT_EQ(other->Register("keep1", "again1"), 2);
}

} // namespace

namespace {

class StartTest : public ServerFixture {};

TEST_F(StartTest, AServerThatCannotOpenWhatItNeedsDoesNotStart) {
    StartServer();
    server::ServerOptions samePort = Options();
    samePort.port = m_Server->Port();
    // A save of its own, so that the taken port is what this server clashes on.
    samePort.dbPath = (m_Folder / "other.db").string();
    server::ServerOptions noTables = Options();
    noTables.dataDir = (m_Folder / "missing").string();
    server::ServerOptions badSave = Options();
    // A directory stands where the database file should be: the path exists but cannot be opened
    // as a file.
    std::filesystem::create_directories(m_Folder / "a-folder.db");
    badSave.dbPath = (m_Folder / "a-folder.db").string();
    // The running server keeps its logged-in roles in memory: a second one on its save would lose
    // changes.
    server::ServerOptions sameSave = Options();
    for (const server::ServerOptions& options : {samePort, noTables, badSave, sameSave}) {
        server::GameServer other(options);
        EXPECT_ANY_THROW(other.Start());
    }
    // The running server is untouched.
    auto client = Connect();
    EXPECT_GT(client->Enter("still", "pw1"), 0);
}

// A client hosting the server keeps its own sequence of the rules' draws: starting a server does
// not reseed them.
TEST_F(StartTest, StartingAServerLeavesTheRulesDrawsOfItsHostAlone) {
    auto draws = [] {
        std::vector<float> drawn;
        for (int i = 0; i < 8; ++i)
            drawn.push_back(Common::Random(0, 1000000));
        return drawn;
    };
    Common::SeedRandom(20261223);
    const std::vector<float> alone = draws();
    // The same seed again: a reseed or an extra draw during the start or the login would make the
    // next eight values differ from the first eight.
    Common::SeedRandom(20261223);
    StartServer();
    auto client = Connect();
    EXPECT_GT(client->Enter("host", "pw1"), 0);
    EXPECT_EQ(draws(), alone);
}

} // namespace
