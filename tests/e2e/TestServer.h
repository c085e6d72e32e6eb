#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace server {
class GameServer;
struct ServerOptions;
} // namespace server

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

// The real game server in this process, on a free port of loopback, with a save in the folder; the
// adjustment changes its options before it starts.
class InProcessServer {
public:
    using Adjustment = std::function<void(server::ServerOptions&)>;

    explicit InProcessServer(const std::filesystem::path& folder, const Adjustment& adjust = {});
    ~InProcessServer();
    uint16_t Port() const;

private:
    std::unique_ptr<server::GameServer> m_Server;
};
