#pragma once

#include <cstdint>

// The battle starts the world sends: a wild monster touched, a blocking NPC talked through, a
// battle resumed at the scene's start.
// The battle module answers them (its handlers broadcast the start events).
class WorldFightRequests {
public:
    static void BeginFightMonster_C2S(int32_t id_monster, int32_t level);
    static void BeginFightNpc_C2S(int32_t id_npc);
    // Resumes the battle a login reply named as unfinished.
    static void ConnectAgain_C2S(int32_t id_fight);
};
