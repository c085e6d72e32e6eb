#pragma once

#include "base/FirstInstance.h"
#include "engine/core/Component.h"
#include "engine/core/NodeRef.h"
#include "engine/math/Vec3.h"
#include "engine/nav/NavMeshInput.h"
#include "state/Define.h"
#include "state/DefineClient.h"
#include "world/SceneryCulling.h"

#include <cstdint>
#include <memory>
#include <string>

struct BeginFightArena_S2C;
class IProtoRecord;
struct BeginFightMonster_S2C;
struct BeginFightNpc_S2C;
class GameScreen;
class RoleController;

namespace engine {
class NavMesh;
class Node;
} // namespace engine

// The world scene's root: sets the scene up, owns the game state, the avatar and the walkable
// mesh, reports the role's position, and turns battle starts into the switch to the battle.
class GameController : public engine::Component, public FirstInstance<GameController> {
public:
    static constexpr float kSyncRolePosPeriod = 5.0f;
    static constexpr const char* kSyncRolePosTimer = "InvokeSycnRolePos";
    static constexpr float kSceneryPeriod = 0.5f;
    // Asked before the return to the birth point.
    static constexpr int32_t kBackBornTextId = 80106;

    int scene_width = 0;
    int scene_height = 0;
    GameState curGameState = GameState::Loading;
    PlotType curPlotType = PlotType::Null;
    int32_t curPlotNum = 0;

    GameController();
    ~GameController() override;

    // The walkable mesh's build: the radius of the avatar and the monsters, a quarter-unit grid.
    static engine::NavMeshSettings NavSettings();

    void SwitchGameState(GameState toState);
    void UpdateRolePos();
    void InvokeSycnRolePos();
    void GoByMissionType(MissionType type, int32_t id_go);
    void GoToNpcAndTalk(int32_t id_npc);
    void FightMonster(int32_t id_monster, int32_t level, WildMonsterType type);
    void SwitchFightBack();
    void SetRolePos(const std::string& strPos);
    // The return to the birth point, after the player confirms.
    void AskBackBorn();
    bool IsOpenAnyUI() const;
    // Bakes the walkable mesh again (a cleared block's fence is gone) and moves every walker onto it.
    void RebakeNavMesh();

    void OnToFight(int32_t id_fight, int32_t id_team);
    void OnToFightNpc(const BeginFightNpc_S2C& reply);
    void OnToFightArena(const BeginFightArena_S2C& reply);
    void OnToFightMonster(const BeginFightMonster_S2C& reply);

    RoleController* roleCtrl() const { return m_RoleCtrl; }
    engine::Node* role() const;
    GameScreen* sc_UIGame() const { return m_UIGame; }
    const engine::NavMesh* navMesh() const { return m_NavMesh.get(); }
    engine::Node* nodeMonsterGroup() const { return m_NodeMonsterGroup.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FindSceneNodes();
    void OnBeginFightMonster_S2C(IProtoRecord* record);
    void BakeNavMesh();
    void CreateRole();
    void ChooseResolution();
    void SwitchFight(FightType fightType);

    engine::NodeRef m_MainCamera;
    engine::NodeRef m_MapCamera;
    engine::NodeRef m_Canvas;
    engine::NodeRef m_NodeRole;
    engine::NodeRef m_NodeMonsterGroup;
    RoleController* m_RoleCtrl = nullptr;
    GameScreen* m_UIGame = nullptr;
    engine::NodeRef m_UIGameNode;
    std::unique_ptr<engine::NavMesh> m_NavMesh;
    FightType m_LastFightType = FightType::WildMonster;
    SceneryCulling m_Scenery;
};
