#pragma once

#include "server/game/BattleService.h"

namespace server {

// Until battles exist: no role is ever in one, and every battle request is refused.
class NoBattleService final : public BattleService {
public:
    void Handle(Session& session, int32_t roleId, uint16_t id, IProtoRecord& record) override;
    int32_t UnfinishedBattleOf(int32_t) override { return -1; }
};

} // namespace server
