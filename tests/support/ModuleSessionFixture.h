#pragma once

#include "base/Log.h"
#include "server/storage/Database.h"
#include "server/storage/RoleStore.h"
#include "state/Define.h"
#include "support/SessionFixture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class MonsterInfo;
class RoleInfo;

// A player whose role the server made (species 27 in team slot 0, the starting kit), whose save the
// test may change while the server is down, then logged in through the client's login screen.
class ModuleSessionFixture : public SessionFixture {
protected:
    static constexpr int32_t kStarterSpecies = 27;

    void SetUp() override;

    // Stops the server, lets `edit` change the save in one transaction and starts it again. For use
    // before EnterGame.
    void EditSave(const std::function<void(server::Database&, server::RoleStore&)>& edit);
    // Adds monsters of the species outside the team; returns their ids.
    std::vector<int32_t> AddMonsters(int32_t species, int32_t count, int32_t level = 5, int32_t stars = 1);
    // Starts the client, logs in and waits until the role, its collection, its bag and its other
    // record are mirrored.
    void EnterGame();

    RoleInfo& Role() const;
    // The mirrored monster of that collection id, or none.
    MonsterInfo* Monster(int32_t id) const;
    int32_t StarterId() const { return m_StarterId; }
    // Frames until the log holds the line once more than it did when the count was taken.
    bool WaitForLog(LogLevel level, const std::string& text, int before = 0);

    int32_t m_RoleId = -1;
    int32_t m_StarterId = -1;
    std::unique_ptr<CapturedLog> m_Log;
};
