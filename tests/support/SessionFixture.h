#pragma once

#include "ServerFixture.h"
#include "config/JsonModule.h"
#include "support/SessionHarness.h"

#include <memory>
#include <string>

// The real server on a free loopback port with a fresh save, and one headless client whose
// preferences live in the test's folder (so a restarted client reads what the last one stored).
class SessionFixture : public ServerFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a client against the server (or the port given) and waits for the login screen.
    SessionHarness& StartClient();
    SessionHarness& StartClientAt(uint16_t port);
    void StopClient() { m_Client.reset(); }

    // Fills the login screen and presses login.
    void SubmitLogin(const std::string& account, const std::string& password);
    // Registers through the register screen and waits for its answer.
    void RegisterThroughScreen(const std::string& account, const std::string& password);
    // Registers, logs in and waits for the role creation screen.
    void EnterAsNewUser(const std::string& account, const std::string& password);

    SessionHarness& Client() { return *m_Client; }

    std::unique_ptr<SessionHarness> m_Client;

private:
    // The process's table module, made before the server's: the first one made serves every
    // lookup, and a test that shuts the server down must not take the client's tables with it.
    std::unique_ptr<JsonModule> m_Tables;
};
