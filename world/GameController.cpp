/*
 * Sets up the world scene and moves it between walking and fighting through SwitchGameState. Start
 * relies on its order: scene nodes first, then the hooks and main screen, the NPCs, the walkable
 * mesh, the avatar, the monster groups and last the opening state. Battle events prepare the
 * fighters and go through SwitchFight before FightHandOff::EnterFight; SwitchFightBack returns
 * through the hook that Start installs. Two timers cull the scenery around the avatar and report
 * its position. Setup and teardown run only on the object for which IsInstance holds.
 */
#include "world/GameController.h"

#include "app/AudioModule.h"
#include "app/EventCenter.h"
#include "app/FightHandOff.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "app/TipsModule.h"
#include "base/Log.h"
#include "config/JsonModule.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/SceneNavMesh.h"
#include "net/proto/ErrorCodeDefine.h"
#include "net/proto/ProtoRecords.h"
#include "net/session/ClientArenaModule.h"
#include "net/session/ClientFightNpcModule.h"
#include "net/session/ClientInfoModule.h"
#include "net/socket/NetMsg.h"
#include "world/GameMonsterController.h"
#include "world/GameScreen.h"
#include "world/MainCameraController.h"
#include "world/MapCameraController.h"
#include "world/MonsterGroupController.h"
#include "world/MonsterGroupModule.h"
#include "world/NpcController.h"
#include "world/NpcModule.h"
#include "world/RoleController.h"
#include "world/WorldScene.h"

#include <algorithm>

namespace {

engine::NodeRef FindSceneNode(std::string_view name) {
    engine::Node* node = WorldScene::Find(name);
    // A missing node is logged and gives an empty ref, so setup carries on and the users of the
    // ref test it.
    if (!node)
        Log::Error(std::string("场景里没有节点: ") + std::string(name));
    return node ? node->Ref() : engine::NodeRef();
}

} // namespace

GameController::GameController() = default;

engine::NavMeshSettings GameController::NavSettings() {
    engine::NavMeshSettings settings;
    settings.agentRadius = 0.4f;
    settings.cellSize = 0.25f;
    return settings;
}
GameController::~GameController() = default;

engine::Node* GameController::role() const {
    // Null until CreateRole has succeeded, so callers have to test it.
    return m_RoleCtrl ? m_RoleCtrl->GetNode() : nullptr;
}

void GameController::Awake() {
    ClaimInstance();
}

// The scene is found once it is the active one, which it is not yet while it is being built.
void GameController::FindSceneNodes() {
    m_MainCamera = FindSceneNode("Main Camera");
    m_MapCamera = FindSceneNode("MapCamera");
    m_Canvas = FindSceneNode("Canvas");
    m_NodeRole = FindSceneNode("NodeRole");
    m_NodeMonsterGroup = FindSceneNode("NodeMonsterGroup");
}

// A refused wild start leaves no battle to come back from: the world walks on.
void GameController::OnBeginFightMonster_S2C(IProtoRecord* record) {
    // FightMonster switches to Fighting when it sends the request, before any answer, so a refusal
    // has to undo that. The state test leaves the world alone if it is no longer in Fighting.
    auto* reply = dynamic_cast<BeginFightMonster_S2C*>(record);
    if (reply && reply->code != static_cast<int32_t>(ErrorCodeDefine::Code_Success) &&
        curGameState == GameState::Fighting)
        SwitchGameState(GameState::Game);
}

// Listeners are bound to this object, so each one added here needs its matching removal in
// OnDisable.
void GameController::OnEnable() {
    NetMsg::ListenerMsg(ProtoDefine::BeginFightMonster_S2C, this, &GameController::OnBeginFightMonster_S2C);
    EventCenter::AddListener(EventListenerType::ToFight, this, &GameController::OnToFight);
    EventCenter::AddListener(EventListenerType::ToFightNpc, this, &GameController::OnToFightNpc);
    EventCenter::AddListener(EventListenerType::ToFightArena, this, &GameController::OnToFightArena);
    EventCenter::AddListener(EventListenerType::ToFightMonster, this, &GameController::OnToFightMonster);
}

void GameController::OnDisable() {
    NetMsg::RemoveListenerMsg(ProtoDefine::BeginFightMonster_S2C, this,
                              &GameController::OnBeginFightMonster_S2C);
    EventCenter::RemoveListener(EventListenerType::ToFight, this, &GameController::OnToFight);
    EventCenter::RemoveListener(EventListenerType::ToFightNpc, this, &GameController::OnToFightNpc);
    EventCenter::RemoveListener(EventListenerType::ToFightArena, this, &GameController::OnToFightArena);
    EventCenter::RemoveListener(EventListenerType::ToFightMonster, this, &GameController::OnToFightMonster);
}

void GameController::Start() {
    if (!IsInstance())
        return;
    FindSceneNodes();
    EventCenter::BroadCast(EventListenerType::CloseAllUI);
    // This hook, the position receiver and the audio source below all capture this. OnDestroy
    // replaces them with empty ones, so none is called on a destroyed controller; a new hook needs
    // the same treatment there.
    FightHandOff::SetWorldSide({.switchFightBack = [this] { SwitchFightBack(); }});
    ClientInfoModule::Instance().SetRolePosReceiver(
        [this](const std::string& strPos) { SetRolePos(strPos); });
    if (AudioModule* audio = AudioModule::Instance())
        audio->SetGameStateSource([this] { return std::optional<GameState>(curGameState); });
    if (PoolManager* pool = PoolManager::Instance()) {
        engine::Node* screen = pool->GetPoolUI("UI_Game", m_Canvas.Get());
        m_UIGameNode = screen ? screen->Ref() : engine::NodeRef();
        m_UIGame = screen ? screen->GetComponent<GameScreen>() : nullptr;
    }
    // The NPCs stand first: the fences of the blocks still standing are baked into the mesh.
    if (NpcModule* npcs = NpcModule::Instance())
        npcs->Init();
    BakeNavMesh();
    CreateRole();
    // Comes after CreateRole because the camera is given the avatar's node.
    if (m_RoleCtrl && m_MainCamera)
        if (auto* camera = m_MainCamera->GetComponent<MainCameraController>())
            camera->Init(m_RoleCtrl->GetNode());
    if (MonsterGroupModule* groups = MonsterGroupModule::Instance())
        groups->Init();
    if (engine::NodeRef terrain = FindSceneNode("Terrain")) {
        m_Scenery.Collect(*terrain.Get());
        // Culling needs the avatar's position, and the avatar may not exist, so each run tests for
        // it.
        InvokeRepeating("ShowScenery", 0, kSceneryPeriod, [this] {
            if (role())
                m_Scenery.ShowAround(role()->WorldPosition());
        });
    }
    // Cancelled first so that the position report cannot run twice under the same name.
    CancelInvoke(kSyncRolePosTimer);
    InvokeRepeating(kSyncRolePosTimer, kSyncRolePosPeriod, kSyncRolePosPeriod,
                    [this] { InvokeSycnRolePos(); });
    ChooseResolution();
    GameManager* game = GameManager::Instance();
    // -1 means no battle is waiting to be resumed. With any other id the world skips walking, goes
    // straight to Fighting and asks to rejoin that battle.
    if (game->id_fight_connectagain == -1) {
        SwitchGameState(GameState::Game);
        UpdateRolePos();
    } else {
        SwitchGameState(GameState::Fighting);
        ClientFightNpcModule::Instance().ConnectAgain_C2S(game->id_fight_connectagain, 1);
    }
}

void GameController::OnDestroy() {
    if (!IsInstance())
        return;
    // Undoes the hooks from Start. The early return above matters: a surplus controller must not
    // clear the hooks of the one in use.
    FightHandOff::SetWorldSide({});
    ClientInfoModule::Instance().SetRolePosReceiver({});
    if (AudioModule* audio = AudioModule::Instance())
        audio->SetGameStateSource({});
    ReleaseInstance();
}

void GameController::BakeNavMesh() {
    std::vector<const engine::Node*> roots;
    // A root that is not found is left out, so the mesh can still be baked from the other one.
    for (const char* name : {"Terrain", "NodeNpcObj"})
        if (engine::NodeRef root = FindSceneNode(name))
            roots.push_back(root.Get());
    // A failed bake leaves m_NavMesh null, which RebakeNavMesh uses to tell that it must restore
    // the old mesh.
    m_NavMesh = engine::SceneNavMesh::Bake(roots, NavSettings());
    if (!m_NavMesh)
        Log::Error("地形烘焙不出可行走区域");
}

void GameController::RebakeNavMesh() {
    // The old mesh lives until this method ends. It therefore outlasts the OnNavMeshChanged calls
    // that move the walkers off it, and it can be put back if the bake fails.
    std::unique_ptr<engine::NavMesh> old = std::move(m_NavMesh);
    // Scenery culled by distance is shown again so that the bake runs on the full scene; culling
    // around the avatar resumes right after.
    m_Scenery.ShowAll();
    BakeNavMesh();
    if (role())
        m_Scenery.ShowAround(role()->WorldPosition());
    if (!m_NavMesh) {
        m_NavMesh = std::move(old);
        return;
    }
    if (m_RoleCtrl)
        m_RoleCtrl->OnNavMeshChanged(*m_NavMesh);
    // Monsters walk on the same mesh as the avatar, so each one in every group is told before the
    // old mesh goes.
    if (MonsterGroupModule* groups = MonsterGroupModule::Instance())
        for (MonsterGroupController* group : groups->listMGCtrl)
            for (GameMonsterController* monster : group->listGMCtrl)
                monster->OnNavMeshChanged(*m_NavMesh);
}

void GameController::CreateRole() {
    PoolManager* pool = PoolManager::Instance();
    GameManager* game = GameManager::Instance();
    // If anything is missing here, m_RoleCtrl stays null and the world runs without an avatar; the
    // movement and position methods then do nothing.
    if (!pool || !game || !game->roleInfo || !m_NodeRole)
        return;
    m_RoleCtrl = pool->GetPoolObj<RoleController>("RoleObj", PoolType::GameObj, m_NodeRole.Get());
    if (m_RoleCtrl)
        m_RoleCtrl->Init(*game->roleInfo, {}, Vec3::Forward());
}

// Phones taller than 720 pixels render at 720 lines; the window keeps its size here, so only the
// chosen size is recorded.
void GameController::ChooseResolution() {
    int width = engine::Screen::Width();
    int height = engine::Screen::Height();
    if (height > 720) {
        // Keeps the proportions and drops any fraction: 2880 by 1440 has a ratio of 2, which gives
        // 1440 by 720.
        scene_width = static_cast<int>(static_cast<float>(width) / static_cast<float>(height) * 720.0f);
        scene_height = 720;
    } else {
        scene_width = width;
        scene_height = height;
    }
}

// The state is stored first and broadcast last, so listeners see the new state with the screen and
// music already handled. There is no test for an unchanged state: a wild battle enters Fighting in
// FightMonster and again in OnToFightMonster, and the steps and the broadcast run both times.
void GameController::SwitchGameState(GameState toState) {
    curGameState = toState;
    engine::Node* screen = m_UIGameNode.Get();
    AudioModule* audio = AudioModule::Instance();
    switch (toState) {
    case GameState::Fighting:
        if (screen)
            screen->SetActive(false);
        if (audio)
            audio->PlayAudio(MusicType::FightBG);
        break;
    case GameState::Game:
        if (screen)
            screen->SetActive(true);
        if (MainCameraController* camera = MainCameraController::Instance())
            camera->UpdateCameraPos();
        if (audio)
            audio->PlayAudio(MusicType::GameBG);
        break;
    // Loading hides the main screen but leaves the music as it is.
    case GameState::Loading:
        if (screen)
            screen->SetActive(false);
        break;
    }
    EventCenter::BroadCast(EventListenerType::SwitchGameState);
}

// Passes the avatar's position to the map camera and its rotation to the mini map. Either may be
// missing without stopping the other.
void GameController::UpdateRolePos() {
    engine::Node* avatar = role();
    if (!avatar)
        return;
    if (m_MapCamera)
        if (auto* map = m_MapCamera->GetComponent<MapCameraController>())
            map->UpdateCameraPos(avatar->WorldPosition());
    if (m_UIGame) {
        m_UIGame->UpdateMiniMapRole(avatar->LocalEulerAngles());
        m_UIGame->UpdateNearSV();
    }
}

void GameController::InvokeSycnRolePos() {
    // Runs on the timer, so an avatar that has not moved sends nothing. The flag is cleared before
    // sending, and the next report waits for a new move.
    if (!m_RoleCtrl || !m_RoleCtrl->isChangePos)
        return;
    m_RoleCtrl->isChangePos = false;
    RoleInfo& roleInfo = *GameManager::Instance()->roleInfo;
    // The stored role info is updated first because the message text is built from it.
    roleInfo.pos = m_RoleCtrl->GetNode()->WorldPosition();
    ClientInfoModule::Instance().UpdateRolePos_C2S(roleInfo.PosInfoToString());
}

void GameController::AskBackBorn() {
    const JsonModule* tables = JsonModule::Instance();
    std::string text = tables ? tables->GetLanguageStrById(kBackBornTextId) : "";
    // The action captures nothing, so it does not depend on this controller still existing when
    // the player answers.
    PoolManager::Instance()->ShowUIConfirm(text, [] { ClientInfoModule::Instance().SetRolePos_C2S(); });
}

void GameController::GoToNpcAndTalk(int32_t id_npc) {
    NpcModule* npcs = NpcModule::Instance();
    NpcController* npc = npcs ? npcs->GetNpcCtrlById(id_npc) : nullptr;
    if (!npc || !m_RoleCtrl)
        return;
    // The walk takes time, so the arrival action keeps a NodeRef rather than a pointer to the NPC.
    // If the node is gone by then, the ref tests false and no talk starts.
    engine::NodeRef target = npc->GetNode()->Ref();
    m_RoleCtrl->MoveToPos(npc->GetNode()->WorldPosition(), [target] {
        if (target)
            if (auto* found = target->GetComponent<NpcController>())
                found->Talk();
    });
}

// Leads the player to where a mission can be done, by walking there or opening a screen. Only
// NpcBlock uses id_go; mission types without a case do nothing.
void GameController::GoByMissionType(MissionType type, int32_t id_go) {
    PoolManager* pool = PoolManager::Instance();
    switch (type) {
    case MissionType::NpcBlock:
        GoToNpcAndTalk(id_go);
        break;
    case MissionType::KillWildMonster:
    case MissionType::CatchMonster:
        // Goes to the group nearest to the avatar, whatever monster the mission names, and has no
        // action on arrival.
        if (MonsterGroupModule* groups = MonsterGroupModule::Instance(); groups && m_RoleCtrl)
            if (MonsterGroupController* group = groups->GetNearMGCtrl(role()->WorldPosition()))
                m_RoleCtrl->MoveToPos(group->GetNode()->WorldPosition(), {});
        break;
    case MissionType::Arena_Fight:
    case MissionType::Arena_Score:
    case MissionType::Arena_BoxOpen:
        // The ranking is requested only once the screen has been obtained.
        if (pool->GetPoolUI("UI_Arena"))
            ClientArenaModule::Instance().GetRankInfo_C2S();
        break;
    case MissionType::MonsterExp:
    case MissionType::Refresh_MonsterAttr:
        pool->GetPoolUI("UI_Monster");
        break;
    case MissionType::GoldShop_Buy:
        pool->GetPoolUI("UI_GoldShop");
        break;
    case MissionType::Monster_Resume: {
        NpcModule* npcs = NpcModule::Instance();
        // Needs both the NPC list and an avatar to measure from; lacking either counts as no
        // healer and ends in the tip.
        NpcController* healer =
            npcs && role() ? npcs->GetNearNpcCtrlByType(NpcType::Func_Restore, role()->WorldPosition())
                           : nullptr;
        if (!healer)
            TipsModule::Instance()->AddTips("未能找到目标，请自行前往");
        else
            GoToNpcAndTalk(healer->id_json);
        break;
    }
    default:
        break;
    }
}

// Enters Fighting before the request goes out, so the world screen is hidden while the answer is
// awaited. OnBeginFightMonster_S2C takes this back on a refusal.
void GameController::FightMonster(int32_t id_monster, int32_t level, WildMonsterType) {
    SwitchGameState(GameState::Fighting);
    ClientFightNpcModule::Instance().BeginFightMonster_C2S(GameManager::Instance()->id_info, id_monster,
                                                           level);
}

// Shared entry for the battle events. The type is remembered for SwitchFightBack, and open screens
// are closed before the state changes.
void GameController::SwitchFight(FightType fightType) {
    m_LastFightType = fightType;
    EventCenter::BroadCast(EventListenerType::CloseAllUI);
    SwitchGameState(GameState::Fighting);
}

void GameController::SwitchFightBack() {
    // The battle is hidden before the main screen and world music return. After an arena battle
    // the arena screen is opened again, on top of the restored world.
    FightHandOff::HideFight();
    SwitchGameState(GameState::Game);
    if (m_LastFightType == FightType::Arena)
        PoolManager::Instance()->GetPoolUI("UI_Arena");
}

void GameController::OnToFight(int32_t id_fight, int32_t id_team) {
    FightHandOff::Opponents opponents;
    RoleInfo& roleInfo = *GameManager::Instance()->roleInfo;
    roleInfo.SetListFighting(roleInfo.listFightMonsterInfo, Team::Team_1, id_team == 0);
    // Opponents are built only for a plot level, in the order of its NPC list. An id without a
    // table entry is skipped, so the list can be shorter than the plot's.
    if (curPlotType == PlotType::PlotLevel)
        if (const PlotLevelInfoJsonItem* plot =
                JsonModule::Instance()->GetPlotLevelInfoJsonItemById(curPlotNum))
            for (int32_t id_npc : plot->listNpcId)
                if (const NpcInfoJsonItem* npc = JsonModule::Instance()->GetNpcInfoJsonItemById(id_npc)) {
                    auto opponent = std::make_unique<RoleInfo>();
                    opponent->SetNpcInfo(*npc, false);
                    opponents.push_back(std::move(opponent));
                }
    // The world side is switched before EnterFight, so the open screens are closed and the main
    // one hidden when the battle begins. The other handlers keep the same order.
    SwitchFight(FightType::PlotLevel);
    FightHandOff::EnterFight(id_fight, FightType::PlotLevel, std::move(opponents));
}

void GameController::OnToFightNpc(const BeginFightNpc_S2C& reply) {
    RoleInfo& roleInfo = *GameManager::Instance()->roleInfo;
    // The player's fighters are Team_1 and the opponent's Team_2. An id_team of 0 passes true for
    // the player's list and false for the opponent's; 1 does the reverse.
    roleInfo.SetListFighting(roleInfo.listFightMonsterInfo, Team::Team_1, reply.id_team == 0);
    FightHandOff::Opponents opponents;
    auto opponent = std::make_unique<RoleInfo>();
    opponent->SetArenaFightingInfo(reply.listFMata, Team::Team_2, reply.id_team == 1);
    opponents.push_back(std::move(opponent));
    auto type = static_cast<FightType>(reply.id_fightType);
    SwitchFight(type);
    FightHandOff::EnterFight(reply.id_fight, type, std::move(opponents));
}

void GameController::OnToFightArena(const BeginFightArena_S2C& reply) {
    GameManager* game = GameManager::Instance();
    RoleInfo& roleInfo = *game->roleInfo;
    // The arena has its own line-up, apart from the one used in the other battles. Without arena
    // info the role's fighting list is left as it was.
    if (game->arenaInfo)
        roleInfo.SetListFighting(game->arenaInfo->listFMInfo, Team::Team_1, reply.id_team == 0);
    FightHandOff::Opponents opponents;
    auto opponent = std::make_unique<RoleInfo>();
    opponent->SetArenaFightingInfo(reply.listFMata, Team::Team_2, reply.id_team == 1);
    // A reply without a name gives the opponent an empty one.
    opponent->userName = reply.name_enemy.value_or("");
    opponents.push_back(std::move(opponent));
    SwitchFight(FightType::Arena);
    FightHandOff::EnterFight(reply.id_fight, FightType::Arena, std::move(opponents));
}

void GameController::OnToFightMonster(const BeginFightMonster_S2C& reply) {
    SwitchFight(FightType::WildMonster);
    // No opponents are built here, unlike in the other handlers: the battle is entered from the
    // reply's own data.
    if (reply.fightData)
        FightHandOff::EnterFight(*reply.fightData);
}

void GameController::SetRolePos(const std::string& strPos) {
    RoleInfo& roleInfo = *GameManager::Instance()->roleInfo;
    // The text is parsed into the stored role info first and the avatar is placed from there, so
    // the two agree.
    roleInfo.StrPosToPosInfo(strPos);
    if (m_RoleCtrl)
        m_RoleCtrl->SetPos(roleInfo.pos);
    // Outside the Game state the cameras are left alone; SwitchGameState updates the main camera
    // when the world comes back.
    if (curGameState == GameState::Game) {
        if (MainCameraController* camera = MainCameraController::Instance())
            camera->UpdateCameraPos();
        UpdateRolePos();
    }
}

// The canvas always holds the pool's node, the main screen and the parked battle screen, so
// counting its children says little; any other shown child but the passing tip line is a screen.
bool GameController::IsOpenAnyUI() const {
    if (!m_Canvas)
        return false;
    // Null when there is no main screen, in which case the comparison below excludes no child.
    const engine::Node* main = m_UIGameNode.Get();
    return std::any_of(m_Canvas->Children().begin(), m_Canvas->Children().end(), [main](const auto& child) {
        return child->IsActiveSelf() && child.get() != main && child->Name() != "UIPool" &&
               child->Name() != "Item_Tips";
    });
}
