#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

namespace server {
class GameServer;
}

// A folder of its own for one test, removed afterwards.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// The real game server in this process, on a free port of loopback, with a save in the folder.
class InProcessServer {
public:
    explicit InProcessServer(const std::filesystem::path& folder);
    ~InProcessServer();
    uint16_t Port() const;

private:
    std::unique_ptr<server::GameServer> m_Server;
};
