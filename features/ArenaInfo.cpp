/*
 * Keeps the arena record, with the team in two forms: listMonster, the text that GetArenaData
 * hands out, and listFMInfo, the fight objects built from it. An edit parses the text into
 * entries, changes them, writes the text back through SetListMonster, which also checks it, and
 * then rebuilds listFMInfo. An NPC opponent skips the text and fills listFMInfo directly from its
 * table row. Matchmaking uses two timers of its own, which StartMatch sets and UpdateAndCheckMatch
 * compares.
 */
#include "features/ArenaInfo.h"

#include "base/Log.h"
#include "config/ArenaNpcInfoJson.h"
#include "features/ArenaGrade.h"
#include "state/Common.h"
#include "state/ItemModule.h"
#include "state/MonsterModule.h"

#include <algorithm>

namespace {

constexpr char kEntrySeparator = '|';
constexpr char kFieldSeparator = '_';
constexpr int32_t kMinMatchSeconds = 5;
constexpr int32_t kMaxActorMatchSeconds = 19;
constexpr int32_t kNpcEffortCoefficient = 3;

struct CheckedEntry {
    std::string text;
    int32_t id_monsterSql;
    int32_t id_pos;
};

// A clash on either field is enough: a monster may stand in one position only, and a position may
// hold one monster only.
bool Repeats(const CheckedEntry& entry, const CheckedEntry& earlier) {
    return entry.id_monsterSql == earlier.id_monsterSql || entry.id_pos == earlier.id_pos;
}

} // namespace

void ArenaInfo::Init(const ArenaData& arenaData, const MonsterList& listAllMonsterInfo) {
    id = arenaData.id;
    id_info = arenaData.id_info;
    score = arenaData.score;
    score_max = arenaData.score_max;
    money = arenaData.money;
    listMonster = arenaData.listMonster.value_or("");
    curBoxIndex = arenaData.curBoxIndex;
    boxCount = arenaData.boxCount;
    unlockBoxInfo = arenaData.unlockBoxInfo.value_or("");
    // The text is checked before the fight objects are built, so a repeated entry never gets one.
    CheckListMonster();
    UpdateListFMInfo(listAllMonsterInfo);
}

void ArenaInfo::CheckListMonster() {
    if (listMonster.empty())
        return;
    bool removed = false;
    std::vector<CheckedEntry> entries;
    for (const std::string& text : Common::StringToListString(listMonster, kEntrySeparator)) {
        const std::vector<int32_t> numbers = Common::StringToListInt(text, kFieldSeparator);
        if (numbers.size() < 2) {
            Log::Error("Error,ArenaInfo 上场队伍值有问题 listMonster = " + listMonster);
            removed = true;
            continue;
        }
        entries.push_back({text, numbers[0], numbers[1]});
    }
    // From the back, so an entry is compared with every entry before it, removed later or not.
    for (size_t i = entries.size(); i-- > 1;) {
        // In "5_0|5_1|7_1" the last entry goes first, because it shares position 1 with the
        // second; then the second goes, because it repeats monster 5. Only "5_0" is left, whereas
        // a pass from the front would have kept "7_1".
        const auto earlier = entries.begin() + static_cast<std::ptrdiff_t>(i);
        if (std::none_of(entries.begin(), earlier,
                         [&](const CheckedEntry& e) { return Repeats(entries[i], e); }))
            continue;
        Log::Error("Error,ArenaInfo 上场队伍有重复 listMonster = " + listMonster);
        entries.erase(earlier);
        removed = true;
    }
    if (!removed)
        return;
    // The surviving entries are joined from their own text, so any fields after the second are
    // kept.
    std::vector<std::string> texts;
    for (const CheckedEntry& entry : entries)
        texts.push_back(entry.text);
    listMonster = Common::ListToString(texts, kEntrySeparator);
}

void ArenaInfo::UpdateListFMInfo(const MonsterList& listAllMonsterInfo) {
    // Destroys the previous fight objects, so pointers to them must not be kept across this call.
    listFMInfo.clear();
    for (const TeamEntry& entry : TeamEntries()) {
        MonsterInfo* monster = MonsterModule::GetMonsterInfoById(listAllMonsterInfo, entry.id_monsterSql);
        if (monster == nullptr) {
            Log::Error("Error, 没有找到该Id的精灵，id = " + std::to_string(entry.id_monsterSql) +
                       ", listMonster = " + listMonster);
            // The entry gets no fight object but stays in listMonster, so the two forms can differ
            // in length.
            continue;
        }
        auto fightMonster = std::make_unique<FightMonsterInfo>();
        fightMonster->Init(monster, entry.id_pos);
        listFMInfo.push_back(std::move(fightMonster));
    }
}

void ArenaInfo::SetListMonster(const std::vector<std::string>& list) {
    // Changes the text only; listFMInfo still shows the old team until UpdateListFMInfo is called,
    // as both editing methods below do.
    listMonster = Common::ListToString(list, kEntrySeparator);
    CheckListMonster();
}

void ArenaInfo::SwitchFightMonsterPos(int32_t id_pos1, int32_t id_pos2,
                                      const MonsterList& listAllMonsterInfo) {
    std::vector<TeamEntry> entries = TeamEntries();
    for (TeamEntry& entry : entries) {
        // The else keeps an entry that has just moved to id_pos2 from being moved straight back.
        // If only one of the positions is taken, its monster simply moves to the free one.
        if (entry.id_pos == id_pos1)
            entry.id_pos = id_pos2;
        else if (entry.id_pos == id_pos2)
            entry.id_pos = id_pos1;
    }
    SetListMonster(EntriesToStrings(entries));
    UpdateListFMInfo(listAllMonsterInfo);
}

void ArenaInfo::ChangeListMonster(int32_t cid_monsterSql, int32_t cid_pos,
                                  const MonsterList& listAllMonsterInfo) {
    std::vector<TeamEntry> entries = TeamEntries();
    const auto atPosition = std::find_if(entries.begin(), entries.end(),
                                         [cid_pos](const TeamEntry& e) { return e.id_pos == cid_pos; });
    // Taking a monster off a position that is already free changes nothing.
    if (atPosition == entries.end()) {
        if (cid_monsterSql != -1)
            entries.push_back({cid_monsterSql, cid_pos});
    } else if (cid_monsterSql == -1) {
        entries.erase(atPosition);
    } else {
        atPosition->id_monsterSql = cid_monsterSql;
    }
    // The check inside SetListMonster also covers this edit: if the monster is now named twice,
    // the earlier entry stays.
    SetListMonster(EntriesToStrings(entries));
    UpdateListFMInfo(listAllMonsterInfo);
}

std::vector<ArenaBoxInfo> ArenaInfo::GetListArenaBoxInfo(const std::vector<ItemInfo>& listAllItemInfo) const {
    std::vector<ArenaBoxInfo> boxes;
    const std::vector<ItemInfo> boxItems = ItemModule::GetListArenaBoxInfo(listAllItemInfo);
    for (size_t i = 0; i < boxItems.size(); ++i) {
        ArenaBoxInfo box;
        // The index counts within the list of box items, not within listAllItemInfo.
        box.Init(static_cast<int32_t>(i), boxItems[i]);
        boxes.push_back(std::move(box));
    }
    return boxes;
}

int32_t ArenaInfo::GetArenaGradeId() const {
    return ArenaGrade::GetGradeId(score);
}

void ArenaInfo::ChangeScore(int32_t diff) {
    score += diff;
    // A loss leaves the best score alone: with a score of 30 and a best of 500, a change of -50
    // gives 0 and 500.
    score_max = std::max(score_max, score);
    score = std::max(score, 0);
}

int32_t ArenaInfo::GetRewardExpNum() const {
    // The flat amount equals what grade 8 already gives (8 * 100 + 200 = 1000), so the reward does
    // not jump at the top score.
    return score < ArenaGrade::kTopGradeScore ? GetArenaGradeId() * 100 + 200 : 1000;
}

int32_t ArenaInfo::GetRewardGoldNum() const {
    // Meets the flat amount in the same way: 8 * 20 + 140 = 300.
    return score < ArenaGrade::kTopGradeScore ? GetArenaGradeId() * 20 + 140 : 300;
}

void ArenaInfo::StartMatch() {
    curMatchTime = 0;
    // The draw lies far below kMaxMatchSeconds, so with ordinary frame times the actor result
    // comes before the time-out.
    actorMatchTime = Common::Random(kMinMatchSeconds, kMaxActorMatchSeconds + 1);
}

int32_t ArenaInfo::UpdateAndCheckMatch(float deltaTime) {
    curMatchTime += deltaTime;
    // Tested first, so a single long step past both limits reports a time-out. Nothing is reset
    // here: later calls go on reporting a result until StartMatch runs again.
    if (curMatchTime >= kMaxMatchSeconds)
        return kMatchTimeOut;
    if (curMatchTime >= actorMatchTime)
        return kMatchActor;
    return kMatchWaiting;
}

void ArenaInfo::InitByNpc(const ArenaNpcInfoJsonItem* json, RoleInfo* roleInfo) {
    if (json == nullptr)
        return;
    // The table id is negated: row 7 gives -7 for both ids.
    id = -json->id;
    id_info = -json->id;
    score = json->score;
    score_max = json->score;
    listFMInfo.clear();
    const std::vector<std::string> entries = Common::StringToListString(json->listFMData, kEntrySeparator);
    for (size_t k = 0; k < entries.size(); ++k) {
        const std::vector<int32_t> numbers = Common::StringToListInt(entries[k], kFieldSeparator);
        if (numbers.size() < 3) {
            Log::Error("解析ArenaNpc表出错，s = " + entries[k]);
            continue;
        }
        // The position is the entry's place in the table text, so a malformed entry leaves a gap:
        // if the second of three fails, the others stand at 0 and 2.
        const auto position = static_cast<int32_t>(k);
        auto monster = std::make_unique<MonsterInfo>();
        monster->Init(roleInfo, position + 1, numbers[0], numbers[1], numbers[2],
                      MonsterRandomAttrType::ArenaNpc, kNpcEffortCoefficient);
        auto fightMonster = std::make_unique<FightMonsterInfo>();
        // Ownership of the new monster moves into the fight object, as no monster list holds it;
        // UpdateListFMInfo passes a plain pointer to a listed monster instead.
        fightMonster->Init(std::move(monster), position);
        listFMInfo.push_back(std::move(fightMonster));
    }
}

void ArenaInfo::SetUnlockBoxInfo(int64_t endTime) {
    unlockBoxInfo = std::to_string(endTime);
}

ArenaData ArenaInfo::GetArenaData() const {
    ArenaData data;
    data.id = id;
    data.id_info = id_info;
    data.score = score;
    data.score_max = score_max;
    data.money = money;
    // A team or unlock text that was absent in Init comes back as an empty string, not as absent.
    data.listMonster = listMonster;
    data.curBoxIndex = curBoxIndex;
    data.boxCount = boxCount;
    data.unlockBoxInfo = unlockBoxInfo;
    return data;
}

std::string ArenaInfo::GetLogInfo() const {
    std::string text =
        Common::Format("竞技场信息:id:{0},id_info:{1},分数:{2},最高分:{3},竞技币:{4},strlistMonster:{5}\n",
                       {std::to_string(id), std::to_string(id_info), std::to_string(score),
                        std::to_string(score_max), std::to_string(money), listMonster});
    // Lists only the linked monsters, so an entry whose monster was not found appears in the text
    // above but not here.
    for (const auto& fightMonster : listFMInfo)
        text += "竞技场精灵:" + fightMonster->GetLogInfo() + "\n";
    return text;
}

std::vector<ArenaInfo::TeamEntry> ArenaInfo::TeamEntries() const {
    std::vector<TeamEntry> entries;
    for (const std::string& text : Common::StringToListString(listMonster, kEntrySeparator)) {
        const std::vector<int32_t> numbers = Common::StringToListInt(text, kFieldSeparator);
        // Only the first two numbers are kept, so an edit writes the entries back without any
        // further fields.
        if (numbers.size() >= 2)
            entries.push_back({numbers[0], numbers[1]});
    }
    return entries;
}

std::vector<std::string> ArenaInfo::EntriesToStrings(const std::vector<TeamEntry>& entries) {
    std::vector<std::string> texts;
    for (const TeamEntry& entry : entries)
        texts.push_back(std::to_string(entry.id_monsterSql) + kFieldSeparator + std::to_string(entry.id_pos));
    return texts;
}
