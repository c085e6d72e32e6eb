/*
 * Sends a request to replace a monster's skill and broadcasts the outcome. The two halves share no
 * state: the reply handler works from the ids in the reply alone, so listeners hear of a change
 * once the server confirms it, and a failure ends in the log.
 */
#include "net/session/ClientSkillModule.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "base/Log.h"
#include "net/proto/ProtoRecords.h"
#include "net/session/Succeeded.h"
#include "net/socket/NetMsg.h"

void ClientSkillModule::Initialize() {
    NetMsg::ListenerMsg(this, &ClientSkillModule::OnChangeSkill_S2C);
}

void ClientSkillModule::ChangeSkill_C2S(int32_t id_monsterSql, int32_t index_skill, int32_t id_newSkill) {
    // The leading :: picks the record type, since inside this method the plain name means the
    // method.
    auto record = std::make_unique<::ChangeSkill_C2S>();
    record->id_info = GameManager::Instance()->id_info;
    record->id_monsterSql = id_monsterSql;
    record->index_skill = index_skill;
    record->id_newSkill = id_newSkill;
    NetMsg::SendMsg(::ChangeSkill_C2S::Id, std::move(record));
}

void ClientSkillModule::OnChangeSkill_S2C(const ChangeSkill_S2C& reply) {
    if (!Succeeded(reply)) {
        Log::Info("ChangeSkill_S2C 失败");
        return;
    }
    Log::Info("ChangeSkill_S2C 成功");
    EventCenter::BroadCast(EventListenerType::ChangeSkillFinish_S2C, reply.id_monsterSql, reply.id_newSkill);
}
