/*
 * Puts a configured NPC into the scene and runs the talk with it. Place loads the row, takes the
 * visible figure from the pool and applies the saved visibility, once per controller. Talk turns
 * both sides to each other, picks a completion action by NPC type and hands it to the dialog,
 * which receives the action along with this controller.
 */
#include "world/NpcController.h"

#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "config/JsonModule.h"
#include "engine/core/Node.h"
#include "engine/prefab/JsonMath.h"
#include "net/session/ClientFightNpcModule.h"
#include "net/session/ClientMonsterModule.h"
#include "net/session/ClientNpcBlockModule.h"
#include "world/DialogScreen.h"
#include "world/GameController.h"
#include "world/NpcObjController.h"
#include "world/RoleController.h"

#include <functional>

void NpcController::LoadSettings(const nlohmann::json& settings) {
    engine::ReadSetting(settings, "id_json", id_json);
    engine::ReadSetting(settings, "isShow", isShow);
}

void NpcController::SaveSettings(nlohmann::json& settings) const {
    settings["id_json"] = id_json;
    settings["isShow"] = isShow;
}

void NpcController::Start() {
    Place();
}

void NpcController::Place() {
    if (m_Placed)
        return;
    m_Placed = true;
    json = JsonModule::Instance()->GetNpcInfoJsonItemById(id_json);
    if (!json)
        return;
    if (!npcCtrl)
        npcCtrl =
            PoolManager::Instance()->GetPoolObj<NpcObjController>("NpcObj", PoolType::GameObj, GetNode());
    // The placed rotation is handed to the figure and cleared on this node, so that the parent's
    // turn is not added to the figure's own.
    Vec3 angles = GetNode()->LocalEulerAngles();
    GetNode()->SetLocalEulerAngles({});
    if (npcCtrl)
        npcCtrl->Init(*json, angles);
    Show(isShow);
}

void NpcController::Show(bool show) {
    isShow = show;
    GetNode()->SetActive(show);
}

void NpcController::Talk() {
    GameController* game = GameController::Instance();
    if (!json || !game)
        return;
    if (npcCtrl)
        npcCtrl->LookAtRole(true);
    if (RoleController* role = game->roleCtrl())
        role->DoLookAt(GetNode()->WorldPosition());
    std::function<void()> action;
    const auto type = static_cast<NpcType>(json->type);
    // An arena NPC gets its action only once the best score reaches type_num: with 1000 required,
    // 999 still opens the dialog but with an empty action. The lambdas hold a plain this, so they
    // must not run after the controller is gone.
    const ArenaInfo* arena = GameManager::Instance()->arenaInfo.get();
    if (type == NpcType::Block_Npc)
        action = [this] { TalkCompleteBlock_Npc(); };
    else if (type == NpcType::Block_Arena && arena && arena->score_max >= json->type_num)
        action = [this] { TalkCompleteBlock_Arena(); };
    else if (type == NpcType::Func_Restore)
        action = [this] { TalkCompleteFunc_Restore(); };
    engine::Node* screen = PoolManager::Instance()->GetPoolUI("UI_Dialog");
    if (auto* dialog = screen ? screen->GetComponent<DialogScreen>() : nullptr)
        dialog->InitNpcTalk(*json, std::move(action), this);
}

void NpcController::TalkCompleteFunc_Restore() {
    ClientMonsterModule::Instance().RestoreAllMonster_C2S();
}

void NpcController::TalkCompleteBlock_Arena() {
    ClientNpcBlockModule::Instance().ChangeNpcBlockInfo_C2S(id_json);
}

void NpcController::TalkCompleteBlock_Npc() {
    ClientFightNpcModule::Instance().BeginFightNpc_C2S(id_json);
}

void NpcController::Hide() {
    CancelInvoke();
    if (npcCtrl) {
        // The figure is released before the pointer is dropped, so later calls to Talk skip it.
        npcCtrl->Hide();
        npcCtrl = nullptr;
    }
    Show(false);
}
