#pragma once

#include "engine/core/Component.h"
#include "state/DefineClient.h"

#include <cstdint>
#include <map>
#include <vector>

namespace engine {
class RecycledGrid;
}
class MonsterInfo;

// Chooses the material monsters of one star slot: tiles toggle on click, no more than num_finish
// are chosen; confirming broadcasts ChooseMonster_OK with this chooser.
class UI_ChooseMonster : public engine::Component {
public:
    static constexpr int32_t kCountText = 80017;

    int index = -1;
    std::vector<int32_t> listMonsterId;
    int32_t num_finish = 0;
    ChooseMonsterType type = ChooseMonsterType::MonsterStar;
    std::vector<int32_t> listCurChooseId;

    void Init(int slotIndex, std::vector<const MonsterInfo*> candidates, int32_t count,
              std::vector<int32_t> chosen);
    void ClickTile(int tile);
    void ClickOk();
    void Close();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Redraw();
    void BindTile(engine::Node& cell, int tile);
    bool IsChosen(int32_t id) const;

    // The candidates in a recycled grid: a species' many copies cost only the rows in view.
    engine::RecycledGrid* m_Grid = nullptr;
    std::map<const engine::Node*, int> m_CellIndex;
};
