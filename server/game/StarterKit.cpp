/*
 * Puts together what a new role starts with, from the fixed kit and the operator's stock. The
 * constructor merges both item lists once and checks items and monsters against a new role's
 * capacities, so a stock that does not fit fails there and not when a player creates a role.
 * MakeRole then copies the merged items and makes the monsters anew for each role.
 */
#include "server/game/StarterKit.h"

#include "config/JsonModule.h"
#include "server/game/MonsterFactory.h"
#include "server/game/RolePosition.h"
#include "state/Define.h"
#include "state/ItemInfo.h"

#include <algorithm>

namespace server {

namespace {

constexpr int32_t kItemTypeSealCard = static_cast<int32_t>(ItemType::sealcard);
constexpr int32_t kItemTypeHealing = static_cast<int32_t>(ItemType::monster_hp);

} // namespace

// KitItems reads m_Tables while m_Items is being initialized, so m_Tables has to stay declared
// before m_Items.
StarterKit::StarterKit(const JsonModule& tables, StartingStock stock)
    : m_Tables(tables), m_Stock(std::move(stock)), m_Items(KitItems()) {
    for (const StartingStock::Item& item : m_Stock.items) {
        const ItemInfoJsonItem* row = m_Tables.GetItemInfoJsonItemById(item.id);
        auto stack = std::ranges::find(m_Items, item.id, &ItemStack::id);
        // Only an item whose row has stack 1 joins an entry already there: 10 from the kit and 20
        // from the stock become one entry of 30. Otherwise the stock item takes a bag place of its
        // own.
        if (!row || row->stack != 1 || stack == m_Items.end()) {
            m_Items.push_back({item.id, item.count, ""});
            continue;
        }
        if (stack->num + item.count > ItemInfo::kMaxCount)
            throw m_Stock.Fault("a new role would hold more than " + std::to_string(ItemInfo::kMaxCount) +
                                " of item " + std::to_string(item.id));
        stack->num += item.count;
    }
    // A default NewRole, made just to read its capacities.
    const NewRole capacities;
    if (m_Items.size() > static_cast<size_t>(capacities.itemCapacity))
        throw m_Stock.Fault("with the kit the items take " + std::to_string(m_Items.size()) +
                            " bag places; a new role has " + std::to_string(capacities.itemCapacity));
    // Starts at 1 for the chosen starter.
    int64_t monsters = 1;
    for (const StartingStock::Monster& monster : m_Stock.monsters)
        monsters += monster.count;
    if (monsters > capacities.monsterCapacity)
        throw m_Stock.Fault("with the starter that is " + std::to_string(monsters) +
                            " monsters; a new role holds " + std::to_string(capacities.monsterCapacity));
}

std::vector<ItemStack> StarterKit::KitItems() const {
    std::vector<ItemStack> items;
    for (auto [type, count] :
         {std::pair{kItemTypeSealCard, kStartingSealCards}, {kItemTypeHealing, kStartingHealingItems}}) {
        // The first row of each type supplies the item; a type without rows is left out of the
        // kit.
        std::vector<const ItemInfoJsonItem*> rows = m_Tables.GetItemInfoJsonItemByItemType(type);
        if (!rows.empty())
            items.push_back({rows.front()->id, count, ""});
    }
    return items;
}

bool StarterKit::IsStarter(int32_t species) {
    return std::ranges::find(kStarterSpecies, species) != kStarterSpecies.end();
}

// Does not check the species: RoleService asks IsStarter before it calls this.
NewRole StarterKit::MakeRole(int32_t roleId, const std::string& name, int32_t species) {
    NewRole role;
    role.id = roleId;
    role.name = name;
    role.position = RolePosition::kBirth;
    role.transmitId = kBirthTransmit;
    role.icon = species;
    // StartingStock::Load caps the stock's gold at 1000000000, so the sum stays within int32_t.
    role.gold = kStartingGold + m_Stock.gold;
    role.diamond = m_Stock.diamond;
    MonsterData starter = MonsterFactory::Make(species, roleId, kStarterLevel, kStarterStars,
                                               MonsterRandomAttrType::CreateRole);
    // Only the chosen starter is set to Fight; the extra monsters keep the state the factory gives
    // them.
    starter.state_data->state = static_cast<int32_t>(MonsterState::Fight);
    role.monsters.push_back(std::move(starter));
    // An entry without a species follows the player's choice: for a role created with 27 it adds
    // more of 27.
    for (const StartingStock::Monster& extra : m_Stock.monsters) {
        for (int32_t i = 0; i < extra.count; ++i)
            role.monsters.push_back(MonsterFactory::Make(extra.species.value_or(species), roleId, extra.level,
                                                         extra.stars, MonsterRandomAttrType::CreateRole));
    }
    role.items = m_Items;
    return role;
}

} // namespace server
