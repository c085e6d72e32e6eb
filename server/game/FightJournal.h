#pragma once

#include "server/battle/BattleSetup.h"

#include "net/proto/IProtoRecord.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace server {

class Database;

// One accepted message of a battle in progress, as it came from the role.
struct JournalMessage {
    uint16_t id = 0;
    std::unique_ptr<IProtoRecord> record;
};

// A battle in progress as the save keeps it: enough to rebuild it in a new engine.
struct JournalEntry {
    BattleSetup setup;
    int32_t id_npc = 0;
    std::vector<JournalMessage> messages;
};

// The unfinished battles in the save: each battle's setup (seed included) and the messages its
// engine accepted, in order, so that a restarted server replays them into the same battle.
class FightJournal {
public:
    explicit FightJournal(Database& db) : m_Db(db) {}

    // Stores a new battle of the role (replacing the one it left) and returns its id.
    int32_t Open(int32_t roleId, const BattleSetup& setup, int32_t id_npc);
    void Append(int32_t id_fight, uint16_t messageId, const IProtoRecord& record);
    // Forgets a battle that ends without a result (storing a result forgets its battle too).
    void Close(int32_t id_fight);
    std::vector<JournalEntry> LoadAll();

private:
    Database& m_Db;
};

} // namespace server
