#pragma once

#include "net/proto/IProtoRecord.h"
#include "net/proto/ProtoDefine.h"

#include <cstdint>
#include <memory>
#include <vector>

// One message for the session of a role, in the order the engine produced it.
struct BattleMessage {
    int32_t id_info = 0;
    ProtoDefine id{};
    std::unique_ptr<IProtoRecord> record;
};

using BattleReply = std::vector<BattleMessage>;
