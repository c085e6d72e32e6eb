/*
 * Gives each test a server with its own folder and database, and a clock that the test moves by
 * hand. SetUp must run before Options, which takes the database path from it. The server holds a
 * pointer to the fixture's clock, so it has to stop before the fixture goes.
 */
#include "ServerFixture.h"

#include <random>

void ServerFixture::SetUp() {
    std::random_device random;
    m_Folder = std::filesystem::temp_directory_path() / ("sb_server_test_" + std::to_string(random()));
    std::filesystem::create_directories(m_Folder);
    m_DbPath = m_Folder / "save.db";
}

void ServerFixture::TearDown() {
    // The server stops first, so its database is no longer in use when the folder is deleted.
    StopServer();
    std::filesystem::remove_all(m_Folder);
}

server::ServerOptions ServerFixture::Options() const {
    server::ServerOptions options;
    // Port 0 lets the system choose a free one.
    options.port = 0;
    options.dataDir = SB_DATA_DIR;
    options.dbPath = m_DbPath.string();
    options.passwordLimits = server::PasswordLimits::Minimum();
    options.clock = &m_Clock;
    // Tests register many accounts from the loopback address.
    options.registrationBurst = 1000;
    return options;
}

void ServerFixture::StartServer(server::ServerOptions options) {
    m_Server = std::make_unique<server::GameServer>(std::move(options));
    m_Server->Start();
}

void ServerFixture::StopServer() {
    if (m_Server)
        m_Server->Stop();
    m_Server.reset();
}

std::unique_ptr<TestClient> ServerFixture::EnterWithRole(const std::string& account, const std::string& role,
                                                         int32_t species, RoleSnapshot* pushed) {
    auto client = Connect();
    int32_t id = client->Enter(account, "pw" + account);
    EXPECT_EQ(client->CreateRole(id, role, species), 1);
    std::optional<RoleSnapshot> state = RoleSnapshot::Read(*client);
    EXPECT_TRUE(state);
    if (pushed && state)
        *pushed = *state;
    return client;
}

void ServerFixture::AdvanceAndCheck(std::chrono::nanoseconds step) {
    // Timeouts are judged by the clock, so it moves before they are checked.
    m_Clock.Advance(step);
    m_Server->CheckTimeouts();
}
