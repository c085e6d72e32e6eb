/*
 * Builds the "actor|code|content" texts from numbers. Each public method settles the code and the
 * order of the content's pieces and separators, and Join writes them into one string in the order
 * given. The playback splits on the same separators, so a change of layout here has to be made
 * there too.
 */
#include "battle/BattleRecord.h"

#include "state/Define.h"
#include "state/TextAppender.h"

namespace {

void Put(TextAppender& out, int32_t number) {
    out.Int(number);
}

// Chosen by the argument's type: '_' lands here and is written as a separator, while an int32_t
// goes to the decimal overload.
void Put(TextAppender& out, char separator) {
    out.Char(separator);
}

// "actor|code|" and the content's numbers and separators, written into the text at once: a round
// makes a few of these, and joining pieces made one string per number.
template <class... Content> std::string Join(int32_t actorId, int32_t code, Content... content) {
    std::string text;
    {
        // The appender's life ends with this block, before text is returned.
        TextAppender out(text);
        Put(out, actorId);
        Put(out, '|');
        Put(out, code);
        Put(out, '|');
        (Put(out, content), ...);
    }
    return text;
}

constexpr int32_t Code(SpecialId id) {
    return static_cast<int32_t>(id);
}

// A char, so Put writes it through the char overload.
constexpr char Flag(bool set) {
    return set ? '1' : '0';
}

} // namespace

std::string BattleRecord::Catch(int32_t actorId, int32_t targetPos, bool caught) {
    return Join(actorId, Code(SpecialId::Catch), targetPos, '_', Flag(caught));
}

std::string BattleRecord::Switch(int32_t actorId, int32_t incomingId) {
    return Join(actorId, Code(SpecialId::SwitchMonster), incomingId);
}

std::string BattleRecord::RunAway(int32_t actorId, bool escaped) {
    return Join(actorId, Code(SpecialId::RunAway), Flag(escaped));
}

std::string BattleRecord::AbState(int32_t actorId, int32_t stateId, int32_t number) {
    return Join(actorId, Code(SpecialId::AbState), stateId, ',', number);
}

// Skill(7, 10001, -1, 1, 35, 0, 0) gives "7|10001|-1_1_35_0,0": the state pair is split by a comma
// inside the underscore pieces.
std::string BattleRecord::Skill(int32_t actorId, int32_t skillId, int32_t targetPos, int32_t hitType,
                                int32_t damage, int32_t stateId, int32_t stateNumber) {
    return Join(actorId, skillId, targetPos, '_', hitType, '_', damage, '_', stateId, ',', stateNumber);
}

std::string BattleRecord::Item(int32_t actorId, int32_t itemId, int32_t receiverId) {
    return Join(actorId, itemId, receiverId);
}

std::string BattleRecord::Replace(int32_t fallenId, int32_t incomingId) {
    return Join(fallenId, Code(SpecialId::SwitchMonster), incomingId);
}
