#pragma once

#include "base/FirstInstance.h"
#include "engine/core/Component.h"
#include "engine/math/Vec3.h"
#include "state/Define.h"

#include <cstdint>
#include <vector>

class NpcController;

// The scene's NPC registry: shows the NPCs near the avatar, removes cleared blocks, and finds the
// NPC to talk to. One per world scene, on the scene's controller node.
class NpcModule : public engine::Component, public FirstInstance<NpcModule> {
public:
    static constexpr float kCheckPeriod = 0.5f;
    static constexpr float kTalkDistance = 2.0f;

    float showDis = 50;
    std::vector<NpcController*> listNpcCtrl;

    NpcModule();

    void Init();
    void UpdateListNpc();
    void CheckToShow();
    // True when an NPC was near enough to talk to.
    bool CheckToTalk();
    std::vector<NpcController*> GetListShowNpcCtrl() const;
    NpcController* GetNearNpcCtrlByType(NpcType npcType, Vec3 pos) const;
    NpcController* GetNpcCtrlById(int32_t id_json) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // True when a registered NPC was cleared and went.
    bool RemoveCleared();
};
