#pragma once

#include "state/Define.h"
#include "state/MonsterInfo.h"

#include "net/proto/ProtoRecords.h"

#include <cstdint>
#include <memory>
#include <string>

class RoleInfo;

// One monster taking part in a battle. It either links an owned monster of a collection (team lists)
// or owns its battle copy (entries read from a record or cloned).
// Its text form is seven '#'-separated parts: monster battle string, team, id_pos, id_fightPos,
// isPositive, curChooseId, curChooseInfo.
class FightMonsterInfo {
public:
    static constexpr size_t kStringParts = 7;

    Team team = Team::Team_1;
    MonsterInfo* monsterInfo = nullptr;
    int32_t id_pos = 0;
    int32_t id_fightPos = 0;
    bool isPositive = false;
    int32_t curChooseId = -1;
    std::string curChooseInfo;
    int32_t curChooseSwitchId = 0;

    FightMonsterInfo() = default;
    FightMonsterInfo(const FightMonsterInfo&) = delete;
    FightMonsterInfo& operator=(const FightMonsterInfo&) = delete;

    // Reads the entry from a record, with its own battle copy of the monster fighting for roleInfo.
    void Init(RoleInfo* roleInfo, const FightMonsterData& fmData);
    // Links an owned monster into a team list, off the field.
    void Init(MonsterInfo* info, int32_t pos);
    // Takes a generated monster (an NPC team member) into the entry, off the field.
    void Init(std::unique_ptr<MonsterInfo> info, int32_t pos);

    std::string GetStringFightMonsterData() const;
    // The parts after the monster's battle string:
    // "#team#id_pos#id_fightPos#isPositive#curChooseId#curChooseInfo".
    void AppendEntryData(std::string& text) const;
    std::unique_ptr<FightMonsterInfo> Clone() const;

    void SetFightPos(int32_t fightPos, bool isReverse);
    void SetChoose(int32_t id, const std::string& info);
    bool IsWaitToFight() const;
    std::string GetLogInfo() const;

    void SetTeam(Team t) { team = t; }
    void SetIsPositive(bool positive) { isPositive = positive; }
    void SetPos(int32_t pos) { id_pos = pos; }
    void SetChooseSwitchId(int32_t id) { curChooseSwitchId = id; }

private:
    std::unique_ptr<MonsterInfo> m_OwnedMonster;
};
