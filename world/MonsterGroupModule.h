#pragma once

#include "base/FirstInstance.h"
#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

#include <vector>

class MonsterGroupController;

// The scene's wild-group registry: spawns the groups near the avatar and clears the far ones.
// One per world scene, on the scene's controller node.
class MonsterGroupModule : public engine::Component, public FirstInstance<MonsterGroupModule> {
public:
    static constexpr float kCheckPeriod = 0.5f;

    float showDis = 50;
    std::vector<MonsterGroupController*> listMGCtrl;

    MonsterGroupModule();

    void Init();
    void CheckToShow();
    MonsterGroupController* GetNearMGCtrl(Vec3 pos_role) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};
