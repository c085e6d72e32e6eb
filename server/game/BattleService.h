#pragma once

#include "net/IProtoRecord.h"

#include <cstdint>

namespace server {

class Session;

// Where the session dispatch hands every battle message of a logged-in role. The battle rules
// live behind it.
class BattleService {
public:
    virtual ~BattleService() = default;
    virtual void Handle(Session& session, int32_t roleId, uint16_t id, IProtoRecord& record) = 0;
    // The id of the role's unfinished battle, or -1.
    virtual int32_t UnfinishedBattleOf(int32_t roleId) = 0;
};

} // namespace server
