#pragma once

#include "net/TSingleton.h"

class IProtoRecord;

// The bag's messages. So far the bag the server pushes after login; the item requests join with
// the bag and shop screens.
class ClientItemModule : public TSingleton<ClientItemModule> {
public:
    void Initialize();

    // Replaces the role's bag with the server's item list.
    void OnGetAllItem_S2C(IProtoRecord* record);
};
