#pragma once

#include "base/TSingleton.h"

#include <cstdint>

struct ChangeNpcBlockInfo_S2C;

// Clearing an NPC block the role has reached.
class ClientNpcBlockModule : public TSingleton<ClientNpcBlockModule> {
public:
    void Initialize();

    void ChangeNpcBlockInfo_C2S(int32_t id_npcBlock);

    // Adds the block to the role's cleared blocks and broadcasts UpdateNpcBlock.
    void OnChangeNpcBlockInfo_S2C(const ChangeNpcBlockInfo_S2C& reply);
};
