/*
 * Stores the turn list handed in, replacing the previous one.
 */
#include "features/ActivityInfo.h"

void ActivityInfo::Init(std::vector<ActivityTurnData> list) {
    listActivityTurnData = std::move(list);
}

void ActivityInfo::CheckAndResetActivityTurn() {}
