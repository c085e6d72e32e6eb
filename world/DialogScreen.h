#pragma once

#include <functional>

struct NpcInfoJsonItem;
class NpcController;

// The NPC dialog as the NPCs open it; the screen library above implements it.
class DialogScreen {
public:
    virtual ~DialogScreen() = default;
    // Shows the NPC's pages; the action runs when the last page is passed.
    virtual void InitNpcTalk(const NpcInfoJsonItem& jsonNpc, std::function<void()> action,
                             NpcController* npcCtrl) = 0;
};
