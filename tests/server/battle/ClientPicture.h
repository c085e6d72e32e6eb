#pragma once

#include "state/FightMonsterInfo.h"
#include "state/RoleInfo.h"

#include "net/proto/ProtoRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A round or replacement record read back with the client's record rules.
struct ClientRecord {
    int32_t actor = 0;
    int32_t code = 0;
    std::vector<int32_t> pieces;    // the content's numbers ('_' pieces; for code 11 the ',' numbers)
    std::vector<int32_t> inflicted; // a skill record's state piece: id, number
};

// Nothing when the text breaks the format the client's playback reads.
std::optional<ClientRecord> ParseRoundRecord(const std::string& text);
std::optional<ClientRecord> ParseSwitchRecord(const std::string& text);

// The battle picture as the client builds it from a record (its own roster types), and the changes its
// playback makes to that roster, record by record.
class ClientPicture {
public:
    explicit ClientPicture(const FightData& data);
    ClientPicture(const ClientPicture&) = delete;
    ClientPicture& operator=(const ClientPicture&) = delete;

    FightMonsterInfo* ById(int32_t id) const;
    FightMonsterInfo* AtPos(int32_t id_fightPos) const;
    // "" when every record could be played; otherwise what stopped it.
    std::string PlayRound(const std::vector<std::string>& records);
    std::string PlaySwitch(const std::vector<std::string>& records);

    std::map<int32_t, int32_t> Hp() const;
    std::map<int32_t, int32_t> Stands() const;
    std::vector<int32_t> StateIds(int32_t id) const;

private:
    std::string PlayOne(const ClientRecord& record);
    void SendIn(FightMonsterInfo& outgoing, FightMonsterInfo& incoming);

    std::vector<std::unique_ptr<RoleInfo>> m_Roles;
};
