/*
 * Calculates monster stats, level costs and hit damage, tells whether a team change leaves nobody
 * standing, and turns times into countdown text. GetMonsterAttribute combines the values picked by
 * ValuesOf with the factor from CharacterFactor. MathHitNum does not call it but reads the att,
 * def, satt and sdef fields already stored on the monsters. Time is read through the single
 * function held by CurrentClock, so SetClock affects GetNowTime and GetDiffTime together.
 */
#include "state/GameMath.h"

#include "base/Quaternion.h"
#include "config/JsonModule.h"
#include "state/Common.h"
#include "state/FightMonsterInfo.h"
#include "state/MonsterInfo.h"
#include "state/SkillInfo.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace {

// The three inputs of the stat formula for one attribute. They stay zero for a type that ValuesOf
// does not know.
struct StatValues {
    float race = 0;
    float individual = 0;
    float effort = 0;
};

StatValues ValuesOf(TypeAttribute type, const MonsterInfo& monster) {
    switch (type) {
    case TypeAttribute::hp:
        return {monster.raceInfo.hp, static_cast<float>(monster.attr.hp),
                static_cast<float>(monster.effo.hp)};
    case TypeAttribute::att:
        return {monster.raceInfo.att, static_cast<float>(monster.attr.att),
                static_cast<float>(monster.effo.att)};
    case TypeAttribute::def:
        return {monster.raceInfo.def, static_cast<float>(monster.attr.def),
                static_cast<float>(monster.effo.def)};
    case TypeAttribute::satt:
        return {monster.raceInfo.satt, static_cast<float>(monster.attr.satt),
                static_cast<float>(monster.effo.satt)};
    case TypeAttribute::sdef:
        return {monster.raceInfo.sdef, static_cast<float>(monster.attr.sdef),
                static_cast<float>(monster.effo.sdef)};
    case TypeAttribute::speed:
        return {monster.raceInfo.speed, static_cast<float>(monster.attr.speed),
                static_cast<float>(monster.effo.speed)};
    }
    return {};
}

// The factor is 1.1 for the raised stat, 0.9 for the lowered one and 1 otherwise, including for a
// missing row. The raised stat is tested first and wins if a row names the same stat twice.
float CharacterFactor(TypeAttribute type, int32_t id_character) {
    const CharacterInfoJsonItem* row = JsonModule::Instance()->GetCharacterInfoJsonItemById(id_character);
    if (row == nullptr)
        return 1.0f;
    if (row->index_up == static_cast<int32_t>(type))
        return 1.1f;
    if (row->index_down == static_cast<int32_t>(type))
        return 0.9f;
    return 1.0f;
}

int64_t DeviceLocalSeconds() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t utc = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&utc, &local);
    // Adding the zone's offset turns UTC seconds into local wall-clock seconds: 1000.5 at eight
    // hours ahead becomes 29800.5, which rounds to 29800.
    const double sinceEpoch = std::chrono::duration<double>(now.time_since_epoch()).count();
    // nearbyint rounds a half second to the even neighbour in the default rounding mode.
    return static_cast<int64_t>(std::nearbyint(sinceEpoch + static_cast<double>(local.tm_gmtoff)));
}

// The clock is a local static, built on first use, and is returned by reference so that SetClock
// can assign to it.
GameMath::Clock& CurrentClock() {
    static GameMath::Clock clock = DeviceLocalSeconds;
    return clock;
}

// The sign is set aside before padding, so 5 gives "05" and -5 gives "-05". Longer numbers are not
// cut.
std::string TwoDigits(int64_t value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    return (value < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}

} // namespace

float GameMath::GetMonsterAttribute(TypeAttribute type, const MonsterInfo& monsterInfo) {
    const StatValues values = ValuesOf(type, monsterInfo);
    const float growthLevel =
        static_cast<float>(monsterInfo.id_quality) * 3 + static_cast<float>(monsterInfo.level);
    // With quality 2 and level 44, growthLevel is 50. Race 100, individual 20 and effort 40 then
    // give (20 + 10 + 200) * 50 / 100 = 115. As hp that becomes 50 + 115 + 10 = 175, and as a stat
    // the character raises it becomes (115 + 5) * 1.1 = 132.
    const float grown = (values.individual + (values.effort * 0.25f + 2 * values.race)) * growthLevel / 100;
    if (type == TypeAttribute::hp)
        return growthLevel + grown + 10;
    return (grown + 5) * CharacterFactor(type, monsterInfo.id_character);
}

// The cost is the cube of the next level, so level 4 needs 125. The result fits 32 bits up to
// level 1289.
int32_t GameMath::GetMonsterNextLevelExp(int32_t level) {
    const float next = static_cast<float>(level) + 1;
    return static_cast<int32_t>(next * next * next);
}

float GameMath::MathHitNum(const MonsterInfo& monsterAtt, const MonsterInfo& monsterHit,
                           const SkillInfo& skillInfo) {
    // The division by 255 further down turns this roll into a share of the full damage, from about
    // 0.85 (217 / 255) upwards.
    const float r = Common::Random(217, 255);
    const SkillInfoJsonItem* skill = skillInfo.infoJson;
    if (skill == nullptr)
        return 0;
    const float growthLevel =
        std::trunc(static_cast<float>(monsterAtt.id_quality) * 3 + static_cast<float>(monsterAtt.level));
    float attack = 0;
    float defence = 1;
    if (skill->attType == 1) {
        attack = monsterAtt.att;
        defence = monsterHit.def;
    } else if (skill->attType == 2) {
        attack = monsterAtt.satt;
        defence = monsterHit.sdef;
    } else {
        return 0;
    }
    // With growthLevel 50, attPer 40, attack 100, defence 50 and a roll of 255, this is 100 * (22
    // * 40) / 50 / 50 + 2 = 37.2. The + 2 leaves a small hit even when attack is 0.
    const float base =
        r * (attack * ((growthLevel * 0.4f + 2) * static_cast<float>(skill->attPer)) / defence / 50 + 2) /
        255;
    const bool sameNature = std::find(monsterAtt.listNature.begin(), monsterAtt.listNature.end(),
                                      skill->nature) != monsterAtt.listNature.end();
    const float bonus = sameNature ? 1.5f : 1.0f;
    // A skill of one of the attacker's own natures counts one and a half times, and the target's
    // factor for that nature multiplies it again: 37.2 with factor 2 gives 111.6.
    return base * (bonus * monsterHit.GetDefNatureNumById(skill->nature));
}

bool GameMath::CheckListFmInfoAllDie(const std::vector<std::unique_ptr<FightMonsterInfo>>& listFMInfo,
                                     const MonsterInfo& swInfo, bool isUp, int32_t num) {
    // The predicate selects the entries that still count after the move. The result is true when
    // each of those has no monster or a dead one, and therefore also when none count.
    const auto allFallen = [&listFMInfo](auto&& counts) {
        return std::all_of(listFMInfo.begin(), listFMInfo.end(), [&counts](const auto& entry) {
            return !counts(*entry) || entry->monsterInfo == nullptr || entry->monsterInfo->IsDie();
        });
    };
    // Moving up puts swInfo in slot num, so that slot's present monster is left out and swInfo
    // must itself be dead for the answer to be true. Moving down leaves out swInfo's own entry and
    // asks about the rest.
    if (isUp)
        return swInfo.IsDie() &&
               allFallen([num](const FightMonsterInfo& entry) { return entry.id_pos != num; });
    return allFallen([&swInfo](const FightMonsterInfo& entry) {
        return entry.monsterInfo == nullptr || entry.monsterInfo->id != swInfo.id;
    });
}

int64_t GameMath::GetNowTime() {
    return CurrentClock()();
}

void GameMath::SetClock(Clock clock) {
    // Calling an empty std::function throws, so an empty clock is never stored.
    CurrentClock() = clock ? std::move(clock) : Clock(DeviceLocalSeconds);
}

int64_t GameMath::GetDiffTime(int64_t endTime) {
    return endTime - GetNowTime();
}

std::string GameMath::GetStrDiffTime(int64_t diffTime) {
    // Exactly 3600 still takes the minute form and reads 60 minutes 00 seconds, while 3661 reads
    // 01 hours 01 minutes and drops the last second.
    if (diffTime > 3600)
        return Common::Format("{0}小时{1}分钟",
                              {TwoDigits(diffTime / 3600), TwoDigits(diffTime % 3600 / 60)});
    return Common::Format("{0}分钟{1}秒", {TwoDigits(diffTime / 60), TwoDigits(diffTime % 60)});
}

Vec3 GameMath::GetRelativePosition(const Vec3& originPosition, const Vec3& originEulerAngles,
                                   const Vec3& position) {
    const Quaternion rotation = Quaternion::FromEuler(originEulerAngles);
    const Vec3 offset = position - originPosition;
    // Projecting the offset on each rotated axis undoes the origin's rotation without computing an
    // inverse. With zero angles the result is the plain difference.
    return {Vec3::Dot(offset, rotation.Rotate(Vec3::Right())), Vec3::Dot(offset, rotation.Rotate(Vec3::Up())),
            Vec3::Dot(offset, rotation.Rotate(Vec3::Forward()))};
}
