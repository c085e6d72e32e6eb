/*
 * Makes the scratch folder and the in-process server that the end-to-end tests run on. The folder
 * must outlive the server, whose database lies in it.
 */
#include "TestServer.h"

#include "server/GameServer.h"

#include <stdlib.h>

#include <stdexcept>

TestFolder::TestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sb-startup-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    m_Path = pattern;
}

TestFolder::~TestFolder() {
    // With an error code, remove_all reports file system errors here instead of throwing from a
    // destructor.
    std::error_code error;
    std::filesystem::remove_all(m_Path, error);
}

InProcessServer::InProcessServer(const std::filesystem::path& folder, const Adjustment& adjust) {
    server::ServerOptions options;
    options.port = 0;
    options.dbPath = (folder / "server.db").string();
    options.dataDir = SB_DATA_DIR;
    options.passwordLimits = server::PasswordLimits::Minimum();
    if (adjust)
        adjust(options);
    m_Server = std::make_unique<server::GameServer>(options);
    m_Server->Start();
}

InProcessServer::~InProcessServer() {
    m_Server->Stop();
}

uint16_t InProcessServer::Port() const {
    return m_Server->Port();
}
