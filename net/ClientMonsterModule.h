#pragma once

#include "net/TSingleton.h"

class IProtoRecord;

// The monster collection's messages. So far the collection the server pushes after login; the
// collection requests join with the monster screens.
class ClientMonsterModule : public TSingleton<ClientMonsterModule> {
public:
    void Initialize();

    // Replaces the role's collection and rebuilds its team.
    void OnGetListUserMonster_S2C(IProtoRecord* record);
};
