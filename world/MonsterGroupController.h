#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

struct MonsterGroupInfoJsonItem;
class GameMonsterController;

struct MGMonsterData {
    int32_t id_monster = 0;
    int32_t level = 0;
    int32_t randomNum = 0;
};

// A wild group placement: spawns its monsters by weight while the avatar is near, and replaces a
// monster that started a battle after a while.
class MonsterGroupController : public engine::Component {
public:
    static constexpr float kRespawnSeconds = 300.0f;
    static constexpr const char* kRespawnTimer = "ShowOneGameMonster";

    std::vector<GameMonsterController*> listGMCtrl;
    int32_t id_json = 1;
    const MonsterGroupInfoJsonItem* json = nullptr;
    bool isShow = false;
    int32_t maxRandomNum = 0;
    std::vector<MGMonsterData> listMGMonsterData;

    void ShowListGameMonster();
    void HideListGameMonster();
    void ShowOneGameMonster();
    void ToFightWildMonster(GameMonsterController* gmCtrl);
    // The candidate a draw from 0 to maxRandomNum - 1 picks; none without candidates.
    const MGMonsterData* PickByDraw(int32_t r) const;

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

protected:
    void Start() override;

private:
    void ParseMonsterData();
    bool m_Parsed = false;
};
