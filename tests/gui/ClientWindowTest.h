#pragma once

#include "TestServer.h"

#include "app/startup/AutoplayScreens.h"
#include "config/SystemLanguage.h"
#include "engine/sdl/SdlApplication.h"

#include <gtest/gtest.h>

#include <memory>

namespace server {
struct ServerOptions;
}

// The client in a real window at its start scene, against the real server in this process, with
// its preferences and the server's save in a folder of the test's own.
class ClientWindowTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    // The language the client starts in.
    virtual SystemLanguage Language() const { return SystemLanguage::Chinese; }
    // Changes the server's options before it starts.
    virtual void AdjustServer(server::ServerOptions&) const {}

    void SetUp() override;
    void TearDown() override;

    TestFolder m_Folder;
    std::unique_ptr<InProcessServer> m_Server;
    std::unique_ptr<engine::SdlApplication> m_App;
    std::unique_ptr<AutoplayScreens> m_Screens;
};
