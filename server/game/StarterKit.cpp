#include "server/game/StarterKit.h"

#include "config/JsonModule.h"
#include "server/game/RolePosition.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace server {

namespace {

constexpr int32_t kMonsterStateFight = 1;
constexpr int32_t kItemTypeSealCard = 100;
constexpr int32_t kItemTypeHealing = 42;
constexpr size_t kSkillSlots = 4;

int32_t ToInt(std::string_view text) {
    int32_t value = -1;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

bool StarterKit::IsStarter(int32_t species) {
    return std::ranges::find(kStarterSpecies, species) != kStarterSpecies.end();
}

NewRole StarterKit::MakeRole(int32_t roleId, const std::string& name, int32_t species) {
    NewRole role;
    role.id = roleId;
    role.name = name;
    role.position = RolePosition::kBirth;
    role.transmitId = kBirthTransmit;
    role.icon = species;
    role.gold = kStartingGold;
    role.monsters.push_back(MakeMonster(species, roleId, kStarterLevel, kStarterStars, 0));
    for (auto [type, count] :
         {std::pair{kItemTypeSealCard, kStartingSealCards}, {kItemTypeHealing, kStartingHealingItems}}) {
        std::vector<const ItemInfoJsonItem*> rows = m_Tables.GetItemInfoJsonItemByItemType(type);
        if (!rows.empty())
            role.items.push_back({rows.front()->id, count, ""});
    }
    return role;
}

MonsterData StarterKit::MakeMonster(int32_t species, int32_t roleId, int32_t level, int32_t stars,
                                    int32_t teamSlot) {
    MonsterData monster;
    monster.id_monster = species;
    monster.id_info = roleId;
    monster.id_quality = stars;
    monster.id_stage = 1;
    monster.id_characteristic = 1;
    monster.id_character = DrawCharacter();
    MonsterStateData state;
    state.state = kMonsterStateFight;
    state.num = teamSlot;
    monster.state_data = state;
    monster.level = level;
    monster.curHp = -1;
    monster.attribute = DrawIndividualValues();
    monster.effort = MonsterEffort{};
    monster.listSkillId = SkillsUpToLevel(species, level);
    monster.decReward = "";
    return monster;
}

int32_t StarterKit::Draw(int32_t min, int32_t max) {
    return std::uniform_int_distribution<int32_t>(min, max - 1)(m_Random);
}

// Three perfect values and three drawn from 0 to 31, dealt to the six stats in random order;
// never six perfect values, and five perfect ones leave the sixth below 15.
MonsterAttribute StarterKit::DrawIndividualValues() {
    std::vector<int32_t> pool = {31, 31, 31, Draw(0, 32), Draw(0, 32), Draw(0, 32)};
    std::vector<int32_t> dealt;
    while (!pool.empty()) {
        auto at = pool.begin() + Draw(0, static_cast<int32_t>(pool.size()));
        dealt.push_back(*at);
        pool.erase(at);
    }
    auto perfect = std::ranges::count(dealt, 31);
    if (perfect == 6)
        dealt[static_cast<size_t>(Draw(0, 6))] = Draw(0, 31);
    else if (perfect == 5)
        *std::ranges::find_if(dealt, [](int32_t v) { return v != 31; }) = Draw(0, 15);
    MonsterAttribute values;
    values.hp = dealt[0];
    values.att = dealt[1];
    values.def = dealt[2];
    values.satt = dealt[3];
    values.sdef = dealt[4];
    values.speed = dealt[5];
    return values;
}

// The last four skills the species has learned by the level, in learning order; -1 fills empty slots.
std::vector<int32_t> StarterKit::SkillsUpToLevel(int32_t species, int32_t level) const {
    std::vector<int32_t> learned;
    if (const MonsterInfoJsonItem* row = m_Tables.GetMonsterInfoJsonItemById(species)) {
        std::string_view list = row->listLevelSkill;
        while (!list.empty()) {
            size_t bar = list.find('|');
            std::string_view entry = list.substr(0, bar);
            size_t underscore = entry.find('_');
            if (underscore != std::string_view::npos && ToInt(entry.substr(underscore + 1)) <= level)
                learned.push_back(ToInt(entry.substr(0, underscore)));
            list = bar == std::string_view::npos ? std::string_view() : list.substr(bar + 1);
        }
    }
    if (learned.size() > kSkillSlots)
        learned.erase(learned.begin(), learned.end() - kSkillSlots);
    learned.resize(kSkillSlots, -1);
    return learned;
}

int32_t StarterKit::DrawCharacter() {
    const auto& rows = m_Tables.listCharacterInfoJson;
    if (rows.empty())
        return 1;
    return rows[static_cast<size_t>(Draw(0, static_cast<int32_t>(rows.size())))].id;
}

} // namespace server
