#pragma once

#include <cstdint>
#include <string>

// The texts of round and replacement records: "actor|code|content", numbers in decimal.
class BattleRecord {
public:
    static constexpr int32_t kHitNormal = 0;
    static constexpr int32_t kHitCritical = 1;
    static constexpr int32_t kHitMissed = 2;
    // The codes of items, as a record's code and as a choice.
    static constexpr int32_t kItemFirst = 20001;
    static constexpr int32_t kItemLast = 30000;

    static bool IsItemCode(int32_t code) { return code >= kItemFirst && code <= kItemLast; }

    static std::string Catch(int32_t actorId, int32_t targetPos, bool caught);
    static std::string Switch(int32_t actorId, int32_t incomingId);
    static std::string RunAway(int32_t actorId, bool escaped);
    static std::string AbState(int32_t actorId, int32_t stateId, int32_t number);
    static std::string Skill(int32_t actorId, int32_t skillId, int32_t targetPos, int32_t hitType,
                             int32_t damage, int32_t stateId, int32_t stateNumber);
    static std::string Item(int32_t actorId, int32_t itemId, int32_t receiverId);
    // A replacement: the fallen monster, code 1, the monster taking its stand.
    static std::string Replace(int32_t fallenId, int32_t incomingId);
};
