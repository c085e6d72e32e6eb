#pragma once

#include "TestClient.h"
#include "server/GameServer.h"
#include "server/core/ManualClock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

// A server started in-process on a free loopback port with a fresh SQLite file and a clock that
// only moves when the test moves it. A fixture that holds a client closes it before TearDown:
// the server waits up to two seconds at its stop for a connected peer to leave.
class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    server::ServerOptions Options() const;
    void StartServer(server::ServerOptions options);
    void StartServer() { StartServer(Options()); }
    void StopServer();
    std::unique_ptr<TestClient> Connect(const char* from = nullptr) {
        return std::make_unique<TestClient>(m_Server->Port(), from);
    }
    // Connects, registers, logs in and creates a role; the pushes after the creation are read.
    std::unique_ptr<TestClient> EnterWithRole(const std::string& account, const std::string& role,
                                              int32_t species, RoleSnapshot* pushed = nullptr);
    // Moves the clock and runs the timeout checks.
    void AdvanceAndCheck(std::chrono::nanoseconds step);

    std::filesystem::path m_Folder;
    std::filesystem::path m_DbPath;
    server::ManualClock m_Clock;
    std::unique_ptr<server::GameServer> m_Server;
};
