#pragma once

#include "net/proto/IProtoRecord.h"

#include "net/proto/ProtoRecords.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace server {

class Session;

// Whom an arena match found: another player's arena team (roleId > 0) or an arena opponent of the
// table (roleId = minus its row id). Team members carry their arena position in state_data.num.
struct ArenaOpponent {
    int32_t roleId = 0;
    std::string name;
    int32_t score = 0;
    std::vector<MonsterData> team;
};

// Where the session dispatch hands every battle message of a logged-in role. The battle rules
// live behind it.
class BattleService {
public:
    virtual ~BattleService() = default;
    virtual void Handle(Session& session, int32_t roleId, uint16_t id, IProtoRecord& record) = 0;
    // The id of the role's unfinished battle, or -1.
    virtual int32_t UnfinishedBattleOf(int32_t roleId) = 0;
    // Item id → count the role has spent in its unfinished battle. The save learns of them only
    // when the battle ends, so a bag read from it meanwhile still holds them.
    virtual std::map<int32_t, int32_t> SpentInBattle(int32_t /*roleId*/) { return {}; }
    // Starts the arena battle of the role's arena team against the opponent (the start message is
    // the battle service's); false when it does not start.
    virtual bool StartArenaBattle(Session&, int32_t /*roleId*/, const ArenaOpponent&) { return false; }
};

} // namespace server
