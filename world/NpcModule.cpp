/*
 * Keeps the scene's NPCs in one list and answers questions about them by their flat distance to
 * the avatar. Init has to run first: it fills the list from the children of NodeNpcObj, drops the
 * cleared ones and starts the timer that shows or hides the rest. The talk check and the list of
 * shown NPCs rely on the isShow flag that this timer keeps up to date. While the module is
 * enabled, the UpdateNpcBlock event removes newly cleared NPCs and has the walkable mesh baked
 * again.
 */
#include "world/NpcModule.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "config/NpcInfoJson.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Node.h"
#include "state/Common.h"
#include "world/GameController.h"
#include "world/NpcController.h"
#include "world/WorldMath.h"
#include "world/WorldScene.h"

#include <algorithm>
#include <limits>

namespace {

// Reads the whole saved list on each call; in "3_7" the ids 3 and 7 are cleared, but 37 is not.
// The role info is used unchecked here, so RemoveCleared tests it first.
bool IsCleared(int32_t id_json) {
    std::vector<int32_t> cleared =
        Common::StringToListInt(GameManager::Instance()->roleInfo->listStrNpcBlockId, '_');
    return std::find(cleared.begin(), cleared.end(), id_json) != cleared.end();
}

float DistanceToRole(const NpcController& npc, Vec3 rolePos) {
    return WorldMath::FlatDistance(npc.GetNode()->WorldPosition(), rolePos);
}

} // namespace

NpcModule::NpcModule() = default;

void NpcModule::Awake() {
    ClaimInstance();
}

void NpcModule::OnDestroy() {
    ReleaseInstance();
}

void NpcModule::OnEnable() {
    EventCenter::AddListener(EventListenerType::UpdateNpcBlock, this, &NpcModule::UpdateListNpc);
}

void NpcModule::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateNpcBlock, this, &NpcModule::UpdateListNpc);
}

void NpcModule::Init() {
    listNpcCtrl.clear();
    if (engine::Node* parent = WorldScene::Find("NodeNpcObj"))
        for (const auto& child : parent->Children())
            if (auto* npc = child->GetComponent<NpcController>()) {
                // The NPC is placed before it enters the list, so later steps such as Hide work on
                // an NPC that has had its Place call.
                npc->Place();
                listNpcCtrl.push_back(npc);
            }
    // The result is dropped here, so clearing during Init asks for no new bake; only UpdateListNpc
    // does that.
    RemoveCleared();
    InvokeRepeating("CheckToShow", kCheckPeriod, kCheckPeriod, [this] { CheckToShow(); });
}

void NpcModule::UpdateListNpc() {
    // A block cleared while the world runs takes its fence out of the walkable mesh.
    if (RemoveCleared())
        if (GameController* game = GameController::Instance())
            game->RebakeNavMesh();
}

bool NpcModule::RemoveCleared() {
    if (!GameManager::Instance() || !GameManager::Instance()->roleInfo)
        return false;
    bool removed = false;
    // Runs from the back, because erasing entry i shifts only the later ones, which are already
    // checked. With three entries i is 2, 1, 0; with none the body never runs.
    for (size_t i = listNpcCtrl.size(); i-- > 0;) {
        if (IsCleared(listNpcCtrl[i]->id_json)) {
            listNpcCtrl[i]->Hide();
            listNpcCtrl.erase(listNpcCtrl.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    return removed;
}

void NpcModule::CheckToShow() {
    GameController* game = GameController::Instance();
    // Outside the Game state nothing changes, so NPCs keep the visibility they last had.
    if (!game || game->curGameState != GameState::Game || !game->role())
        return;
    Vec3 rolePos = game->role()->WorldPosition();
    for (NpcController* npc : listNpcCtrl) {
        float distance = DistanceToRole(*npc, rolePos);
        // Show is called only when the state flips. At the default showDis an NPC at exactly 50 is
        // shown and one at 50.1 is hidden.
        if (distance > showDis && npc->isShow)
            npc->Show(false);
        else if (distance <= showDis && !npc->isShow)
            npc->Show(true);
    }
}

bool NpcModule::CheckToTalk() {
    GameController* game = GameController::Instance();
    if (!game || !game->role())
        return false;
    Vec3 rolePos = game->role()->WorldPosition();
    NpcController* nearest = nullptr;
    // Starting at the reach makes one comparison do both jobs: with NPCs at 1.5 and 1.2 the second
    // wins, and one at exactly 2.0 is too far. On a tie the earlier entry stays.
    float best = kTalkDistance;
    for (NpcController* npc : listNpcCtrl) {
        float distance = DistanceToRole(*npc, rolePos);
        if (npc->isShow && distance < best) {
            best = distance;
            nearest = npc;
        }
    }
    if (nearest)
        nearest->Talk();
    return nearest != nullptr;
}

std::vector<NpcController*> NpcModule::GetListShowNpcCtrl() const {
    std::vector<NpcController*> shown;
    GameController* game = GameController::Instance();
    if (!game || !game->role())
        return shown;
    Vec3 rolePos = game->role()->WorldPosition();
    for (NpcController* npc : listNpcCtrl)
        if (npc->isShow)
            shown.push_back(npc);
    // By the exact distance: a strict order, and one that keeps every pair a whole unit or more
    // apart nearest first, which is all the list promises.
    std::sort(shown.begin(), shown.end(), [rolePos](const NpcController* a, const NpcController* b) {
        return DistanceToRole(*a, rolePos) < DistanceToRole(*b, rolePos);
    });
    return shown;
}

NpcController* NpcModule::GetNearNpcCtrlByType(NpcType npcType, Vec3 pos) const {
    NpcController* nearest = nullptr;
    // Also the search limit: an NPC 1000 units away or farther is never returned.
    float best = 1000;
    for (NpcController* npc : listNpcCtrl) {
        float distance = WorldMath::FlatDistance(npc->GetNode()->WorldPosition(), pos);
        // NPCs without a table row are passed over. Hidden ones do count, unlike in CheckToTalk.
        if (npc->json && npc->json->type == static_cast<int32_t>(npcType) && distance < best) {
            best = distance;
            nearest = npc;
        }
    }
    return nearest;
}

NpcController* NpcModule::GetNpcCtrlById(int32_t id_json) const {
    // With duplicate ids the first in list order is returned.
    for (NpcController* npc : listNpcCtrl)
        if (npc->id_json == id_json)
            return npc;
    return nullptr;
}
