#pragma once

#include "engine/core/Component.h"

#include <cstdint>

struct NpcInfoJsonItem;
class NpcObjController;

// One NPC placement of the scene: its table id, its pooled body, and the talk that runs its
// dialog and the dialog's end action.
class NpcController : public engine::Component {
public:
    int32_t id_json = -1;
    const NpcInfoJsonItem* json = nullptr;
    NpcObjController* npcCtrl = nullptr;
    bool isShow = true;

    // Takes the body and stands it as the scene placed it; once.
    void Place();
    void Show(bool show);
    void Talk();
    void TalkCompleteFunc_Restore();
    void TalkCompleteBlock_Arena();
    void TalkCompleteBlock_Npc();
    void Hide();

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

protected:
    void Start() override;

private:
    bool m_Placed = false;
};
