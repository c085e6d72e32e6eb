#include "server/game/StarterKit.h"

#include "config/JsonModule.h"
#include "server/game/MonsterFactory.h"
#include "server/game/RolePosition.h"
#include "state/Define.h"

#include <algorithm>

namespace server {

namespace {

constexpr int32_t kItemTypeSealCard = static_cast<int32_t>(ItemType::sealcard);
constexpr int32_t kItemTypeHealing = static_cast<int32_t>(ItemType::monster_hp);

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
    MonsterData starter = MonsterFactory::Make(species, roleId, kStarterLevel, kStarterStars,
                                               MonsterRandomAttrType::CreateRole);
    starter.state_data->state = static_cast<int32_t>(MonsterState::Fight);
    role.monsters.push_back(std::move(starter));
    for (auto [type, count] :
         {std::pair{kItemTypeSealCard, kStartingSealCards}, {kItemTypeHealing, kStartingHealingItems}}) {
        std::vector<const ItemInfoJsonItem*> rows = m_Tables.GetItemInfoJsonItemByItemType(type);
        if (!rows.empty())
            role.items.push_back({rows.front()->id, count, ""});
    }
    return role;
}

} // namespace server
