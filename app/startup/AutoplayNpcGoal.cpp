#include "app/startup/AutoplayNpcGoal.h"

#include "app/GameManager.h"
#include "net/session/ClientFightNpcModule.h"
#include "state/Common.h"
#include "state/RoleInfo.h"

#include <algorithm>

void AutoplayNpcGoal::Meet() {
    ++m_Tries;
    ClientFightNpcModule::Instance().BeginFightNpc_C2S(kFirstBlockNpc);
}

void AutoplayNpcGoal::Judge(Context& context, int32_t type) {
    const std::vector<int32_t> cleared =
        Common::StringToListInt(GameManager::Instance()->roleInfo->listStrNpcBlockId, '_');
    if (std::ranges::count(cleared, kFirstBlockNpc) > 0) {
        context.succeed("beat the blocking NPC: its fence is open");
        return;
    }
    if (type == static_cast<int32_t>(FinishType::win_three))
        return; // the role record with the cleared block is on its way
    if (m_Tries >= kTries) {
        context.fail("lost to the blocking NPC " + std::to_string(m_Tries) + " times");
        return;
    }
    context.print("lost; the team wakes healed at its stone and tries again");
    stage = Stage::Meet;
}
