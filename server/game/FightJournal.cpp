#include "server/game/FightJournal.h"

#include "net/proto/CreateProtoBuf.h"
#include "net/proto/NetUtilcs.h"
#include "net/proto/ProtoRecords.h"
#include "server/storage/Database.h"
#include "server/storage/StorageError.h"
#include "server/storage/Transaction.h"

#include <nlohmann/json.hpp>

namespace server {

namespace {

using nlohmann::json;

std::string ToHex(const std::vector<uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t byte : bytes) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0xf]);
    }
    return text;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    throw StorageError("malformed battle record in the save");
}

std::vector<uint8_t> FromHex(const std::string& text) {
    if (text.size() % 2 != 0)
        throw StorageError("malformed battle record in the save");
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < text.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1])));
    return bytes;
}

// The monsters travel in the protocol's own encoding, so every field of the record is kept.
std::string MonstersToText(const std::vector<MonsterData>& monsters) {
    GetListUserMonster_S2C holder;
    holder.list = monsters;
    return ToHex(NetUtilcs::Serialize(&holder));
}

std::vector<MonsterData> TextToMonsters(const std::string& text) {
    const std::vector<uint8_t> bytes = FromHex(text);
    return NetUtilcs::Deserialize<GetListUserMonster_S2C>(bytes)->list;
}

// Built member by member and moved into place: a nested initializer list would copy every level.
json RoleToJson(const BattleRoleSetup& role) {
    json value = json::object();
    value["id_info"] = role.id_info;
    value["userName"] = role.userName;
    value["server"] = role.isServerControlled;
    json& items = value["items"] = json::array();
    for (const auto& [id, count] : role.items) {
        json& item = items.emplace_back(json::array());
        item.push_back(id);
        item.push_back(count);
    }
    value["monsters"] = MonstersToText(role.monsters);
    return value;
}

BattleRoleSetup RoleFromJson(const json& value) {
    BattleRoleSetup role;
    role.id_info = value.at("id_info").get<int32_t>();
    role.userName = value.at("userName").get<std::string>();
    role.isServerControlled = value.at("server").get<bool>();
    for (const json& item : value.at("items"))
        role.items[item.at(0).get<int32_t>()] = item.at(1).get<int32_t>();
    role.monsters = TextToMonsters(value.at("monsters").get<std::string>());
    return role;
}

std::string SetupToText(const BattleSetup& setup) {
    json value = json::object();
    value["fightType"] = static_cast<int32_t>(setup.fightType);
    value["seed"] = std::to_string(setup.seed);
    value["winRewards"] = setup.winRewards;
    json& sides = value["sides"] = json::array();
    for (const auto& side : setup.sides) {
        json& roles = sides.emplace_back(json::array());
        for (const BattleRoleSetup& role : side)
            roles.push_back(RoleToJson(role));
    }
    return value.dump();
}

BattleSetup SetupFromText(int32_t id_fight, const std::string& text) {
    const json value = json::parse(text);
    BattleSetup setup;
    setup.id_fight = id_fight;
    setup.fightType = static_cast<FightType>(value.at("fightType").get<int32_t>());
    setup.seed = std::stoull(value.at("seed").get<std::string>());
    setup.winRewards = value.at("winRewards").get<std::vector<std::string>>();
    for (size_t side = 0; side < setup.sides.size(); ++side) {
        for (const json& role : value.at("sides").at(side))
            setup.sides[side].push_back(RoleFromJson(role));
    }
    return setup;
}

} // namespace

int32_t FightJournal::Open(int32_t roleId, const BattleSetup& setup, int32_t id_npc) {
    Transaction transaction(m_Db);
    m_Db.Prepare("INSERT INTO fights (role_id, id_npc, setup) VALUES (?, ?, ?)")
        .Bind(1, roleId)
        .Bind(2, id_npc)
        .Bind(3, SetupToText(setup))
        .Run();
    const auto id = static_cast<int32_t>(m_Db.LastInsertId());
    // Deleted after the insert, so that the new battle never takes the id of the one it replaces.
    m_Db.Prepare("DELETE FROM fights WHERE role_id = ? AND id <> ?").Bind(1, roleId).Bind(2, id).Run();
    transaction.Commit();
    return id;
}

void FightJournal::Append(int32_t id_fight, uint16_t messageId, const IProtoRecord& record) {
    Transaction transaction(m_Db);
    m_Db.Prepare("INSERT INTO fight_messages (fight_id, seq, message_id, payload) VALUES (?, (SELECT "
                 "COALESCE(MAX(seq), 0) + 1 FROM fight_messages WHERE fight_id = ?), ?, ?)")
        .Bind(1, id_fight)
        .Bind(2, id_fight)
        .Bind(3, messageId)
        .Bind(4, ToHex(NetUtilcs::Serialize(&record)))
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
        JournalEntry& entry = entries.emplace_back();
        entry.setup = SetupFromText(static_cast<int32_t>(fights.Int(0)), fights.Text(2));
        entry.id_npc = static_cast<int32_t>(fights.Int(1));
    }
    for (JournalEntry& entry : entries) {
        Statement messages =
            m_Db.Prepare("SELECT message_id, payload FROM fight_messages WHERE fight_id = ? ORDER BY seq");
        messages.Bind(1, entry.setup.id_fight);
        while (messages.Step()) {
            const auto id = static_cast<uint16_t>(messages.Int(0));
            const std::vector<uint8_t> payload = FromHex(messages.Text(1));
            entry.messages.push_back({id, CreateProtoBuf::GetProtoData(id, payload)});
        }
    }
    return entries;
}

} // namespace server
