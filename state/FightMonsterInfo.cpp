/*
 * Fills battle entries, changes their stand and choice, and converts them to and from
 * '#'-separated text. The rest of the code reads the monster through monsterInfo, while
 * m_OwnedMonster is set only when the entry owns it, so each Init has to update the two together.
 * GetStringFightMonsterData and the record Init are two halves of one format and must change
 * together, because Clone copies an entry by writing it and reading it back.
 */
#include "state/FightMonsterInfo.h"

#include "base/Log.h"
#include "config/JsonModule.h"
#include "state/Common.h"
#include "state/FlatStringError.h"
#include "state/TextAppender.h"

#include <algorithm>
#include <cctype>

namespace {

// Room for a monster of four skills and a few states, so the text is sized once.
constexpr size_t kFightMonsterDataReserve = 160;

// Case is ignored because AppendEntryData writes "True" and "False". Any other text, such as "1",
// throws.
bool ReadBool(const std::string& text) {
    std::string lower = text;
    // Taking unsigned char matters: std::tolower is undefined for negative values other than EOF,
    // which a plain char can hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    throw FlatStringError("not a truth value: \"" + text + "\"");
}

const char* TeamName(Team team) {
    switch (team) {
    case Team::Team_1:
        return "Team_1";
    case Team::Team_2:
        return "Team_2";
    }
    return "";
}

} // namespace

void FightMonsterInfo::Init(RoleInfo* roleInfo, const FightMonsterData& fmData) {
    const std::vector<std::string> parts = Common::StringToListString(fmData.fightMonsterData, '#');
    // The check comes before any assignment, so a text that is too short leaves the entry as it
    // was. Parts beyond the seventh are ignored.
    if (parts.size() < kStringParts) {
        Log::Error("初始化信息出错，fightMonsterData = " + fmData.fightMonsterData.value_or(""));
        return;
    }
    m_OwnedMonster = std::make_unique<MonsterInfo>();
    monsterInfo = m_OwnedMonster.get();
    monsterInfo->InitByFight(roleInfo, parts[0]);
    team = static_cast<Team>(Common::ParseInt(parts[1]));
    id_pos = Common::ParseInt(parts[2]);
    id_fightPos = Common::ParseInt(parts[3]);
    isPositive = ReadBool(parts[4]);
    curChooseId = Common::ParseInt(parts[5]);
    curChooseInfo = parts[6];
}

void FightMonsterInfo::Init(MonsterInfo* info, int32_t pos) {
    // Frees any monster this entry owned. The linked one stays the property of its collection and
    // must live as long as the entry points to it.
    m_OwnedMonster.reset();
    monsterInfo = info;
    id_pos = pos;
    id_fightPos = 0;
}

void FightMonsterInfo::Init(std::unique_ptr<MonsterInfo> info, int32_t pos) {
    // The move comes first, so the raw pointer is taken from the new owner.
    m_OwnedMonster = std::move(info);
    monsterInfo = m_OwnedMonster.get();
    id_pos = pos;
    id_fightPos = 0;
}

std::string FightMonsterInfo::GetStringFightMonsterData() const {
    // "monster#team#slot#stand#positive#choice#choiceInfo", written straight into one text.
    std::string text;
    text.reserve(kFightMonsterDataReserve);
    // Without a monster the first part stays empty but its separator is still written, so a
    // default entry gives "#0#0#0#False#-1#".
    if (monsterInfo != nullptr)
        monsterInfo->AppendFightData(text);
    AppendEntryData(text);
    return text;
}

void FightMonsterInfo::AppendEntryData(std::string& text) const {
    {
        // The inner block ends the appender's life before text is appended to directly below.
        TextAppender out(text);
        for (const int32_t value : {static_cast<int32_t>(team), id_pos, id_fightPos}) {
            out.Char('#');
            out.Int(value);
        }
    }
    text += isPositive ? "#True#" : "#False#";
    Common::AppendInt(text, curChooseId);
    text += '#';
    text += curChooseInfo;
}

// curChooseSwitchId is not part of the text, so the copy starts with its default of 0.
std::unique_ptr<FightMonsterInfo> FightMonsterInfo::Clone() const {
    FightMonsterData record;
    record.id_monsterSql = monsterInfo == nullptr ? 0 : monsterInfo->id;
    record.fightMonsterData = GetStringFightMonsterData();
    auto copy = std::make_unique<FightMonsterInfo>();
    copy->Init(monsterInfo == nullptr ? nullptr : monsterInfo->roleInfo, record);
    return copy;
}

// Only an entry that is not positive is mirrored, and only on request: stand 1 becomes -1.
// isPositive is read at this moment, so it must be set beforehand.
void FightMonsterInfo::SetFightPos(int32_t fightPos, bool isReverse) {
    id_fightPos = isReverse && !isPositive ? -fightPos : fightPos;
}

void FightMonsterInfo::SetChoose(int32_t id, const std::string& info) {
    curChooseId = id;
    curChooseInfo = info;
}

// Stand 0 means off the field, which is why the two linking Init overloads reset id_fightPos to 0.
bool FightMonsterInfo::IsWaitToFight() const {
    return monsterInfo != nullptr && !monsterInfo->IsDie() && id_fightPos == 0;
}

std::string FightMonsterInfo::GetLogInfo() const {
    std::string name = "无";
    if (monsterInfo != nullptr && monsterInfo->infoJson != nullptr)
        name = JsonModule::Instance()->GetLanguageStrById(monsterInfo->infoJson->idL_name);
    return Common::Format(
        "{0},team:{1},id_pos:{2},id_fightPos:{3},isPositive:{4},curChooseId:{5},curChooseInfo:{6},"
        "curChooseSwitchId:{7}",
        {name, TeamName(team), std::to_string(id_pos), std::to_string(id_fightPos),
         isPositive ? "True" : "False", std::to_string(curChooseId), curChooseInfo,
         std::to_string(curChooseSwitchId)});
}
