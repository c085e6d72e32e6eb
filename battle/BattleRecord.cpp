#include "battle/BattleRecord.h"

#include "state/Define.h"

namespace {

std::string Join(int32_t actorId, int32_t code, const std::string& content) {
    return std::to_string(actorId) + "|" + std::to_string(code) + "|" + content;
}

constexpr int32_t Code(SpecialId id) {
    return static_cast<int32_t>(id);
}

} // namespace

std::string BattleRecord::Catch(int32_t actorId, int32_t targetPos, bool caught) {
    return Join(actorId, Code(SpecialId::Catch), std::to_string(targetPos) + "_" + (caught ? "1" : "0"));
}

std::string BattleRecord::Switch(int32_t actorId, int32_t incomingId) {
    return Join(actorId, Code(SpecialId::SwitchMonster), std::to_string(incomingId));
}

std::string BattleRecord::RunAway(int32_t actorId, bool escaped) {
    return Join(actorId, Code(SpecialId::RunAway), escaped ? "1" : "0");
}

std::string BattleRecord::AbState(int32_t actorId, int32_t stateId, int32_t number) {
    return Join(actorId, Code(SpecialId::AbState), std::to_string(stateId) + "," + std::to_string(number));
}

std::string BattleRecord::Skill(int32_t actorId, int32_t skillId, int32_t targetPos, int32_t hitType,
                                int32_t damage, int32_t stateId, int32_t stateNumber) {
    return Join(actorId, skillId,
                std::to_string(targetPos) + "_" + std::to_string(hitType) + "_" + std::to_string(damage) +
                    "_" + std::to_string(stateId) + "," + std::to_string(stateNumber));
}

std::string BattleRecord::Item(int32_t actorId, int32_t itemId, int32_t receiverId) {
    return Join(actorId, itemId, std::to_string(receiverId));
}

std::string BattleRecord::Replace(int32_t fallenId, int32_t incomingId) {
    return Join(fallenId, Code(SpecialId::SwitchMonster), std::to_string(incomingId));
}
