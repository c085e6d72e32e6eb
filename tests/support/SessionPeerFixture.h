/*
 * Connects a headless client to a scripted peer, so that a test decides each reply the client
 * gets. SetUp accepts the connection and takes the client's opening handshake. LogIn then plays
 * the rest of the handshake and the login, and leaves the client past the login screen. Messages
 * have to be expected and sent in the order the client works through them.
 */
#pragma once

#include "net/session/ClientLoginModule.h"
#include "support/SessionHarness.h"
#include "support/SessionScriptedPeer.h"

#include "engine/prefs/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

// Builds a server handshake with just these two fields set; the others keep their defaults.
inline Handshake Token(int32_t token, std::optional<std::string> strShow = std::nullopt) {
    Handshake handshake;
    handshake.token = token;
    handshake.strShow = std::move(strShow);
    return handshake;
}

// A client against a server that only says what the test scripts.
class SessionPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Client = std::make_unique<SessionHarness>(m_Peer.Port(), m_Folder.Path());
        m_Client->Start();
        ASSERT_TRUE(m_Peer.Accept());
        std::optional<Handshake> first = m_Peer.Expect<Handshake>();
        ASSERT_TRUE(first);
        // The client speaks first, with token 0 and its own version, before the peer has sent
        // anything.
        EXPECT_EQ(first->token, 0);
        EXPECT_EQ(first->version, ClientLoginModule::game_version);
    }
    void TearDown() override { m_Client.reset(); }

    // Answers the handshake and a login with the given state; the login screen is used as a player would.
    void LogIn(int32_t userState) {
        // Token 1 moves the client to SERVER_REPLY_CLIENT, and the client answers with a second
        // handshake. Only after that one has been taken is token 3 sent, which brings up the login
        // screen.
        m_Peer.Send(Token(1));
        ASSERT_TRUE(m_Client->WaitFor([] {
            return ClientLoginModule::Instance().handleShakeState ==
                   ClientLoginModule::HandleShakeState::SERVER_REPLY_CLIENT;
        }));
        ASSERT_TRUE(m_Peer.Expect<Handshake>());
        m_Peer.Send(Token(3));
        ASSERT_TRUE(m_Client->WaitFor([this] { return m_Client->Shown("LoginUI") != nullptr; }));
        ASSERT_TRUE(m_Client->Type("LoginUI/InputAccount", "peer"));
        ASSERT_TRUE(m_Client->Type("LoginUI/InputPassword", "peer1"));
        ASSERT_TRUE(m_Client->Click("LoginUI/BtnLogin"));
        std::optional<Login_C2S> login = m_Peer.Expect<Login_C2S>();
        // The fatal check guards the dereference below, as an absent message would leave the
        // optional empty.
        ASSERT_TRUE(login);
        EXPECT_EQ(login->account, "peer");
        Login_S2C reply;
        reply.code = 1;
        reply.id_info = RoleId;
        reply.userState = userState;
        reply.id_fight = -1;
        m_Peer.Send(reply);
        // The login screen going away is the sign that the client has handled the reply, so the
        // caller can script the next message.
        ASSERT_TRUE(m_Client->WaitFor([this] { return !m_Client->Shown("LoginUI"); }));
    }

    static constexpr int32_t RoleId = 7;

    // The folder and the peer are declared before the client, so they exist when it is built and
    // outlive it.
    engine::test::TemporaryFolder m_Folder;
    SessionScriptedPeer m_Peer;
    std::unique_ptr<SessionHarness> m_Client;
};
