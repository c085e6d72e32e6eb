/*
 * Connects the names used in scene data with the component classes of the world. It is a single
 * list without further logic, and it has to run before a scene that uses these names is loaded.
 */
#include "world/WorldComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "world/GameController.h"
#include "world/GameMonsterController.h"
#include "world/MainCameraController.h"
#include "world/MapCameraController.h"
#include "world/MonsterGroupController.h"
#include "world/MonsterGroupModule.h"
#include "world/NpcController.h"
#include "world/NpcModule.h"
#include "world/NpcObjController.h"
#include "world/RoleController.h"
#include "world/RoleModelManager.h"
#include "world/UICameraController.h"

void RegisterWorldComponents() {
    // The string is the key, and here each one equals its class name. A class can be renamed
    // freely in code, but changing the string would break scenes and prefabs that still use the
    // old one. A new world component needs its own line here.
    engine::ComponentRegistry::Register<GameController>("GameController");
    engine::ComponentRegistry::Register<GameMonsterController>("GameMonsterController");
    engine::ComponentRegistry::Register<MainCameraController>("MainCameraController");
    engine::ComponentRegistry::Register<MapCameraController>("MapCameraController");
    engine::ComponentRegistry::Register<MonsterGroupController>("MonsterGroupController");
    engine::ComponentRegistry::Register<MonsterGroupModule>("MonsterGroupModule");
    engine::ComponentRegistry::Register<NpcController>("NpcController");
    engine::ComponentRegistry::Register<NpcModule>("NpcModule");
    engine::ComponentRegistry::Register<NpcObjController>("NpcObjController");
    engine::ComponentRegistry::Register<RoleController>("RoleController");
    engine::ComponentRegistry::Register<RoleModelManager>("RoleModelManager");
    engine::ComponentRegistry::Register<UICameraController>("UICameraController");
}
