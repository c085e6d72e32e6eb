/*
 * Owns the battles and finds them by battle id or by player role. Giving out an engine pointer
 * also notes the battle's id in a set, and CollectFinished looks at that set alone. A change made
 * through a pointer kept past a collection goes unnoticed until the battle is handed out again, so
 * fetch it anew for each use. Drop clears a battle from all three containers, which is why the
 * collection can look up noted ids without checking them.
 */
#include "server/battle/BattleDirectory.h"

#include "base/Log.h"

#include <algorithm>
#include <utility>
#include <vector>

BattleReply BattleDirectory::Start(BattleSetup setup) {
    // An id that is already in use is replaced by a free one, just like 0.
    if (setup.id_fight == 0 || m_Battles.contains(setup.id_fight)) {
        while (m_Battles.contains(m_NextId))
            ++m_NextId;
        setup.id_fight = m_NextId++;
    }
    std::vector<int32_t> players;
    for (const auto& side : setup.sides) {
        for (const BattleRoleSetup& role : side) {
            if (!role.isServerControlled)
                players.push_back(role.id_info);
        }
    }
    for (int32_t id_info : players) {
        // A finished battle is left in place, as its result is still to be collected.
        if (BattleEngine* left = OfRole(id_info); left != nullptr && !left->IsFinished()) {
            Log::Info("role " + std::to_string(id_info) + " leaves battle " + std::to_string(left->Id()) +
                      " unfinished for a new one");
            Drop(left->Id());
        }
    }
    const int32_t id = setup.id_fight;
    auto engine = std::make_unique<BattleEngine>(m_Tables, std::move(setup));
    BattleReply reply = engine->Begin();
    m_Battles[id] = std::move(engine);
    // Begin may already have ended the battle, so it is noted for the next collection at once.
    m_HandedOut.insert(id);
    for (int32_t id_info : players)
        m_BattleOfRole[id_info] = id;
    return reply;
}

BattleEngine* BattleDirectory::HandOut(int32_t id_fight) {
    const auto found = m_Battles.find(id_fight);
    if (found == m_Battles.end())
        return nullptr;
    m_HandedOut.insert(id_fight);
    return found->second.get();
}

BattleEngine* BattleDirectory::Find(int32_t id_fight) {
    return HandOut(id_fight);
}

BattleEngine* BattleDirectory::OfRole(int32_t id_info) {
    const auto found = m_BattleOfRole.find(id_info);
    return found == m_BattleOfRole.end() ? nullptr : HandOut(found->second);
}

void BattleDirectory::Drop(int32_t id_fight) {
    const auto found = m_Battles.find(id_fight);
    if (found == m_Battles.end())
        return;
    for (const auto& side : found->second->Setup().sides) {
        for (const BattleRoleSetup& role : side) {
            const auto player = m_BattleOfRole.find(role.id_info);
            // The role may already be in a newer battle, and that entry must stay.
            if (player != m_BattleOfRole.end() && player->second == id_fight)
                m_BattleOfRole.erase(player);
        }
    }
    m_Battles.erase(found);
    m_HandedOut.erase(id_fight);
}

void BattleDirectory::Clear() {
    m_Battles.clear();
    m_BattleOfRole.clear();
    m_HandedOut.clear();
}

void BattleDirectory::CollectFinished(const std::function<void(const BattleEngine&)>& keep) {
    std::vector<int32_t> finished;
    // Empties the set as it is read; an unfinished battle is noted again at its next lookup.
    for (int32_t id : std::exchange(m_HandedOut, {})) {
        if (m_Battles.at(id)->IsFinished())
            finished.push_back(id);
    }
    // In id order, as the results are stored.
    std::ranges::sort(finished);
    for (int32_t id : finished) {
        keep(*m_Battles.at(id));
        Drop(id);
    }
}
