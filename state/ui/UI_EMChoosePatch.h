#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

// The fragments of one species' exchange: its fragment's icon, the owned species and common
// fragments, and the three offers of its row's counts. Picking one asks before sending.
class UI_EMChoosePatch : public engine::Component {
public:
    static constexpr size_t kOffers = 3;

    int32_t id_monster = -1;
    int32_t id_patch = -1;
    std::vector<int32_t> listExNum;
    int32_t num_patch = 0;
    int32_t num_common = 0;
    int curChooseIndex = -1;

    void Init(int32_t monsterId);
    void ChooseOffer(int index);
    void Close();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
};
