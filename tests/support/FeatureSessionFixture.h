#pragma once

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "base/Log.h"
#include "support/SessionFixture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A role made over the protocol, then played by the headless client logged in through its own
// login screen; the broadcasts of the arena, mission and collection events are counted.
class FeatureSessionFixture : public SessionFixture {
protected:
    // Makes the role; its protocol connection stays open for changes before the client logs in.
    RoleSnapshot CreateRole(const std::string& account, const std::string& name, int32_t species) {
        RoleSnapshot pushed;
        m_Protocol = EnterWithRole(account, name, species, &pushed);
        return pushed;
    }

    // Closes the protocol connection, logs the client in and waits for the arena and mission state.
    void LogIn(const std::string& account) {
        m_Protocol.reset();
        StartClient();
        CountBroadcasts();
        SubmitLogin(account, "pw" + account);
        ASSERT_TRUE(Client().WaitFor([] { return Game().arenaInfo && Game().missionInfo; }));
    }

    static GameManager& Game() { return *GameManager::Instance(); }
    static RoleInfo& Role() { return *Game().roleInfo; }

    int Broadcasts(EventListenerType type) const {
        auto found = m_Broadcasts.find(type);
        return found == m_Broadcasts.end() ? 0 : found->second;
    }

    bool WaitForLog(LogLevel level, const std::string& text) {
        return Client().WaitFor([&] { return m_Log.Contains(level, text); });
    }

    // The error lines besides the advertising start-up line, which is written at error level on purpose.
    std::vector<std::string> UnexpectedErrors() const {
        std::vector<std::string> errors = m_Log.Texts(LogLevel::Error);
        std::erase(errors, "初始化广告");
        return errors;
    }

    std::unique_ptr<TestClient> m_Protocol;
    CapturedLog m_Log;
    // The arena team string as each UpdateArenaInfo broadcast found it.
    std::vector<std::string> m_TeamsBroadcast;

private:
    void CountBroadcasts() {
        for (EventListenerType type :
             {EventListenerType::UpdateArenaInfo, EventListenerType::UpdateArenaRank,
              EventListenerType::UpdateMissionInfo, EventListenerType::UpdateAllMonsterInfo})
            EventCenter::AddListener<>(type, this, [this, type] { ++m_Broadcasts[type]; });
        EventCenter::AddListener<>(EventListenerType::UpdateArenaInfo, &m_TeamsBroadcast, [this] {
            m_TeamsBroadcast.push_back(Game().arenaInfo ? Game().arenaInfo->listMonster : "<no arena state>");
        });
    }

    std::map<EventListenerType, int> m_Broadcasts;
};
