#pragma once

#include "base/Vec3.h"
#include "state/Define.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class FightMonsterInfo;
class MonsterInfo;
class SkillInfo;

// Growth formulas, the damage estimate, the team check, and the game clock with its countdowns.
class GameMath {
public:
    static float GetMonsterAttribute(TypeAttribute type, const MonsterInfo& monsterInfo);
    static int32_t GetMonsterNextLevelExp(int32_t level);
    static float MathHitNum(const MonsterInfo& monsterAtt, const MonsterInfo& monsterHit,
                            const SkillInfo& skillInfo);
    // Whether moving swInfo up into slot num (isUp) or down would leave no team member able to fight.
    static bool CheckListFmInfoAllDie(const std::vector<std::unique_ptr<FightMonsterInfo>>& listFMInfo,
                                      const MonsterInfo& swInfo, bool isUp, int32_t num);

    // The game clock: local wall-clock seconds since 1970-01-01 00:00 of that same clock.
    using Clock = std::function<int64_t()>;
    static int64_t GetNowTime();
    // Replaces the clock (tests step it); an empty clock restores the device's.
    static void SetClock(Clock clock);
    static int64_t GetDiffTime(int64_t endTime);
    static std::string GetStrDiffTime(int64_t diffTime);

    // The offset from the origin to position along the origin's own right, up and forward axes; the
    // origin's rotation is given as Euler angles in degrees, applied about z, then x, then y.
    static Vec3 GetRelativePosition(const Vec3& originPosition, const Vec3& originEulerAngles,
                                    const Vec3& position);
};
