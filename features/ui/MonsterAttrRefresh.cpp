/*
 * Opens the ad confirmation panel for one owned monster. The callback sends the diamond re-roll;
 * the monster's id also goes along as text, which the video path later parses back.
 */
#include "features/ui/MonsterAttrRefresh.h"

#include "app/PoolManager.h"
#include "net/session/ClientMonsterModule.h"

#include <string>

void MonsterAttrRefresh::ShowChoice(int32_t id_monsterSql) {
    // The callback captures the id by value because it runs after this call has returned.
    PoolManager::Instance()->ShowUIAdConfirm(AdType::Video_Attr,
                                             [id_monsterSql] {
                                                 ClientMonsterModule::Instance().MonsterRefreshAttr_C2S(
                                                     id_monsterSql, kRefreshByDiamond);
                                             },
                                             {std::to_string(id_monsterSql)});
}
