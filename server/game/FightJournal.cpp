/*
 * Keeps unfinished battles in two tables: a row with the setup as text, and a numbered row for
 * each message the engine accepted. Open and Append write what LoadAll later reads back for the
 * replay, so the text forms of setup and payload must stay readable for ParseSetup and FromHex.
 * Writes run in their own transactions.
 */
#include "server/game/FightJournal.h"

#include "net/proto/CreateProtoBuf.h"
#include "net/proto/NetUtilcs.h"
#include "server/game/JournalText.h"
#include "server/storage/Database.h"
#include "server/storage/Transaction.h"

namespace server {

int32_t FightJournal::Open(int32_t roleId, const BattleSetup& setup, int32_t id_npc) {
    Transaction transaction(m_Db);
    m_Db.Prepare("INSERT INTO fights (role_id, id_npc, setup) VALUES (?, ?, ?)")
        .Bind(1, roleId)
        .Bind(2, id_npc)
        .Bind(3, JournalText::Setup(setup))
        .Run();
    // The id exists only now, so the stored setup text cannot carry it; LoadAll hands the row's id
    // to ParseSetup instead.
    const auto id = static_cast<int32_t>(m_Db.LastInsertId());
    // Deleted after the insert, so that the new battle never takes the id of the one it replaces.
    m_Db.Prepare("DELETE FROM fights WHERE role_id = ? AND id <> ?").Bind(1, roleId).Bind(2, id).Run();
    transaction.Commit();
    return id;
}

void FightJournal::Append(int32_t id_fight, uint16_t messageId, const IProtoRecord& record) {
    Transaction transaction(m_Db);
    // COALESCE turns the missing maximum of a battle without messages into 0, so seq starts at 1;
    // after 1, 2, 3 the next is 4.
    m_Db.Prepare("INSERT INTO fight_messages (fight_id, seq, message_id, payload) VALUES (?, (SELECT "
                 "COALESCE(MAX(seq), 0) + 1 FROM fight_messages WHERE fight_id = ?), ?, ?)")
        .Bind(1, id_fight)
        .Bind(2, id_fight)
        .Bind(3, messageId)
        .Bind(4, JournalText::Hex(NetUtilcs::Serialize(&record)))
        .Run();
    transaction.Commit();
}

void FightJournal::Close(int32_t id_fight) {
    Transaction transaction(m_Db);
    m_Db.Prepare("DELETE FROM fights WHERE id = ?").Bind(1, id_fight).Run();
    transaction.Commit();
}

std::vector<JournalEntry> FightJournal::LoadAll() {
    std::vector<JournalEntry> entries;
    Statement fights = m_Db.Prepare("SELECT id, id_npc, setup FROM fights ORDER BY id");
    while (fights.Step()) {
        // The reference holds only until the next emplace_back, which may move the entries.
        JournalEntry& entry = entries.emplace_back();
        entry.setup = JournalText::ParseSetup(static_cast<int32_t>(fights.Int(0)), fights.Text(2));
        entry.id_npc = static_cast<int32_t>(fights.Int(1));
    }
    for (JournalEntry& entry : entries) {
        Statement messages =
            m_Db.Prepare("SELECT message_id, payload FROM fight_messages WHERE fight_id = ? ORDER BY seq");
        messages.Bind(1, entry.setup.id_fight);
        while (messages.Step()) {
            const auto id = static_cast<uint16_t>(messages.Int(0));
            const std::vector<uint8_t> payload = JournalText::FromHex(messages.Text(1));
            // The order by seq is the order of the replay. Resume tests for an empty record and
            // ends such a battle.
            entry.messages.push_back({id, CreateProtoBuf::GetProtoData(id, payload)});
        }
    }
    return entries;
}

} // namespace server
