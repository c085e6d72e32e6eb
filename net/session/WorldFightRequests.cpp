/*
 * Builds and sends the requests that start or resume a battle. Each call fills a fresh record with
 * GameManager's current id_info and gives up ownership of it to NetMsg::SendMsg. Nothing is
 * returned, and a record sent while the socket client is not running is dropped without notice.
 */
#include "net/session/WorldFightRequests.h"

#include "app/GameManager.h"
#include "net/proto/ProtoRecords.h"
#include "net/socket/NetMsg.h"
#include "state/Define.h"

void WorldFightRequests::BeginFightMonster_C2S(int32_t id_monster, int32_t level) {
    auto record = std::make_unique<::BeginFightMonster_C2S>();
    record->id_info = GameManager::Instance()->id_info;
    record->id_monster = id_monster;
    record->id_level = level;
    NetMsg::SendMsg(::BeginFightMonster_C2S::Id, std::move(record));
}

void WorldFightRequests::BeginFightNpc_C2S(int32_t id_npc) {
    auto record = std::make_unique<::BeginFightNpc_C2S>();
    record->id_info = GameManager::Instance()->id_info;
    record->id_npc = id_npc;
    // Fixed here, so a caller chooses the NPC but not the kind of fight.
    record->id_fightType = static_cast<int32_t>(FightType::NpcBlock);
    NetMsg::SendMsg(::BeginFightNpc_C2S::Id, std::move(record));
}

void WorldFightRequests::ConnectAgain_C2S(int32_t id_fight) {
    auto record = std::make_unique<::ConnectAgain_C2S>();
    record->id_fight = id_fight;
    record->id_info = GameManager::Instance()->id_info;
    record->type = 1;
    NetMsg::SendMsg(::ConnectAgain_C2S::Id, std::move(record));
}
