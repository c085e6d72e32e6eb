#pragma once

#include "net/proto/ProtoRecords.h"

#include <vector>

// The role's activity turns, as the activity messages of the catalog would carry them. The client
// neither asks for those messages nor handles them, so nothing holds this model yet.
class ActivityInfo {
public:
    std::vector<ActivityTurnData> listActivityTurnData;

    void Init(std::vector<ActivityTurnData> list);
    // The server renews the turns; the client has nothing to reset.
    void CheckAndResetActivityTurn();
};
