#pragma once

#include "server/battle/BattleEngine.h"
#include "server/battle/BattleSetup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>

class JsonModule;

// The battles in progress, by their id and by the player roles fighting them. A role fights one battle
// at a time: starting another drops the one it left unfinished.
class BattleDirectory {
public:
    explicit BattleDirectory(const JsonModule& tables) : m_Tables(tables) {}

    // The battle gets the next free id when its setup names none (0).
    BattleReply Start(BattleSetup setup);
    BattleEngine* Find(int32_t id_fight);
    // The role's battle, finished or not, until it is collected; null when it has none.
    BattleEngine* OfRole(int32_t id_info);
    // Hands every finished battle to `keep` (to store its result), then forgets it. Only the battles
    // handed out since the last collection can have changed, so only they are looked at.
    void CollectFinished(const std::function<void(const BattleEngine&)>& keep);
    size_t Count() const { return m_Battles.size(); }
    // Forgets a battle without a result, such as one that could not be rebuilt.
    void Drop(int32_t id_fight);
    void Clear();

private:
    BattleEngine* HandOut(int32_t id_fight);

    const JsonModule& m_Tables;
    int32_t m_NextId = 1;
    // Hashed: every battle request looks its role up among all the logged-in roles' battles.
    std::unordered_map<int32_t, std::unique_ptr<BattleEngine>> m_Battles;
    std::unordered_map<int32_t, int32_t> m_BattleOfRole;
    std::unordered_set<int32_t> m_HandedOut;
};
