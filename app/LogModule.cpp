/*
 * Collects text lines in lists by numeric id and writes a list to the error log on request.
 * AddFightData turns a battle into one multi-line string and stores it as a single entry under the
 * fight id.
 */
#include "app/LogModule.h"

#include "base/Log.h"
#include "net/proto/ProtoRecords.h"

#include <string>

LogModule::LogModule() {
    ClaimInstance();
}

void LogModule::AddString(int id, std::string text) {
    dicLogString[id].push_back(std::move(text));
}

// An id in use keeps its map entry with an empty list; an unknown id gets none.
void LogModule::ClearString(int id) {
    if (auto found = dicLogString.find(id); found != dicLogString.end()) {
        found->second.clear();
    }
}

void LogModule::ShowLog(int id, bool isError) const {
    auto found = dicLogString.find(id);
    if (found == dicLogString.end() || !isError) {
        return;
    }
    for (const std::string& line : found->second) {
        Log::Error(line);
    }
}

// One header line, then for each role a name line followed by one line per monster. A missing name
// or missing monster data becomes an empty string, so its line is still written.
std::string LogModule::FightDataText(const FightData& fightData) {
    std::string text = "战场Id:" + std::to_string(fightData.id_fight) +
                       ",战斗类型:" + std::to_string(fightData.fightType) +
                       ",当前状态:" + std::to_string(fightData.curFightState) +
                       ",回合:" + std::to_string(fightData.curRound) + " \n";
    for (const FightTeamData& team : fightData.listTeamData) {
        for (const FightRoleData& role : team.listFRData) {
            std::string block = role.userName.value_or("") + "\n";
            for (const FightMonsterData& monster : role.listFMData) {
                block += "精灵id:" + std::to_string(monster.id_monsterSql) +
                         ", fmData:" + monster.fightMonsterData.value_or("") + "\n";
            }
            text += block;
        }
    }
    return text;
}

void LogModule::AddFightData(const FightData& fightData, bool isClear) {
    int id = static_cast<int>(MyLogType::fight);
    if (isClear) {
        ClearString(id);
    }
    AddString(id, FightDataText(fightData));
}
