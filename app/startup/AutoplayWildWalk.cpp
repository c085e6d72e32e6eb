/*
 * Steers the avatar towards a wild monster by repeated move orders. At most once per aim period
 * Walk picks a shown monster by the chosen rule, or the nearest group when none is shown, and
 * sends the avatar to where it stands at that moment. It acts only in the Game state, so calls
 * during a battle do nothing.
 */
#include "app/startup/AutoplayWildWalk.h"

#include "config/JsonModule.h"
#include "engine/core/Node.h"
#include "world/GameController.h"
#include "world/GameMonsterController.h"
#include "world/MonsterGroupController.h"
#include "world/MonsterGroupModule.h"
#include "world/RoleController.h"
#include "world/WorldMath.h"

namespace {

// The shown wild monster to walk to, or none while no group near the avatar is shown.
const GameMonsterController* ChooseMonster(Vec3 from, AutoplayWildWalk::Aim aim) {
    const GameMonsterController* chosen = nullptr;
    float best = 0;
    const MonsterGroupModule* groups = MonsterGroupModule::Instance();
    if (!groups)
        return nullptr;
    for (const MonsterGroupController* group : groups->listMGCtrl)
        for (const GameMonsterController* monster : group->listGMCtrl) {
            if (!monster->isActive)
                continue;
            const float distance = WorldMath::FlatDistance(monster->GetNode()->WorldPosition(), from);
            const bool weaker = chosen && monster->level < chosen->level;
            const bool asWeak = chosen && monster->level == chosen->level;
            // Weakest compares levels first and distance only on a tie. With level 5 at distance
            // 4, level 3 at 9 and level 3 at 6, the choice moves from the first to the second and
            // ends on the third. Nearest would keep the first.
            const bool better = aim == AutoplayWildWalk::Aim::Weakest ? weaker || (asWeak && distance < best)
                                                                      : distance < best;
            // The first active monster is taken unconditionally, because best holds no real
            // distance until then.
            if (!chosen || better) {
                chosen = monster;
                best = distance;
            }
        }
    return chosen;
}

std::string Describe(const GameMonsterController& monster) {
    const MonsterInfoJsonItem* row = JsonModule::Instance()->GetMonsterInfoJsonItemById(monster.id_monster);
    const std::string name = row ? JsonModule::Instance()->GetLanguageStrById(row->idL_name) : "?";
    return name + " (species " + std::to_string(monster.id_monster) + ", level " +
           std::to_string(monster.level) + ")";
}

} // namespace

void AutoplayWildWalk::Reset() {
    m_Aim.clear();
    // Lets the next Walk act at once, even at elapsed 0: 0 - (-0.5) is 0.5, which is not below the
    // period.
    m_AimedAt = -kAimPeriod;
}

void AutoplayWildWalk::Walk(AutoplayGoal::Context& context) {
    GameController* world = GameController::Instance();
    if (!world || !world->roleCtrl() || world->curGameState != GameState::Game ||
        context.elapsed - m_AimedAt < kAimPeriod)
        return;
    // Stamped before the search, so a search that finds nothing also waits a full period before
    // the next.
    m_AimedAt = context.elapsed;
    const Vec3 avatar = world->role()->WorldPosition();
    std::string aim;
    Vec3 target;
    if (const GameMonsterController* monster = ChooseMonster(avatar, m_Choice)) {
        aim = "walking to a wild " + Describe(*monster);
        target = monster->GetNode()->WorldPosition();
    } else if (const MonsterGroupModule* groups = MonsterGroupModule::Instance()) {
        // No group near enough to be shown: towards the nearest one until its monsters appear.
        const MonsterGroupController* group = groups->GetNearMGCtrl(avatar);
        if (!group)
            return;
        aim = "walking to the nearest wild group";
        target = group->GetNode()->WorldPosition();
    }
    // Still empty when no monster is shown and there is no group module; target is unset then.
    if (aim.empty())
        return;
    // The text carries no position, so following the same roaming monster prints a single line
    // while the move order below is renewed each time.
    if (aim != m_Aim)
        context.print(aim);
    m_Aim = aim;
    world->roleCtrl()->MoveToPos(target, {});
}
