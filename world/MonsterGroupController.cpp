/*
 * Spawns and clears the monsters of one placement, choosing each by weighted draw from its config
 * row. Showing parses the row if needed, clears what is there and draws showNum times. A monster
 * that touches the avatar reports back through ToFightWildMonster, which starts the battle, drops
 * it from the list and schedules a replacement. The list holds pooled objects, so entries are
 * removed when they are hidden.
 */
#include "world/MonsterGroupController.h"

#include "app/PoolManager.h"
#include "base/Log.h"
#include "config/JsonModule.h"
#include "engine/core/Node.h"
#include "engine/prefab/JsonMath.h"
#include "state/Common.h"
#include "world/GameController.h"
#include "world/GameMonsterController.h"

#include <algorithm>

void MonsterGroupController::LoadSettings(const nlohmann::json& settings) {
    engine::ReadSetting(settings, "id_json", id_json);
}

void MonsterGroupController::SaveSettings(nlohmann::json& settings) const {
    settings["id_json"] = id_json;
}

void MonsterGroupController::Start() {
    ParseMonsterData();
}

void MonsterGroupController::ParseMonsterData() {
    if (m_Parsed)
        return;
    // Set before the lookup, so a missing row is not searched for again.
    m_Parsed = true;
    json = JsonModule::Instance()->GetMonsterGroupInfoJsonItemById(id_json);
    if (!json)
        return;
    listMGMonsterData.clear();
    maxRandomNum = 0;
    for (const std::string& entry : Common::StringToListString(json->listMonsterData, '|')) {
        std::vector<int32_t> numbers;
        try {
            numbers = Common::StringToListInt(entry, '_');
        } catch (const std::exception&) {
            numbers.clear();
        }
        if (numbers.size() < 3) {
            Log::Error("解析GameMonsterController出错 json.listMonsterData = " + json->listMonsterData);
            break;
        }
        // Entries read as id, level and weight: "3_5_60|4_6_40" gives two candidates and a
        // maxRandomNum of 100. A malformed entry ends the parsing but keeps those before it.
        listMGMonsterData.push_back({numbers[0], numbers[1], numbers[2]});
        maxRandomNum += numbers[2];
    }
}

const MGMonsterData* MonsterGroupController::PickByDraw(int32_t r) const {
    for (const MGMonsterData& candidate : listMGMonsterData) {
        // With weights 60 and 40, a draw of 30 leaves -30 and picks the first; 80 leaves 20, then
        // -20, and picks the second.
        r -= candidate.randomNum;
        if (r <= 0)
            return &candidate;
    }
    return nullptr;
}

void MonsterGroupController::ShowListGameMonster() {
    ParseMonsterData();
    HideListGameMonster();
    // Must follow the hide call, which clears the flag.
    isShow = true;
    for (int32_t i = 0; json && i < json->showNum; ++i)
        ShowOneGameMonster();
}

void MonsterGroupController::HideListGameMonster() {
    isShow = false;
    // Without this a pending replacement could appear in a group that has already been cleared.
    CancelInvoke(kRespawnTimer);
    for (size_t i = listGMCtrl.size(); i-- > 0;)
        listGMCtrl[i]->Hide();
    listGMCtrl.clear();
}

void MonsterGroupController::ShowOneGameMonster() {
    if (listMGMonsterData.empty() || maxRandomNum <= 0)
        return;
    const auto r = static_cast<int32_t>(Common::Random(0, maxRandomNum));
    const MGMonsterData* pick = PickByDraw(r);
    if (!pick)
        return;
    auto* monster = PoolManager::Instance()->GetPoolObj<GameMonsterController>("GameMonsterObj",
                                                                               PoolType::GameObj, GetNode());
    if (!monster)
        return;
    monster->Init(this, pick->id_monster, pick->level);
    listGMCtrl.push_back(monster);
}

void MonsterGroupController::ToFightWildMonster(GameMonsterController* gmCtrl) {
    // The id and level are read before Hide gives the monster back to the pool.
    if (GameController* game = GameController::Instance())
        game->FightMonster(gmCtrl->id_monster, gmCtrl->level, WildMonsterType::Nomal);
    gmCtrl->Hide();
    std::erase(listGMCtrl, gmCtrl);
    Invoke(kRespawnTimer, kRespawnSeconds, [this] { ShowOneGameMonster(); });
}
