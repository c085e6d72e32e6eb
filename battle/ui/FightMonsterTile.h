#pragma once

#include <functional>

class Item_UIFightMonster;
class MonsterInfo;

namespace engine {
class Node;
}

// The team-slot tile (the monster's icon, stars, level, state light and HP) the battle's monster
// rows show under their holder, made on first use and reused after. In a battle it is not
// dragged: a click runs `onClick` (none: nothing).
Item_UIFightMonster* ShowFightMonsterTile(engine::Node* holder, int place, const MonsterInfo* monster,
                                          std::function<void()> onClick);
